// The editor's menu window: its menu bar, tool bar and font boxes, and the commands that they send.
#include <commctrl.h>

#include <array>
#include <string>

#include "automation/editors/rich_text_editor.h"
#include "model/colors.h"
#include "model/library.h"
#include "model/texts.h"
#include "picture_ids.h"
#include "richtext/rich_edit.h"

namespace zkann {
namespace {

// Builds and runs the topmost window above the edited object, with the editor's menu bar, tool bar
// and two font boxes. AnnRtfCreateMenuWindow creates it and keeps its handles in RtfEditorState,
// which the window's messages find again through AnnRtfGetEditContext. Commands go through
// OnCommand, which changes the text control directly or runs a dialog under CommandDialog.
// AnnRtfSyncToolbar works the other way and shows the format of the selection in buttons, check
// marks and boxes. Busy and Closing in the state decide whether a loss of activation closes the
// editor, and the colour popup in the state is shared and outlives each menu bar.
constexpr wchar_t kMenuClass[] = L"ZKANN14RICHMENU";
constexpr SIZE kMenuWindowSize{550, 75};
// Equal to the window's height, so that its lower edge meets the object's top: for an object at y
// = 300 it covers 225 to 300.
constexpr int kAboveObject = 75;
constexpr int kButtonSize = 20;
// The boxes take up the tool bar as far as x = 165 + 50 = 215, which leaves 5 pixels before the
// first button.
constexpr int kComboRoom = 220;
constexpr LONG kIndentStep = 300;

enum Command : UINT {
  kPrint = 40001,
  kOpen = 40005,
  kSaveAs = 40006,
  kExit = 40007,
  kUndo = 40008,
  kCut = 40009,
  kCopy = 40010,
  kPaste = 40011,
  kDelete = 40012,
  kSelectAll = 40013,
  kFind = 40014,
  kReplace = 40015,
  // A command with both a menu item and a button has an id for each; RunFormatCommand treats the
  // two alike.
  kBulletsItem = 40018,
  kNumberingItem = 40019,
  kDecreaseItem = 40020,
  kIncreaseItem = 40021,
  kLeftItem = 40022,
  kCenterItem = 40023,
  kRightItem = 40024,
  kFaceCombo = 40025,
  kSizeCombo = 40026,
  // From here to kRight the ids follow the order of the tool tip texts without a gap, because
  // GiveToolTip computes the text from the distance to kBold.
  kBold = 40027,
  kItalic = 40028,
  kUnderline = 40029,
  kTextColorButton = 40030,
  kBackColorButton = 40031,
  kBullets = 40032,
  kNumbering = 40033,
  kDecrease = 40034,
  kIncrease = 40035,
  kLeft = 40036,
  kCenter = 40037,
  kRight = 40038,
  kFont = 40053,
  // ApplyColor gets the distance from this id as its index into kBasicColors. The range holds 16
  // ids.
  kFirstColor = 40054,
  kLastColor = 40069,
};

constexpr std::array<int, 16> kSizes{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr WPARAM kInitialSizeIndex = 4;
static_assert(kSizes[kInitialSizeIndex] == 12);
// Of the faces in the order that the system lists them.
constexpr WPARAM kInitialFaceIndex = 11;

struct ButtonRow {
  UINT Command;
  BYTE Style;
};
// The position in this table is also the number of the button's picture. A BTNS_CHECK button
// toggles itself before its command arrives, a BTNS_CHECKGROUP button also releases its
// neighbours, and a button with style 0 changes only when the code sets it.
constexpr ButtonRow kButtons[] = {{kBold, BTNS_CHECK},
                                  {kItalic, BTNS_CHECK},
                                  {kUnderline, BTNS_CHECK},
                                  {kTextColorButton, 0},
                                  {kBackColorButton, 0},
                                  {kBullets, 0},
                                  {kNumbering, 0},
                                  {kDecrease, 0},
                                  {kIncrease, 0},
                                  {kLeft, BTNS_CHECKGROUP},
                                  {kCenter, BTNS_CHECKGROUP},
                                  {kRight, BTNS_CHECKGROUP}};

struct MenuRow {
  UINT Command;  // 0 for a separator.
  AnnTextId Text;
};
constexpr MenuRow kFileMenu[] = {{kOpen, ANN_TEXT_RICH_OPEN},
                                 {kSaveAs, ANN_TEXT_RICH_SAVE_AS},
                                 {0, {}},
                                 {kPrint, ANN_TEXT_RICH_PRINT},
                                 {0, {}},
                                 {kExit, ANN_TEXT_RICH_EXIT}};
constexpr MenuRow kEditMenu[] = {{kUndo, ANN_TEXT_RICH_UNDO},
                                 {0, {}},
                                 {kCut, ANN_TEXT_RICH_CUT},
                                 {kCopy, ANN_TEXT_RICH_COPY},
                                 {kPaste, ANN_TEXT_RICH_PASTE},
                                 {kDelete, ANN_TEXT_RICH_DELETE},
                                 {kSelectAll, ANN_TEXT_RICH_SELECT_ALL},
                                 {0, {}},
                                 {kFind, ANN_TEXT_RICH_FIND},
                                 {kReplace, ANN_TEXT_RICH_REPLACE}};
// The bar holds File, Edit and Format; the two colour popups go in between the two separators below Font.
constexpr UINT kFormatMenuPosition = 2;
constexpr UINT kColorPopupPosition = 2;
// The two separators in a row are parted when BuildMenuBar inserts the colour popups between them.
constexpr MenuRow kFormatMenu[] = {{kFont, ANN_TEXT_RICH_FONT},
                                   {0, {}},
                                   {0, {}},
                                   {kBulletsItem, ANN_TEXT_RICH_BULLETS},
                                   {kNumberingItem, ANN_TEXT_RICH_NUMBERING},
                                   {0, {}},
                                   {kDecreaseItem, ANN_TEXT_RICH_DECREASE_INDENT},
                                   {kIncreaseItem, ANN_TEXT_RICH_INCREASE_INDENT},
                                   {0, {}},
                                   {kLeftItem, ANN_TEXT_RICH_LEFT},
                                   {kCenterItem, ANN_TEXT_RICH_CENTER},
                                   {kRightItem, ANN_TEXT_RICH_RIGHT}};

LRESULT CALLBACK MenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct MenuClass {
  WindowClass Class{AnnRtfWindowClass(MenuProc, kMenuClass)};
};

// The caller owns the menu until it is attached to a bar, which then destroys it along with
// itself.
HMENU BuildMenu(const AnnObjectRecord& automation, std::span<const MenuRow> rows) {
  const HMENU menu = CreatePopupMenu();
  for (const MenuRow& row : rows) {
    if (row.Command == 0) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuW(menu, MF_STRING, row.Command, AnnAutoText(&automation, row.Text));
    }
  }
  return menu;
}

HMENU BuildColorPopup() {
  const HMENU popup = CreatePopupMenu();
  for (UINT i = 0; i < kBasicColors.size(); ++i) {
    // The items have no text. Each carries its colour as item data, which DrawColorItem gets back
    // when it paints the item.
    MENUITEMINFOW item{.cbSize = sizeof item,
                       .fMask = MIIM_ID | MIIM_TYPE | MIIM_DATA,
                       .fType = MFT_OWNERDRAW,
                       .wID = kFirstColor + i,
                       .dwItemData = kBasicColors[i]};
    InsertMenuItemW(popup, i, TRUE, &item);
  }
  return popup;
}

// Each window gets its own bar; the colour popup, which it shares twice, stays with the state.
HMENU BuildMenuBar(const AnnObjectRecord& automation, RtfEditorState& state) {
  // Built once and used again by later windows, which is why DestroyMenuBar must spare it.
  if (!state.ColorPopup) state.ColorPopup = BuildColorPopup();
  const HMENU bar = CreateMenu();
  const HMENU format = BuildMenu(automation, kFormatMenu);
  InsertMenuW(format, kColorPopupPosition, MF_BYPOSITION | MF_POPUP,
              reinterpret_cast<UINT_PTR>(state.ColorPopup),
              AnnAutoText(&automation, ANN_TEXT_RICH_BACKGROUND_COLOR));
  // Goes in at the same position and pushes the background popup down, so text colour ends up at 2
  // and background colour at 3. OnInitMenuPopup relies on these positions.
  InsertMenuW(format, kColorPopupPosition, MF_BYPOSITION | MF_POPUP,
              reinterpret_cast<UINT_PTR>(state.ColorPopup),
              AnnAutoText(&automation, ANN_TEXT_RICH_TEXT_COLOR));
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(BuildMenu(automation, kFileMenu)),
              AnnAutoText(&automation, ANN_TEXT_RICH_FILE));
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(BuildMenu(automation, kEditMenu)),
              AnnAutoText(&automation, ANN_TEXT_RICH_EDIT));
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(format),
              AnnAutoText(&automation, ANN_TEXT_RICH_FORMAT));
  return bar;
}

