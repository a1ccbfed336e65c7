// Builds the menu from the text table: an item is there only when its text is and the permissions allow it.
#include "automation/commands/context_menu.h"

#include <cmath>

#include "automation/command_ids.h"
#include "automation/commands/node_commands.h"
#include "automation/target.h"
#include "automation/undo.h"
#include "core/properties.h"
#include "draw/hit_test.h"
#include "geometry/matrix.h"
#include "geometry/points.h"
#include "io/clipboard.h"
#include "media/capture_settings.h"
#include "model/events.h"
#include "model/walk.h"

namespace zkann {
namespace {

// For an item that is offered but cannot act now. One that has no text or is not permitted is left
// out instead.
constexpr UINT kGrey = MF_GRAYED | MF_DISABLED;

// What an automation keeps of its last context menu: the menu while it is open, the point it was
// asked for in the window's client coordinates, and the caption and pages of its properties
// submenu.
struct MenuState : Attachment {
  Menu Open;
  POINT LastPoint{};
  PropertiesMenu Properties;
};

// For the code that builds a menu and needs a state to write to. The readers at the end of the
// file use Find and cope with there being none.
MenuState& StateOf(AnnObjectRecord& automation) { return automation.Attachments.Get<MenuState>(); }

// Audio and video keep a file name in their text, which the user does not edit.
constexpr TypeSet kTypesWithText{ANNOBJECT_BUTTON,  ANNOBJECT_NOTE,        ANNOBJECT_TEXT, ANNOBJECT_STAMP,
                                 ANNOBJECT_PUSHPIN, ANNOBJECT_TEXTPOINTER, ANNOBJECT_RTF};
// A selection must hold one of these types before resetting the rotate handles is offered.
constexpr TypeSet kRotateHandleTypes{ANNOBJECT_CONTAINER,   ANNOBJECT_POINTER,         ANNOBJECT_ELLIPSE,
                                     ANNOBJECT_FREEHAND,    ANNOBJECT_HILITE,          ANNOBJECT_LINE,
                                     ANNOBJECT_POLYGON,     ANNOBJECT_POLYLINE,        ANNOBJECT_RECT,
                                     ANNOBJECT_REDACT,      ANNOBJECT_STAMP,           ANNOBJECT_TEXT,
                                     ANNOBJECT_AUTOMATION,  ANNOBJECT_RULER,           ANNOBJECT_CROSSPRODUCT,
                                     ANNOBJECT_PROTRACTOR,  ANNOBJECT_FREEHANDHOTSPOT, ANNOBJECT_CURVE,
                                     ANNOBJECT_CURVECLOSED, ANNOBJECT_POLYRULER};

// A stamp without a picture and a point drawn as a circle have no colour to make transparent.
bool HasTransparency(const AnnObjectRecord& object) {
  // Used as an extra test on the selected objects, beside the row's types.
  if (object.Type == ANNOBJECT_STAMP) return !object.Pictures().Bitmap.empty();
  if (object.Type == ANNOBJECT_POINT) return object.Point().PointUseBitmap;
  return true;
}

// How Offers decides on a row of the table below. A new value needs a case there, or its rows
// never appear, and one in ItemText if its text is not the automation's.
enum class When {
  Allowed,          // For the selection's types; with nothing selected, for the automation.
  AllowedNotPoint,  // The same, counting only what has a transparent colour, and no point is current.
  AllowedWithText,  // The same, when some selected object has a text.
  TextOptions,      // Allowed, with the library's text options.
  NothingSelected,
  OneOf,    // Exactly one selected object, of the types.
  Capture,  // One video, where a capture component exists.
  Hyperlink,
};

// One row of the properties submenu; the rows appear in the order of the table. Row names both the
// text and the permission to look up. Types matters only when something is selected, so the
// NothingSelected rows leave it empty. Two rows may share a command if their types do not overlap:
// ANN_CMD_BITMAP reads as a bitmap for a stamp or pushpin and as a file for audio or video.
struct PropertyItem {
  int Command;
  AnnTextId Row;
  When Condition;
  TypeSet Types;
  bool PictureValues::*CheckedBy = nullptr;  // Every check mark is of how a picture shows.
};

// clang-format off
const PropertyItem kPropertyItems[]{
    {ANN_CMD_NAME, ANN_TEXT_MENU_NAME, When::Allowed, kAllButContainer},
    {ANN_CMD_LINE, ANN_TEXT_MENU_LINE, When::Allowed,
     {ANNOBJECT_CONTAINER, ANNOBJECT_POINTER, ANNOBJECT_ELLIPSE, ANNOBJECT_FREEHAND, ANNOBJECT_LINE,
      ANNOBJECT_POLYGON, ANNOBJECT_POLYLINE, ANNOBJECT_RECT, ANNOBJECT_STAMP, ANNOBJECT_TEXT,
      ANNOBJECT_AUTOMATION, ANNOBJECT_RULER, ANNOBJECT_CROSSPRODUCT, ANNOBJECT_POINT, ANNOBJECT_PROTRACTOR,
      ANNOBJECT_FREEHANDHOTSPOT, ANNOBJECT_CURVE, ANNOBJECT_CURVECLOSED, ANNOBJECT_TEXTPOINTER,
      ANNOBJECT_POLYRULER, ANNOBJECT_RTF}},
    {ANN_CMD_ROP2, ANN_TEXT_MENU_ROP2, When::Allowed,
     {ANNOBJECT_POINTER, ANNOBJECT_ELLIPSE, ANNOBJECT_FREEHAND, ANNOBJECT_LINE, ANNOBJECT_POLYGON,
      ANNOBJECT_POLYLINE, ANNOBJECT_RECT, ANNOBJECT_STAMP, ANNOBJECT_AUTOMATION, ANNOBJECT_RULER,
      ANNOBJECT_CROSSPRODUCT, ANNOBJECT_POINT, ANNOBJECT_PROTRACTOR, ANNOBJECT_FREEHANDHOTSPOT,
      ANNOBJECT_CURVE, ANNOBJECT_CURVECLOSED, ANNOBJECT_TEXTPOINTER, ANNOBJECT_POLYRULER}},
    {ANN_CMD_TRANSPARENT, ANN_TEXT_MENU_TRANSPARENT, When::AllowedNotPoint, kTransparencyTypes,
     &PictureValues::Transparent},
    {ANN_CMD_TRANSPARENT_COLOR, ANN_TEXT_MENU_TRANSPARENT_COLOR, When::AllowedNotPoint, kTransparencyTypes},
    {ANN_CMD_FILL, ANN_TEXT_MENU_FILL, When::Allowed,
     {ANNOBJECT_CONTAINER, ANNOBJECT_BUTTON, ANNOBJECT_ELLIPSE, ANNOBJECT_POLYGON, ANNOBJECT_RECT,
      ANNOBJECT_STAMP, ANNOBJECT_TEXT, ANNOBJECT_AUTOMATION, ANNOBJECT_RULER, ANNOBJECT_CROSSPRODUCT,
      ANNOBJECT_PROTRACTOR, ANNOBJECT_CURVECLOSED, ANNOBJECT_TEXTPOINTER, ANNOBJECT_POLYRULER}},
    {ANN_CMD_FORE_COLOR, ANN_TEXT_MENU_FOREGROUND_COLOR, When::Allowed,
     {ANNOBJECT_CONTAINER, ANNOBJECT_POINTER, ANNOBJECT_BUTTON, ANNOBJECT_ELLIPSE, ANNOBJECT_FREEHAND,
      ANNOBJECT_LINE, ANNOBJECT_NOTE, ANNOBJECT_POLYGON, ANNOBJECT_POLYLINE, ANNOBJECT_RECT, ANNOBJECT_STAMP,
      ANNOBJECT_TEXT, ANNOBJECT_AUTOMATION, ANNOBJECT_RULER, ANNOBJECT_CROSSPRODUCT, ANNOBJECT_PROTRACTOR,
      ANNOBJECT_VIDEO, ANNOBJECT_PUSHPIN, ANNOBJECT_CURVE, ANNOBJECT_CURVECLOSED, ANNOBJECT_TEXTPOINTER,
      ANNOBJECT_POLYRULER, ANNOBJECT_RTF}},
    {ANN_CMD_BACK_COLOR, ANN_TEXT_MENU_BACKGROUND_COLOR, When::Allowed,
     {ANNOBJECT_CONTAINER, ANNOBJECT_BUTTON, ANNOBJECT_ELLIPSE, ANNOBJECT_HILITE, ANNOBJECT_NOTE,
      ANNOBJECT_POLYGON, ANNOBJECT_RECT, ANNOBJECT_REDACT, ANNOBJECT_STAMP, ANNOBJECT_TEXT,
      ANNOBJECT_AUTOMATION, ANNOBJECT_RULER, ANNOBJECT_CROSSPRODUCT, ANNOBJECT_PROTRACTOR, ANNOBJECT_PUSHPIN,
      ANNOBJECT_CURVECLOSED, ANNOBJECT_TEXTPOINTER, ANNOBJECT_POLYRULER}},
    {ANN_CMD_TEXT_COLOR, ANN_TEXT_MENU_TEXT_COLOR, When::TextOptions,
     {ANNOBJECT_AUTOMATION, ANNOBJECT_RULER, ANNOBJECT_CROSSPRODUCT, ANNOBJECT_PROTRACTOR,
      ANNOBJECT_POLYRULER}},
    {ANN_CMD_NOTE_BACK_COLOR, ANN_TEXT_MENU_NOTE_BACKGROUND_COLOR, When::NothingSelected, {}},
    {ANN_CMD_REDACT_BACK_COLOR, ANN_TEXT_MENU_REDACT_BACKGROUND_COLOR, When::NothingSelected, {}},
    {ANN_CMD_HILITE_BACK_COLOR, ANN_TEXT_MENU_HILITE_BACKGROUND_COLOR, When::NothingSelected, {}},
    {ANN_CMD_FONT, ANN_TEXT_MENU_FONT, When::Allowed,
     {ANNOBJECT_CONTAINER, ANNOBJECT_BUTTON, ANNOBJECT_NOTE, ANNOBJECT_STAMP, ANNOBJECT_TEXT,
      ANNOBJECT_AUTOMATION, ANNOBJECT_RULER, ANNOBJECT_CROSSPRODUCT, ANNOBJECT_PUSHPIN,
      ANNOBJECT_TEXTPOINTER, ANNOBJECT_POLYRULER, ANNOBJECT_RTF}},
    {ANN_CMD_BUTTON_FONT, ANN_TEXT_MENU_BUTTON_FONT, When::NothingSelected, {}},
    {ANN_CMD_HOTSPOT_METAFILE, ANN_TEXT_MENU_HOTSPOT_METAFILE, When::NothingSelected, {}},
    {ANN_CMD_ENCRYPT_METAFILE, ANN_TEXT_MENU_ENCRYPT_METAFILE, When::NothingSelected, {}},
    {ANN_CMD_DECRYPT_METAFILE, ANN_TEXT_MENU_DECRYPT_METAFILE, When::NothingSelected, {}},
    {ANN_CMD_RULER, ANN_TEXT_MENU_RULER, When::Allowed,
     {ANNOBJECT_AUTOMATION, ANNOBJECT_RULER, ANNOBJECT_CROSSPRODUCT, ANNOBJECT_PROTRACTOR,
      ANNOBJECT_POLYRULER}},
    {ANN_CMD_NODES, ANN_TEXT_MENU_NODES, When::Allowed,
     {ANNOBJECT_FREEHAND, ANNOBJECT_POLYGON, ANNOBJECT_POLYLINE, ANNOBJECT_AUTOMATION,
      ANNOBJECT_FREEHANDHOTSPOT, ANNOBJECT_CURVE, ANNOBJECT_CURVECLOSED, ANNOBJECT_POLYRULER}},
    {ANN_CMD_PROTRACTOR, ANN_TEXT_MENU_PROTRACTOR, When::Allowed, {ANNOBJECT_AUTOMATION, ANNOBJECT_PROTRACTOR}},
    {ANN_CMD_TEXT, ANN_TEXT_MENU_TEXT, When::AllowedWithText,
     {ANNOBJECT_AUDIO, ANNOBJECT_BUTTON, ANNOBJECT_NOTE, ANNOBJECT_STAMP, ANNOBJECT_TEXT,
      ANNOBJECT_AUTOMATION, ANNOBJECT_VIDEO, ANNOBJECT_PUSHPIN, ANNOBJECT_TEXTPOINTER, ANNOBJECT_RTF}},
    {ANN_CMD_SHOW_STAMP_BORDER, ANN_TEXT_MENU_SHOW_STAMP_BORDER, When::Allowed,
     {ANNOBJECT_STAMP, ANNOBJECT_AUTOMATION}, &PictureValues::ShowStampBorder},
    {ANN_CMD_BITMAP, ANN_TEXT_MENU_BITMAP, When::OneOf, {ANNOBJECT_STAMP, ANNOBJECT_PUSHPIN}},
    {ANN_CMD_BITMAP, ANN_TEXT_MENU_FILE, When::OneOf, {ANNOBJECT_AUDIO, ANNOBJECT_VIDEO}},
    {ANN_CMD_METAFILE, ANN_TEXT_MENU_METAFILE, When::OneOf,
     {ANNOBJECT_HOTSPOT, ANNOBJECT_STAMP, ANNOBJECT_FREEHANDHOTSPOT, ANNOBJECT_ENCRYPT}},
    {ANN_CMD_SECONDARY_METAFILE, ANN_TEXT_MENU_SECONDARY_METAFILE, When::OneOf, {ANNOBJECT_ENCRYPT}},
    {ANN_CMD_SECONDARY_BITMAP, ANN_TEXT_MENU_SECONDARY_BITMAP, When::OneOf, {ANNOBJECT_PUSHPIN}},
    {ANN_CMD_CAPTURE, ANN_TEXT_MENU_CAPTURE, When::Capture, {ANNOBJECT_VIDEO}},
    {ANN_CMD_POINT, ANN_TEXT_MENU_POINT, When::Allowed, {ANNOBJECT_AUTOMATION, ANNOBJECT_POINT}},
    {ANN_CMD_ENCRYPT, ANN_TEXT_MENU_ENCRYPT, When::Allowed, {ANNOBJECT_AUTOMATION, ANNOBJECT_ENCRYPT}},
    {ANN_CMD_FIXED, ANN_TEXT_MENU_FIXED, When::Allowed,
     kAllButContainer.Without({ANNOBJECT_REDACT, ANNOBJECT_ENCRYPT})},
    {ANN_CMD_HYPERLINK, ANN_TEXT_MENU_HYPERLINK, When::Hyperlink, kAllTypes},
};
// clang-format on

class MenuBuild {
 public:
  // Counts the selection once, and every group below relies on these numbers. The builder must
  // therefore be used at once and not kept while the selection can change.
  MenuBuild(AnnObjectRecord& automation, AnnObjectRecord& container, HMENU menu)
      : automation_{automation}, container_{container}, menu_{menu} {
    selected_ = container.SelectedCount();
    size_t all = 0;
    // The walk starts at the container, so it is in the count. With five objects, two of them
    // selected, all is 6 and 6 - 2 - 1 = 3 are unselected. The numbers are unsigned, so the
    // comparison below must guard the subtraction.
    for (const AnnObjectRecord* o = &container; o; o = NextInSubtree(*o, container)) ++all;
    // The container itself is not counted as unselected.
    unselected_ = all > selected_ ? all - selected_ - 1 : 0;
    // Stays null unless exactly one object is selected. The current object then falls back to the
    // automation, so it is never null.
    if (selected_ == 1) single_ = FirstSelected();
    current_ = single_ ? single_ : &automation;
  }

