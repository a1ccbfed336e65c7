// An object's text, with its alignment, rotation, tokens and, with the library's option, its text options.
#include "automation/pages/pages.h"
#include "automation/target.h"
#include "automation/unanswered.h"
#include "automation/undo.h"
#include "core/option_records.h"
#include "core/properties.h"
#include "core/rich_text.h"
#include "model/control_subclass.h"
#include "model/library.h"
#include "model/lifetime.h"
#include "model/walk.h"
#include "page_dialog_ids.h"
#include "ui/file_chooser.h"
#include "ui/text_file.h"

namespace zkann {
namespace {

// Edits the text of one object together with alignment, rotation, token and display options that
// can also apply to a whole selection. ShowValues first gathers which types and settings are
// present, and enables or shows the controls to suit. ReadEntries copies the controls into
// members, and WriteValues sends these to the current object and then to the selection or the
// defaults. An option on which the gathered objects differ stays mixed and is not written unless
// the user clicks it.
constexpr uint32_t kTokenSeparator = 1;
// Stands for no colour gathered; Gathered and the page both start with it.
constexpr COLORREF kNoColor = 0xFF;

// Each set below extends the one before: buttons add a text colour, the automation adds the token
// options, and rich text adds the show options. A type added here therefore enters all four.
constexpr TypeSet kTextLikeTypes{ANNOBJECT_PUSHPIN, ANNOBJECT_STAMP, ANNOBJECT_NOTE, ANNOBJECT_TEXT,
                                 ANNOBJECT_TEXTPOINTER};
constexpr TypeSet kColoredTextTypes = kTextLikeTypes.With({ANNOBJECT_BUTTON});
constexpr TypeSet kTokenOptionTypes = kColoredTextTypes.With({ANNOBJECT_AUTOMATION});
constexpr TypeSet kShowOptionTypes = kTokenOptionTypes.With({ANNOBJECT_RTF});

struct Rotation {
  int Id;
  uint32_t Degrees;
};
constexpr Rotation kRotations[]{{IDC_TEXT_ROTATE_0, ANN_TEXTROTATE_0},
                                {IDC_TEXT_ROTATE_90, ANN_TEXTROTATE_90},
                                {IDC_TEXT_ROTATE_180, ANN_TEXTROTATE_180},
                                {IDC_TEXT_ROTATE_270, ANN_TEXTROTATE_270}};
constexpr int kAlignments[]{IDC_TEXT_LEFT, IDC_TEXT_CENTER, IDC_TEXT_RIGHT};
// The order is fixed: states_ and the list in ShowValues use the same positions, and OptionsFor
// and WriteShared read positions 0 to 3 by number.
constexpr int kTriStates[]{IDC_TEXT_FIXED_POINTER, IDC_TEXT_EXPAND_TOKENS, IDC_TEXT_SHOW_TEXT,
                           IDC_TEXT_SHOW_BORDER};

// Each of the four options over the objects gathered: on, off, or both (BST_INDETERMINATE).
struct Mixed {
  bool On = false;
  bool Off = false;

  void Add(bool value) { (value ? On : Off) = true; }
  // On for one object and off for another gives the mixed state. With nothing added the result is
  // unchecked.
  UINT State() const { return On && Off ? BST_INDETERMINATE : On ? BST_CHECKED : BST_UNCHECKED; }
};

// Sums up the objects the page is about. The types seen decide which controls apply; of several
// coloured objects, the last one added supplies the colour.
struct Gathered {
  // Starts from an explicitly empty list, as no type has been seen yet.
  TypeSet Seen{std::initializer_list<AnnObjectType>{}};
  Mixed FixedPointer, ExpandTokens, ShowText, ShowBorder;
  COLORREF Color = kNoColor;

