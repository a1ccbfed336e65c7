// The Line, Fill and ROP2 pages, stand-alone.
#include <clocale>

#include "automation/page_fixture.h"

namespace zkann::test {
namespace {

// Opens the Line and Fill pages from the context menu of a real object, works their controls, and
// checks what reaches the object, the defaults kept by the automation object and the undo list.
// Each test hands RunCommand a script that runs while the dialog is open; what was written is
// mostly read back once it has closed. The Line page shows points and the object holds pixels, so
// those tests also pin the conversion, at 150 dots per inch unless a resolution is set. A refused
// value has to leave the dialog open and the undo list as it was.
constexpr int kWidth = 26250;
constexpr int kStyle = 26256;
// The two pages share control ids: 26256 is the style list on one and the mode list on the other,
// as 26250 is the width or the alpha. A constant is meaningful only with its own page open.
constexpr int kMode = 26256;
constexpr int kAlpha = 26250;
constexpr int kApply = 26100;

class LinePage : public PageDialogTest {
 protected:
  // The tests press at (200, 200), the middle of this line, so the menu opens for it.
  AnnHandle line = AddPoints(page, ANNOBJECT_LINE, {{50, 200}, {350, 200}});
};

TEST_F(LinePage, ShowsPointsAtTheResolutionThatWasNeverSetAndRefusesWithoutWriting) {
  // One pixel at 150 dots per inch is 1.0 * 72 / 150 = 0.48 points, the text expected below.
  K_AnnSetLineWidth(line, 1.0, 0);
  const uint32_t steps = UndoSteps();
  RunCommand({200, 200}, 106, [&](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Text(kWidth), L"0.48");
    // 100 is already too wide and 0 too narrow. A trailing blank is refused, while the next test
    // has a leading one accepted.
    for (const wchar_t* refused : {L"100", L"5 ", L"0", L"-1", L"abc", L"", L"inf", L"1e999", L"nan"}) {
      dialog.Type(kWidth, refused);
      dialog.Click(IDOK);
      EXPECT_TRUE(IsOpen(dialog)) << refused;
      EXPECT_EQ(GetFocus(), dialog.Item(kWidth)) << refused;
    }
    EXPECT_EQ(UndoSteps(), steps);
  });
  EXPECT_EQ(Get(K_AnnGetLineWidth, line), 1.0);
  EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(LinePage, WritesTheWidthInPixelsToTheObjectAndTheDefaults) {
  K_AnnSetDpiX(automation, 144.0, 0);
  K_AnnSetDpiY(automation, 144.0, 0);
  RunCommand({200, 200}, 106, [&](DialogDriver& dialog) {
    dialog.Type(kWidth, L" 4.5");
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the style has to be written at OK without the page
    // having been told of it.
    dialog.Send(kStyle, CB_SETCURSEL, ANN_LINESTYLE_DOT);
    dialog.Click(IDOK);
    EXPECT_FALSE(IsOpen(dialog));
  });
  // 4.5 points at 144 dots per inch are 4.5 * 144 / 72 = 9 pixels.
  EXPECT_EQ(Get(K_AnnGetLineWidth, line), 9.0);
  EXPECT_EQ(Get(K_AnnGetLineWidth, automation), 9.0);
  EXPECT_EQ(Get(K_AnnGetLineStyle, line), ANN_LINESTYLE_DOT);
  EXPECT_EQ(UndoSteps(), 1u);
  const std::vector<uint32_t> codes = Codes();
  const std::vector<uint32_t> tail{ANN_NOTIFY_OBJECT_CHANGED, ANN_NOTIFY_CHANGED,
                                   ANN_NOTIFY_CONTAINER_CHANGED};
  // Only the last three codes are compared, since opening the menu may notify the host first; the
  // length check keeps the iterator below in range.
  ASSERT_GE(codes.size(), tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), codes.end() - tail.size()));
}

// A page must take back the very number that it shows, whatever the numeric locale.
TEST_F(LinePage, ReadsNumbersInTheLocaleThatItShowsThemIn) {
  struct CommaLocale {
    CommaLocale() { EXPECT_NE(setlocale(LC_NUMERIC, "German_Germany.1252"), nullptr); }
    // The locale belongs to the whole process, so the destructor puts "C" back even when the test
    // stops early.
    ~CommaLocale() { setlocale(LC_NUMERIC, "C"); }
  } comma;
  K_AnnSetLineWidth(line, 1.0, 0);
  RunCommand({200, 200}, 106, [&](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Text(kWidth), L"0,48");
    dialog.Type(kWidth, L"4,5");
    dialog.Click(IDOK);
    EXPECT_FALSE(IsOpen(dialog));
  });
  EXPECT_NEAR(Get(K_AnnGetLineWidth, line), 4.5 * 150 / 72, 1e-9);
}