  AnnObjectRecord* Current() const { return current_; }
  // Tells whether the menu itself got an entry; items that went only into the submenu do not
  // count.
  bool Appended() const { return any_; }

  // The order is that of the menu, and the separators depend on it. The first three groups close
  // with a separator; the later ones open with one when an item came before. Moving a group across
  // that border changes where the lines fall.
  void Build(PropertiesMenu& properties) {
    EditGroup();
    SelectAll();
    OrderGroup();
    LockGroup();
    RotateHandles();
    GroupItems();
    NodeItems();
    Properties(properties);
  }

 private:
  // The predicate accepts anything, so the choice is made by the walk's flags alone.
  AnnObjectRecord* FirstSelected() const {
    return AnnFindObject(container_, Walk{kSelectionFlags}, [](const AnnObjectRecord&) { return true; });
  }

  // Asks for the automation's own wording, while TextFor asks on behalf of one object. Either may
  // answer null, which the callers take as not to be offered.
  const wchar_t* Text(AnnTextId row) const { return AnnGetMenuItemText(automation_, automation_, row); }
  const wchar_t* TextFor(const AnnObjectRecord& object, AnnTextId row) const {
    return AnnGetMenuItemText(automation_, object, row);
  }

  // Whether some selected object, at any depth, of the types, has the row's text.
  bool AllowedForSelection(TypeSet types, AnnTextId row, bool (*counts)(const AnnObjectRecord&) = nullptr) {
    // One match is enough, so a mixed selection gets the item as soon as one of its objects allows
    // it. The optional counts test narrows the types further and runs before the text is looked
    // up.
    return AnnFindObject(container_, Walk{kSelectionFlags}, [&](const AnnObjectRecord& object) {
             return types.Has(object.Type) && (!counts || counts(object)) && TextFor(object, row);
           }) != nullptr;
  }

