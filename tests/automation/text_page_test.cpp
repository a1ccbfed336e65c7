// The Text page: mixed options over a selection, and text imported from a file.
#include <fstream>

#include "automation/page_fixture.h"

namespace zkann::test {
namespace {

constexpr int kEdit = 26651;
constexpr int kFromFile = 26652;
constexpr int kInsertToken = 26653;
constexpr int kCenter = 26656;
constexpr int kShowText = 26666;
constexpr int kFileName = 1148;  // Of the system's open-file dialog.

AnnTextOptions TextOptionsOf(AnnHandle object) {
  AnnTextOptions options{.Size = sizeof options, .Flags = ANN_TEXTOPTION_SHOW_TEXT};
  EXPECT_EQ(K_AnnGetTextOptions(object, &options, sizeof options), ANN_SUCCESS);
  return options;
}

class TextPage : public PageDialogTest {
 protected:
  TextPage() {
    // The current options are read first, so that only the one bit is added and the others stay as
    // they are.
    uint32_t options = 0;
    K_AnnGetOptions(&options);
    K_AnnSetOptions(nullptr, options | ANN_OPTION_TEXT_OPTIONS);
  }

  // Each note is also selected, so two calls give the dialog a selection of two.
  AnnHandle AddNote(const AnnRectD& rect, bool showText) {
    const AnnHandle note = AddBox(page, ANNOBJECT_NOTE, rect);
    AnnTextOptions options{.Size = sizeof options, .Flags = ANN_TEXTOPTION_SHOW_TEXT, .ShowText = showText};
    EXPECT_EQ(K_AnnSetTextOptions(note, &options, 0), ANN_SUCCESS);
    K_AnnSetSelected(note, TRUE, 0);
    return note;
  }
};

TEST_F(TextPage, AMixedOptionIsLeftAloneWhenAnotherChanges) {
  const AnnHandle on = AddNote({50, 50, 150, 100}, true);
  const AnnHandle off = AddNote({200, 150, 300, 200}, false);
  RunCommand({100, 75}, 113, [&](DialogDriver& dialog) {
    EXPECT_EQ(IsDlgButtonChecked(dialog.get(), kShowText), BST_INDETERMINATE);
    // Two notes have no single text to edit, so the edit field is disabled.
    EXPECT_FALSE(dialog.IsEnabled(kEdit));
    dialog.Click(kCenter);
    dialog.Click(IDOK);
    EXPECT_FALSE(IsOpen(dialog));
  });
  for (const AnnHandle note : {on, off}) EXPECT_EQ(Get(K_AnnGetTextAlign, note), ANN_TEXTALIGN_CENTER);
  // The alignment reached both notes, while the box left in its mixed state wrote nothing to
  // either.
  EXPECT_EQ(TextOptionsOf(on).ShowText, 1u);
  EXPECT_EQ(TextOptionsOf(off).ShowText, 0u);
}

TEST_F(TextPage, ImportedFilesAreReadByTheirMarks) {
  const AnnHandle note = AddNote({50, 50, 150, 100}, true);
  struct Case {
    std::string Bytes;
    std::wstring Text;
  };
  // Lengths are given because the bytes include zeros, at which a plain literal would end. In the
  // third case the literal is split, as the A and B would otherwise be read as further digits of
  // the last escape.
  std::vector<Case> cases{
      {std::string("\xFE\xFF\x00\x41\x00\x42", 6), L"AB"},
      {std::string("\xFF\xFE\x41\x00\x42\x00", 6), L"AB"},
      {std::string("\xEF\xBB\xBF"
                   "AB"),
       L"AB"},
      {"AB", L"AB"},
      // Beyond the basic plane a character takes two units; a unit cut short is dropped.
      {std::string("\xFF\xFE\x00\x00\x00\xF6\x01\x00\x41\x00\x00\x00\x42", 13),
       L"\xD83D\xDE00"
       L"A"},
  };
  // Only so much of a long file is read.
  const std::string longest(65542, 'x');
  cases.push_back({longest + "yz", std::wstring(longest.begin(), longest.end())});
  for (const Case& file : cases) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the dialog reads it. Binary mode keeps the bytes unchanged.
    std::ofstream{"imported.txt", std::ios::binary} << file.Bytes;
    wchar_t path[MAX_PATH] = L"";
    // With a full path it does not matter which folder the file dialog starts in.
    GetFullPathNameW(L"imported.txt", MAX_PATH, path, nullptr);
    RunCommand({100, 75}, 113, [&](DialogDriver& dialog) {
      WithModalDialog([&] { dialog.Click(kFromFile); },
                      [&](HWND files) {
                        SetDlgItemTextW(files, kFileName, path);
                        SendMessageW(files, WM_COMMAND, IDOK, 0);
                      });
      // Counts UTF-16 units, so the character beyond the basic plane counts as two and that case
      // gives 3.
      EXPECT_EQ(dialog.Send(kEdit, WM_GETTEXTLENGTH), static_cast<LRESULT>(file.Text.size()));
      dialog.Click(IDOK);
    });
    EXPECT_EQ(TextOf(note), file.Text);
  }
}

TEST_F(TextPage, AChosenTokenReplacesTheSelectionOfTheText) {
  const AnnHandle note = AddNote({50, 50, 150, 100}, true);
  K_AnnSetText(note, L"page 9", 0);
  // The entry with the empty description shows up in the menu as an item without text, between the
  // two tokens.
  const AnnTextToken tokens[]{
      {.Size = sizeof(AnnTextToken), .Token = L'd', .Description = L"Day", .Type = ANN_TOKEN_DAY},
      {.Size = sizeof(AnnTextToken), .Token = L'-', .Description = L"", .Type = 1},
      {.Size = sizeof(AnnTextToken),
       .Token = L'p',
       .Description = L"Page",
       .Value = L"1",
       .Type = ANN_TOKEN_STRING},
  };
  ASSERT_EQ(K_AnnClearTextTokenTable(automation), ANN_SUCCESS);
  for (const AnnTextToken& token : tokens)
    ASSERT_EQ(K_AnnInsertTextTokenTable(automation, &token), ANN_SUCCESS);
  RunCommand({100, 75}, 113, [&](DialogDriver& dialog) {
    ASSERT_TRUE(dialog.IsEnabled(kInsertToken));
    // Selects the 9 in "page 9", from position 5 up to 6; the token takes its place.
    dialog.Send(kEdit, EM_SETSEL, 5, 6);
    WithPopupMenu([&] { dialog.Click(kInsertToken); },
                  [&](HWND window) {
                    // MN_GETHMENU asks the menu's window for its handle, which is needed to read
                    // the items.
                    const auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
                    std::vector<std::wstring> items;
                    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                      wchar_t item[64] = L"";
                      GetMenuStringW(menu, i, item, 64, MF_BYPOSITION);
                      items.push_back(item);
                    }
                    EXPECT_EQ(items, (std::vector<std::wstring>{L"#d\tDay", L"", L"#p\tPage"}));
                    // Index 1 gives #p although that item stands third, so the blank entry between
                    // them is not counted.
                    ChooseMenuItem(window, 1);
                  });
    EXPECT_EQ(dialog.Text(kEdit), L"page #p");
    EXPECT_EQ(GetFocus(), dialog.Item(kEdit));
    dialog.Click(IDOK);
  });
  EXPECT_EQ(TextOf(note), L"page #p");
}