// The colour popup belongs to the state, and must not go with the bar that holds it.
void DestroyMenuBar(HWND window, const RtfEditorState& state) {
  const HMENU bar = GetMenu(window);
  // WM_CLOSE and WM_DESTROY both lead here, and the second call finds no bar.
  if (!bar) return;
  // Once detached, the bar is no longer destroyed by the window, so the DestroyMenu below has to
  // do it.
  SetMenu(window, nullptr);
  if (const HMENU format = GetSubMenu(bar, kFormatMenuPosition)) {
    // Runs backwards because each removal moves the later items up: with the popup at 2 and 3,
    // removing 2 first would make 3 the new 2, and a forward loop would skip it. RemoveMenu
    // detaches the popup without destroying it.
    for (int i = GetMenuItemCount(format) - 1; i >= 0; --i)
      if (GetSubMenu(format, i) == state.ColorPopup) RemoveMenu(format, i, MF_BYPOSITION);
  }
  DestroyMenu(bar);
}

void PlaceMenuWindow(HWND host, AnnObjectRecord& automation, HWND window) {
  const AnnObjectRecord* object = automation.Automation().CurrentObject.get();
  // Without a current object the window goes to the corner of the host's client area.
  POINT corner = object ? POINT{object->DeviceBounds.left, object->DeviceBounds.top} : POINT{};
  ClientToScreen(host, &corner);
  corner.y -= kAboveObject;
  corner = AnnClampPopupPosition(window, corner);
  // The window was created without WS_VISIBLE and appears here for the first time, already in its
  // place.
  SetWindowPos(window, HWND_TOPMOST, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
}

HWND CreateToolBar(HWND window) {
  std::array<TBBUTTON, std::size(kButtons) + 1> buttons{};
  // For a separator the first field is a width and not a picture, which keeps the room for the two
  // boxes free.
  buttons[0] = {kComboRoom, 0, TBSTATE_ENABLED, BTNS_SEP, {}, 0, 0};
  for (size_t i = 0; i < std::size(kButtons); ++i)
    buttons[i + 1] = {static_cast<int>(i),
                      static_cast<int>(kButtons[i].Command),
                      TBSTATE_ENABLED,
                      kButtons[i].Style,
                      {},
                      0,
                      0};
  constexpr DWORD kStyle =
      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT;
  return CreateToolbarEx(window, kStyle, IDB_TOOLBAR_RICH_TEXT, static_cast<int>(std::size(kButtons)) + 1,
                         LibraryModule(), IDB_TOOLBAR_RICH_TEXT, buttons.data(),
                         static_cast<int>(buttons.size()), kButtonSize, kButtonSize, kButtonSize, kButtonSize,
                         sizeof(TBBUTTON));
}

// The height includes the list that drops down, hence the values above 200 for a box of one line.
HWND CreateCombo(HWND parent, POINT at, SIZE size, int id) {
  constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_DROPDOWN;
  const HWND combo =
      CreateWindowExW(WS_EX_STATICEDGE, L"COMBOBOX", L"", kStyle, at.x, at.y, size.cx, size.cy, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), LibraryModule(), nullptr);
  return combo;
}

