// Permissions, interface texts, tokens, option records and user handles.
#include <array>
#include <map>

#include "support/canvas.h"
#include "support/objects.h"

namespace zkann::test {
namespace {

using Options = PageTest;

// An object's own menu setting decides first, then the automation's setting for its type, then the
// automation's own; children whose item ends up disabled are passed over without an error.
TEST_F(Options, PermissionsGoFromTheObjectToTheTypeToTheAutomation) {
  constexpr uint32_t kPermitted = ANN_FLAG_CHILDREN | ANN_FLAG_CHECK_MENU;
  constexpr uint32_t kItem = ANN_TEXT_MENU_FOREGROUND_COLOR;
  const AnnHandle rect = AddBox(page, ANNOBJECT_RECT), ellipse = AddBox(page, ANNOBJECT_ELLIPSE);
  const auto colorsAfter = [&](COLORREF color) {
    EXPECT_EQ(K_AnnSetForeColor(page, color, kPermitted), ANN_SUCCESS);
    return std::array<uint32_t, 2>{Get(K_AnnGetForeColor, rect), Get(K_AnnGetForeColor, ellipse)};
  };
  K_AnnSetAutoMenuItemEnable(automation, ANNOBJECT_RECT, kItem, ANN_MENU_STATE_DISABLED, 0, nullptr);
  EXPECT_EQ(colorsAfter(1), (std::array{0u, 1u}));
  // The rectangle's own setting beats its disabled type, so it takes 2; the ellipse has neither
  // and falls back to the automation's, which keeps it at 1.
  K_AnnSetAutoMenuItemEnable(rect, ANN_OWN_MENU, kItem, ANN_MENU_STATE_ENABLED, 0, nullptr);
  K_AnnSetAutoMenuItemEnable(automation, ANN_OWN_MENU, kItem, ANN_MENU_STATE_DISABLED, 0, nullptr);
  EXPECT_EQ(colorsAfter(2), (std::array{2u, 1u}));
  K_AnnSetAutoMenuItemEnable(automation, ANN_OWN_MENU, kItem, ANN_MENU_STATE_NOT_SET, 0, nullptr);
  // An item whose text is empty counts as disabled too, so the ellipse stays at 1 although no
  // setting stops it.
  K_AnnSetAutoText(automation, kItem, L"");
  EXPECT_EQ(colorsAfter(3), (std::array{3u, 1u}));

  // 59 bytes hold one bit for each of 472 items, highest bit first. 0x20 in byte 5 is item 5 * 8 +
  // 2 = 42, the one that the rectangle sets itself, and it is enabled.
  std::array<uint8_t, 59> enabled{}, set{};
  EXPECT_EQ(K_AnnGetAutoMenuState(rect, ANN_OWN_MENU, enabled.data(), set.data(), 472), ANN_SUCCESS);
  EXPECT_EQ(enabled[5], 0x20);
  EXPECT_EQ(set[5], 0x20);
  // Ten items end inside byte 1: items 8 and 9 are its two top bits and come back unset, and the
  // six bits behind them keep what the caller had there, so 0xFF becomes 0x3F.
  set.fill(0xFF);
  K_AnnGetAutoMenuState(rect, ANN_OWN_MENU, enabled.data(), set.data(), 10);
  EXPECT_EQ(set[1], 0x3F);
}

TEST_F(Options, TextsAreReplacedPerAutomationOrForAll) {
  const auto undoText = [](AnnHandle owner) {
    wchar_t text[16]{};
    uint32_t size = 16;
    EXPECT_EQ(K_AnnGetAutoText(owner, ANN_TEXT_MENU_UNDO, text, &size), ANN_SUCCESS);
    return std::wstring(text);
  };
  uint32_t size = 0;
  EXPECT_EQ(K_AnnGetAutoTextLen(nullptr, 471, &size), ANN_SUCCESS);
  EXPECT_EQ(size, 29u);
  EXPECT_EQ(K_AnnGetAutoTextLen(nullptr, 472, &size), ANN_ERR_INVALID_PARAMETER);
  K_AnnSetAutoText(automation, ANN_TEXT_MENU_UNDO, L"Mine");
  K_AnnSetAutoText(nullptr, ANN_TEXT_MENU_UNDO, L"Ours");
  // A copy takes the automation's own text along, and that text hides the one set for all.
  EXPECT_EQ(undoText(CopyOf(automation)), L"Mine");
  K_AnnSetAutoText(automation, ANN_TEXT_MENU_UNDO, nullptr);
  EXPECT_EQ(undoText(automation), L"Ours");
  // A text set with a null owner belongs to no automation and would outlast this test, so the
  // first one is put back; the next test expects it.
  K_AnnSetAutoText(nullptr, ANN_TEXT_MENU_UNDO, L"&Undo");
}

TEST_F(Options, TheLibraryStartsWithItsOwnTexts) {
  // File filters whose row holds only the description get their patterns where the dialog opens.
  const std::map<uint32_t, std::wstring> rows{{ANN_TEXT_MENU_UNDO, L"&Undo"},
                                              {ANN_TEXT_CAPTURE_FILE_FILTER, L"AVI Files (*.AVI)"},
                                              {ANN_TEXT_RICH_FILE_FILTER, L"Rich Text Format (*.RTF)"},
                                              {ANN_TEXT_CALIBRATE_ADD, L"&Add to Existing Calibration"}};
  for (const auto& [row, expected] : rows) {
    wchar_t text[64]{};
    uint32_t size = 64;
    EXPECT_EQ(K_AnnGetAutoText(automation, row, text, &size), ANN_SUCCESS) << row;
    EXPECT_EQ(text, expected) << row;
  }
  uint32_t size = 1;
  EXPECT_EQ(K_AnnGetAutoTextLen(nullptr, ANN_TEXT_DEFAULT_NAME, &size), ANN_SUCCESS);
  EXPECT_EQ(size, 0u);
}

int ZKANN_CALL AppendToken(int32_t, int32_t, const AnnTextToken* token, void* text) {
  *static_cast<std::wstring*>(text) += wchar_t{token->Token};
  return 0;
}

TEST_F(Options, TokensKeepTheOrderOfTheirInsertion) {
  const auto order = [&] {
    std::wstring tokens;
    EXPECT_EQ(K_AnnEnumerateTextTokenTable(automation, AppendToken, &tokens), ANN_SUCCESS);
    return tokens;
  };
  EXPECT_EQ(order(), L"YyMdNDhHmsft");
  // The n is new and goes to the end, while y is known already and is replaced in its place;
  // taking M out then closes the gap.
  for (const wchar_t character : {L'n', L'y'}) {
    const AnnTextToken token{sizeof token, character, L"", L"value", ANN_TOKEN_STRING, 0};
    EXPECT_EQ(K_AnnInsertTextTokenTable(automation, &token), ANN_SUCCESS);
  }
  K_AnnDeleteTextTokenTable(automation, L'M');
  EXPECT_EQ(order(), L"YydNDhHmsftn");
  K_AnnClearTextTokenTable(automation);
  EXPECT_EQ(order(), L"");
}

// The text drawn alone on a white canvas, with or without tokens expanded.
std::vector<COLORREF> DrawnText(AnnHandle container, const std::wstring& text, bool expand) {
  const AnnHandle object = AddBox(container, ANNOBJECT_BUTTON, {10, 10, 390, 60});
  EXPECT_EQ(K_AnnSetText(object, text.c_str(), 0), ANN_SUCCESS);
  EXPECT_EQ(K_AnnSetTextExpandTokens(object, expand, 0), ANN_SUCCESS);
  Canvas canvas;
  const RECT clip = canvas.Bounds();
  EXPECT_EQ(K_AnnDraw(canvas.dc(), &clip, object), ANN_SUCCESS);
  // The button itself leaves ink even when its text is empty, so two equal pictures are never two
  // blank ones.
  EXPECT_GT(canvas.InkCount(), 0);
  K_AnnDestroy(object, ANN_FLAG_NO_NOTIFY);
  return canvas.Pixels();
}

TEST_F(Options, ATokensValueMayHoldTokensAlsoInsideAGroup) {
  const AnnTextToken token{sizeof token, L'n', L"", L"#Y", ANN_TOKEN_STRING, 0};
  ASSERT_EQ(K_AnnInsertTextTokenTable(automation, &token), ANN_SUCCESS);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const std::wstring expanded = std::to_wstring(now.wYear) + L" 100# #q";
  const auto plain = DrawnText(page, expanded, false);
  // A token's value is expanded in turn: #n becomes #Y and then the year. ## becomes a plain #,
  // the unknown #q stays as it is, and the single # at the end is dropped.
  EXPECT_EQ(DrawnText(page, L"#n 100## #q#", true), plain);
  EXPECT_NE(DrawnText(page, L"#n 100## #q#", false), plain);
  // The automation that holds the tokens has to be found through the group as well.
  const AnnHandle group = AddBox(page, ANNOBJECT_CONTAINER, {0, 0, 400, 300});
  EXPECT_EQ(DrawnText(group, L"#n 100## #q#", true), plain);

  // Each pass would multiply the text by 511: it is given up, and nothing of it drawn.
  std::wstring echo;
  // One #e becomes 511 of them, then 261,121, then over 133 million, so the expansion has to stop
  // itself.
  for (int i = 0; i < 511; ++i) echo += L"#e";
  const AnnTextToken self{sizeof self, L'e', L"", echo.c_str(), ANN_TOKEN_STRING, 0};
  ASSERT_EQ(K_AnnInsertTextTokenTable(automation, &self), ANN_SUCCESS);
  EXPECT_EQ(DrawnText(page, L"#e", true), DrawnText(page, L"", false));
}

TEST_F(Options, NameOptionsTakeOnlyTheFlaggedFields) {
  const AnnHandle rect = AddBox(page, ANNOBJECT_RECT);
  AnnNameOptions read{.Flags = ANN_NAME_TEXT_SIZE};
  EXPECT_EQ(K_AnnGetNameOptions(rect, &read, sizeof read), ANN_SUCCESS);
  // The size counts the terminating null, so an empty name needs 1.
  EXPECT_EQ(read.TextSize, 1u);

  wchar_t name[] = L"ab", buffer[3]{};
  AnnNameOptions written{
      .Size = sizeof written, .Flags = ANN_NAME_TEXT | ANN_NAME_OFFSET, .Text = name, .OffsetY = 7};
  // The page itself takes no name options, but with the children flag the record goes past it to
  // the rectangle.
  EXPECT_EQ(K_AnnSetNameOptions(page, &written, 0), ANN_ERR_NOT_SUPPORTED);
  EXPECT_EQ(K_AnnSetNameOptions(page, &written, ANN_FLAG_CHILDREN), ANN_SUCCESS);
  read = {.Flags = ~0u, .Text = buffer, .TextSize = 3};
  EXPECT_EQ(K_AnnGetNameOptions(rect, &read, sizeof read), ANN_SUCCESS);
  EXPECT_STREQ(buffer, L"ab");
  // Text and offset were the only flagged fields, so the font and ShowName still have their
  // defaults instead of the zeros in the written record.
  EXPECT_STREQ(read.Font.Face, L"Arial");
  EXPECT_TRUE(read.TextSize == 3 && read.OffsetY == 7 && read.ShowName);
  EXPECT_EQ(K_AnnGetNameOptions(rect, &read, sizeof read - 1), ANN_ERR_STRUCT_SIZE);
}

TEST_F(Options, TextPointerAndEncryptOptionsReadBack) {
  const AnnHandle note = AddBox(page, ANNOBJECT_NOTE), encrypt = AddBox(page, ANNOBJECT_ENCRYPT);
  // ShowText is FALSE here as well, but its flag is missing, so only the colour and the border
  // change.
  AnnTextOptions text{
      sizeof text, ANN_TEXTOPTION_COLOR | ANN_TEXTOPTION_SHOW_BORDER, FALSE, FALSE, 0xFF00, 0};
  EXPECT_EQ(K_AnnSetTextOptions(note, &text, 0), ANN_SUCCESS);
  text = {.Flags = ~0u};
  EXPECT_EQ(K_AnnGetTextOptions(note, &text, sizeof text), ANN_SUCCESS);
  EXPECT_TRUE(text.ShowText && !text.ShowBorder && text.TextColor == 0xFF00);
  K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT & ~ANN_OPTION_TEXT_OPTIONS);
  EXPECT_EQ(K_AnnSetTextOptions(note, &text, 0), ANN_ERR_NOT_SUPPORTED);