  void Add(const AnnObjectRecord& object) {
    Seen = Seen.With({static_cast<AnnObjectType>(object.Type)});
    if (kColoredTextTypes.Has(object.Type)) Color = object.TextPart().TextColor;
    if (kTokenOptionTypes.Has(object.Type)) {
      FixedPointer.Add(object.TextPart().PointerFixed);
      ExpandTokens.Add(object.TextPart().TextExpandTokens);
    }
    if (kShowOptionTypes.Has(object.Type)) {
      ShowText.Add(object.TextPart().TextShowText);
      ShowBorder.Add(object.TextPart().TextShowBorder);
    }
  }
  bool SawAny(TypeSet types) const { return Seen.Intersects(types); }
};

// Rich text is fetched in two calls, first for the size and then for the characters. If the second
// call fails, the text is empty.
std::wstring TextOf(const AnnObjectRecord& object) {
  if (object.Type != ANNOBJECT_RTF) return object.TextPart().Text;
  uint32_t size = 0;
  Ignore(AnnGiveRtfPlainText(object, nullptr, &size),
         "only the size is asked, and an object without rich text has none");
  std::wstring text(size, L'\0');
  if (Failed(AnnGiveRtfPlainText(object, text.data(), &size))) return {};
  // Cuts at the first null character, so that the comparison with the edit box's text in
  // WriteValues is not upset by trailing nulls.
  text.resize(wcsnlen(text.c_str(), text.size()));
  return text;
}

class TextPage final : public PropertyPage {
 public:
  // The same option picks the template and sets withOptions_, which guards the use of the
  // additional controls.
  explicit TextPage(AnnObjectRecord& automation)
      : PropertyPage(automation,
                     HasOption(ANN_OPTION_TEXT_OPTIONS)
                         ? PageTemplates{IDD_TEXT_OPTIONS, IDD_TEXT_OPTIONS_TAB}
                         : PageTemplates{IDD_TEXT, IDD_TEXT_TAB},
                     ANN_TEXT_TEXT_TITLE),
        withOptions_{HasOption(ANN_OPTION_TEXT_OPTIONS)} {}

 private:
  static constexpr ControlText kTexts[]{{kCaption, ANN_TEXT_TEXT_TITLE},
                                        {IDC_TEXT_FROM_FILE, ANN_TEXT_TEXT_FROM_TEXT_FILE},
                                        {IDC_TEXT_INSERT_TOKEN, ANN_TEXT_TEXT_INSERT_TOKEN},
                                        {IDC_TEXT_ALIGNMENT, ANN_TEXT_TEXT_ALIGNMENT},
                                        {IDC_TEXT_LEFT, ANN_TEXT_TEXT_LEFT},
                                        {IDC_TEXT_CENTER, ANN_TEXT_TEXT_CENTER},
                                        {IDC_TEXT_RIGHT, ANN_TEXT_TEXT_RIGHT},
                                        {IDC_TEXT_FIXED_POINTER, ANN_TEXT_TEXT_FIXED_POINTER},
                                        {IDC_TEXT_EXPAND_TOKENS, ANN_TEXT_TEXT_EXPAND_TOKENS},
                                        {IDC_TEXT_ROTATION, ANN_TEXT_TEXT_ROTATION},
                                        {IDC_TEXT_ROTATE_0, ANN_TEXT_TEXT_ROTATE_NONE},
                                        {IDC_TEXT_ROTATE_90, ANN_TEXT_TEXT_ROTATE_90},
                                        {IDC_TEXT_ROTATE_180, ANN_TEXT_TEXT_ROTATE_180},
                                        {IDC_TEXT_ROTATE_270, ANN_TEXT_TEXT_ROTATE_270},
                                        {IDC_TEXT_SHOW_TEXT, ANN_TEXT_TEXT_SHOW_TEXT},
                                        {IDC_TEXT_SHOW_BORDER, ANN_TEXT_TEXT_SHOW_BORDER},
                                        {IDC_TEXT_COLOR_LABEL, ANN_TEXT_TEXT_COLOR},
                                        {IDOK, ANN_TEXT_TEXT_OK},
                                        {IDCANCEL, ANN_TEXT_TEXT_CANCEL},
                                        {IDC_APPLY, ANN_TEXT_TEXT_APPLY}};

  std::span<const ControlText> Texts() const override { return kTexts; }

  // One object, the defaults of every kind, or what the selection holds.
  Gathered Gather(AnnObjectRecord& current) const {
    Gathered gathered;
    // A current object other than the automation stands alone, and its count of 1 enables the text
    // box.
    if (&current != &Automation()) {
      gathered.Add(current);
      count_ = 1;
      return gathered;
    }
    count_ = SelectedCount();
    if (count_ == 0) {
      gathered.Add(current);
      // With nothing selected the page shows the defaults for new objects, so the text types are
      // added as if seen. The count stays 0, which keeps the text box disabled.
      gathered.Seen = gathered.Seen.With(kTextLikeTypes).With({ANNOBJECT_RTF});
      // The automation is not among the coloured types, so Add() left the colour unset.
      gathered.Color = current.TextPart().TextColor;
      return gathered;
    }
    if (AnnObjectRecord* container = AnnContainerOf(Automation())) {
      // Visits the selected objects and adds each one; differing options come out as mixed.
      Ignore(AnnForEachObject(*container, Walk{kSelectionFlags},
                              [&](AnnObjectRecord& object) {
                                gathered.Add(object);
                                return ANN_SUCCESS;
                              }),
             kVisitorNeverFails);
    }
    return gathered;
  }

