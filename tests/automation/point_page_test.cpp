// The Point page: a bitmap, or a circle of at least three pixels.
#include <fstream>

#include "automation/page_fixture.h"

namespace zkann::test {
namespace {

constexpr int kUseBitmap = 26601;
constexpr int kNoBitmap = 26602;
constexpr int kRadius = 26607;
constexpr int kBitmapFile = 26603;
constexpr int kApply = 26100;
constexpr int kFileName = 1148;  // Of the system's open-file dialog.

// Flags names the fields to fetch. The bitmap is not among them, so there is none to free here.
AnnPointOptions OptionsOf(AnnHandle object) {
  AnnPointOptions options{.Size = sizeof options, .Flags = ANN_POINT_USE_BITMAP | ANN_POINT_RADIUS};
  EXPECT_EQ(K_AnnGetPointOptions(object, &options, sizeof options), ANN_SUCCESS);
  return options;
}

class PointPage : public PageDialogTest {
 protected:
  // Starts from a point that uses its bitmap, so that the radius field is disabled until a test
  // chooses the circle.
  PointPage() {
    AnnPointOptions options{.Size = sizeof options, .Flags = ANN_POINT_USE_BITMAP, .UseBitmap = TRUE};
    K_AnnSetPointOptions(point, &options, 0);
    K_AnnSetSelected(point, TRUE, 0);
  }

  // The commands are run at this same position, so they meet the point.
  AnnHandle point = AddPoints(page, ANNOBJECT_POINT, {{150, 125}});
};

TEST_F(PointPage, ACircleNeedsARadiusOfAtLeastThree) {
  RunCommand({150, 125}, 142, [&](DialogDriver& dialog) {
    EXPECT_TRUE(dialog.IsChecked(kUseBitmap));
    EXPECT_FALSE(dialog.IsEnabled(kRadius));
    dialog.Click(kNoBitmap);
    ASSERT_TRUE(dialog.IsEnabled(kRadius));
    // One below the limit, nothing at all, and text that is no number. Each has to keep the dialog
    // open and put the focus back in the field.
    for (const wchar_t* refused : {L"2", L"", L"x"}) {
      dialog.Type(kRadius, refused);
      dialog.Click(IDOK);
      EXPECT_TRUE(IsOpen(dialog)) << refused;
      EXPECT_EQ(GetFocus(), dialog.Item(kRadius));
    }
    // Checked before the valid radius is entered, so it shows that none of the refused attempts
    // wrote to the object.
    EXPECT_EQ(UndoSteps(), 0u);
    dialog.Type(kRadius, L"3");
    dialog.Click(IDOK);
    EXPECT_FALSE(IsOpen(dialog));
  });
  EXPECT_EQ(OptionsOf(point).Radius, 3);
  EXPECT_EQ(OptionsOf(point).UseBitmap, 0u);
}

TEST_F(PointPage, TheRadiusTakesTwoDigits) {
  RunCommand({150, 125}, 142, [&](DialogDriver& dialog) {
    dialog.Click(kNoBitmap);
    // The limit of an edit control holds for typed characters and not for WM_SETTEXT. The field is
    // therefore emptied by message and then filled one WM_CHAR at a time, and the third digit is
    // dropped.
    SendMessageW(dialog.Item(kRadius), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    for (const wchar_t c : std::wstring(L"123")) dialog.Send(kRadius, WM_CHAR, c, 0);
    EXPECT_EQ(dialog.Text(kRadius), L"12");
    dialog.Click(IDOK);
  });
  EXPECT_EQ(OptionsOf(point).Radius, 12);
}

TEST_F(PointPage, AFileThatIsNoPictureIsNoChange) {
  std::ofstream{"junk.bmp"} << "not a picture";
  wchar_t path[MAX_PATH] = L"";
  GetFullPathNameW(L"junk.bmp", MAX_PATH, path, nullptr);
  RunCommand({150, 125}, 142, [&](DialogDriver& dialog) {
    // The click does not return while the chooser is open, so the second function answers the
    // chooser from within its modal loop.
    WithModalDialog([&] { dialog.Click(kBitmapFile); },
                    [&](HWND chooser) {
                      SetWindowTextW(GetDlgItem(chooser, kFileName), path);
                      SendMessageW(chooser, WM_COMMAND, IDOK, 0);
                    });
    // Apply stays disabled, as the page has nothing new to write.
    EXPECT_FALSE(dialog.IsEnabled(kApply));
    dialog.Click(IDCANCEL);
  });
}

TEST_F(PointPage, AChosenBitmapIsWrittenByOkAndLetGoByCancelOfTheTabs) {
  K_AnnSetAutoOptions(automation, ANN_AUTOOPTION_TABBED_DIALOG);
  AnnBitmapRecord made{};
  ASSERT_EQ(K_BitmapCreate(&made, sizeof made, 9, 7, 24, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
            ANN_SUCCESS);
  ASSERT_EQ(K_BitmapSave(L"mark.bmp", &made, ANN_IMAGE_BMP, nullptr), ANN_SUCCESS);
  K_BitmapFree(&made);
  wchar_t path[MAX_PATH] = L"";
  GetFullPathNameW(L"mark.bmp", MAX_PATH, path, nullptr);
  // Here the bitmap is asked for as well, so it is freed on every call, after its width has been
  // read.
  const auto widthOfBitmap = [&] {
    AnnBitmapRecord bitmap{};
    AnnPointOptions options{
        .Size = sizeof options, .Flags = ANN_POINT_BITMAP, .Bitmap = &bitmap, .BitmapSize = sizeof bitmap};
    EXPECT_EQ(K_AnnGetPointOptions(point, &options, sizeof options), ANN_SUCCESS);
    const int width = bitmap.Width;
    K_BitmapFree(&bitmap);
    return width;
  };
  const int before = widthOfBitmap();
  // Cancel goes first. After OK the point would already have the new bitmap, and a Cancel that
  // wrote it too would go unnoticed.
  for (const int button : {IDCANCEL, IDOK}) {
    RunCommand({150, 125}, 142, [&](DialogDriver& dialog) {
      // Hides the fixture's page inside this function: here it is the window of a tab.
      HWND page = nullptr;
      // With tabs the controls are children of a page and not of the frame, and GetDlgItem looks
      // only at direct children. The search takes the visible child that contains the file button.
      for (HWND child = GetWindow(dialog.get(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child) && GetDlgItem(child, kBitmapFile)) page = child;
      }
      ASSERT_TRUE(page);
      WithModalDialog([&] { DialogDriver{page}.Click(kBitmapFile); },
                      [&](HWND chooser) {
                        SetWindowTextW(GetDlgItem(chooser, kFileName), path);
                        SendMessageW(chooser, WM_COMMAND, IDOK, 0);
                      });
      dialog.Click(button);
    });
    // The file's bitmap is 9 pixels wide, so OK has to give 9 and Cancel the width measured at the
    // start.
    EXPECT_EQ(widthOfBitmap(), button == IDOK ? 9 : before) << button;
  }
}

}  // namespace
}  // namespace zkann::test