  // Adds nothing and answers false for a null or empty text, so callers can pass the result of a
  // lookup straight in.
  bool Append(HMENU menu, UINT flags, UINT_PTR id, const wchar_t* text) {
    if (!text || !*text || !AppendMenuW(menu, flags, id, text)) return false;
    // Only entries of the main menu steer its separators. Items of the submenu pass through here
    // as well and must not.
    if (menu == menu_) sinceSeparator_ = any_ = true;
    return true;
  }

  void Separator() {
    if (AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr)) any_ = true;
    // Cleared so that the next request adds no second line until an item has followed.
    sinceSeparator_ = false;
  }

  // Keeps a line from opening the menu or from following another line.
  void SeparatorIfAppended() {
    if (sinceSeparator_) Separator();
  }

  // From the lock group on, a separator comes before an item, and only after another.
  bool AppendInSection(UINT flags, UINT_PTR id, const wchar_t* text) {
    // Tested before the separator is added; otherwise an item without a text would leave a line
    // behind with nothing under it.
    if (!text || !*text) return false;
    SeparatorIfAppended();
    return Append(menu_, flags, id, text);
  }

  // With nothing selected, cut, copy and delete are shown in grey. With a selection, each is there
  // only if at least one selected object permits it, and is then enabled.
  void EditGroup() {
    const bool none = selected_ == 0;
    const UINT needsSelection = none ? kGrey : 0;
    const bool editable = none || AllowedForSelection(kAllTypes, ANN_TEXT_MENU_CUT);
    // Undo and paste do not depend on the selection: one needs a step on the stack, the other
    // something usable on the clipboard.
    Append(menu_, AnnCountUndoSteps(automation_) ? 0 : kGrey, ANN_CMD_UNDO, Text(ANN_TEXT_MENU_UNDO));
    if (editable) Append(menu_, needsSelection, ANN_CMD_CUT, Text(ANN_TEXT_MENU_CUT));
    if (none || AllowedForSelection(kAllTypes, ANN_TEXT_MENU_COPY)) {
      Append(menu_, needsSelection, ANN_CMD_COPY, Text(ANN_TEXT_MENU_COPY));
    }
    Append(menu_, AnnClipboardReady() ? 0 : kGrey, ANN_CMD_PASTE, Text(ANN_TEXT_MENU_PASTE));
    if (none || AllowedForSelection(kAllTypes, ANN_TEXT_MENU_DELETE)) {
      Append(menu_, needsSelection, ANN_CMD_DELETE, Text(ANN_TEXT_MENU_DELETE));
    }
    SeparatorIfAppended();
  }