// Some systems name a family once for each of its character sets or styles, and the list names it once. A
// list that cannot take another face ends there, and the user learns why it is short.
int CALLBACK AddFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) {
  const auto combo = reinterpret_cast<HWND>(list);
  const auto face = reinterpret_cast<LPARAM>(font->lfFaceName);
  // Returning 1 goes on to the next face and 0 ends the enumeration.
  if (SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), face) != CB_ERR) return 1;
  const LRESULT added = SendMessageW(combo, CB_ADDSTRING, 0, face);
  if (added != CB_ERR && added != CB_ERRSPACE) return 1;
  const HostCall call;
  MessageBoxW(nullptr, L"Not every font fits in the list of fonts.", L"Note", MB_ICONHAND);
  return 0;
}

void FillCombos(RtfEditorState& state) {
  // The font stays with the state, since WM_SETFONT does not hand it over and the boxes need it
  // for as long as they exist.
  if (!state.ComboFont) {
    ICONMETRICSW metrics{.cbSize = sizeof metrics};
    SystemParametersInfoW(SPI_GETICONMETRICS, sizeof metrics, &metrics, 0);
    state.ComboFont = CreateFontIndirectW(&metrics.lfFont);
  }
  SendMessageW(state.FaceCombo, WM_SETFONT, reinterpret_cast<WPARAM>(state.ComboFont), TRUE);
  SendMessageW(state.SizeCombo, WM_SETFONT, reinterpret_cast<WPARAM>(state.ComboFont), TRUE);
  const ScreenDC screen;
  EnumFontFamiliesW(screen.get(), nullptr, AddFace, reinterpret_cast<LPARAM>(state.FaceCombo));
  for (const int size : kSizes)
    SendMessageW(state.SizeCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(size).c_str()));
  // With fewer than 12 faces in the list, this index is out of range and the box shows no choice.
  SendMessageW(state.FaceCombo, CB_SETCURSEL, kInitialFaceIndex, 0);
  SendMessageW(state.SizeCombo, CB_SETCURSEL, kInitialSizeIndex, 0);
}