TEST_F(LinePage, OkWithoutAnEditWritesNothingAndApplyThenCancelKeepsTheApplied) {
  K_AnnSetLineWidth(line, 3.0, 0);
  RunCommand({200, 200}, 106, [&](DialogDriver& dialog) {
    EXPECT_FALSE(dialog.IsEnabled(kApply));
    dialog.Type(kWidth, L"2");
    EXPECT_TRUE(dialog.IsEnabled(kApply));
    dialog.Click(kApply);
    EXPECT_TRUE(IsOpen(dialog));
    EXPECT_FALSE(dialog.IsEnabled(kApply));
    // Apply has written 2 * 150 / 72, about 4.17 pixels, while the dialog is still open; the
    // Cancel that follows must not take it back.
    EXPECT_EQ(Get(K_AnnGetLineWidth, line), 2 * 150 / 72.0);
    dialog.Click(IDCANCEL);
  });
  EXPECT_EQ(UndoSteps(), 1u);
  host.Forget();
  RunCommand({200, 200}, 106, [&](DialogDriver& dialog) { dialog.Click(IDOK); });
  EXPECT_EQ(UndoSteps(), 1u);
  EXPECT_EQ(Get(K_AnnGetLineWidth, automation), 2 * 150 / 72.0);
}

}  // namespace
}  // namespace zkann::test

namespace zkann::test {
namespace {

class FillPage : public PageDialogTest {
 protected:
  FillPage() {
    uint32_t options = 0;
    K_AnnGetOptions(&options);
    K_AnnSetOptions(nullptr, options | ANN_OPTION_ALPHA_FILL);
  }
};

TEST_F(FillPage, ATextObjectHasNoTranslucentModeAndItsSecondItemIsOpaque) {
  const AnnHandle text = AddBox(page, ANNOBJECT_TEXT, {100, 100, 200, 150});
  K_AnnSetText(text, L"Fill", 0);
  K_AnnSetSelected(text, TRUE, 0);
  RunCommand({150, 125}, 107, [&](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Send(kMode, CB_GETCOUNT), 2);
    dialog.Send(kMode, CB_SETCURSEL, 1);
    // A selection made by message sends no CBN_SELCHANGE, so the script sends it, as a user's
    // choice would.
    SendMessageW(dialog.get(), WM_COMMAND, MAKEWPARAM(kMode, CBN_SELCHANGE), 0);
    dialog.Click(IDOK);
  });
  uint32_t mode = 0;
  EXPECT_EQ(K_AnnGetFillMode(text, &mode, nullptr), ANN_SUCCESS);
  EXPECT_EQ(mode, ANN_FILLMODE_OPAQUE);
}

TEST_F(FillPage, AnAlphaOutsideTheByteIsRefusedAndOneInsideIsWritten) {
  const AnnHandle rect = AddRect();
  RunCommand({150, 125}, 107, [&](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Send(kMode, CB_GETCOUNT), 4);
    // On a rectangle the list index equals the mode's value; the text object's shorter list above
    // is addressed by position instead.
    dialog.Send(kMode, CB_SETCURSEL, ANN_FILLMODE_ALPHA);
    SendMessageW(dialog.get(), WM_COMMAND, MAKEWPARAM(kMode, CBN_SELCHANGE), 0);
    ASSERT_TRUE(dialog.IsEnabled(kAlpha));
    for (const wchar_t* refused : {L"256", L""}) {
      dialog.Type(kAlpha, refused);
      dialog.Click(IDOK);
      EXPECT_TRUE(IsOpen(dialog)) << refused;
    }
    EXPECT_EQ(UndoSteps(), 0u);
    dialog.Type(kAlpha, L"40");
    dialog.Click(IDOK);
  });
  uint32_t mode = 0;
  uint32_t alpha = 0;
  EXPECT_EQ(K_AnnGetFillMode(rect, &mode, &alpha), ANN_SUCCESS);
  EXPECT_EQ(mode, ANN_FILLMODE_ALPHA);
  EXPECT_EQ(alpha, 40u);
}

TEST_F(FillPage, AnotherModeDoesNotReadTheAlpha) {
  const AnnHandle rect = AddRect();
  RunCommand({150, 125}, 107, [&](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Text(kAlpha), L"128");
    EXPECT_FALSE(dialog.IsEnabled(kAlpha));
    // Text that would be refused if it were read, put straight into the disabled field.
    SetWindowTextW(dialog.Item(kAlpha), L"x");
    dialog.Send(kMode, CB_SETCURSEL, ANN_FILLMODE_TRANSLUCENT);
    SendMessageW(dialog.get(), WM_COMMAND, MAKEWPARAM(kMode, CBN_SELCHANGE), 0);
    dialog.Click(IDOK);
    EXPECT_FALSE(IsOpen(dialog));
  });
  uint32_t mode = 0;
  EXPECT_EQ(K_AnnGetFillMode(rect, &mode, nullptr), ANN_SUCCESS);
  EXPECT_EQ(mode, ANN_FILLMODE_TRANSLUCENT);
}

}  // namespace
}  // namespace zkann::test