  void SelectAll() {
    // Grey when nothing is left to select, which includes an empty container.
    Append(menu_, unselected_ ? 0 : kGrey, ANN_CMD_SELECT_ALL, Text(ANN_TEXT_MENU_SELECT_ALL));
    SeparatorIfAppended();
  }

  void OrderGroup() {
    // Changing the order takes exactly one selected object and at least one other to pass.
    const UINT flags = selected_ == 1 && unselected_ > 0 ? 0 : kGrey;
    Append(menu_, flags, ANN_CMD_BRING_TO_FRONT, TextFor(*current_, ANN_TEXT_MENU_BRING_TO_FRONT));
    Append(menu_, flags, ANN_CMD_SEND_TO_BACK, TextFor(*current_, ANN_TEXT_MENU_SEND_TO_BACK));
    SeparatorIfAppended();
  }

  void LockGroup() {
    // An empty container has nothing to lock.
    if (!container_.FirstChild) return;
    if (selected_ == 0) {
      // Added without AppendInSection because OrderGroup has just closed its own group. The
      // commands are the same with and without a selection; only the wording for all objects
      // differs.
      Append(menu_, 0, ANN_CMD_LOCK, Text(ANN_TEXT_MENU_LOCK_ALL));
      Append(menu_, 0, ANN_CMD_UNLOCK, Text(ANN_TEXT_MENU_UNLOCK_ALL));
    } else if (AllowedForSelection(kAllTypes, ANN_TEXT_MENU_LOCK)) {
      Append(menu_, 0, ANN_CMD_LOCK, Text(ANN_TEXT_MENU_LOCK));
    }
  }

