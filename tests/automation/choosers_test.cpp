// The colour and font choosers, and the lock dialog, as the context menu opens them.
#include "automation/page_fixture.h"

namespace zkann::test {
namespace {

// Controls of the system's dialogs.
constexpr int kFontSize = 1138;
constexpr int kRed = 706;
constexpr int kGreen = 707;
constexpr int kBlue = 708;
// The field of the lock dialog that LockAll types into.
constexpr int kKey = 26250;

// The tests open the menu at (150, 125), the middle of this note, and choose a command by its
// number: 108, 109 and 110 open a chooser, 133 the name dialog. RunCommand hands the open dialog
// to the callback, and the checks after it read what the note and the automation kept.
class Choosers : public PageDialogTest {
 protected:
  AnnHandle note = AddBox(page, ANNOBJECT_NOTE, {100, 100, 200, 150});
};

TEST_F(Choosers, TheFontDialogShowsPointsAtTheResolutionThatWasNeverSet) {
  // A face that the dialog lists, which it otherwise replaces with its first.
  K_AnnSetFontName(note, L"Liberation Sans", 0);
  ASSERT_EQ(K_AnnSetFontSize(note, 25, 0), ANN_SUCCESS);
  ASSERT_EQ(Get(K_AnnGetFontSize, note), 25.0);
  RunCommand({150, 125}, 110, [&](DialogDriver& dialog) {
    // A size of 25 shows as 12 points, so one point is 25 / 12 units. Choosing 18 points must then
    // give 18 * 25 / 12 = 37.5, the value expected below.
    EXPECT_EQ(dialog.Text(kFontSize), L"12");
    dialog.Send(kFontSize, CB_SELECTSTRING, -1, reinterpret_cast<LPARAM>(L"18"));
    // A combo box sends no CBN_SELCHANGE when a message changes its selection, so the test sends
    // the notice itself; without it the dialog would not hear of the new size.
    SendMessageW(dialog.get(), WM_COMMAND, MAKEWPARAM(kFontSize, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(dialog.Item(kFontSize)));
    SendMessageW(dialog.get(), WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(Get(K_AnnGetFontSize, note), 37.5);
  EXPECT_EQ(Get(K_AnnGetFontSize, automation), 37.5);
  EXPECT_EQ(UndoSteps(), 1u);
}

// The size goes in as the room in the buffer, counted in characters.
std::wstring FaceOf(AnnHandle object) {
  wchar_t face[ANN_FACE_SIZE] = L"";
  uint32_t size = ANN_FACE_SIZE;
  EXPECT_EQ(K_AnnGetFontName(object, face, &size), ANN_SUCCESS);
  return face;
}

// The dialog holds a size only in whole screen pixels, and shows its own first face for one that it doesn't
// list; OK on what it showed gives back the font it started from.
TEST_F(Choosers, OkWithoutAChangeKeepsTheFont) {
  // Bold is set so that a style lost on the way through the dialog would show as well.
  K_AnnSetFontBold(note, TRUE, 0);
  for (const wchar_t* face : {L"Liberation Sans", L"A face that is not installed"}) {
    K_AnnSetFontName(note, face, 0);
    // Many of these are no whole number of points: at 12 points for 25 units, 10.3 is 4.944 points
    // and 9.375 is 4.5. The comparison below is exact, so a size that was rounded and converted
    // back would fail.
    for (const double size : {12.0, 25.0, 10.3, 37.5, 100.0, 9.375, 8.0, 7.0, 5.0}) {
      ASSERT_EQ(K_AnnSetFontSize(note, size, 0), ANN_SUCCESS);
      RunCommand({150, 125}, 110,
                 [&](DialogDriver& dialog) { SendMessageW(dialog.get(), WM_COMMAND, IDOK, 0); });
      EXPECT_EQ(Get(K_AnnGetFontSize, note), size);
      EXPECT_EQ(Get(K_AnnGetFontBold, note), TRUE) << size;
      EXPECT_EQ(FaceOf(note), face) << size;
    }
  }
}

TEST_F(Choosers, OkWithoutAChangeKeepsTheNamesFont) {
  constexpr int kNameFont = 26630;
  K_AnnSetSelected(note, TRUE, 0);
  for (const double size : {12.0, 10.3, 37.5}) {
    AnnNameOptions options{.Size = sizeof options, .Flags = ANN_NAME_FONT_SIZE | ANN_NAME_FONT_FACE};
    options.Font.FontSize = size;
    lstrcpynW(options.Font.Face, L"A face that is not installed", ANN_FACE_SIZE);
    ASSERT_EQ(K_AnnSetNameOptions(note, &options, 0), ANN_SUCCESS);
    RunCommand({150, 125}, 133, [&](DialogDriver& dialog) {
      // The button opens the font chooser on top of the name dialog. The inner callback confirms
      // the chooser, and the OK that follows closes the name dialog, so both must leave the font
      // alone.
      WithModalDialog([&] { dialog.Click(kNameFont); },
                      [&](HWND chooser) { SendMessageW(chooser, WM_COMMAND, IDOK, 0); });
      dialog.Click(IDOK);
    });
    // Read into a fresh record, so that the values compared cannot be left over from the one that
    // was set.
    AnnNameOptions read{.Size = sizeof read, .Flags = ANN_NAME_FONT_SIZE | ANN_NAME_FONT_FACE};
    ASSERT_EQ(K_AnnGetNameOptions(note, &read, sizeof read), ANN_SUCCESS);
    EXPECT_EQ(read.Font.FontSize, size);
    EXPECT_STREQ(read.Font.Face, L"A face that is not installed");
  }
}

TEST_F(Choosers, ANotesBackgroundBecomesTheDefaultOfNotesAndPushpins) {
  RunCommand({150, 125}, 109, [&](DialogDriver& dialog) {
    dialog.Type(kRed, L"255");
    dialog.Type(kGreen, L"0");
    dialog.Type(kBlue, L"0");
    SendMessageW(dialog.get(), WM_COMMAND, IDOK, 0);
  });
  // A COLORREF holds red in its low byte, so red 255 with green and blue 0 is 0x0000FF. The
  // pushpin's default is read although only a note was changed, because the two types share one
  // default.
  EXPECT_EQ(Get(K_AnnGetBackColor, note), 0x0000FFu);
  COLORREF color = 0;
  EXPECT_EQ(K_AnnGetAutoBackColor(automation, ANNOBJECT_PUSHPIN, &color), ANN_SUCCESS);
  EXPECT_EQ(color, 0x0000FFu);
}

TEST_F(Choosers, CancelChangesNothingAndTakesNoSnapshot) {
  const COLORREF before = Get(K_AnnGetForeColor, note);
  for (const int command : {108, 109, 110}) {
    // Forgets the earlier notices, so that the count below belongs to this command alone.
    host.Forget();
    RunCommand({150, 125}, command, [&](DialogDriver& dialog) { dialog.Click(IDCANCEL); });
    EXPECT_EQ(UndoSteps(), 0u) << command;
    const std::vector<uint32_t> codes = Codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), ANN_NOTIFY_OBJECT_CHANGED), 0) << command;
  }
  EXPECT_EQ(Get(K_AnnGetForeColor, note), before);
}

class LockDialog : public PageDialogTest {
 protected:
  // Opens the menu at (10, 10), clear of the rectangle, so the command is the page's and reaches
  // the rectangle through it. The dialog is closed with OK even when the key is empty or wrong.
  void LockAll(int command, const wchar_t* key) {
    RunCommand({10, 10}, command, [&](DialogDriver& dialog) {
      dialog.Type(kKey, key);
      dialog.Click(IDOK);
    });
  }
};

TEST_F(LockDialog, AWrongKeyUnlocksNothingAndSaysNothing) {
  const AnnHandle rect = AddRect();
  LockAll(118, L"Key");
  EXPECT_EQ(Get(K_AnnGetLocked, rect), 1u);
  host.Forget();
  // Differs from the locking key in the case of one letter, so this also pins that keys are
  // compared with case. The right key at the end shows that the failed try did no harm.
  LockAll(119, L"key");
  EXPECT_EQ(Get(K_AnnGetLocked, rect), 1u);
  const std::vector<uint32_t> codes = Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), ANN_NOTIFY_UNLOCKED), 0);
  LockAll(119, L"Key");
  EXPECT_EQ(Get(K_AnnGetLocked, rect), 0u);
}

TEST_F(LockDialog, AnEmptyKeyLocksNothingAndSendsNoNotice) {
  const AnnHandle rect = AddRect();
  // OK on an empty field must act like no lock at all: neither the state nor a notice may change.
  LockAll(118, L"");
  EXPECT_EQ(Get(K_AnnGetLocked, rect), 0u);
  const std::vector<uint32_t> codes = Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), ANN_NOTIFY_LOCKED), 0);
}

}  // namespace
}  // namespace zkann::test