  AnnEncryptOptions key{.Size = sizeof key, .Flags = ANN_ENCRYPT_KEY, .Key = 42};
  EXPECT_EQ(K_AnnSetEncryptOptions(encrypt, &key, 0), ANN_SUCCESS);
  key = {.Size = sizeof key, .Flags = ~0u};
  EXPECT_EQ(K_AnnGetEncryptOptions(encrypt, &key), ANN_SUCCESS);
  EXPECT_TRUE(key.Key == 42 && key.Encryptor && key.SaveEncryptorKey && !key.SaveDecryptorKey);
  EXPECT_EQ(K_AnnGetEncryptOptions(note, &key), ANN_ERR_INVALID_PARAMETER);

  AnnPointerOptions arrow{.Flags = ANN_POINTER_ARROW};
  EXPECT_EQ(K_AnnGetPointerOptions(Create(ANNOBJECT_POINTER), &arrow, sizeof arrow), ANN_SUCCESS);
  // The automation holds pointer options too, here the ones just read from a fresh pointer;
  // clearing the record proves that they are read back.
  EXPECT_EQ(K_AnnSetPointerOptions(automation, &arrow, 0), ANN_SUCCESS);
  arrow = {.Flags = ANN_POINTER_ARROW};
  K_AnnGetPointerOptions(automation, &arrow, sizeof arrow);
  EXPECT_TRUE(arrow.ArrowFactor == 3 && arrow.ArrowAddend == 2);
}

TEST_F(Options, PointOptionsReachOnlyPoints) {
  const AnnHandle point = AddPoints(page, ANNOBJECT_POINT, {{50, 50}});
  const AnnHandle stamp = AddBox(page, ANNOBJECT_STAMP);
  ASSERT_EQ(K_AnnSetText(stamp, L"kept", 0), ANN_SUCCESS);
  AnnBitmapRecord square{}, read{};
  ASSERT_EQ(K_BitmapCreate(&square, sizeof square, 3, 3, 24, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
            ANN_SUCCESS);
  const AnnPointOptions options{
      .Size = sizeof options, .Flags = ANN_POINT_BITMAP, .Bitmap = &square, .BitmapSize = sizeof square};
  // Sent to all below the page: the point takes the bitmap, and the stamp is passed over without
  // an error.
  EXPECT_EQ(K_AnnSetPointOptions(page, &options, ANN_FLAG_RECURSE), ANN_SUCCESS);
  // Freed before the point is read, so the point cannot lean on the caller's bitmap.
  K_BitmapFree(&square);
  ASSERT_EQ(K_AnnGetBitmap(point, &read, sizeof read), ANN_SUCCESS);
  EXPECT_EQ((std::array{read.Width, read.Height}), (std::array{3, 3}));
  EXPECT_EQ(TextOf(stamp), L"kept");
  EXPECT_EQ(K_AnnGetBitmap(stamp, &read, sizeof read), ANN_ERR_NO_DATA);
}

// The bitmap is one setter of the sequence like the others: refused, it stops the record and says so.
TEST_F(Options, APointOptionThatTheTypeRefusesIsReported) {
  const AnnHandle stamp = AddBox(page, ANNOBJECT_STAMP);
  AnnBitmapRecord square{}, read{};
  ASSERT_EQ(K_BitmapCreate(&square, sizeof square, 3, 3, 24, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
            ANN_SUCCESS);
  // One flag at a time, so that each setter has to report the refusal itself and none hides behind
  // another.
  for (const uint32_t flag : {ANN_POINT_USE_BITMAP, ANN_POINT_BITMAP, ANN_POINT_RADIUS}) {
    SCOPED_TRACE(flag);
    const AnnPointOptions options{
        .Size = sizeof options, .Flags = flag, .Bitmap = &square, .BitmapSize = sizeof square};
    EXPECT_EQ(K_AnnSetPointOptions(stamp, &options, 0), ANN_ERR_NOT_SUPPORTED);
  }
  K_BitmapFree(&square);
  EXPECT_EQ(K_AnnGetBitmap(stamp, &read, sizeof read), ANN_ERR_NO_DATA);
}

// Files the Id under its group before changing it, so a second enumeration shows which changes
// were kept. The 12 handles are the rectangle's 8, 2 for rotation and the 2 user handles.
int ZKANN_CALL CountAndRenumber(AnnHandle, AnnEnumHandleRecord* record, void* groups) {
  (*static_cast<std::map<uint32_t, std::vector<uint32_t>>*>(groups))[record->Group].push_back(record->Id);
  EXPECT_EQ(record->Total, 12u);
  record->Id += 10;
  return ANN_ENUM_CHANGE;
}

// A stamp centres its text and every other type starts on the left, before any extended property is given; a
// group given later leaves the others as they were, and a copy has them all.
TEST_F(Options, ExtendedPropertiesStartAsTheTypesAndCopiesKeepWhatWasGiven) {
  const AnnHandle stamp = AddBox(page, ANNOBJECT_STAMP), rect = AddBox(page, ANNOBJECT_RECT);
  EXPECT_EQ(Get(K_AnnGetDotnetProperties, stamp).Text.TextAlignHorizontal, ANN_TEXTALIGN_CENTER);
  EXPECT_EQ(Get(K_AnnGetDotnetProperties, rect).Text.TextAlignHorizontal, ANN_TEXTALIGN_LEFT);
  constexpr double kWidth = 3;
  // Only the pen is in the mask, so the text alignment, zero in this record, must not reach the
  // stamp.
  const AnnDotnetProperties pen{
      .Size = sizeof pen, .Mask = ANN_DOTNET_PEN, .Pen = {.UsePen = TRUE, .Width = kWidth, .PenAlpha = 9}};
  ASSERT_EQ(K_AnnSetDotnetProperties(stamp, &pen, 0), ANN_SUCCESS);
  AnnHandle copy = nullptr;
  ASSERT_EQ(K_AnnCopy(stamp, &copy), ANN_SUCCESS);
  for (const AnnHandle object : {stamp, copy}) {
    const AnnDotnetProperties got = Get(K_AnnGetDotnetProperties, object);
    EXPECT_EQ(got.Text.TextAlignVertical, ANN_TEXTALIGN_CENTER);
    EXPECT_EQ(got.Pen.Width, kWidth);
    EXPECT_EQ(got.Pen.PenAlpha, 9u);
  }
  EXPECT_EQ(Get(K_AnnGetDotnetProperties, rect).Pen.Width, 1);
  K_AnnDestroy(copy, ANN_FLAG_NO_NOTIFY);
}

TEST_F(Options, UserHandlesFollowTheObjectAndAreEnumeratedWithItsOwn) {
  const AnnHandle rect = AddBox(page, ANNOBJECT_RECT);
  K_AnnSetScalarX(page, 2, 0);
  K_AnnSetScalarY(page, 2, 0);
  // At zoom 2 the window point (40, 60) is the object point (20, 30).
  AnnUserHandle handle{.WindowPoint = {40, 60}, .Flags = ANN_HANDLE_FLAG_ID | ANN_HANDLE_FLAG_POINT};
  for (handle.Id = 1; handle.Id <= 3; ++handle.Id) EXPECT_EQ(K_AnnAddUserHandle(rect, &handle), ANN_SUCCESS);
  // Handles are addressed by position, not by Id: taking out position 0 leaves Ids 2 and 3 at
  // positions 0 and 1, so position 2 no longer exists.
  EXPECT_EQ(K_AnnDeleteUserHandle(rect, 0), ANN_SUCCESS);
  EXPECT_EQ(K_AnnDeleteUserHandle(rect, 2), ANN_ERR_INVALID_PARAMETER);
  // Given in object coordinates, (5, 6) reads back as the window point (10, 12). The Id flag is
  // missing, so the handle keeps its Id 3.
  handle = {.ObjectPoint = {5, 6}, .Flags = ANN_HANDLE_FLAG_POINT | ANN_HANDLE_FLAG_OBJECT_COORDS};
  EXPECT_EQ(K_AnnChangeUserHandle(rect, 1, &handle), ANN_SUCCESS);

  AnnUserHandle read[2]{};
  EXPECT_EQ(K_AnnGetUserHandles(rect, read, nullptr), ANN_SUCCESS);
  EXPECT_EQ(read[0].ObjectPoint, (AnnPointD{20, 30}));
  EXPECT_EQ(read[1].WindowPoint, (POINT{10, 12}));
  EXPECT_TRUE(read[0].Size == 20 && read[0].Flags == 0);

  std::map<uint32_t, std::vector<uint32_t>> groups;
  // The second round sees what the first one changed: the user handles come back 10 higher, last
  // one first, while the object's own handles and those for rotation keep their Ids.
  for (int round = 0; round < 2; ++round)
    EXPECT_EQ(K_AnnEnumerateHandles(rect, CountAndRenumber, &groups), 1);
  EXPECT_EQ(groups[ANN_HIT_HANDLE].size(), 16u);
  EXPECT_EQ(groups[ANN_HIT_HANDLE].back(), 10u);
  EXPECT_EQ(groups[ANN_HIT_USER_HANDLE], (std::vector<uint32_t>{3, 2, 13, 12}));
  EXPECT_EQ(groups[ANN_HIT_ROTATE_HANDLE], (std::vector<uint32_t>{100, 101, 100, 101}));
}

}  // namespace
}  // namespace zkann::test