  void RotateHandles() {
    if (!HasOption(ANN_OPTION_ROTATE_HANDLES)) return;
    // With nothing selected the item switches the automation's own setting, so just one of the two
    // is offered: hide while the handles are shown, show while they are not.
    if (!container_.FirstChild || selected_ == 0) {
      if (automation_.ShowRotateHandles) {
        AppendInSection(0, ANN_CMD_HIDE_ROTATE_HANDLES, Text(ANN_TEXT_MENU_HIDE_ALL_ROTATE_HANDLES));
      } else {
        AppendInSection(0, ANN_CMD_SHOW_ROTATE_HANDLES, Text(ANN_TEXT_MENU_SHOW_ALL_ROTATE_HANDLES));
      }
      return;
    }
    // Resetting needs two things of the selection: an object that shows its handles, and one of
    // the listed types that permits the item. These are separate searches, so two different
    // objects may satisfy them.
    const bool shown = AnnFindObject(container_, Walk{kSelectionFlags}, [](const AnnObjectRecord& object) {
                         return !object.IsAutomation() && object.ShowRotateHandles;
                       }) != nullptr;
    if (shown && AllowedForSelection(kRotateHandleTypes, ANN_TEXT_MENU_RESET_ROTATE_HANDLES)) {
      AppendInSection(0, ANN_CMD_RESET_ROTATE_HANDLES, Text(ANN_TEXT_MENU_RESET_ROTATE_HANDLES));
    }
  }