void CheckItem(HWND window, UINT item, bool on) {
  // Searching by command also reaches the items in the bar's submenus.
  CheckMenuItem(GetMenu(window), item, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void BuildToolBar(HWND window, RtfEditorState& state) {
  if (!state.ToolBar) state.ToolBar = CreateToolBar(window);
  if (!state.ToolBar) return;
  // A new tool bar starts out as left-aligned text, until the first sync reads the real format.
  CheckItem(window, kCenterItem, false);
  CheckItem(window, kRightItem, false);
  SendMessageW(state.ToolBar, TB_CHECKBUTTON, kLeft, TRUE);
  // The boxes are children of the tool bar and lie over its leading separator. If the face box
  // cannot be created, a missing size box is not attempted either.
  if (!IsWindow(state.FaceCombo))
    state.FaceCombo = CreateCombo(state.ToolBar, {3, 3}, {160, 255}, kFaceCombo);
  if (state.FaceCombo && !IsWindow(state.SizeCombo))
    state.SizeCombo = CreateCombo(state.ToolBar, {165, 3}, {50, 225}, kSizeCombo);
  if (state.SizeCombo) FillCombos(state);
}

// The control leaves a bit out of dwMask when the selection is mixed. Partly bold text lacks
// CFM_BOLD, so the button turns indeterminate and unchecked. The CFM and CFE values of these three
// styles are equal, so one bit serves for both tests.
void SetStyleButton(HWND toolBar, UINT command, const CHARFORMAT2W& format, DWORD bit) {
  const bool mixed = !(format.dwMask & bit);
  SendMessageW(toolBar, TB_INDETERMINATE, command, mixed);
  SendMessageW(toolBar, TB_CHECKBUTTON, command, !mixed && (format.dwEffects & bit));
}

void SyncParagraph(HWND child, const RtfEditorState& state) {
  const PARAFORMAT2 paragraph = AnnRichEditGetParaFormat(child, PFM_NUMBERING | PFM_ALIGNMENT);
  const HWND bar = state.ToolBar, window = state.MenuWindow;
  const bool numberingKnown = paragraph.dwMask & PFM_NUMBERING;
  const bool bullets = numberingKnown && paragraph.wNumbering == PFN_BULLET;
  // Any numbering other than bullets counts as numbers, whichever kind of digits or letters it
  // uses.
  const bool numbers = numberingKnown && paragraph.wNumbering != 0 && !bullets;
  for (const UINT button : {kBullets, kNumbering})
    SendMessageW(bar, TB_INDETERMINATE, button, !numberingKnown);
  if (numberingKnown) {
    SendMessageW(bar, TB_CHECKBUTTON, kBullets, bullets);
    SendMessageW(bar, TB_CHECKBUTTON, kNumbering, numbers);
  }
  CheckItem(window, kBulletsItem, bullets);
  CheckItem(window, kNumberingItem, numbers);
  const bool alignKnown = paragraph.dwMask & PFM_ALIGNMENT;
  const WORD align = paragraph.wAlignment;
  // Any alignment besides left and centre counts as right, so exactly one of the three is on when
  // the alignment is known, and none when it is mixed.
  const std::array<bool, 3> on{alignKnown && align == PFA_LEFT, alignKnown && align == PFA_CENTER,
                               alignKnown && align != PFA_LEFT && align != PFA_CENTER};
  const std::array<UINT, 3> buttons{kLeft, kCenter, kRight}, items{kLeftItem, kCenterItem, kRightItem};
  for (size_t i = 0; i < 3; ++i) {
    SendMessageW(bar, TB_INDETERMINATE, buttons[i], !alignKnown);
    SendMessageW(bar, TB_CHECKBUTTON, buttons[i], on[i]);
    CheckItem(window, items[i], on[i]);
  }
}

void SyncFont(HWND child, RtfEditorState& state) {
  constexpr DWORD kAsked =
      CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_BACKCOLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
  const CHARFORMAT2W format = AnnRichEditGetCharFormat(child, kAsked);
  if (!(format.dwMask & CFM_FACE)) {
    // An index of -1 empties the box, as the selection has more than one face.
    SendMessageW(state.FaceCombo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  } else if (SendMessageW(state.FaceCombo, CB_SELECTSTRING, 0, reinterpret_cast<LPARAM>(format.szFaceName)) ==
             CB_ERR) {
    SendMessageW(state.FaceCombo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
  // The height is in twips, 20 to a point: 240 gives 12, which is entry 4. The division drops
  // fractions, so 210, or 10.5 points, shows as 10.
  const auto found = std::ranges::find(kSizes, format.yHeight / 20);
  // A mixed size, or one that the list lacks, leaves the size box empty.
  const bool listed = (format.dwMask & CFM_SIZE) && found != kSizes.end();
  SendMessageW(state.SizeCombo, CB_SETCURSEL, listed ? found - kSizes.begin() : -1, 0);
  // Kept for CheckColorItems, which runs later, when a colour popup opens. A mixed colour counts
  // as unknown and checks no item.
  state.TextColorKnown = format.dwMask & CFM_COLOR;
  state.TextColor = format.crTextColor;
  state.BackColorKnown = format.dwMask & CFM_BACKCOLOR;
  state.BackColor = format.crBackColor;
  SetStyleButton(state.ToolBar, kBold, format, CFM_BOLD);
  SetStyleButton(state.ToolBar, kUnderline, format, CFM_UNDERLINE);
  SetStyleButton(state.ToolBar, kItalic, format, CFM_ITALIC);
}

bool IsChecked(const RtfEditorState& state, UINT button) {
  return SendMessageW(state.ToolBar, TB_ISBUTTONCHECKED, button, 0) != 0;
}

void ApplyColor(HWND child, const RtfEditorState& state, size_t index) {
  // The range of ids and the size of the colour table are defined apart, so the index is tested
  // here.
  if (index >= kBasicColors.size()) return;
  state.ColorTargetText ? AnnRichEditSetTextColor(child, kBasicColors[index])
                        : AnnRichEditSetBackColor(child, kBasicColors[index]);
}

void DropColors(HWND window, const RtfEditContext& context, UINT command) {
  RtfEditorState& state = *context.State;
  // Set before the popup opens, because CheckColorItems reads it during the opening and ApplyColor
  // after the choice.
  state.ColorTargetText = command == kTextColorButton;
  RECT button{}, bar{};
  // TB_GETITEMRECT takes a position, not a command id.
  const auto index = static_cast<WPARAM>(SendMessageW(state.ToolBar, TB_COMMANDTOINDEX, command, 0));
  if (!SendMessageW(state.ToolBar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&button))) return;
  GetWindowRect(state.ToolBar, &bar);
  // The button's rectangle is relative to the tool bar, so the bar's place on the screen is added:
  // a bar at 100 and a button at 280 put the popup at 380. TPM_RETURNCMD returns the id instead of
  // sending a command; a dismissed popup returns 0, which fails the range test below.
  const UINT chosen = TrackPopupMenu(state.ColorPopup, TPM_RETURNCMD, bar.left + button.left,
                                     bar.top + button.bottom, 0, window, nullptr);
  if (chosen >= kFirstColor && chosen <= kLastColor) ApplyColor(context.Child, state, chosen - kFirstColor);
}

void ApplyComboChoice(HWND combo, const RtfEditContext& context, bool face) {
  const LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  wchar_t text[LF_FACESIZE]{};
  // CB_ERR means that nothing in the list is chosen. The buffer holds 32 characters with the
  // terminating null, so a text of 31 passes and one of 32 is refused.
  if (index == CB_ERR || SendMessageW(combo, CB_GETLBTEXTLEN, index, 0) >= LF_FACESIZE) return;
  SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
  face ? static_cast<void>(AnnRichEditSetFaceName(context.Child, text))
       : AnnRichEditSetFontSize(context.Child, std::wcstol(text, nullptr, 10));
  SetFocus(GetParent(context.Child));
}

// Returns whether the tool bar has to be read afresh from the control.
bool RunFormatCommand(HWND child, const RtfEditorState& state, UINT command) {
  switch (command) {
    case kBulletsItem:
    // Negated, because the button does not toggle itself and still shows the state before the
    // command. The menu item uses the same button as its source.
    case kBullets: AnnRichEditSetBullets(child, !IsChecked(state, kBullets)); return true;
    case kNumberingItem:
    case kNumbering: AnnRichEditSetNumbering(child, !IsChecked(state, kNumbering)); return true;
    case kDecreaseItem:
    // An indent shows nowhere in the tool bar, so no sync is needed.
    case kDecrease: AnnRichEditOffsetIndent(child, -kIndentStep); return false;
    case kIncreaseItem:
    case kIncrease: AnnRichEditOffsetIndent(child, kIndentStep); return false;
    case kLeftItem:
    case kLeft: AnnRichEditSetAlignment(child, PFA_LEFT); return true;
    case kCenterItem:
    case kCenter: AnnRichEditSetAlignment(child, PFA_CENTER); return true;
    case kRightItem:
    case kRight: AnnRichEditSetAlignment(child, PFA_RIGHT); return true;
    // Not negated: the click has already toggled the button, so a press on an unchecked Bold reads
    // as checked and turns bold on.
    case kBold: AnnRichEditSetEffect(child, CFE_BOLD, IsChecked(state, kBold)); return true;
    case kItalic: AnnRichEditSetEffect(child, CFE_ITALIC, IsChecked(state, kItalic)); return true;
    case kUnderline: AnnRichEditSetEffect(child, CFE_UNDERLINE, IsChecked(state, kUnderline)); return true;
    default: return false;
  }
}

void RunEditCommand(HWND child, UINT command) {
  switch (command) {
    case kUndo: SendMessageW(child, EM_UNDO, 0, 0); break;
    case kCut: SendMessageW(child, WM_CUT, 0, 0); break;
    case kCopy: SendMessageW(child, WM_COPY, 0, 0); break;
    case kPaste: SendMessageW(child, WM_PASTE, 0, 0); break;
    case kDelete: SendMessageW(child, WM_CLEAR, 0, 0); break;
    case kSelectAll: AnnRichEditSelectAll(child); break;
    // OnCommand also passes commands here that belong to RunFormatCommand or to the colours.
    default: break;
  }
}

bool IsModal(UINT command) {
  // Find and Replace are left out because their dialogs stay open beside the editor.
  return command == kPrint || command == kOpen || command == kSaveAs || command == kFont;
}

// A dialog of the command takes the activation, which then does not close the editor; a modal one also has
// the editor's windows disabled and out of its way.
class CommandDialog : Pinned {
 public:
  CommandDialog(HWND window, const RtfEditContext& context, bool modal)
      : window_{window}, popup_{GetParent(context.Child)}, modal_{modal} {
    context.State->Busy = true;
    if (!modal_) return;
    EnableWindow(popup_, FALSE);
    EnableWindow(window_, FALSE);
    // A topmost window would otherwise cover the dialog.
    SetWindowPos(window_, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  }
  ~CommandDialog() {
    // The dialog ran the host's messages, which may have destroyed the automation or the windows,
    // so the state is looked up again and each window is tested.
    const RtfEditContext context = AnnRtfGetEditContext(window_);
    if (context.State) context.State->Busy = false;
    if (!modal_) return;
    if (IsWindow(popup_)) EnableWindow(popup_, TRUE);
    if (!IsWindow(window_)) return;
    EnableWindow(window_, TRUE);
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  }

 private:
  // Remembered from the start, since the context may no longer lead to the popup when the dialog
  // ends.
  HWND window_, popup_;
  bool modal_;
};

void RunDialogCommand(HWND window, UINT command) {
  switch (command) {
    case kPrint: AnnRtfCmdPrint(window); break;
    case kOpen: AnnRtfCmdOpen(window); break;
    case kSaveAs: AnnRtfCmdSaveAs(window); break;
    case kFont: AnnRtfCmdFont(window); break;
    case kFind: AnnRtfCmdFind(window, false); break;
    case kReplace: AnnRtfCmdFind(window, true); break;
    default: break;
  }
}

void FocusText(HWND window) {
  if (const RtfEditContext context = AnnRtfGetEditContext(window); context.Object && IsWindow(context.Child))
    SetFocus(GetParent(context.Child));
}

void OnCommand(HWND window, UINT command, HWND control, UINT code) {
  const RtfEditContext context = AnnRtfGetEditContext(window);
  if (!context.Object || !IsWindow(context.Child)) return;
  RtfEditorState& state = *context.State;
  // CommandDialog sets it again for the commands that open a dialog.
  state.Busy = false;
  if (command == kExit) return static_cast<void>(PostMessageW(window, WM_CLOSE, 0, 0));
  if (command == kFaceCombo || command == kSizeCombo) {
    // Waits for the final choice, so that moving through the open list does not change the text.
    if (code == CBN_SELENDOK) ApplyComboChoice(control, context, command == kFaceCombo);
    return;
  }
  if (command == kFind || command == kReplace) {
    // Busy covers just the opening, while the activation passes to the new dialog; the windows
    // stay enabled.
    const CommandDialog dialog{window, context, false};
    return RunDialogCommand(window, command);
  }
  if (IsModal(command)) {
    {
      // The inner block ends before FocusText, because a window that is still disabled cannot take
      // the focus.
      const CommandDialog dialog{window, context, true};
      RunDialogCommand(window, command);
    }
    return FocusText(window);
  }
  // Reached from the menu bar's colour popups: 40056 gives index 2.
  if (command >= kFirstColor && command <= kLastColor)
    ApplyColor(context.Child, state, command - kFirstColor);
  if (command == kTextColorButton || command == kBackColorButton) DropColors(window, context, command);
  // Needs no test of the command, as both this and RunFormatCommand ignore ids that are not
  // theirs.
  RunEditCommand(context.Child, command);
  if (RunFormatCommand(context.Child, state, command)) AnnRtfSyncToolbar(context.Child, state);
  FocusText(window);
}

void CheckColorItems(const RtfEditorState& state, HMENU menu) {
  const bool known = state.ColorTargetText ? state.TextColorKnown : state.BackColorKnown;
  const COLORREF color = state.ColorTargetText ? state.TextColor : state.BackColor;
  // The positions match the order in which BuildColorPopup inserted the colours. Every item is set
  // anew, since the same popup serves text and background.
  for (UINT i = 0; i < kBasicColors.size(); ++i)
    CheckMenuItem(menu, i, MF_BYPOSITION | (known && kBasicColors[i] == color ? MF_CHECKED : MF_UNCHECKED));
}

void OnInitMenuPopup(HWND window, HMENU menu, UINT position) {
  const RtfEditContext context = AnnRtfGetEditContext(window);
  if (!context.Object) return;
  RtfEditorState& state = *context.State;
  if (menu == state.ColorPopup) {
    // These are the places that BuildMenuBar gives the popups. From any other position the choice
    // made by DropColors stands.
    if (position == 2 || position == 3) state.ColorTargetText = position == 2;
    CheckColorItems(state, menu);
  } else if (position == 1) {
    const UINT enabled = AnnRichEditHasSelection(context.Child) ? MF_ENABLED : MF_GRAYED;
    for (const UINT item : {kCut, kCopy, kDelete}) EnableMenuItem(menu, item, MF_BYCOMMAND | enabled);
  }
}

void DrawColorItem(const DRAWITEMSTRUCT& item) {
  const HDC dc = item.hDC;
  const RECT r = item.rcItem;
  // RestoreDC takes the brushes and the pen out of the context again, which must happen before
  // they can be deleted.
  const int saved = SaveDC(dc);
  if (item.itemState & ODS_CHECKED) {
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Ellipse(dc, r.left + 3, r.top + 6, r.left + 11, r.bottom - 6);
  }
  const HBRUSH ground =
      CreateSolidBrush(GetSysColor(item.itemState & ODS_SELECTED ? COLOR_HIGHLIGHT : COLOR_MENU));
  const HPEN edge = CreatePen(PS_SOLID, 0, GetSysColor(COLOR_MENU));
  const HBRUSH swatch = CreateSolidBrush(static_cast<COLORREF>(item.itemData));
  SelectObject(dc, ground);
  SelectObject(dc, edge);
  // Starts at 14 and so leaves the check mark, drawn from 3 to 11, as it is. The black rectangle
  // and the swatch inside it follow, each smaller than the one before, which leaves a black frame
  // 2 pixels wide.
  Rectangle(dc, r.left + 14, r.top, r.right, r.bottom);
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  Rectangle(dc, r.left + 17, r.top + 3, r.right - 3, r.bottom - 3);
  SelectObject(dc, swatch);
  Rectangle(dc, r.left + 19, r.top + 5, r.right - 5, r.bottom - 5);
  RestoreDC(dc, saved);
  DeleteObject(ground);
  DeleteObject(edge);
  DeleteObject(swatch);
}

void GiveToolTip(HWND window, NMHDR& header) {
  auto& tip = reinterpret_cast<NMTTDISPINFOW&>(header);
  const UINT command = static_cast<UINT>(header.idFrom);
  // Other ids have no tip text, and the sum below would run into unrelated texts.
  if (command < kBold || command > kRight) return;
  const RtfEditContext context = AnnRtfGetEditContext(window);
  // kItalic is 1 after kBold and gets the text 1 after ANN_TEXT_RICH_TIP_BOLD.
  tip.lpszText = const_cast<wchar_t*>(
      AnnAutoText(context.Automation, static_cast<AnnTextId>(ANN_TEXT_RICH_TIP_BOLD + (command - kBold))));
  // Null says that lpszText points to a string and does not name a resource.
  tip.hinst = nullptr;
}

void OnDestroy(HWND window) {
  const RtfEditContext context = AnnRtfGetEditContext(window);
  if (!context.State) return;
  RtfEditorState& state = *context.State;
  // Windows destroys a menu that is still attached to a window along with it, and the shared
  // colour popup would go too.
  DestroyMenuBar(window, state);
  // WM_CLOSE may have cleared the handle before, and a newer window may have stored its own.
  if (state.MenuWindow == window) state.MenuWindow = nullptr;
  // The children go with the window. With null handles, BuildToolBar creates new ones next time.
  state.ToolBar = state.FaceCombo = state.SizeCombo = nullptr;
}

void OnActivate(HWND window, WPARAM wParam, LPARAM lParam, const RtfEditContext& context) {
  if (!context.Object || context.State->Busy || context.State->Closing || LOWORD(wParam) != WA_INACTIVE)
    return;
  // A step to another window of the editor, such as the text or a find dialog, keeps it open.
  if (AnnRtfBelongsToEditor(context, reinterpret_cast<HWND>(lParam))) return;
  PostMessageW(GetParent(context.Child), WM_CLOSE, 0, 0);
  PostMessageW(window, WM_CLOSE, 0, 0);
  // Keeps the further deactivations that come with the closing from posting the messages again.
  context.State->Closing = true;
}

LRESULT OnMenuMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    // Messages that come before this one find no automation through the window, so the handlers
    // that need the context test it.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    return 0;
  }
  const RtfEditContext context = AnnRtfGetEditContext(window);
  switch (message) {
    case WM_DESTROY: OnDestroy(window); return 0;
    case WM_ACTIVATE: OnActivate(window, wParam, lParam, context); break;
    case WM_CLOSE:
      // Closing either way takes the text with it, as the popup is asked to close too.
      if (context.Object && IsWindow(context.Child)) PostMessageW(GetParent(context.Child), WM_CLOSE, 0, 0);
      if (context.State && context.State->MenuWindow == window) {
        DestroyMenuBar(window, *context.State);
        // Cleared before DefWindowProcW destroys the window, so OnDestroy then finds neither a bar
        // nor its own handle here.
        context.State->MenuWindow = nullptr;
      }
      break;
    case WM_DRAWITEM: DrawColorItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return 0;
    case WM_MEASUREITEM: {
      auto& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      measure.itemWidth = 40;
      measure.itemHeight = 20;
      return 0;
    }
    case WM_NOTIFY:
      if (context.Object && reinterpret_cast<NMHDR*>(lParam)->code == TTN_NEEDTEXTW)
        GiveToolTip(window, *reinterpret_cast<NMHDR*>(lParam));
      break;
    case WM_COMMAND:
      // For a menu item the control is null; the boxes send their own handle, with the
      // notification in the high word.
      OnCommand(window, LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_INITMENUPOPUP: OnInitMenuPopup(window, reinterpret_cast<HMENU>(wParam), LOWORD(lParam)); return 0;
    default:
      // The number is known only at run time and cannot be a case label. A 0 would equal WM_NULL,
      // into which KeyHookProc turns the keys it has used, and lParam would then be read as a
      // record.
      if (message == Library().FindReplaceMsg && message != 0)
        AnnRtfOnFindReplace(window, *reinterpret_cast<const FINDREPLACEW*>(lParam));
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK MenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return EnterLibrary(LRESULT{0}, [&] { return OnMenuMessage(window, message, wParam, lParam); });
}

}  // namespace

void AnnRtfCreateMenuWindow(HWND host, AnnObjectRecord& automation) {
  RtfEditorState& state = automation.Attachments.Get<RtfEditorState>();
  // An existing window is kept and merely placed again. A new one gets the automation's handle as
  // its creation parameter, which WM_CREATE stores.
  if (!state.MenuWindow && LibraryOwned<MenuClass>().Class.Registered()) {
    const HMENU bar = BuildMenuBar(automation, state);
    state.MenuWindow = CreateWindowExW(
        WS_EX_TOOLWINDOW, kMenuClass, AnnAutoText(&automation, ANN_TEXT_RICH_TITLE), WS_DLGFRAME | WS_SYSMENU,
        0, 0, kMenuWindowSize.cx, kMenuWindowSize.cy, host, bar, LibraryModule(), HandleOf(&automation));
    if (!state.MenuWindow) DestroyMenu(bar);
  }
  if (!state.MenuWindow) return;
  PlaceMenuWindow(host, automation, state.MenuWindow);
  BuildToolBar(state.MenuWindow, state);
  // Showing the window gives it the activation, so the focus goes back to the text.
  const RtfEditContext context = AnnRtfGetEditContext(state.MenuWindow);
  if (context.Object && IsWindow(context.Child)) SetFocus(GetParent(context.Child));
}

void AnnRtfSyncToolbar(HWND child, RtfEditorState& state) {
  // Without a tool bar there is nothing to show, and the stored colours stay as they were.
  if (!IsWindow(child) || !state.ToolBar) return;
  SyncFont(child, state);
  SyncParagraph(child, state);
}

}  // namespace zkann