  void Show(int id, bool shown) const { ShowWindow(Item(id), shown ? SW_SHOW : SW_HIDE); }

  void ShowValues(AnnObjectRecord& current) override {
    const Gathered gathered = Gather(current);
    color_ = gathered.Color;
    const bool textLike = gathered.SawAny(kTextLikeTypes);
    const bool aligned = gathered.SawAny({ANNOBJECT_NOTE, ANNOBJECT_TEXT, ANNOBJECT_TEXTPOINTER});
    const bool rotated = gathered.SawAny({ANNOBJECT_NOTE, ANNOBJECT_TEXTPOINTER});
    Enable(IDC_TEXT_ALIGNMENT, aligned);
    for (const int id : kAlignments) Enable(id, aligned);
    Enable(IDC_TEXT_ROTATION, rotated);
    for (const Rotation& rotation : kRotations) Enable(rotation.Id, rotated);
    // The pointer option is hidden when it does not apply, while alignment, rotation and token
    // expansion are merely disabled.
    Show(IDC_TEXT_FIXED_POINTER, gathered.SawAny({ANNOBJECT_TEXTPOINTER}));
    Enable(IDC_TEXT_EXPAND_TOKENS, textLike);
    // Text can be typed, imported or given a token for exactly one object, since WriteValues sends
    // it to the current object alone.
    Enable(IDC_TEXT_EDIT, count_ == 1);
    Enable(IDC_TEXT_FROM_FILE, count_ == 1);
    Enable(IDC_TEXT_INSERT_TOKEN,
           count_ == 1 && textLike && !Automation().Automation().TokenTable.Tokens().empty());
    if (withOptions_) {
      Show(IDC_TEXT_SHOW_TEXT, gathered.SawAny(kTextLikeTypes.With({ANNOBJECT_RTF})));
      Show(IDC_TEXT_SHOW_BORDER, gathered.SawAny({ANNOBJECT_STAMP, ANNOBJECT_TEXT, ANNOBJECT_RTF}));
      Show(IDC_TEXT_COLOR_LABEL, textLike);
      Show(IDC_TEXT_COLOR, textLike);
    }
    const uint32_t align = current.TextPart().TextAlign;
    // Any alignment other than center or right shows as left.
    Check(align == ANN_TEXTALIGN_CENTER  ? IDC_TEXT_CENTER
          : align == ANN_TEXTALIGN_RIGHT ? IDC_TEXT_RIGHT
                                         : IDC_TEXT_LEFT,
          true);
    // A rotation that is not in the table shows as no rotation.
    const auto rotation = std::ranges::find(kRotations, current.TextPart().TextRotate, &Rotation::Degrees);
    Check(rotation == std::end(kRotations) ? IDC_TEXT_ROTATE_0 : rotation->Id, true);
    const UINT states[]{gathered.FixedPointer.State(), gathered.ExpandTokens.State(),
                        gathered.ShowText.State(), gathered.ShowBorder.State()};
    for (size_t i = 0; i < std::size(kTriStates); ++i) CheckDlgButton(Window(), kTriStates[i], states[i]);
    // A limit of 0 asks the edit control for the largest it supports.
    Send(IDC_TEXT_EDIT, EM_LIMITTEXT, 0);
    // Read by OnEditMessage on each key, so it has to follow the object shown.
    isButton_ = current.Type == ANNOBJECT_BUTTON;
    SetText(IDC_TEXT_EDIT, TextOf(current));
    SetFocus(Item(IDC_TEXT_EDIT));
  }

  void PrepareControls() override {
    // Routes the edit box's messages through OnEditMessage before the control handles them.
    editSubclass_.Install<&TextPage::OnEditMessage>(Item(IDC_TEXT_EDIT), *this);
  }

  // Tab and Ctrl+Enter belong to the dialog; a button's text has one line.
  LRESULT OnEditMessage(const ControlMessage& message) const {
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const WPARAM key = message.WParam;
    // Answering 0 without passing the message on keeps these keys from the edit box.
    if (message.Id == WM_KEYDOWN && (key == VK_TAB || (key == VK_RETURN && control))) return 0;
    // Ctrl+Enter also arrives as a character message with a line feed, which swallowing the key
    // press does not take back. For a button that character is dropped as well.
    if (message.Id == WM_CHAR && key == L'\n' && isButton_) return 0;
    return message.PassOn();
  }