  // An object is in a group when its parent is marked as Grouping; one such object in the
  // selection is enough.
  bool SelectionInGroup() {
    return AnnFindObject(container_, Walk{kSelectionFlags}, [](const AnnObjectRecord& object) {
             return object.Parent && object.Parent->Grouping;
           }) != nullptr;
  }

  void GroupItems() {
    // With fewer than two selected objects neither item is offered.
    if (selected_ < 2) return;
    if (AllowedForSelection(kAllTypes, ANN_TEXT_MENU_GROUP)) {
      AppendInSection(0, ANN_CMD_GROUP, Text(ANN_TEXT_MENU_GROUP));
    }
    if (SelectionInGroup() && AllowedForSelection(kAllTypes, ANN_TEXT_MENU_UNGROUP)) {
      AppendInSection(0, ANN_CMD_UNGROUP, Text(ANN_TEXT_MENU_UNGROUP));
    }
  }

  void NodeItems() {
    // Without a single selected object the one under the menu's point is used, so nodes can be
    // edited with nothing selected. This reads LastPoint, which must be stored before the menu is
    // built.
    AnnObjectRecord* object = single_ ? single_ : AnnGetObjectAtAutoPoint(automation_);
    if (!object || !kNodeTypes.Has(object->Type)) return;
    const POINT point = AnnLastMenuPoint(automation_);
    bool deleted = false;
    if (AnnNodeToDelete(*object, point)) {
      deleted = AppendInSection(0, ANN_CMD_DELETE_NODE, TextFor(*object, ANN_TEXT_MENU_DELETE_NODE));
    }
    if (AnnNodeToAdd(*object, point)) {
      const wchar_t* text = TextFor(*object, ANN_TEXT_MENU_ADD_NODE);
      // Both node items share one section, so the second follows the first without a line. The
      // test is whether the delete item was really added, not whether a node was found: if its
      // text is missing, the add item has to open the section itself.
      if (deleted) {
        Append(menu_, 0, ANN_CMD_ADD_NODE, text);
      } else {
        AppendInSection(0, ANN_CMD_ADD_NODE, text);
      }
    }
  }

  // The caption of the submenu. Null means that nothing allows it, and Properties then adds no
  // submenu at all.
  const wchar_t* Caption() {
    if (selected_ == 0) return Text(ANN_TEXT_MENU_DEFAULT_PROPERTIES);
    if (single_) {
      // The caption rows run parallel to the object types: the type's number is added to the
      // container's row. A new type needs its row at the matching place, or it shows another
      // type's caption.
      return TextFor(*single_,
                     static_cast<AnnTextId>(int{ANN_TEXT_MENU_CONTAINER_PROPERTIES} + int{single_->Type}));
    }
    if (!AllowedForSelection(kAllTypes, ANN_TEXT_MENU_SELECTED_PROPERTIES)) return nullptr;
    return Text(ANN_TEXT_MENU_SELECTED_PROPERTIES);
  }

  // With nothing selected the automation's text alone decides, and the row's types are not looked
  // at.
  bool Allowed(const PropertyItem& item) {
    if (selected_ == 0) return Text(item.Row) != nullptr;
    return AllowedForSelection(item.Types, item.Row);
  }

  bool SelectionHasText() {
    return AnnFindObject(container_, Walk{kSelectionFlags}, [](const AnnObjectRecord& object) {
             return kTypesWithText.Has(object.Type);
           }) != nullptr;
  }

  // The single-object items name that object's own file or picture.
  const wchar_t* ItemText(const PropertyItem& item) {
    // The first two cases use single_ without a test. They rely on Offers having accepted the row
    // first, which for these conditions requires a single object.
    switch (item.Condition) {
      case When::OneOf:
      case When::Capture: return TextFor(*single_, item.Row);
      case When::AllowedWithText: return TextFor(*current_, item.Row);
      default: return Text(item.Row);
    }
  }

