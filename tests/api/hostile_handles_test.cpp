// Every export, given what a careless or hostile host passes: no handle, a destroyed one, one of the wrong
// kind, one that was never issued, and null pointers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "support/host_window.h"
#include "support/objects.h"
#include "support/tested_module.h"

namespace zkann::test {
namespace {

// What a row is called with. `handle` and `window` are the subject of the case, and every pointer that the
// export takes comes from Out, Text or Size, which give null in the null-pointer case.
class Call {
 public:
  // Null unless the case sets it, so a Call left as it was made is the case of no handle.
  AnnHandle handle = nullptr;
  HWND window = nullptr;  // A tool bar's, for the tool bar's exports.
  // The fixture's window, filled in by Answer just before the row runs, for exports that need a
  // parent or an owner. It stays valid in the null-pointer case too, so that it is not what gets
  // refused.
  HWND host = nullptr;
  HDC dc = nullptr;  // A memory context, for the exports that draw.
  // Makes the helpers below hand out null instead of memory. The handle is not affected: the test
  // sets it to a live object of the right kind, so that the pointers are left as the reason for a
  // refusal.
  bool nulls = false;

  // Hands out zeroed memory for one pointer argument. The eight slots are used in turn, so up to
  // eight pointers of one call are distinct; a ninth would share the first one's memory. The
  // longest list in the table, that of the protractor's getter, takes six.
  template <typename T>
  T* Out() const {
    if (nulls) return nullptr;
    // A record that has outgrown the slot stops the build here instead of overwriting its
    // neighbour at run time; kSlotSize then has to grow.
    static_assert(sizeof(T) <= kSlotSize);
    // Counting on with the remainder means that the order in which the compiler evaluates the
    // arguments does not matter: whichever comes first takes the next slot. With 8 slots, uses 0
    // to 7 get slots 0 to 7 and use 8 gets slot 0.
    void* slot = slots_[used_++ % slots_.size()].data();
    // The empty braces zero the value on each use, so nothing from an earlier use of the slot
    // shows through. No destructor is ever run, so the types have to be plain records, numbers,
    // handles or arrays of these.
    T* value = new (slot) T{};
    // Records that begin their life with a Size field get it filled in, since an export that
    // checks it would otherwise answer for the size and not for the handle. For types without the
    // field the branch is not compiled.
    if constexpr (requires { value->Size; }) value->Size = sizeof(T);
    return value;
  }
  // A handle that the call may create, which is destroyed after it.
  AnnHandle* Made() const { return nulls ? nullptr : &made_; }
  // An option record that chooses `fields`, so that the object's type is all that the export can refuse.
  template <typename T>
  T* Options(uint32_t fields) const {
    // Out has already set the Size, and gives null in the null-pointer case, so the field is
    // written only when there is a record.
    T* record = Out<T>();
    // The option records do not agree on the name of the field that chooses what to read or write:
    // some call it Mask, the others Flags. The choice is made at compile time, and a record with
    // neither fails to build.
    if constexpr (requires { record->Mask; }) {
      if (record) record->Mask = fields;
    } else {
      if (record) record->Flags = fields;
    }
    return record;
  }
  // Room for as many wide characters as Size announces, 64 of them, so an export that fills the
  // buffer to its announced end stays inside the slot.
  wchar_t* Text() const { return Out<std::array<wchar_t, kChars>>()->data(); }
  // The same memory seen as bytes, twice the 64 that Size announces. The null is chosen here,
  // before Text is asked for any.
  char* TextA() const { return nulls ? nullptr : reinterpret_cast<char*>(Text()); }
  // A size argument that goes in as the room in the buffer. It is made afresh for each call, so a
  // length which an export wrote into one does not become the room offered to the next.
  uint32_t* Size() const {
    uint32_t* size = Out<uint32_t>();
    if (size) *size = kChars;
    return size;
  }
  // A valid text for setters and file names. The rows that load from memory pass it as a block of
  // 8 bytes, its four wide characters without the terminator.
  const wchar_t* Word() const { return nulls ? nullptr : L"word"; }
  const char* WordA() const { return nulls ? nullptr : "word"; }

  // Shared by Text, Size and the library's own texts further down, so that the room announced and
  // the room provided cannot drift apart.
  static constexpr uint32_t kChars = 64;
  // Gives the handle away and forgets it, so that a second call returns null and the object cannot
  // be destroyed twice.
  AnnHandle TakeMade() const { return std::exchange(made_, nullptr); }
  // A copy of a cursor, which is destroyed after the call.
  HCURSOR* Cursor() const { return nulls ? nullptr : &cursor_; }
  HCURSOR TakeCursor() const { return std::exchange(cursor_, nullptr); }