  // Covers typing only; buttons, swatch and import do not send EN_CHANGE and are handled in
  // OnControl.
  bool IsEdit(int, int code) const override { return code == EN_CHANGE; }
  // Only an edited page writes, on a tab too.
  bool ShouldWrite() const override { return IsEdited(); }

  void OnControl(int id, int code) override {
    const AnnObjectRecord* current = Current();
    if (!current) return;
    if (id == IDC_TEXT_INSERT_TOKEN) return InsertToken();
    if (id == IDC_TEXT_FROM_FILE) return ImportFile();
    // The comma with void() drops the result, so that the call can stand in a void return.
    if (id == IDC_TEXT_COLOR) return PickSwatch(id, color_), void();
    if (code != BN_CLICKED) return;
    if (std::ranges::find(kAlignments, id) != std::end(kAlignments)) {
      // Clicking the choice that the object already has does not mark the page, and an unedited
      // page writes nothing.
      if (Alignment() != current->TextPart().TextAlign) MarkEdited();
      return;
    }
    if (std::ranges::find(kRotations, id, &Rotation::Id) != std::end(kRotations)) {
      if (RotationChosen() != current->TextPart().TextRotate) MarkEdited();
      return;
    }
    if (std::ranges::find(kTriStates, id) != std::end(kTriStates)) {
      // The page changes the state itself and sets only on or off. A click thus turns a mixed box
      // into a definite answer, which is then written to every target.
      CheckDlgButton(Window(), id, IsChecked(id) ? BST_UNCHECKED : BST_CHECKED);
      MarkEdited();
    }
  }

  void InsertToken() const {
    const Menu menu{CreatePopupMenu()};
    if (!menu) return;
    for (const TextToken& token : Automation().Automation().TokenTable.Tokens()) {
      if (token.Type == kTokenSeparator) {
        AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
      } else if (token.Character < 256) {
        const std::wstring item = std::wstring(L"#") + token.Character + L'\t' + token.Description;
        AppendMenuW(menu.get(), MF_STRING, token.Character, item.c_str());
      }
    }
    RECT button{};
    GetWindowRect(Item(IDC_TEXT_INSERT_TOKEN), &button);
    UINT chosen = 0;
    {
      // The inner block ends the HostCall as soon as the menu has closed, before the text is
      // changed.
      const HostCall call;
      chosen = TrackPopupMenu(menu.get(), TPM_RETURNCMD, button.right, button.top, 0, Window(), nullptr);
    }
    // With TPM_RETURNCMD the menu answers the identifier chosen, or 0 when it was dismissed.
    if (chosen == 0) return;
    const wchar_t inserted[]{L'#', static_cast<wchar_t>(chosen), L'\0'};
    // Replaces the selected text, or inserts at the caret when nothing is selected. TRUE lets the
    // edit box undo it.
    Send(IDC_TEXT_EDIT, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(inserted));
    SetFocus(Item(IDC_TEXT_EDIT));
  }

  void ImportFile() {
    const std::optional<std::wstring> file =
        ChooseFileToOpen(Window(), AnnAutoText(&Automation(), ANN_TEXT_TEXT_IMPORT_TITLE),
                         AnnAutoText(&Automation(), ANN_TEXT_TEXT_IMPORT_FILTER));
    // The file chooser is modal, so the automation can be gone when it returns.
    if (!file || !Automation().IsAlive()) return;
    Ignore(AnnPushUndo(Automation()), kUndoStepOptional);
    const std::optional<std::wstring> text = AnnLoadTextFile(*file);
    // A file that cannot be loaded leaves the text box and the edited mark as they were.
    if (!text) return;
    SetText(IDC_TEXT_EDIT, *text);
    // Without the mark, ShouldWrite() would keep the imported text from being written.
    MarkEdited();
  }

  INT_PTR OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The colour button is drawn by the page; for WM_DRAWITEM wParam is the control's identifier.
    if (message == WM_DRAWITEM && wParam == IDC_TEXT_COLOR) return DrawSwatch(lParam, color_);
    return FALSE;
  }

  uint32_t Alignment() const {
    return IsChecked(IDC_TEXT_RIGHT)    ? ANN_TEXTALIGN_RIGHT
           : IsChecked(IDC_TEXT_CENTER) ? ANN_TEXTALIGN_CENTER
                                        : ANN_TEXTALIGN_LEFT;
  }

  uint32_t RotationChosen() const {
    for (const Rotation& rotation : kRotations) {
      if (IsChecked(rotation.Id)) return rotation.Degrees;
    }
    // Reached only when no rotation button is checked.
    return ANN_TEXTROTATE_270;
  }