// Ctrl+Enter types a line feed, which breaks the line of a note; a button's text has one line.
TEST_F(TextPage, ALineFeedBreaksTheTextOfANoteButNotOfAButton) {
  struct Case {
    AnnObjectType Type;
    const wchar_t* After;
  };
  for (const auto& [type, after] : {Case{ANNOBJECT_NOTE, L"ab\r\n"}, Case{ANNOBJECT_BUTTON, L"ab"}}) {
    SCOPED_TRACE(type);
    const AnnHandle object = AddBox(page, type, {50, 50, 150, 100});
    K_AnnSetText(object, L"ab", 0);
    K_AnnSetSelected(object, TRUE, 0);
    std::wstring typed;
    RunCommand({100, 75}, 113, [&](DialogDriver& dialog) {
      // Puts the caret after "ab" with nothing selected, so the line feed is added and replaces
      // nothing.
      dialog.Send(kEdit, EM_SETSEL, 2, 2);
      dialog.Send(kEdit, WM_CHAR, L'\n', 1);
      // Read from the control before Cancel, since a cancelled dialog stores nothing in the
      // object.
      typed = dialog.Text(kEdit);
      dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(typed, after);
    // Removes the object, so the next round finds only its own at the same place.
    K_AnnDestroy(object, ANN_FLAG_NO_NOTIFY);
  }
}

}  // namespace
}  // namespace zkann::test