 private:
  // An upper bound for what Out can hand out. It is a multiple of 16, so the alignment of the
  // whole array holds for each slot as well.
  static constexpr size_t kSlotSize = 2048;
  // Mutable, like the members after it, because a row receives the Call as const and yet its
  // helpers have to count slots and lend out memory. The slots belong to the Call, so what an
  // export wrote there lasts until the case is over.
  alignas(16) mutable std::array<std::array<std::byte, kSlotSize>, 8> slots_{};
  mutable size_t used_ = 0;
  // Null until an export writes to it. A refusal that leaves it alone therefore leaves nothing for
  // Answer to destroy.
  mutable AnnHandle made_ = nullptr;
  mutable HCURSOR cursor_ = nullptr;
};

// Subjects besides the object types.
constexpr int kAny = ANNOBJECT_RECT;  // Any object will do.
// For such rows AnswersItsCode skips the handle cases altogether, so the codes for a wrong, a
// missing and a destroyed handle have no effect. A row with this and kNoPointers makes no call at
// all, and serves to account for the export in the table.
constexpr int kNoHandle = -1;         // The export takes none; only its pointers are tried.
// Given as the wrong kind where an export takes objects of any kind, or does not tell kinds apart.
// The case of the wrong kind is then the same as that of the handle never issued, and the test
// makes the call once.
constexpr int kForged = -2;           // A number that was never a handle.
// Sends the row down the branch that sets the window instead of the handle. Since the wrong kind
// is always the host's own window, the row's wrong kind is not looked at and simply repeats this
// value.
constexpr int kToolBar = -3;          // A tool bar's window; its wrong kind is a plain window.

constexpr int kBad = ANN_ERR_INVALID_PARAMETER;
constexpr int kNS = ANN_ERR_NOT_SUPPORTED;
// Compared with nullsCode before the null-pointer case; a row that has it never runs with null
// pointers. It must differ from the codes that the exports answer, or a real expectation would be
// skipped.
constexpr int kNoPointers = INT_MIN;  // Nothing to make null.
// What SendMessage answers for a window that is gone, and what a window that is no tool bar answers to the
// tool bar's message: the exports pass on the window's own answer.
constexpr int kWindowsOwn = 0;

// One export and the answers expected of it. The rows are built by the macros below, which fill
// the members in this order without naming them, so a new member belongs at the end or needs all
// four macros changed.
struct Row {
  // Taken from the macro's argument, so it is the export's exact name. It serves as the name of
  // the test, and HasARowForEveryExport looks it up among the declared names.
  const char* name;
  int right;  // What the export is meant for; the null-pointer case uses it.
  // Best a kind that comes close but lacks the property, such as a highlight for the color of a
  // line. For kForged no kind is refused.
  int wrong;  // What it refuses, with `wrongCode`.
  // Can be ANN_SUCCESS, for exports that pass over objects to which they do not apply: setting a
  // unit on rich text succeeds.
  int wrongCode;
  // ANN_SUCCESS where the pointers are optional, as with K_AnnGetRect, whose two rectangles may
  // both be left out.
  int nullsCode;  // Or kNoPointers.
  // A captureless lambda that becomes a plain function pointer. The arguments are evaluated inside
  // it, on each call, so every case gets fresh slots from its own Call.
  int (*call)(const Call&);
  // Apart from wrongCode because the two often differ: asked for its line color, a live highlight
  // answers that this is not supported, and a destroyed rectangle that the parameter is invalid.
  int badCode = kBad;   // For a destroyed handle and one that was never issued.
  // Differs from badCode where null means the library itself, as for the menu texts: null succeeds
  // there, while a destroyed automation is refused.
  int noneCode = kBad;  // For no handle.
  // Whether the subject of the right kind is called too, and must accept what the row passes: without that, a
  // row whose arguments are refused whatever the object answers its wrong-kind code without testing the kind.
  bool rightAccepts = false;
};

// The arguments come as one parenthesised list, whose commas the preprocessor does not split at,
// and the list is written straight after the name to form the call. What follows the closing
// parenthesis goes along: the row of K_AnnGetUnlockKey adds a comparison with null, which turns
// the returned pointer into 0 or 1. The attribute is for rows that use nothing of the Call, such
// as K_AnnDebug2.
#define ROW(function, right, wrong, wrongCode, nullsCode, arguments)             \
  Row {                                                                          \
#function, right, wrong, wrongCode, nullsCode,                               \
        []([[maybe_unused]] const Call& c) -> int { return function arguments; } \
  }
// One code for a destroyed handle, a forged one and none. It is for exports that do not answer
// with the usual refusal: K_AnnRestrictCursor answers 0 for all three, and K_AnnSetOptions
// succeeds whatever it is given.
#define ROW_BAD(function, right, wrong, wrongCode, nullsCode, badCode, arguments)                  \
  Row {                                                                                            \
#function, right, wrong, wrongCode, nullsCode,                                                 \
        []([[maybe_unused]] const Call& c) -> int { return function arguments; }, badCode, badCode \
  }

// The subject of the right kind accepts the arguments.
#define ROW_ACCEPTED(function, right, wrong, wrongCode, nullsCode, arguments)                      \
  Row {                                                                                            \
#function, right, wrong, wrongCode, nullsCode,                                                 \
        []([[maybe_unused]] const Call& c) -> int { return function arguments; }, kBad, kBad, true \
  }

// With no handle, the export works on the library's own setting.
#define ROW_LIBRARY(function, right, wrong, wrongCode, nullsCode, arguments)                        \
  Row {                                                                                             \
#function, right, wrong, wrongCode, nullsCode,                                                  \
        []([[maybe_unused]] const Call& c) -> int { return function arguments; }, kBad, ANN_SUCCESS \
  }

// The callbacks do nothing. They only have to be there, so that a refusal in the handle cases
// cannot be blamed on a missing callback; the null-pointer case passes null in their place.
int ZKANN_CALL Enumerated(AnnHandle, void*) { return ANN_SUCCESS; }
// Answers with a code of its own kind, which leaves the handle it is shown as it is.
int ZKANN_CALL HandleSeen(AnnHandle, AnnEnumHandleRecord*, void*) { return ANN_ENUM_KEEP; }
// The two token callbacks differ in the record they are shown, wide or narrow, and so cannot stand
// in for each other.
int ZKANN_CALL TokenSeen(int32_t, int32_t, const AnnTextToken*, void*) { return 0; }
int ZKANN_CALL TokenSeenA(int32_t, int32_t, const AnnTextTokenA*, void*) { return 0; }

// The library keeps its own texts across a restart, so the rows set them to what they are.
const wchar_t* LibraryUndoText() {
  // Static, so that the pointer is still good after the return. Each call reads the text again,
  // and as an argument it is evaluated before the setter runs, so the setter is given what is
  // current at that moment.
  static wchar_t text[Call::kChars];
  uint32_t size = Call::kChars;
  // Null asks for the library's own text, not that of an automation.
  K_AnnGetAutoText(nullptr, ANN_TEXT_MENU_UNDO, text, &size);
  return text;
}
const char* LibraryUndoTextA() {
  // A buffer of its own, so the wide and the narrow text do not overwrite each other.
  static char text[Call::kChars];
  uint32_t size = Call::kChars;
  K_AnnGetAutoTextA(nullptr, ANN_TEXT_MENU_UNDO, text, &size);
  return text;
}

// Lies inside the page like the shapes that Live adds.
const AnnRectD kRect{10, 10, 60, 40};
// The least that makes a line, the kind for which the row of K_AnnSetPoints is meant.
const AnnPointD kTwoPoints[2]{{10, 10}, {60, 40}};

// Narrow name options with a name, which the narrow setter needs before it looks at the object.
AnnNameOptionsA* NamedA(const Call& c) {
  // Two fields are chosen: the name, because the narrow setter demands one, and whether to show
  // it. With the name in place, a refusal by the container has to come from its kind.
  AnnNameOptionsA* options = c.Options<AnnNameOptionsA>(ANN_NAME_SHOW | ANN_NAME_TEXT);
  // The field is not const because the getter writes through the same record; here it is only an
  // input. In the null-pointer case there is no record and null is passed on.
  if (options) options->Text = const_cast<char*>("word");
  return options;
}

// A bitmap for the setters that take one; the null-pointer case passes none.
const AnnBitmapRecord* SomeBitmap(const Call& c) {
  // Has its Size and nothing else. That is enough, as the rows that use it call the export with
  // missing, destroyed, wrong or forged handles, and never with an object that would take the
  // picture. Static, so that the pointer outlives the function.
  static AnnBitmapRecord empty{sizeof(AnnBitmapRecord)};
  return c.nulls ? nullptr : &empty;
}

// The table is built on the first call and then shared by the parameterised test and the
// completeness check, whichever asks first. As a local static it does not depend on the order in
// which the globals of the program are set up.
const std::vector<Row>& Rows() {
  // An example of reading a row: K_AnnGetForeColor is meant for a rectangle and not for a
  // highlight. It is called five times: without a handle, with a destroyed rectangle, with a live
  // highlight, with a forged number, and with a live rectangle but a null pointer. The highlight
  // must answer kNS and the other four kBad. A row whose wrong kind is kForged, such as
  // K_AnnGetTag, makes four calls, and one made by ROW_ACCEPTED makes one more, which must
  // succeed.
  static const std::vector<Row> rows{
      // Objects.
      ROW(K_AnnCreate, kNoHandle, kNoHandle, 0, kBad, (ANNOBJECT_RECT, c.Made())),
      ROW(K_AnnCreateContainer, kNoHandle, kNoHandle, 0, kBad, (c.host, &kRect, TRUE, c.Made())),
      ROW(K_AnnCreateItem, ANNOBJECT_CONTAINER, ANNOBJECT_RECT, kBad, kBad,
          (c.handle, ANNOBJECT_LINE, TRUE, c.Made())),
      ROW(K_AnnCopy, kAny, kForged, kBad, kBad, (c.handle, c.Made())),
      ROW(K_AnnDestroy, kAny, kForged, kBad, kNoPointers, (c.handle, 0)),
      ROW(K_AnnInsert, ANNOBJECT_CONTAINER, ANNOBJECT_RECT, kBad, kNoPointers, (c.handle, c.handle, FALSE)),
      ROW(K_AnnRemove, kAny, kForged, kBad, kNoPointers, (c.handle)),
      ROW(K_AnnBringToFront, kAny, kForged, kBad, kNoPointers, (c.handle)),
      ROW(K_AnnSendToBack, kAny, kForged, kBad, kNoPointers, (c.handle)),
      ROW(K_AnnGroup, ANNOBJECT_CONTAINER, ANNOBJECT_RECT, kBad, kNoPointers,
          (c.handle, ANN_FLAG_CHILDREN, nullptr)),
      ROW(K_AnnUngroup, ANNOBJECT_CONTAINER, ANNOBJECT_RECT, kBad, kNoPointers,
          (c.handle, ANN_FLAG_CHILDREN, nullptr)),
      ROW(K_AnnGroupA, ANNOBJECT_CONTAINER, ANNOBJECT_RECT, kBad, kNoPointers,
          (c.handle, ANN_FLAG_CHILDREN, nullptr)),
      ROW(K_AnnUngroupA, ANNOBJECT_CONTAINER, ANNOBJECT_RECT, kBad, kNoPointers,
          (c.handle, ANN_FLAG_CHILDREN, nullptr)),
      ROW(K_AnnGetItem, kAny, kForged, kBad, kBad, (c.handle, c.Out<AnnHandle>())),
      ROW(K_AnnGetContainer, kAny, kForged, kBad, kBad, (c.handle, c.Out<AnnHandle>())),
      ROW(K_AnnGetTopContainer, kAny, kForged, kBad, kBad, (c.handle, c.Out<AnnHandle>())),
      ROW(K_AnnEnumerate, kAny, kForged, kBad, kBad,
          (c.handle, c.nulls ? nullptr : Enumerated, nullptr, 0, nullptr)),
      ROW(K_AnnEnumerateA, kAny, kForged, kBad, kBad,
          (c.handle, c.nulls ? nullptr : Enumerated, nullptr, 0, nullptr)),
      ROW(K_AnnGetObjectFromTag, kAny, kForged, kBad, kBad, (c.handle, 0, 0, c.Out<AnnHandle>())),
      ROW(K_AnnGetType, kAny, kForged, kBad, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnGetWnd, kAny, kForged, kBad, kBad, (c.handle, c.Out<HWND>())),
      ROW(K_AnnSetWnd, kAny, kForged, kBad, kNoPointers, (c.handle, c.host)),
      ROW(K_AnnGetUserMode, kAny, kForged, kBad, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetUserMode, kAny, kForged, kBad, kNoPointers, (c.handle, ANN_USER_DESIGN)),
      ROW(K_AnnGetActiveState, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kNS, kBad,
          (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetActiveState, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kNS, kNoPointers,
          (c.handle, ANN_INACTIVE)),
      ROW(K_AnnDumpObject, kAny, kForged, kBad, kNoPointers, (c.handle)),

      // The library.
      ROW(K_AnnInitLibrary, kNoHandle, kNoHandle, 0, kNoPointers, (nullptr)),
      ROW(K_AnnGetOptions, kNoHandle, kNoHandle, 0, kBad, (c.Out<uint32_t>())),
      ROW_BAD(K_AnnSetOptions, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, ANN_SUCCESS, kNoPointers, ANN_SUCCESS,
              (c.handle, ANN_OPTIONS_DEFAULT)),
      ROW(K_AnnDebug2, kNoHandle, kNoHandle, 0, kNoPointers, ()),

      // Automation settings.
      ROW(K_AnnGetAutoContainer, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kNS, kBad,
          (c.handle, c.Out<AnnHandle>())),
      ROW(K_AnnSetAutoContainer, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kNoPointers,
          (c.handle, nullptr)),
      ROW(K_AnnGetTool, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kNS, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetTool, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kNS, kNoPointers, (c.handle, ANN_TOOL_SELECT)),
      ROW(K_AnnGetDpiX, ANNOBJECT_AUTOMATION, kForged, kBad, kBad, (c.handle, c.Out<double>())),
      ROW(K_AnnSetDpiX, ANNOBJECT_AUTOMATION, kForged, kBad, kNoPointers, (c.handle, 96, 0)),
      ROW(K_AnnGetDpiY, ANNOBJECT_AUTOMATION, kForged, kBad, kBad, (c.handle, c.Out<double>())),
      ROW(K_AnnSetDpiY, ANNOBJECT_AUTOMATION, kForged, kBad, kNoPointers, (c.handle, 96, 0)),
      ROW(K_AnnGetAutoBackColor, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kBad,
          (c.handle, ANNOBJECT_NOTE, c.Out<COLORREF>())),
      ROW(K_AnnSetAutoBackColor, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kNoPointers,
          (c.handle, ANNOBJECT_NOTE, RGB(1, 2, 3))),
      ROW(K_AnnGetAutoDrawEnable, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kBad,
          (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetAutoDrawEnable, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kNoPointers, (c.handle, TRUE)),
      ROW(K_AnnGetAutoMenuEnable, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kBad,
          (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetAutoMenuEnable, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kNoPointers, (c.handle, TRUE)),
      ROW(K_AnnGetAutoSnapCursor, ANNOBJECT_AUTOMATION, kForged, kBad, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetAutoSnapCursor, ANNOBJECT_AUTOMATION, kForged, kBad, kNoPointers, (c.handle, TRUE)),
      ROW(K_AnnGetAutoOptions, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kBad,
          (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetAutoOptions, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kNoPointers, (c.handle, 0)),
      ROW_LIBRARY(K_AnnSetAutoHilightPen, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, ANN_SUCCESS, kNoPointers,
                  (c.handle, RGB(1, 2, 3))),
      ROW(K_AnnGetAutoDialogFontSize, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kBad,
          (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetAutoDialogFontSize, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kNoPointers, (c.handle, 8)),
      ROW(K_AnnGetHyperlinkMenuEnable, ANNOBJECT_AUTOMATION, kForged, kBad, kBad,
          (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetHyperlinkMenuEnable, ANNOBJECT_AUTOMATION, kForged, kBad, kNoPointers, (c.handle, TRUE, 0)),
      ROW_LIBRARY(K_AnnGetAutoText, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kBad,
                  (c.handle, ANN_TEXT_MENU_UNDO, c.Text(), c.Size())),
      ROW_LIBRARY(K_AnnGetAutoTextA, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kBad,
                  (c.handle, ANN_TEXT_MENU_UNDO, c.TextA(), c.Size())),
      ROW_LIBRARY(K_AnnGetAutoTextLen, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kBad,
                  (c.handle, ANN_TEXT_MENU_UNDO, c.Size())),
      ROW_LIBRARY(K_AnnSetAutoText, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kNoPointers,
                  (c.handle, ANN_TEXT_MENU_UNDO, LibraryUndoText())),
      ROW_LIBRARY(K_AnnSetAutoTextA, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kNoPointers,
                  (c.handle, ANN_TEXT_MENU_UNDO, LibraryUndoTextA())),
      ROW(K_AnnGetAutoMenuItemEnable, ANNOBJECT_AUTOMATION, kForged, kBad, kBad,
          (c.handle, ANN_OWN_MENU, ANN_TEXT_MENU_UNDO, c.Out<uint32_t>())),
      ROW(K_AnnSetAutoMenuItemEnable, ANNOBJECT_AUTOMATION, kForged, kBad, kNoPointers,
          (c.handle, ANN_OWN_MENU, ANN_TEXT_MENU_UNDO, ANN_MENU_STATE_ENABLED, 0, nullptr)),
      ROW(K_AnnSetAutoMenuItemEnableA, ANNOBJECT_AUTOMATION, kForged, kBad, kNoPointers,
          (c.handle, ANN_OWN_MENU, ANN_TEXT_MENU_UNDO, ANN_MENU_STATE_ENABLED, 0, nullptr)),
      ROW(K_AnnGetAutoMenuState, ANNOBJECT_AUTOMATION, kForged, kBad, kBad,
          (c.handle, ANN_OWN_MENU, c.Out<std::array<uint8_t, 64>>()->data(),
           c.Out<std::array<uint8_t, 64>>()->data(), 8)),
      ROW(K_AnnSetAutoMenuState, ANNOBJECT_AUTOMATION, kForged, kBad, kBad,
          (c.handle, ANN_OWN_MENU, c.Out<std::array<uint8_t, 64>>()->data(),
           c.Out<std::array<uint8_t, 64>>()->data(), 8, 0)),
      ROW_LIBRARY(K_AnnGetAutoCursor, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kBad,
                  (c.handle, ANN_CURSOR_ARROW, c.Cursor())),
      ROW_LIBRARY(K_AnnSetAutoCursor, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kNoPointers,
                  (c.handle, ANN_CURSOR_ARROW, nullptr)),
      ROW(K_AnnSetAutoDefaults, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kNoPointers,
          (c.handle, c.handle, 0)),

      // Coordinates, defining, drawing.
      ROW(K_AnnConvert, kAny, kForged, kBad, kBad,
          (c.handle, c.Out<POINT>(), c.Out<AnnPointD>(), 1, ANN_CONVERT_TO_OBJECT)),
      ROW(K_AnnAdjustPoint, kNoHandle, kNoHandle, 0, kBad, (c.Out<AnnPointD>(), c.Out<AnnPointD>(), 0, 1)),
      ROW_BAD(K_AnnRestrictCursor, kAny, kForged, 0, 1, 0,
              (c.handle, c.Out<RECT>(), nullptr, c.Out<RECT>(), 0)),
      ROW(K_AnnDefine, ANNOBJECT_RECT, kForged, kBad, kBad,
          (c.handle, c.Out<POINT>(), ANN_DEFINE_BEGIN_MOVE)),
      ROW(K_AnnDefine2, ANNOBJECT_RECT, kForged, kBad, kBad,
          (c.handle, c.Out<AnnPointD>(), ANN_DEFINE_SET_ROTATE_CENTER)),
      ROW(K_AnnSelectRect, kAny, kForged, kBad, kBad, (c.handle, c.Out<RECT>())),
      ROW(K_AnnDraw, kAny, kForged, kBad, kBad, (c.nulls ? nullptr : c.dc, nullptr, c.handle)),
      ROW(K_AnnPrint, kAny, kForged, kBad, kBad, (c.nulls ? nullptr : c.dc, nullptr, c.handle)),
      ROW(K_AnnRealize, kAny, kForged, kBad, kBad, (c.Out<AnnBitmapRecord>(), nullptr, c.handle, FALSE)),
      ROW(K_AnnUnrealize, kAny, kForged, kBad, kBad, (c.Out<AnnBitmapRecord>(), nullptr, c.handle, FALSE)),
      ROW(K_AnnEncryptApply, ANNOBJECT_ENCRYPT, kForged, kBad, kNoPointers,
          (c.handle, ANN_ENCRYPT_APPLY_ENCRYPT, 0)),

      // Files and the clipboard.
      ROW(K_AnnLoad, kNoHandle, kNoHandle, 0, kBad, (c.Word(), c.Made(), nullptr)),
      ROW(K_AnnLoadA, kNoHandle, kNoHandle, 0, kBad, (c.WordA(), c.Made(), nullptr)),
      ROW(K_AnnLoadMemory, kNoHandle, kNoHandle, 0, kBad, (c.Word(), 8, c.Made(), nullptr)),
      ROW(K_AnnLoadOffset, kNoHandle, kNoHandle, 0, kBad, (-1, 0, 8, c.Made(), nullptr)),
      ROW(K_AnnSave, kAny, kForged, kBad, kBad, (c.Word(), c.handle, ANN_FORMAT_XML, 0, nullptr)),
      ROW(K_AnnSaveA, kAny, kForged, kBad, kBad, (c.WordA(), c.handle, ANN_FORMAT_XML, 0, nullptr)),
      ROW(K_AnnSaveOffset, kAny, kForged, kBad, kNoPointers,
          (-1, 0, nullptr, c.handle, ANN_FORMAT_XML, 0, nullptr)),
      ROW(K_AnnSaveOffsetA, kAny, kForged, kBad, kNoPointers,
          (-1, 0, nullptr, c.handle, ANN_FORMAT_XML, 0, nullptr)),
      ROW(K_AnnSaveMemory, kAny, kForged, kBad, kBad,
          (c.handle, ANN_FORMAT_XML, 0, c.Out<HGLOBAL>(), nullptr, nullptr)),
      ROW(K_AnnSaveMemoryA, kAny, kForged, kBad, kBad,
          (c.handle, ANN_FORMAT_XML, 0, c.Out<HGLOBAL>(), nullptr, nullptr)),
      ROW(K_AnnSaveTag, kAny, kForged, kBad, kNoPointers, (c.handle, ANN_FORMAT_XML, 0)),
      ROW(K_AnnFileInfo, kNoHandle, kNoHandle, 0, kBad,
          (c.Word(), c.Out<AnnFileInfo>(), sizeof(AnnFileInfo))),
      ROW(K_AnnFileInfoA, kNoHandle, kNoHandle, 0, kBad,
          (c.WordA(), c.Out<AnnFileInfo>(), sizeof(AnnFileInfo))),
      ROW(K_AnnFileInfoOffset, kNoHandle, kNoHandle, 0, kBad,
          (-1, c.Out<AnnFileInfo>(), sizeof(AnnFileInfo))),
      ROW(K_AnnFileInfoMemory, kNoHandle, kNoHandle, 0, kBad,
          (c.Word(), 8, c.Out<AnnFileInfo>(), sizeof(AnnFileInfo))),
      ROW(K_AnnDeletePage, kNoHandle, kNoHandle, 0, kBad, (c.Word(), 1)),
      ROW(K_AnnDeletePageA, kNoHandle, kNoHandle, 0, kBad, (c.WordA(), 1)),
      ROW(K_AnnDeletePageOffset, kNoHandle, kNoHandle, 0, kNoPointers, (-1, 0, 1)),
      ROW(K_AnnDeletePageMemory, kNoHandle, kNoHandle, 0, kBad, (nullptr, c.Out<uint32_t>(), 1)),
      ROW(K_AnnClipboardReady, kNoHandle, kNoHandle, 0, kBad, (c.Out<uint32_t>())),
      ROW(K_AnnCopyToClipboard, kAny, kForged, kBad, kNoPointers, (c.handle, ANN_FORMAT_XML, 0, TRUE, FALSE)),
      ROW(K_AnnCutToClipboard, kAny, kForged, kBad, kNoPointers, (c.handle, ANN_FORMAT_XML, 0, TRUE, FALSE)),
      ROW(K_AnnCopyFromClipboard, kNoHandle, kNoHandle, 0, kBad, (c.host, c.Made())),

      // Handles.
      ROW(K_AnnAddUserHandle, kAny, kForged, kBad, kBad, (c.handle, c.Out<AnnUserHandle>())),
      ROW(K_AnnChangeUserHandle, kAny, kForged, kBad, kBad, (c.handle, 0, c.Out<AnnUserHandle>())),
      ROW(K_AnnDeleteUserHandle, kAny, kForged, kBad, kNoPointers, (c.handle, ANN_ALL_USER_HANDLES)),
      ROW(K_AnnGetUserHandle, kAny, kForged, kBad, kBad, (c.handle, 0, c.Out<AnnUserHandle>())),
      ROW(K_AnnGetUserHandles, kAny, kForged, kBad, kBad,
          (c.handle, c.Out<std::array<AnnUserHandle, 4>>()->data(), c.Out<uint32_t>())),
      ROW(K_AnnEnumerateHandles, kAny, kForged, kBad, kBad,
          (c.handle, c.nulls ? nullptr : HandleSeen, nullptr)),

      // Hit tests.
      ROW(K_AnnHitTest, ANNOBJECT_CONTAINER, ANNOBJECT_RECT, kBad, kBad,
          (c.handle, c.Out<POINT>(), c.Out<uint32_t>(), c.Out<AnnHandle>(), nullptr, 0)),
      ROW(K_AnnSelectPoint, ANNOBJECT_CONTAINER, ANNOBJECT_RECT, kBad, kBad, (c.handle, c.Out<POINT>())),
      ROW(K_AnnGetSelectCount, kAny, kForged, kBad, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnGetSelectItems, kAny, kForged, kBad, kBad,
          (c.handle, c.Out<std::array<AnnHandle, 4>>()->data())),
      ROW(K_AnnGetSelectRect, kAny, kForged, kBad, kBad, (c.handle, c.Out<RECT>())),
      ROW(K_AnnGetRgnHandle, kAny, kForged, kBad, kBad, (c.handle, c.Out<AnnRgnXform>(), c.Out<HRGN>())),
      ROW(K_AnnGetArea, kAny, kForged, kBad, kBad, (c.handle, c.Out<uint32_t>())),

      // Measuring.
      ROW(K_AnnGetDistance2, ANNOBJECT_RULER, ANNOBJECT_RTF, kNS, ANN_SUCCESS,
          (c.handle, c.Out<uint32_t>(), nullptr, c.Out<AnnDistanceRecord>(), sizeof(AnnDistanceRecord))),
      ROW(K_AnnGetDistance, ANNOBJECT_RULER, ANNOBJECT_RTF, kNS, ANN_SUCCESS,
          (c.handle, c.Out<double>(), c.Out<double>())),
      ROW(K_AnnCalibrateRuler, ANNOBJECT_RULER, ANNOBJECT_RTF, kBad, kNoPointers,
          (c.handle, 1, ANNUNIT_INCHES, 1)),
      ROW(K_AnnCalibrateRulerSuccessive, ANNOBJECT_RULER, ANNOBJECT_RTF, kBad, kNoPointers,
          (c.handle, 1, ANNUNIT_INCHES)),

      // Pictures.
      ROW(K_AnnGetBitmap, ANNOBJECT_STAMP, ANNOBJECT_RULER, kNS, kBad,
          (c.handle, c.Out<AnnBitmapRecord>(), sizeof(AnnBitmapRecord))),
      ROW(K_AnnSetBitmap, ANNOBJECT_STAMP, ANNOBJECT_RULER, kBad, kNoPointers, (c.handle, SomeBitmap(c), 0)),
      ROW(K_AnnGetSecondaryBitmap, ANNOBJECT_PUSHPIN, ANNOBJECT_RULER, kNS, kBad,
          (c.handle, c.Out<AnnBitmapRecord>(), sizeof(AnnBitmapRecord))),
      ROW(K_AnnSetSecondaryBitmap, ANNOBJECT_PUSHPIN, ANNOBJECT_RULER, kBad, kNoPointers,
          (c.handle, SomeBitmap(c), 0)),
      ROW(K_AnnGetTransparent, ANNOBJECT_STAMP, ANNOBJECT_RULER, kNS, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetTransparent, ANNOBJECT_STAMP, ANNOBJECT_RULER, kNS, kNoPointers, (c.handle, TRUE, 0)),
      ROW(K_AnnGetTransparentColor, ANNOBJECT_STAMP, ANNOBJECT_RULER, kNS, kBad,
          (c.handle, c.Out<COLORREF>())),
      ROW(K_AnnSetTransparentColor, ANNOBJECT_STAMP, ANNOBJECT_RULER, kNS, kNoPointers,
          (c.handle, RGB(1, 2, 3), 0)),
      ROW(K_AnnGetShowStampBorder, ANNOBJECT_STAMP, kForged, kBad, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetShowStampBorder, ANNOBJECT_STAMP, ANNOBJECT_RULER, kNS, kNoPointers, (c.handle, TRUE, 0)),
      ROW(K_AnnGetMetafile, ANNOBJECT_HOTSPOT, ANNOBJECT_RULER, kNS, kBad, (c.handle, c.Out<HANDLE>())),
      ROW(K_AnnGetSecondaryMetafile, ANNOBJECT_ENCRYPT, ANNOBJECT_RULER, kNS, kBad,
          (c.handle, c.Out<HANDLE>())),
      ROW(K_AnnGetMetafileNoDefault, ANNOBJECT_HOTSPOT, ANNOBJECT_RULER, kNS, kBad,
          (c.handle, c.Out<HANDLE>())),
      ROW(K_AnnGetSecondaryMetafileNoDefault, ANNOBJECT_ENCRYPT, ANNOBJECT_RULER, kNS, kBad,
          (c.handle, c.Out<HANDLE>())),
      ROW(K_AnnSetMetafile, ANNOBJECT_STAMP, ANNOBJECT_RULER, kNS, kNoPointers,
          (c.handle, nullptr, ANN_PICTURE_COPY, 0)),
      ROW(K_AnnGetPredefinedMetafile, kNoHandle, kNoHandle, 0, kBad,
          (ANN_PICTURE_COPY, c.Out<HANDLE>(), c.Out<uint32_t>())),
      ROW(K_AnnSetPredefinedMetafile, kNoHandle, kNoHandle, 0, kNoPointers, (ANN_PICTURE_COPY, nullptr)),
      ROW(K_AnnGetPredefinedBitmap, kNoHandle, kNoHandle, 0, kBad,
          (ANN_BITMAP_POINT, c.Out<AnnBitmapRecord>(), sizeof(AnnBitmapRecord))),
      ROW(K_AnnSetPredefinedBitmap, kNoHandle, kNoHandle, 0, kNoPointers, (ANN_BITMAP_POINT, nullptr)),

      // Properties.
      ROW(K_AnnGetTag, kAny, kForged, kBad, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetTag, kAny, kForged, kBad, kNoPointers, (c.handle, 7, 0)),
      ROW(K_AnnGetUserData, kAny, kForged, kBad, ANN_SUCCESS, (c.handle, nullptr, c.Out<uint32_t>())),
      ROW(K_AnnSetUserData, kAny, kForged, kBad, kBad, (c.handle, c.Out<uint32_t>(), 4, 0)),
      ROW(K_AnnGetVisible, kAny, kForged, kBad, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetVisible, kAny, kForged, kBad, kNoPointers, (c.handle, TRUE, 0, nullptr)),
      ROW(K_AnnSetVisibleA, kAny, kForged, kBad, kNoPointers, (c.handle, TRUE, 0, nullptr)),
      ROW(K_AnnGetSelected, kAny, kForged, kBad, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetSelected, kAny, kForged, kBad, kNoPointers, (c.handle, TRUE, 0)),
      ROW(K_AnnGetGrouping, ANNOBJECT_CONTAINER, ANNOBJECT_RECT, kNS, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetGrouping, ANNOBJECT_CONTAINER, ANNOBJECT_RECT, kNS, kNoPointers, (c.handle, TRUE, 0)),
      ROW(K_AnnGetForeColor, ANNOBJECT_RECT, ANNOBJECT_HILITE, kNS, kBad, (c.handle, c.Out<COLORREF>())),
      ROW(K_AnnSetForeColor, ANNOBJECT_RECT, ANNOBJECT_HILITE, kNS, kNoPointers, (c.handle, RGB(1, 2, 3), 0)),
      ROW(K_AnnGetLineWidth, ANNOBJECT_RECT, ANNOBJECT_HILITE, kNS, kBad, (c.handle, c.Out<double>())),
      ROW(K_AnnSetLineWidth, ANNOBJECT_RECT, ANNOBJECT_HILITE, kNS, kNoPointers, (c.handle, 2, 0)),
      ROW(K_AnnGetLineStyle, ANNOBJECT_RECT, ANNOBJECT_HILITE, kNS, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetLineStyle, ANNOBJECT_RECT, ANNOBJECT_HILITE, kNS, kNoPointers,
          (c.handle, ANN_LINESTYLE_DASH, 0)),
      ROW(K_AnnGetBackColor, ANNOBJECT_RECT, ANNOBJECT_LINE, kNS, kBad, (c.handle, c.Out<COLORREF>())),
      ROW(K_AnnSetBackColor, ANNOBJECT_RECT, ANNOBJECT_LINE, kNS, kNoPointers, (c.handle, RGB(1, 2, 3), 0)),
      ROW(K_AnnGetFillPattern, ANNOBJECT_RECT, ANNOBJECT_LINE, kNS, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetFillPattern, ANNOBJECT_RECT, ANNOBJECT_LINE, kNS, kNoPointers, (c.handle, 0, 0)),
      ROW(K_AnnGetPolyFillMode, ANNOBJECT_POLYGON, ANNOBJECT_CONTAINER, kNS, kBad,
          (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetPolyFillMode, ANNOBJECT_POLYGON, ANNOBJECT_CONTAINER, kNS, kNoPointers, (c.handle, 1, 0)),
      ROW_BAD(K_AnnGetFillMode, ANNOBJECT_RECT, ANNOBJECT_LINE, kNS, kBad, kBad,
              (c.handle, c.Out<uint32_t>(), c.Out<uint32_t>())),
      ROW(K_AnnSetFillMode, ANNOBJECT_RECT, ANNOBJECT_LINE, kNS, kNoPointers,
          (c.handle, ANN_FILLMODE_OPAQUE, ANN_KEEP_ALPHA, 0)),
      ROW(K_AnnGetROP2, ANNOBJECT_RECT, ANNOBJECT_CONTAINER, kNS, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetROP2, ANNOBJECT_RECT, ANNOBJECT_CONTAINER, kNS, kNoPointers, (c.handle, ANN_ROP2_COPY, 0)),
      ROW_ACCEPTED(K_AnnGetPointerOptions, ANNOBJECT_POINTER, ANNOBJECT_RECT, kBad, kBad,
                   (c.handle, c.Options<AnnPointerOptions>(ANN_POINTER_ARROW), sizeof(AnnPointerOptions))),
      ROW_ACCEPTED(K_AnnSetPointerOptions, ANNOBJECT_POINTER, ANNOBJECT_RECT, kNS, kBad,
                   (c.handle, c.Options<AnnPointerOptions>(ANN_POINTER_ARROW), 0)),
      ROW_ACCEPTED(K_AnnGetPointOptions, ANNOBJECT_POINT, ANNOBJECT_RECT, kBad, kBad,
                   (c.handle, c.Options<AnnPointOptions>(ANN_POINT_RADIUS), sizeof(AnnPointOptions))),
      ROW_ACCEPTED(K_AnnSetPointOptions, ANNOBJECT_POINT, ANNOBJECT_RECT, kNS, kBad,
                   (c.handle, c.Options<AnnPointOptions>(ANN_POINT_BORDER_COLOR), 0)),
      ROW_ACCEPTED(K_AnnGetEncryptOptions, ANNOBJECT_ENCRYPT, ANNOBJECT_RECT, kBad, kBad,
                   (c.handle, c.Options<AnnEncryptOptions>(ANN_ENCRYPT_KEY))),
      ROW_ACCEPTED(K_AnnSetEncryptOptions, ANNOBJECT_ENCRYPT, ANNOBJECT_RECT, kNS, kBad,
                   (c.handle, c.Options<AnnEncryptOptions>(ANN_ENCRYPT_KEY), 0)),
      ROW(K_AnnSetRenderMode, kAny, kForged, kBad, kNoPointers, (c.handle, ANN_RENDER_NORMAL, 0)),
      ROW(K_AnnGetBitmapDpiX, ANNOBJECT_RULER, ANNOBJECT_RTF, kNS, kBad, (c.handle, c.Out<double>())),
      ROW(K_AnnSetBitmapDpiX, ANNOBJECT_RULER, ANNOBJECT_RTF, kNS, kNoPointers, (c.handle, 96, 0)),
      ROW(K_AnnGetBitmapDpiY, ANNOBJECT_RULER, ANNOBJECT_RTF, kNS, kBad, (c.handle, c.Out<double>())),
      ROW(K_AnnSetBitmapDpiY, ANNOBJECT_RULER, ANNOBJECT_RTF, kNS, kNoPointers, (c.handle, 96, 0)),
      ROW(K_AnnGetShowFlags, ANNOBJECT_RULER, ANNOBJECT_RTF, kNS, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetShowFlags, ANNOBJECT_RULER, ANNOBJECT_RTF, kNS, kNoPointers, (c.handle, 0, 0)),
      ROW(K_AnnGetGaugeLength, ANNOBJECT_RULER, ANNOBJECT_RTF, kNS, kBad, (c.handle, c.Out<double>())),
      ROW(K_AnnSetGaugeLength, ANNOBJECT_RULER, ANNOBJECT_RTF, kNS, kNoPointers, (c.handle, 10, 0)),
      ROW(K_AnnGetTicMarkLength, ANNOBJECT_RULER, ANNOBJECT_RTF, kNS, kBad, (c.handle, c.Out<double>())),
      ROW(K_AnnSetTicMarkLength, ANNOBJECT_RULER, ANNOBJECT_RTF, kNS, kNoPointers, (c.handle, 10, 0)),
      ROW_ACCEPTED(K_AnnGetUnit, ANNOBJECT_RULER, ANNOBJECT_RTF, kNS, ANN_SUCCESS,
                   (c.handle, c.Out<uint32_t>(), c.Text(), c.Size(), c.Out<uint32_t>())),
      ROW_ACCEPTED(K_AnnGetUnitA, ANNOBJECT_RULER, ANNOBJECT_RTF, kNS, kBad,
                   (c.handle, c.Out<uint32_t>(), c.TextA(), c.Size(), c.Out<uint32_t>())),
      ROW(K_AnnGetUnitLen, ANNOBJECT_RULER, ANNOBJECT_RTF, kNS, kBad, (c.handle, c.Size())),
      ROW_ACCEPTED(K_AnnSetUnit, ANNOBJECT_RULER, ANNOBJECT_RTF, ANN_SUCCESS, kNoPointers,
                   (c.handle, ANNUNIT_INCHES, nullptr, 2, 0)),
      ROW_ACCEPTED(K_AnnSetUnitA, ANNOBJECT_RULER, ANNOBJECT_RTF, ANN_SUCCESS, kNoPointers,
                   (c.handle, ANNUNIT_INCHES, nullptr, 2, 0)),
      ROW_ACCEPTED(K_AnnGetProtractorOptions, ANNOBJECT_PROTRACTOR, ANNOBJECT_RULER, kBad, ANN_SUCCESS,
                   (c.handle, c.Out<uint32_t>(), c.Out<uint32_t>(), c.Size(), c.Text(), c.Out<uint32_t>(),
                    c.Out<double>())),
      ROW_ACCEPTED(K_AnnGetProtractorOptionsA, ANNOBJECT_PROTRACTOR, ANNOBJECT_RULER, kBad, ANN_SUCCESS,
                   (c.handle, c.Out<uint32_t>(), c.Out<uint32_t>(), c.Size(), c.TextA(), c.Out<uint32_t>(),
                    c.Out<double>())),
      ROW_ACCEPTED(K_AnnSetProtractorOptions, ANNOBJECT_PROTRACTOR, ANNOBJECT_RULER, ANN_SUCCESS, kNoPointers,
                   (c.handle, TRUE, ANN_ANGLE_DEGREES, nullptr, 2, 20, 0)),
      ROW_ACCEPTED(K_AnnSetProtractorOptionsA, ANNOBJECT_PROTRACTOR, ANNOBJECT_RULER, ANN_SUCCESS,
                   kNoPointers, (c.handle, TRUE, ANN_ANGLE_DEGREES, nullptr, 2, 20, 0)),
      ROW(K_AnnGetAngle, ANNOBJECT_PROTRACTOR, ANNOBJECT_RULER, kNS, kBad, (c.handle, c.Out<double>())),
      ROW(K_AnnGetHyperlink, kAny, kForged, kBad, kBad,
          (c.handle, c.Out<uint32_t>(), c.Out<uint32_t>(), c.Out<uint32_t>(), c.Text(), c.Size())),
      ROW(K_AnnGetHyperlinkA, kAny, kForged, kBad, kBad,
          (c.handle, c.Out<uint32_t>(), c.Out<uint32_t>(), c.Out<uint32_t>(), c.TextA(), c.Size())),
      ROW(K_AnnGetHyperlinkLen, kAny, kForged, kBad, kBad, (c.handle, c.Size())),
      ROW(K_AnnSetHyperlink, kAny, kForged, kBad, kNoPointers, (c.handle, ANN_LINK_NONE, 0, 0, nullptr, 0)),
      ROW(K_AnnSetHyperlinkA, kAny, kForged, kBad, kNoPointers, (c.handle, ANN_LINK_NONE, 0, 0, nullptr, 0)),
      ROW(K_AnnLock, kAny, kForged, kBad, kBad, (c.handle, c.Word(), 0)),
      ROW(K_AnnLockA, kAny, kForged, kBad, kBad, (c.handle, c.WordA(), 0)),
      ROW(K_AnnUnlock, kAny, kForged, kBad, kBad, (c.handle, c.Word(), 0)),
      ROW(K_AnnUnlockA, kAny, kForged, kBad, kBad, (c.handle, c.WordA(), 0)),
      ROW(K_AnnGetLocked, kAny, kForged, kBad, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnShowLockedIcon, kAny, kForged, kBad, kNoPointers, (c.handle, TRUE, 0)),
      ROW_BAD(K_AnnGetUnlockKey, kAny, kForged, 0, kNoPointers, 0, (c.handle) != nullptr),
      ROW(K_AnnSetUser, kAny, kForged, kBad, kNoPointers, (c.handle, nullptr, L"someone", 0)),
      ROW(K_AnnSetUserA, kAny, kForged, kBad, kNoPointers, (c.handle, nullptr, "someone", 0)),
      ROW_ACCEPTED(K_AnnGetDotnetProperties, kAny, kForged, kBad, kBad,
                   (c.handle, c.Out<AnnDotnetProperties>())),
      ROW_ACCEPTED(K_AnnSetDotnetProperties, kAny, kForged, kBad, kBad,
                   (c.handle, c.Options<AnnDotnetProperties>(ANN_DOTNET_PEN), 0)),

      // Rich text.
      ROW(K_AnnGetTextRTF, ANNOBJECT_RTF, ANNOBJECT_RULER, kNS, ANN_SUCCESS,
          (c.handle, ANN_RTF_FORMAT_RTF, nullptr, c.Out<uint32_t>())),
      ROW(K_AnnGetTextRTFA, ANNOBJECT_RTF, ANNOBJECT_RULER, kNS, kBad,
          (c.handle, ANN_RTF_FORMAT_RTF, nullptr, c.Out<uint32_t>())),
      ROW(K_AnnSetTextRTF, ANNOBJECT_RTF, ANNOBJECT_RULER, kNS, ANN_ERR_NO_MEMORY,
          (c.handle, ANN_RTF_FORMAT_TEXT, c.Word(), 0)),
      ROW(K_AnnSetTextRTFA, ANNOBJECT_RTF, ANNOBJECT_RULER, kNS, ANN_ERR_NO_MEMORY,
          (c.handle, ANN_RTF_FORMAT_TEXT, c.WordA(), 0)),

      // Shape.
      ROW(K_AnnGetRect, kAny, kForged, kBad, ANN_SUCCESS, (c.handle, c.Out<AnnRectD>(), c.Out<AnnRectD>())),
      ROW(K_AnnGetBoundingRect, kAny, kForged, kBad, ANN_SUCCESS, (c.handle, c.Out<RECT>(), c.Out<RECT>())),
      ROW(K_AnnSetRect, ANNOBJECT_RECT, ANNOBJECT_POLYGON, kBad, kBad, (c.handle, c.Out<AnnRectD>())),
      ROW(K_AnnGetPointCount, ANNOBJECT_RECT, ANNOBJECT_CONTAINER, kNS, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnGetPoints, ANNOBJECT_RECT, ANNOBJECT_CONTAINER, kNS, kBad,
          (c.handle, c.Out<std::array<AnnPointD, 8>>()->data())),
      ROW(K_AnnSetPoints, ANNOBJECT_LINE, ANNOBJECT_RECT, kNS, kBad,
          (c.handle, c.nulls ? nullptr : kTwoPoints, 2)),
      ROW(K_AnnGetScalarX, kAny, kForged, kBad, kBad, (c.handle, c.Out<double>())),
      ROW(K_AnnSetScalarX, kAny, kForged, kBad, kNoPointers, (c.handle, 1, 0)),
      ROW(K_AnnGetScalarY, kAny, kForged, kBad, kBad, (c.handle, c.Out<double>())),
      ROW(K_AnnSetScalarY, kAny, kForged, kBad, kNoPointers, (c.handle, 1, 0)),
      ROW(K_AnnGetOffsetX, kAny, kForged, kBad, kBad, (c.handle, c.Out<double>())),
      ROW(K_AnnSetOffsetX, kAny, kForged, kBad, kNoPointers, (c.handle, 0, 0)),
      ROW(K_AnnGetOffsetY, kAny, kForged, kBad, kBad, (c.handle, c.Out<double>())),
      ROW(K_AnnSetOffsetY, kAny, kForged, kBad, kNoPointers, (c.handle, 0, 0)),
      ROW(K_AnnGetRestrictToContainer, ANNOBJECT_RECT, ANNOBJECT_CONTAINER, kNS, kBad,
          (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetRestrictToContainer, ANNOBJECT_RECT, ANNOBJECT_CONTAINER, kNS, kNoPointers,
          (c.handle, TRUE, 0)),
      ROW(K_AnnGetNodes, ANNOBJECT_POLYLINE, ANNOBJECT_RECT, kNS, kBad,
          (c.handle, c.Out<uint32_t>(), c.Out<uint32_t>())),
      ROW(K_AnnSetNodes, ANNOBJECT_POLYLINE, ANNOBJECT_RECT, kNS, kNoPointers, (c.handle, TRUE, 1, 0)),
      ROW_BAD(K_AnnExtraData, ANNOBJECT_RECT, kForged, ANN_SUCCESS, kNoPointers, ANN_SUCCESS,
              (c.handle, ANN_EXTRA_RESTORE_ROTATION, 0)),

      // Text.
      ROW(K_AnnGetText, ANNOBJECT_TEXT, ANNOBJECT_RECT, kNS, kBad, (c.handle, c.Text(), c.Size())),
      ROW(K_AnnGetTextA, ANNOBJECT_TEXT, ANNOBJECT_RECT, kNS, kBad, (c.handle, c.TextA(), c.Size())),
      ROW(K_AnnGetTextLen, ANNOBJECT_TEXT, ANNOBJECT_RECT, kNS, kBad, (c.handle, c.Size())),
      ROW(K_AnnSetText, ANNOBJECT_TEXT, ANNOBJECT_RECT, kNS, ANN_SUCCESS, (c.handle, c.Word(), 0)),
      ROW(K_AnnSetTextA, ANNOBJECT_TEXT, ANNOBJECT_RECT, kNS, ANN_SUCCESS, (c.handle, c.WordA(), 0)),
      ROW(K_AnnGetFontName, ANNOBJECT_TEXT, kForged, kBad, kBad, (c.handle, c.Text(), c.Size())),
      ROW(K_AnnGetFontNameA, ANNOBJECT_TEXT, kForged, kBad, kBad, (c.handle, c.TextA(), c.Size())),
      ROW(K_AnnGetFontNameLen, ANNOBJECT_TEXT, kForged, kBad, kBad, (c.handle, c.Size())),
      ROW(K_AnnSetFontName, ANNOBJECT_TEXT, kForged, kBad, kBad, (c.handle, c.Word(), 0)),
      ROW(K_AnnSetFontNameA, ANNOBJECT_TEXT, kForged, kBad, kBad, (c.handle, c.WordA(), 0)),
      ROW(K_AnnGetFontSize, ANNOBJECT_TEXT, kForged, kBad, kBad, (c.handle, c.Out<double>())),
      ROW(K_AnnSetFontSize, ANNOBJECT_TEXT, kForged, kBad, kNoPointers, (c.handle, 12, 0)),
      ROW(K_AnnGetFontBold, ANNOBJECT_TEXT, kForged, kBad, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetFontBold, ANNOBJECT_TEXT, kForged, kBad, kNoPointers, (c.handle, TRUE, 0)),
      ROW(K_AnnGetFontItalic, ANNOBJECT_TEXT, kForged, kBad, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetFontItalic, ANNOBJECT_TEXT, kForged, kBad, kNoPointers, (c.handle, TRUE, 0)),
      ROW(K_AnnGetFontStrikeThrough, ANNOBJECT_TEXT, kForged, kBad, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetFontStrikeThrough, ANNOBJECT_TEXT, kForged, kBad, kNoPointers, (c.handle, TRUE, 0)),
      ROW(K_AnnGetFontUnderline, ANNOBJECT_TEXT, kForged, kBad, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetFontUnderline, ANNOBJECT_TEXT, kForged, kBad, kNoPointers, (c.handle, TRUE, 0)),
      ROW(K_AnnGetTextAlign, ANNOBJECT_TEXT, ANNOBJECT_RECT, kNS, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetTextAlign, ANNOBJECT_TEXT, ANNOBJECT_RECT, kNS, kNoPointers, (c.handle, 0, 0)),
      ROW(K_AnnGetTextRotate, ANNOBJECT_TEXT, ANNOBJECT_RECT, kNS, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetTextRotate, ANNOBJECT_TEXT, ANNOBJECT_RECT, kNS, kNoPointers, (c.handle, 90, 0)),
      ROW(K_AnnGetTextPointerFixed, ANNOBJECT_TEXTPOINTER, ANNOBJECT_TEXT, kNS, kBad,
          (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetTextPointerFixed, ANNOBJECT_TEXTPOINTER, ANNOBJECT_TEXT, kNS, kNoPointers,
          (c.handle, TRUE, 0)),
      ROW(K_AnnGetTextExpandTokens, ANNOBJECT_TEXT, ANNOBJECT_RECT, kNS, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetTextExpandTokens, ANNOBJECT_TEXT, ANNOBJECT_RECT, kNS, kNoPointers, (c.handle, TRUE, 0)),
      // Any object reads its text and name options, but a container has no name to set.
      ROW_ACCEPTED(K_AnnGetTextOptions, ANNOBJECT_TEXT, ANNOBJECT_RECT, ANN_SUCCESS, kBad,
                   (c.handle, c.Options<AnnTextOptions>(ANN_TEXTOPTION_COLOR), sizeof(AnnTextOptions))),
      ROW_ACCEPTED(K_AnnSetTextOptions, ANNOBJECT_TEXT, ANNOBJECT_RECT, kNS, kBad,
                   (c.handle, c.Options<AnnTextOptions>(ANN_TEXTOPTION_COLOR), 0)),
      ROW_ACCEPTED(K_AnnGetNameOptions, ANNOBJECT_RECT, ANNOBJECT_CONTAINER, ANN_SUCCESS, kBad,
                   (c.handle, c.Options<AnnNameOptions>(ANN_NAME_SHOW), sizeof(AnnNameOptions))),
      ROW_ACCEPTED(K_AnnGetNameOptionsA, ANNOBJECT_RECT, ANNOBJECT_CONTAINER, ANN_SUCCESS, kBad,
                   (c.handle, c.Options<AnnNameOptionsA>(ANN_NAME_SHOW), sizeof(AnnNameOptionsA))),
      ROW_ACCEPTED(K_AnnSetNameOptions, ANNOBJECT_RECT, ANNOBJECT_CONTAINER, kNS, kBad,
                   (c.handle, c.Options<AnnNameOptions>(ANN_NAME_SHOW), 0)),
      ROW_ACCEPTED(K_AnnSetNameOptionsA, ANNOBJECT_RECT, ANNOBJECT_CONTAINER, kNS, kBad,
                   (c.handle, NamedA(c), 0)),
      ROW(K_AnnInsertTextTokenTable, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kBad,
          (c.handle, c.Out<AnnTextToken>())),
      ROW(K_AnnInsertTextTokenTableA, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kBad,
          (c.handle, c.Out<AnnTextTokenA>())),
      ROW(K_AnnDeleteTextTokenTable, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kNoPointers,
          (c.handle, L'Y')),
      ROW(K_AnnDeleteTextTokenTableA, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kNoPointers,
          (c.handle, 'Y')),
      ROW(K_AnnClearTextTokenTable, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kNoPointers, (c.handle)),
      ROW(K_AnnEnumerateTextTokenTable, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kBad,
          (c.handle, c.nulls ? nullptr : TokenSeen, nullptr)),
      ROW(K_AnnEnumerateTextTokenTableA, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kBad,
          (c.handle, c.nulls ? nullptr : TokenSeenA, nullptr)),
      ROW(K_AnnTextEdit, ANNOBJECT_TEXT, ANNOBJECT_RULER, kBad, kNoPointers, (c.handle)),

      // The tool bar.
      ROW(K_AnnCreateToolBar, kNoHandle, kNoHandle, 0, kBad,
          (c.host, nullptr, 0, FALSE, c.Out<HWND>(), 0, nullptr)),
      ROW(K_AnnCreateToolBarA, kNoHandle, kNoHandle, 0, kBad,
          (c.host, nullptr, 0, FALSE, c.Out<HWND>(), 0, nullptr)),
      ROW(K_AnnFreeToolBarButtons, kNoHandle, kNoHandle, 0, ANN_SUCCESS, (c.Out<AnnToolBarButton>(), 1)),
      ROW(K_AnnFreeToolBarButtonsA, kNoHandle, kNoHandle, 0, ANN_SUCCESS, (c.Out<AnnToolBarButtonA>(), 1)),
      ROW(K_AnnSetToolBarChecked, kToolBar, kToolBar, kWindowsOwn, kNoPointers, (c.window, ANN_TOOL_SELECT)),
      ROW(K_AnnGetToolBarChecked, kToolBar, kToolBar, kWindowsOwn, kBad, (c.window, c.Out<uint32_t>())),
      ROW(K_AnnSetToolBarButtonVisible, kToolBar, kToolBar, kWindowsOwn, kNoPointers,
          (c.window, ANN_TOOL_LINE, TRUE)),
      ROW(K_AnnGetToolBarButtonVisible, kToolBar, kToolBar, kWindowsOwn, kBad,
          (c.window, ANN_TOOL_LINE, c.Out<uint32_t>())),
      ROW(K_AnnSetToolBarButtons, kToolBar, kToolBar, kWindowsOwn, kBad,
          (c.window, c.Out<AnnToolBarButton>(), 1)),
      ROW(K_AnnSetToolBarButtonsA, kToolBar, kToolBar, kWindowsOwn, kBad,
          (c.window, c.Out<AnnToolBarButtonA>(), 1)),
      ROW(K_AnnGetToolBarButtons, kToolBar, kToolBar, kWindowsOwn, kBad,
          (c.window, nullptr, sizeof(AnnToolBarButton), c.Out<uint32_t>())),
      ROW(K_AnnGetToolBarButtonsA, kToolBar, kToolBar, kWindowsOwn, kBad,
          (c.window, nullptr, sizeof(AnnToolBarButtonA), c.Out<uint32_t>())),
      ROW(K_AnnGetToolBarInfo, kToolBar, kToolBar, kWindowsOwn, kBad,
          (c.window, c.Out<AnnToolBarInfo>(), sizeof(AnnToolBarInfo))),
      ROW(K_AnnSetToolBarColumns, kToolBar, kToolBar, kWindowsOwn, kNoPointers, (c.window, 2)),
      ROW(K_AnnSetToolBarRows, kToolBar, kToolBar, kWindowsOwn, kNoPointers, (c.window, 2)),
      ROW(K_AnnSetToolBarParent, kToolBar, kToolBar, kWindowsOwn, kNoPointers, (c.window, c.host)),

      // Transforms and fixed state.
      ROW(K_AnnMove, kAny, kForged, kBad, kNoPointers, (c.handle, 1, 1, 0)),
      ROW(K_AnnResize, ANNOBJECT_RECT, ANNOBJECT_POINT, kBad, kNoPointers, (c.handle, 2, 2, nullptr, 0)),
      ROW(K_AnnRotate, kAny, kForged, kBad, kNoPointers, (c.handle, 10, nullptr, 0)),
      ROW(K_AnnReverse, kAny, kForged, kBad, kNoPointers, (c.handle, nullptr, 0)),
      ROW(K_AnnFlip, kAny, kForged, kBad, kNoPointers, (c.handle, nullptr, 0)),
      ROW(K_AnnGetRotateAngle, kAny, kForged, kBad, kBad, (c.handle, c.Out<double>())),
      // Every object reads them, but only what rotates, and a container for its selection, has them.
      ROW_ACCEPTED(
          K_AnnGetRotateOptions, ANNOBJECT_NOTE, kForged, kBad, kBad,
          (c.handle, c.Options<AnnRotateOptions>(ANN_ROTATE_SHOW_HANDLES), sizeof(AnnRotateOptions))),
      ROW_ACCEPTED(K_AnnSetRotateOptions, ANNOBJECT_RECT, ANNOBJECT_NOTE, kNS, kBad,
                   (c.handle, c.Options<AnnRotateOptions>(ANN_ROTATE_SHOW_HANDLES), 0)),
      ROW(K_AnnGetFixed, kAny, kForged, kBad, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetFixed, kAny, kForged, kBad, kNoPointers, (c.handle, TRUE, FALSE, 0)),
      ROW(K_AnnGetLineFixedWidth, ANNOBJECT_RECT, ANNOBJECT_HILITE, kNS, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetLineFixedWidth, ANNOBJECT_RECT, ANNOBJECT_HILITE, kNS, kNoPointers, (c.handle, TRUE, 0)),
      ROW(K_AnnGetTextFixedSize, ANNOBJECT_TEXT, ANNOBJECT_RECT, kNS, kBad, (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetTextFixedSize, ANNOBJECT_TEXT, ANNOBJECT_RECT, kNS, kNoPointers, (c.handle, TRUE, 0)),
      ROW(K_AnnPushFixedState, kAny, kForged, kBad, kNoPointers, (c.handle, 0)),
      ROW(K_AnnPopFixedState, kAny, kForged, kBad, kNoPointers, (c.handle, 0)),
      ROW(K_AnnIsFixedInRect, kAny, kForged, kBad, kBad, (c.handle, c.Out<RECT>(), c.Out<uint32_t>(), 0)),

      // Undo.
      ROW(K_AnnSetUndoDepth, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kNoPointers, (c.handle, 4)),
      ROW(K_AnnGetUndoDepth, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, ANN_SUCCESS,
          (c.handle, c.Out<uint32_t>(), c.Out<uint32_t>())),
      ROW(K_AnnGetAutoUndoEnable, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kBad,
          (c.handle, c.Out<uint32_t>())),
      ROW(K_AnnSetAutoUndoEnable, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kNoPointers, (c.handle, TRUE)),
      ROW(K_AnnAddUndoNode, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kNoPointers, (c.handle)),
      ROW(K_AnnUndo, ANNOBJECT_AUTOMATION, ANNOBJECT_RECT, kBad, kNoPointers, (c.handle)),
  };
  // A reference to the one table, valid until the program ends.
  return rows;
}

// The exports that cannot be called in the middle of a test, with the reason.
const std::set<std::string> kNotCalled{
    "K_AnnTermLibrary",  // Stops the library under the test.
    "K_AnnDebugMemory",  // Takes nothing and answers nothing.
    "K_AnnSetlocale",    // Takes no handle or pointer that it could refuse; a null locale only asks.
    "K_AnnSetlocaleA",
};

// gtest allows letters, digits and underscores in such a name and demands that each is used once.
// The export's name meets the first, and one row per export the second; a single export can then
// be run by filtering for its name.
std::string PrintRow(const testing::TestParamInfo<Row>& info) { return info.param.name; }

// A page in a host's window, with an automation over it, and the subjects of one row.
class HostileHandles : public PageTest, public testing::WithParamInterface<Row> {
 protected:
  // Runs before the base class takes down the page and the host window, so the bars go first. The
  // list also holds the bar that DestroyedToolBar has already destroyed, for which DestroyWindow
  // merely returns FALSE.
  ~HostileHandles() override {
    for (HWND bar : bars_) DestroyWindow(bar);
  }

  // A live subject of the kind, which the page owns, or which is the page or the automation.
  AnnHandle Live(int kind) {
    // The page and the automation are the fixture's own and not new objects. A row may change them
    // freely, because the next row gets another fixture.
    if (kind == ANNOBJECT_CONTAINER) return page;
    if (kind == ANNOBJECT_AUTOMATION) return automation;
    // Caught here, before the casts to an object type below, for which this value has no meaning.
    // The test itself never reads through the pointer; telling that it is no handle is the
    // library's task.
    if (kind == kForged) return reinterpret_cast<AnnHandle>(static_cast<uintptr_t>(0x5A5A5A50));
    // These kinds are defined by points and not by a box. A new kind of that sort has to be listed
    // here, or it would fall through to AddBox at the end.
    if (kind == ANNOBJECT_LINE || kind == ANNOBJECT_POLYLINE || kind == ANNOBJECT_POLYGON ||
        kind == ANNOBJECT_RULER || kind == ANNOBJECT_PROTRACTOR) {
      // Three points for the protractor, whose angle needs two arms and the corner between them;
      // two are enough for the others, the polygon included.
      const Points points =
          kind == ANNOBJECT_PROTRACTOR ? Points{{10, 10}, {60, 40}, {90, 10}} : Points{{10, 10}, {60, 40}};
      return AddPoints(page, static_cast<AnnObjectType>(kind), points);
    }
    // Takes three points, unlike the text kinds that are added as a box.
    if (kind == ANNOBJECT_TEXTPOINTER)
      return AddPoints(page, ANNOBJECT_TEXTPOINTER, {{10, 10}, {60, 40}, {90, 90}});
    if (kind == ANNOBJECT_POINT) return AddPoints(page, ANNOBJECT_POINT, {{30, 30}});
    // The rest can be laid out in a box, rectangles, notes, stamps and rich text among them.
    return AddBox(page, static_cast<AnnObjectType>(kind));
  }

  // A handle whose object is gone. The object is created on its own and not added to the page, so
  // destroying it changes nothing on the page that the other cases use.
  AnnHandle Destroyed(int kind) {
    AnnHandle object = nullptr;
    // Neither of these two special values is a type that can be created, so a rectangle takes its
    // place. The other kinds are created as they are: the destroyed object is then of the kind the
    // export is meant for, and a refusal can only be for its being gone.
    EXPECT_EQ(K_AnnCreate(kind == kForged || kind == kNoHandle ? ANNOBJECT_RECT : kind, &object),
              ANN_SUCCESS);
    K_AnnDestroy(object, ANN_FLAG_NO_NOTIFY);
    // Returned although it is dead: the bare value is what the case needs.
    return object;
  }

  // A bar with the library's own buttons, since none are given.
  HWND ToolBar() {
    HWND bar = nullptr;
    EXPECT_EQ(K_AnnCreateToolBar(host.get(), nullptr, 0, FALSE, &bar, 0, nullptr), ANN_SUCCESS);
    // Remembered at once, so that the destructor destroys the bar whatever the rest of the test
    // does with it.
    bars_.push_back(bar);
    return bar;
  }

  HWND DestroyedToolBar() {
    HWND bar = ToolBar();
    DestroyWindow(bar);
    // Lets the messages that the destruction left in the queue be handled now, so that they do not
    // arrive in the middle of the row's call.
    PumpMessages();
    return bar;
  }

  // Calls the row, and destroys what it made.
  int Answer(const Row& row, Call& call) {
    // The host and the drawing context are supplied here, for all cases alike, which leaves the
    // test to set only what makes its case.
    call.host = host.get();
    // A memory context of the screen's kind. Nothing is selected into it, so it has the one-pixel
    // bitmap that every new memory context starts with, and drawing does not reach the screen.
    call.dc = CreateCompatibleDC(nullptr);
    // Kept until the cleaning up is done, so that the caller compares the code only when nothing
    // of the call is left over.
    const int answer = row.call(call);
    DeleteDC(call.dc);
    // Some calls succeed and hand over an object, which has to be destroyed here, as the test
    // program fails a test that leaves one behind. After a refusal the handle is normally still
    // null and the step is skipped.
    if (AnnHandle made = call.TakeMade()) K_AnnDestroy(made, ANN_FLAG_NO_NOTIFY);
    // Reading the library's own cursor with no handle succeeds and gives a copy, which is the
    // caller's to destroy.
    if (HCURSOR cursor = call.TakeCursor()) DestroyCursor(cursor);
    // Handles what the call posted while the windows it was meant for still exist.
    PumpMessages();
    return answer;
  }

 private:
  // Every bar that ToolBar made, for the destructor.
  std::vector<HWND> bars_;
};

// Runs the cases that fit the row, each with a Call of its own, so that no slot, size or handle is
// carried from one to the next. The checks are not fatal: a wrong answer in one case does not hide
// those of the others, and the text after each tells which case it was.
TEST_P(HostileHandles, AnswersItsCode) {
  const Row& row = GetParam();
  // A bar is a window and not a handle of the library, so its cases are made of windows. All three
  // expect wrongCode; badCode and noneCode are not used here.
  if (row.right == kToolBar) {
    Call none, stale, plain;
    stale.window = DestroyedToolBar();
    // A real window that simply does not know the tool bar's messages, as opposed to one that no
    // longer exists.
    plain.window = host.get();
    EXPECT_EQ(Answer(row, none), row.wrongCode) << "no tool bar";
    EXPECT_EQ(Answer(row, stale), row.wrongCode) << "a destroyed tool bar";
    EXPECT_EQ(Answer(row, plain), row.wrongCode) << "a window that is no tool bar";
  } else if (row.right != kNoHandle) {
    Call none, stale, wrong;
    // Of the right kind, so that the kind cannot be the reason for the refusal.
    stale.handle = Destroyed(row.right);
    // For a row with kForged this is already the number that was never issued.
    wrong.handle = Live(row.wrong);
    EXPECT_EQ(Answer(row, none), row.noneCode) << "no handle";
    EXPECT_EQ(Answer(row, stale), row.badCode) << "a destroyed handle";
    EXPECT_EQ(Answer(row, wrong), row.wrongCode) << "a handle of the wrong kind";
    // Passes the same arguments to an object of the right kind. If this fails, the arguments are
    // at fault, and the refusal of the wrong kind above has proved nothing about the kind.
    if (row.rightAccepts) {
      Call right;
      right.handle = Live(row.right);
      EXPECT_EQ(Answer(row, right), ANN_SUCCESS) << "a handle of the right kind";
    }
    // Skipped when the wrong kind was the forged number, since that call has been made. Here
    // badCode is expected instead of wrongCode: K_AnnGetText answers a live rectangle with kNS but
    // a forged handle with kBad.
    if (row.wrong != kForged) {
      Call forged;
      forged.handle = Live(kForged);
      EXPECT_EQ(Answer(row, forged), row.badCode) << "a handle that was never issued";
    }
  }
  if (row.nullsCode != kNoPointers) {
    Call nulls;
    nulls.nulls = true;
    // A live object of the right kind, so that the missing pointers are left as the reason for the
    // answer. Where the export takes no handle, or takes a window, it stays null.
    nulls.handle = row.right == kNoHandle || row.right == kToolBar ? nullptr : Live(row.right);
    // Likewise a working bar, since one that is gone would answer 0 before any pointer was looked
    // at.
    nulls.window = row.right == kToolBar ? ToolBar() : nullptr;
    EXPECT_EQ(Answer(row, nulls), row.nullsCode) << "null pointers";
  }
}

// Makes each row a test of its own, with its own page, automation and check for leftovers, so an
// export that spoils its objects does not disturb the next.
INSTANTIATE_TEST_SUITE_P(EveryExport, HostileHandles, testing::ValuesIn(Rows()), PrintRow);

// The build writes the definition file from the public headers.
std::set<std::string> DeclaredNames() {
  // The file is found from the library under test and not from the working directory: two steps up
  // from the module, so for out\bin\zkann.dll it is out\zkann.def. Moving either one breaks the
  // path. A file that cannot be opened gives no words and thus an empty set, which the caller
  // treats as a failure.
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(TestedModule(), path, MAX_PATH);
  std::ifstream definitions(std::filesystem::path(path).parent_path().parent_path() / "zkann.def");
  std::set<std::string> names;
  // Reads words split at white space, so the layout of the file does not matter, and keywords fall
  // away because they lack the prefix.
  for (std::string word; definitions >> word;) {
    // Cuts off what follows an @, such as an ordinal: "K_AnnCopy@12" gives "K_AnnCopy". A word
    // without one is kept whole, since substr then runs to the end. Exports with another prefix,
    // such as K_BitmapCreate, are not collected, and the table need not list them.
    if (word.starts_with("K_Ann")) names.insert(word.substr(0, word.find('@')));
  }
  return names;
}

// Keeps the table complete: a new export that starts with K_Ann fails this test until it has a
// row, or an entry with its reason in kNotCalled.
TEST(HostileHandlesTable, HasARowForEveryExport) {
  // Starts with all the declared names and is struck off below; what is left at the end has not
  // been accounted for.
  std::set<std::string> missing = DeclaredNames();
  // An empty set would pass the last check without having compared anything.
  ASSERT_FALSE(missing.empty());
  // erase answers how many names it removed: 1 the first time and 0 for a second row of the same
  // export. It is also 0 for a row whose name is not declared at all, and the message is then the
  // same.
  for (const Row& row : Rows()) EXPECT_TRUE(missing.erase(row.name)) << row.name << " has two rows";
  // Not checked as the rows are, so a name that the library no longer exports may stay in the list
  // unnoticed.
  for (const std::string& name : kNotCalled) missing.erase(name);
  // The matcher prints the names that remain, which are the exports still without a row.
  EXPECT_THAT(missing, testing::IsEmpty());
}

}  // namespace
}  // namespace zkann::test