  // Decides whether a row is offered at all. It must run before ItemText and IsChecked are asked
  // about the row.
  bool Offers(const PropertyItem& item) {
    switch (item.Condition) {
      case When::Allowed: return Allowed(item);
      case When::AllowedNotPoint:
        // Turns down a single selected point even when it is drawn with a bitmap. Points in a
        // larger selection are judged by HasTransparency instead.
        if (current_->Type == ANNOBJECT_POINT) return false;
        return selected_ == 0 ? Text(item.Row) != nullptr
                              : AllowedForSelection(item.Types, item.Row, HasTransparency);
      // The row's types include audio and video but kTypesWithText does not, so a selection of
      // nothing else gets no text item.
      case When::AllowedWithText: return Allowed(item) && SelectionHasText();
      case When::TextOptions: return HasOption(ANN_OPTION_TEXT_OPTIONS) && Allowed(item);
      case When::NothingSelected: return selected_ == 0;
      case When::OneOf: return single_ && item.Types.Has(single_->Type);
      // The component is made for the first video's menu, and lists no device until the dialog opens.
      case When::Capture:
        // The capture component is asked for last, so it is not created unless a single video is
        // selected.
        return single_ && item.Types.Has(single_->Type) && AnnEnsureCaptureObject(automation_);
      case When::Hyperlink: return automation_.Name().HyperlinkMenuEnable && Allowed(item);
    }
    return false;
  }

  // With a selection, the mark shows the state of the first selected object of the row's types,
  // even if others differ. CheckedBy must not be null here; the caller tests it first.
  bool IsChecked(const PropertyItem& item) {
    const AnnObjectRecord* source = &automation_;
    if (selected_ > 0) {
      source = AnnFindObject(container_, Walk{kSelectionFlags},
                             [&](const AnnObjectRecord& object) { return item.Types.Has(object.Type); });
    }
    return source && source->Pictures().*item.CheckedBy;
  }

  // Fills the submenu before attaching it, so that an empty one never shows. The caller's record
  // is written only at the very end, so any early return leaves it as BuildContextMenu cleared it.
  void Properties(PropertiesMenu& properties) {
    const wchar_t* caption = Caption();
    if (!caption || !*caption) return;
    // Owned here until it is attached; each early return below destroys it.
    Menu submenu{CreatePopupMenu()};
    if (!submenu) return;
    std::vector<int> pages;
    for (const PropertyItem& item : kPropertyItems) {
      if (!Offers(item)) continue;
      // The hyperlink is set off by a line when something stands above it. That works only while
      // its row is the last of the table.
      if (item.Command == ANN_CMD_HYPERLINK && GetMenuItemCount(submenu.get()) > 0) {
        AppendMenuW(submenu.get(), MF_SEPARATOR, 0, nullptr);
      }
      const UINT flags = item.CheckedBy && IsChecked(item) ? MF_CHECKED : 0;
      // An item that could not be added is skipped here, before its command can get into the list
      // of pages.
      if (!Append(submenu.get(), flags, item.Command, ItemText(item))) continue;
      if (AnnOpensPropertyPage(item.Command)) pages.push_back(item.Command);
    }
    if (GetMenuItemCount(submenu.get()) <= 0) return;
    // Waits until the submenu is known to have items, so that no line is drawn for nothing.
    SeparatorIfAppended();
    std::wstring kept{caption};
    if (!Append(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu.get()), kept.c_str())) return;
    // Once attached, the submenu belongs to the parent menu, and Windows destroys it along with
    // that. Kept here, it would be destroyed on return while the menu still shows it.
    submenu.release();
    properties = {std::move(kept), std::move(pages)};
  }

  AnnObjectRecord& automation_;
  AnnObjectRecord& container_;
  HMENU menu_;
  size_t selected_ = 0;
  size_t unselected_ = 0;
  // Set only for a selection of exactly one object.
  AnnObjectRecord* single_ = nullptr;
  AnnObjectRecord* current_ = nullptr;
  // Whether the main menu has got an item since its last separator. It carries over from one group
  // to the next.
  bool sinceSeparator_ = false;
  bool any_ = false;
};

// Answers whether a menu with at least one entry is open now.
bool BuildContextMenu(AnnObjectRecord& automation) {
  MenuState& state = StateOf(automation);
  // The old menu and pages are dropped first, so each failure below leaves neither behind.
  state.Open = {};
  state.Properties = {};
  AnnObjectRecord* container = AnnContainerOf(automation);
  if (!container) return false;
  Menu menu{CreatePopupMenu()};
  if (!menu) return false;
  MenuBuild build{automation, *container, menu.get()};
  build.Build(state.Properties);
  // Recorded even if the menu turns out to be empty.
  automation.Automation().CurrentObject = ObjectRef(build.Current());
  if (!build.Appended()) return false;
  // Stored only when complete, so AnnOpenContextMenu never gives out a menu that is half built.
  state.Open = std::move(menu);
  return true;
}