  // Accepts every input, as no control here can hold an invalid value. The text is read even when
  // its box is disabled.
  bool ReadEntries() override {
    align_ = Alignment();
    rotate_ = RotationChosen();
    for (size_t i = 0; i < std::size(kTriStates); ++i)
      states_[i] = IsDlgButtonChecked(Window(), kTriStates[i]);
    text_ = Text(IDC_TEXT_EDIT);
    return true;
  }

  // Flags says which of the fields count. A mixed show option gets no flag, so each object keeps
  // its own setting; the value stored for it below is then without effect.
  AnnTextOptions OptionsFor(AnnObjectRecord& target) const {
    AnnTextOptions options{.Size = sizeof options, .TextColor = color_};
    if (states_[2] != BST_INDETERMINATE) options.Flags |= ANN_TEXTOPTION_SHOW_TEXT;
    if (states_[3] != BST_INDETERMINATE) options.Flags |= ANN_TEXTOPTION_SHOW_BORDER;
    if (IsWindowVisible(Item(IDC_TEXT_COLOR_LABEL))) options.Flags |= ANN_TEXTOPTION_COLOR;
    // Depends on the target, which is why WriteValues builds the options anew for each of its two
    // targets.
    if (AnnReachesRichText(target)) options.Flags |= ANN_TEXTOPTION_RICH_TEXT;
    options.ShowText = states_[2] == BST_CHECKED;
    options.ShowBorder = states_[3] == BST_CHECKED;
    return options;
  }

  // Alignment and rotation are written in any case, the two token options only when they are
  // definite. If one of two selected text pointers has a fixed pointer and the box stays mixed,
  // both keep what they have.
  void WriteShared(AnnObjectRecord& target, uint32_t flags) const {
    Ignore(AnnSetProperty(target, kTextAlign, align_, flags), kUnansweredEdit);
    Ignore(AnnSetProperty(target, kTextRotate, rotate_, flags), kUnansweredEdit);
    if (states_[0] != BST_INDETERMINATE)
      Ignore(AnnSetProperty(target, kPointerFixed, states_[0] == BST_CHECKED, flags), kUnansweredEdit);
    if (states_[1] != BST_INDETERMINATE) {
      Ignore(AnnSetProperty(target, kTextExpandTokens, states_[1] == BST_CHECKED, flags), kUnansweredEdit);
    }
  }

  // The text itself goes to the one object; everything else to the second target too.
  void WriteValues() override {
    AnnObjectRecord* current = Current();
    if (!current) return;
    WriteShared(*current, ANN_FLAG_CHECK_MENU);
    // Current() is asked for again after each round of writes, because a write may have ended the
    // object. Comparing first avoids writing text that did not change.
    if ((current = Current()) && TextOf(*current) != text_) {
      if (current->Type == ANNOBJECT_RTF) {
        Ignore(AnnSetRtfText(*current, kRtfFormatText, text_.c_str(), ANN_FLAG_CHECK_MENU), kUnansweredEdit);
      } else {
        Ignore(AnnSetProperty(*current, kText, text_, ANN_FLAG_CHECK_MENU), kUnansweredEdit);
      }
    }
    if (withOptions_ && (current = Current()))
      Ignore(AnnSetTextOptions(*current, OptionsFor(*current), 0), kUnansweredEdit);
    // The second target is the container with its selection when the automation itself is current,
    // and the defaults in the automation otherwise.
    AnnObjectRecord* target = IsAutomationCurrent() ? AnnContainerOf(Automation()) : &Automation();
    if (!target || !Automation().IsAlive()) return;
    // With 0 only the automation's own values change; the selection flags carry the write to the
    // selected objects.
    const uint32_t flags = IsAutomationCurrent() ? kPermittedSelectionFlags : 0;
    WriteShared(*target, flags);
    if (withOptions_) Ignore(AnnSetTextOptions(*target, OptionsFor(*target), flags), kUnansweredEdit);
  }

  bool withOptions_;
  // Changeable because Gather() is const yet sets it: 1 for a single object, 0 for the defaults,
  // otherwise the size of the selection.
  mutable size_t count_ = 0;
  bool isButton_ = false;
  ControlSubclass editSubclass_;
  COLORREF color_ = kNoColor;
  uint32_t align_ = ANN_TEXTALIGN_LEFT;
  uint32_t rotate_ = 0;
  // In the order of kTriStates: fixed pointer, expand tokens, show text, show border.
  UINT states_[4]{};
  std::wstring text_;
};

}  // namespace

std::unique_ptr<PropertyPage> AnnMakeTextPage(AnnObjectRecord& automation) {
  return std::make_unique<TextPage>(automation);
}

}  // namespace zkann
