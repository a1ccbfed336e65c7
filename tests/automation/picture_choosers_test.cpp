// The choice of an object's picture from a file, and of a transparent colour from its palette.
#include <fstream>

#include "automation/page_fixture.h"

namespace zkann::test {
namespace {

constexpr int kFileName = 1148;  // Of the system's open-file dialog.
constexpr int kGrid = 26370;
constexpr int kRed = 26374;

std::wstring FullPath(const wchar_t* name) {
  wchar_t path[MAX_PATH] = L"";
  GetFullPathNameW(name, MAX_PATH, path, nullptr);
  return path;
}

// Sixteen greys, entry i being (i, i, i) times 16.
AnnBitmapRecord SixteenColors() {
  RGBQUAD palette[16]{};
  for (BYTE i = 0; i < 16; ++i)
    palette[i] = {static_cast<BYTE>(i * 16), static_cast<BYTE>(i * 16), static_cast<BYTE>(i * 16), 0};
  AnnBitmapRecord bitmap{};
  EXPECT_EQ(K_BitmapCreate(&bitmap, sizeof bitmap, 16, 16, 4, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, palette),
            ANN_SUCCESS);
  return bitmap;
}

class PictureChoosers : public PageDialogTest {
 protected:
  PictureChoosers() { K_AnnSetSelected(stamp, TRUE, 0); }

  void ChooseFileFor(int command, const std::wstring& file) {
    RunCommand({150, 125}, command, [&](DialogDriver& dialog) {
      SetWindowTextW(dialog.Item(kFileName), file.c_str());
      SendMessageW(dialog.get(), WM_COMMAND, IDOK, 0);
    });
  }

  int BitsOfStamp() {
    AnnBitmapRecord bitmap{};
    EXPECT_EQ(K_AnnGetBitmap(stamp, &bitmap, sizeof bitmap), ANN_SUCCESS);
    const int bits = bitmap.BitsPerPixel;
    K_BitmapFree(&bitmap);
    return bits;
  }

  AnnHandle stamp = AddBox(page, ANNOBJECT_STAMP, {100, 100, 200, 150});
};

TEST_F(PictureChoosers, AStampTakesABitmapAtItsDepthAndKeepsItWhenTheNextFileIsNoImage) {
  AnnBitmapRecord bitmap = SixteenColors();
  ASSERT_EQ(K_BitmapSave(L"four.bmp", &bitmap, ANN_IMAGE_BMP, nullptr), ANN_SUCCESS);
  K_BitmapFree(&bitmap);
  ChooseFileFor(112, FullPath(L"four.bmp"));
  EXPECT_EQ(BitsOfStamp(), 4);

  std::ofstream{"junk.bmp"} << "not a picture";
  host.Forget();
  ChooseFileFor(112, FullPath(L"junk.bmp"));
  EXPECT_EQ(BitsOfStamp(), 4);
  const std::vector<uint32_t> codes = Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), ANN_NOTIFY_OBJECT_CHANGED), 0);
}

TEST_F(PictureChoosers, ThePaletteShowsAsOneRowAndACellBecomesAPaletteIndexColor) {
  AnnBitmapRecord bitmap = SixteenColors();
  ASSERT_EQ(K_AnnSetBitmap(stamp, &bitmap, 0), ANN_SUCCESS);
  K_BitmapFree(&bitmap);
  RunCommand({150, 125}, 137, [&](DialogDriver& dialog) {
    RECT grid{};
    GetClientRect(dialog.Item(kGrid), &grid);
    const int cell = (grid.right - 4 - 15 * 4) / 16;
    const int left = (grid.right - 15 * (cell + 4) - cell) / 2;
    // One row, of cells about as tall as they are wide.
    EXPECT_NEAR(grid.bottom, cell, 2);
    const std::wstring before = dialog.Text(kRed);
    dialog.Send(kGrid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(left + cell + 2, grid.bottom / 2));
    EXPECT_EQ(dialog.Text(kRed), before);
    dialog.Send(kGrid, WM_LBUTTONDOWN, MK_LBUTTON,
                MAKELPARAM(left + 7 * (cell + 4) + cell / 2, grid.bottom / 2));
    EXPECT_EQ(dialog.Text(kRed), L"112");
    dialog.Click(IDOK);
  });
  EXPECT_EQ(Get(K_AnnGetTransparentColor, stamp), 0x01000007u);
}

}  // namespace
}  // namespace zkann::test