POINT ToScreen(HWND window, POINT point) {
  ClientToScreen(window, &point);
  return point;
}

// A request from the keyboard has no point of its own; the menu then opens where the cursor is.
POINT MenuPoint(HWND window, POINT point) {
  // A point from the mouse is already in client coordinates and is used as it is.
  if (!AnnIsKeyboardMenuPoint(point)) return point;
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(window, &cursor);
  return cursor;
}

// Shows the menu that BuildContextMenu left open. Code outside runs twice on the way, in the
// notification and while the menu is up, and the state is checked again after each.
void Track(AnnObjectRecord& automation, HWND window, POINT point) {
  // Kept to compare with later: null or another handle then means that the menu was closed or
  // replaced in the meantime.
  const HMENU menu = AnnOpenContextMenu(automation);
  // Converted before the host is told, so that a window it moves does not shift the menu.
  const POINT screen = ToScreen(window, point);
  AnnNotifyWindow(window, ANN_NOTIFY_CONTEXT_MENU, menu);
  // The host may have closed the menu, or destroyed the automation, while it added its items.
  if (!automation.IsAlive() || AnnOpenContextMenu(automation) != menu) return;
  {
    // The block ends this guard with the menu, before the state is checked and the message is
    // posted.
    const HostCall call;
    TrackPopupMenu(menu, 0, screen.x, screen.y, 0, window, nullptr);
  }
  // TrackPopupMenu handles messages while the menu is up, so the automation may be gone or the
  // menu replaced by now.
  if (automation.IsAlive() && AnnOpenContextMenu(automation) == menu) {
    // Posted, not sent. The chosen item's WM_COMMAND is posted too and is already in the queue, so
    // it is handled before this one, with the menu's state still in place.
    PostMessageW(window, WM_COMMAND, ANN_CMD_MENU_DONE, 0);
  }
}

}  // namespace

// False means that the menu is switched off and the message is not dealt with here. True does not
// promise a menu: there may have been nothing to put in it.
bool AnnShowContextMenu(AnnObjectRecord& automation, POINT point, const WindowMessage& message) {
  if (!automation.Automation().MenuEnabled) return false;
  const POINT at = MenuPoint(message.Window, point);
  // Must come before the build, which looks for nodes and for the object at this point.
  StateOf(automation).LastPoint = at;
  const bool built = BuildContextMenu(automation);
  // Passing the message on can run other code that ends the automation, so it is tested again
  // before the menu is shown.
  message.PassOn();
  if (built && automation.IsAlive()) Track(automation, message.Window, at);
  return true;
}

// Null when no menu was ever built, when it was closed, and when the automation is no longer
// alive, so Track can compare it without further tests.
HMENU AnnOpenContextMenu(const AnnObjectRecord& automation) {
  const MenuState* state = automation.Attachments.Find<MenuState>();
  return state && automation.IsAlive() ? state->Open.get() : nullptr;
}

// Assigning an empty menu destroys the open one. Without a state there is nothing to do, and none
// is created.
void AnnCloseContextMenu(AnnObjectRecord& automation) {
  if (MenuState* state = automation.Attachments.Find<MenuState>()) state->Open = {};
}

// In client coordinates of the window; 0, 0 before the first menu.
POINT AnnLastMenuPoint(const AnnObjectRecord& automation) {
  const MenuState* state = automation.Attachments.Find<MenuState>();
  return state ? state->LastPoint : POINT{};
}

// Tests the point of the last menu, not where the cursor is now. Callers must expect null, as
// there may be no container.
AnnObjectRecord* AnnGetObjectAtAutoPoint(AnnObjectRecord& automation) {
  AnnObjectRecord* container = AnnContainerOf(automation);
  if (!container) return nullptr;
  return AnnHitTest(*container, AnnLastMenuPoint(automation)).Object;
}

const PropertiesMenu& AnnLastPropertiesMenu(const AnnObjectRecord& automation) {
  // Gives the reference something lasting to refer to when the automation has had no menu yet.
  static const PropertiesMenu kNone;
  const MenuState* state = automation.Attachments.Find<MenuState>();
  // Refers to the stored record itself, which the next menu clears and fills anew; copy it to keep
  // it longer.
  return state ? state->Properties : kNone;
}

}  // namespace zkann
