// The 8-bit twins of the exports that take or give plain strings.
#include "api/ansi/conversions.h"
#include "zkann/ansi.h"

using namespace zkann;

// Forwards each 8-bit export to its wide twin and changes nothing but the strings on the way.
// Setters and file functions go through WithWide, which hands the widened text to a lambda that
// makes the wide call. Getters go through GiveNarrowText, which runs a lambda around the wide
// getter and narrows what it wrote into the host's buffer. Handles, flags and numbers pass through
// unexamined, so their checks stay with the wide exports.
int ZKANN_CALL K_AnnEnumerateA(AnnHandle handle, AnnEnumerateCallback callback, void* userData,
                               uint32_t flags, const char* users) {
  return WithWide([&](auto wide) { return K_AnnEnumerate(handle, callback, userData, flags, wide); }, users);
}

int ZKANN_CALL K_AnnGroupA(AnnHandle container, uint32_t flags, const char* users) {
  return WithWide([&](auto wide) { return K_AnnGroup(container, flags, wide); }, users);
}

int ZKANN_CALL K_AnnUngroupA(AnnHandle container, uint32_t flags, const char* users) {
  return WithWide([&](auto wide) { return K_AnnUngroup(container, flags, wide); }, users);
}

int ZKANN_CALL K_AnnLoadA(const char* fileName, AnnHandle* object, const FileLibLoadOptions* options) {
  // Only the file name is converted: the load options have a single form for both exports and go
  // through as the host gave them.
  return WithWide([&](auto wide) { return K_AnnLoad(wide, object, options); }, fileName);
}

int ZKANN_CALL K_AnnFileInfoA(const char* fileName, AnnFileInfo* info, uint32_t size) {
  return WithWide([&](auto wide) { return K_AnnFileInfo(wide, info, size); }, fileName);
}

int ZKANN_CALL K_AnnDeletePageA(const char* fileName, int32_t page) {
  return WithWide([&](auto wide) { return K_AnnDeletePage(wide, page); }, fileName);
}

int ZKANN_CALL K_AnnGetTextA(AnnHandle handle, char* buffer, uint32_t* size) {
  // No size mode is named, so the helper's default holds; the protractor getter below has to ask
  // for WideSize::Written instead.
  return GiveNarrowText(
      [&](wchar_t* wide, uint32_t* wideSize) { return K_AnnGetText(handle, wide, wideSize); }, buffer, size);
}

int ZKANN_CALL K_AnnSetTextA(AnnHandle handle, const char* text, uint32_t flags) {
  return WithWide([&](auto wide) { return K_AnnSetText(handle, wide, flags); }, text);
}

int ZKANN_CALL K_AnnGetFontNameA(AnnHandle handle, char* buffer, uint32_t* size) {
  return GiveNarrowText(
      [&](wchar_t* wide, uint32_t* wideSize) { return K_AnnGetFontName(handle, wide, wideSize); }, buffer,
      size);
}

int ZKANN_CALL K_AnnSetFontNameA(AnnHandle handle, const char* face, uint32_t flags) {
  return WithWide([&](auto wide) { return K_AnnSetFontName(handle, wide, flags); }, face);
}

int ZKANN_CALL K_AnnGetUnitA(AnnHandle handle, uint32_t* unit, char* abbreviation, uint32_t* size,
                             uint32_t* precision) {
  // The host's own unit and precision pointers go to the wide getter, so it writes these values
  // directly and only the abbreviation passes through a wide buffer.
  return GiveNarrowText(
      [&](wchar_t* wide, uint32_t* wideSize) {
        return K_AnnGetUnit(handle, unit, wide, wideSize, precision);
      },
      abbreviation, size);
}

int ZKANN_CALL K_AnnSetUnitA(AnnHandle handle, uint32_t unit, const char* abbreviation, uint32_t precision,
                             uint32_t flags) {
  return WithWide([&](auto wide) { return K_AnnSetUnit(handle, unit, wide, precision, flags); },
                  abbreviation);
}

// The wide getter gives the angle's other values as well, so its size is needed only for a buffer.
int ZKANN_CALL K_AnnGetProtractorOptionsA(AnnHandle handle, uint32_t* acute, uint32_t* angleUnit,
                                          uint32_t* size, char* abbreviation, uint32_t* precision,
                                          double* radius) {
  const auto get = [&](wchar_t* wide, uint32_t* wideSize) {
    // The wide export takes the size before the text, while GiveNarrowText calls its getter with
    // the buffer first; the lambda swaps the two.
    return K_AnnGetProtractorOptions(handle, acute, angleUnit, wideSize, wide, precision, radius);
  };
  // A buffer without a size is refused because its room is unknown. With neither, one wide call
  // with both text arguments null still gives the angle's other values, and there is nothing to
  // narrow.
  if (!size) return abbreviation ? ANN_ERR_INVALID_PARAMETER : get(nullptr, nullptr);
  return GiveNarrowText(get, abbreviation, size, {.Size = WideSize::Written});
}

int ZKANN_CALL K_AnnSetProtractorOptionsA(AnnHandle handle, uint32_t acute, uint32_t angleUnit,
                                          const char* abbreviation, uint32_t precision, double radius,
                                          uint32_t flags) {
  return WithWide(
      [&](auto wide) {
        return K_AnnSetProtractorOptions(handle, acute, angleUnit, wide, precision, radius, flags);
      },
      abbreviation);
}

// Links that send a message or notify have no text, and their getter writes none.
int ZKANN_CALL K_AnnGetHyperlinkA(AnnHandle handle, uint32_t* type, uint32_t* message, uint32_t* param,
                                  char* text, uint32_t* size) {
  // The last argument tells whether there is text to narrow. It reads *type, which the wide getter
  // fills, so its answer means something only after that getter has run: ANN_LINK_RUN or
  // ANN_LINK_WEBPAGE gives true, any other type false.
  return GiveNarrowText(
      [&](wchar_t* wide, uint32_t* wideSize) {
        return K_AnnGetHyperlink(handle, type, message, param, wide, wideSize);
      },
      text, size, {}, [&] { return *type == ANN_LINK_RUN || *type == ANN_LINK_WEBPAGE; });
}

int ZKANN_CALL K_AnnSetHyperlinkA(AnnHandle handle, uint32_t type, uint32_t message, uint32_t param,
                                  const char* text, uint32_t flags) {
  return WithWide([&](auto wide) { return K_AnnSetHyperlink(handle, type, message, param, wide, flags); },
                  text);
}

int ZKANN_CALL K_AnnLockA(AnnHandle handle, const char* key, uint32_t flags) {
  return WithWide([&](auto wide) { return K_AnnLock(handle, wide, flags); }, key);
}

int ZKANN_CALL K_AnnUnlockA(AnnHandle handle, const char* key, uint32_t flags) {
  // Widened by the same helper as in K_AnnLockA, so a key given in the same bytes to both reaches
  // the wide exports in the same form.
  return WithWide([&](auto wide) { return K_AnnUnlock(handle, wide, flags); }, key);
}

int ZKANN_CALL K_AnnSetUserA(AnnHandle handle, const char* oldUser, const char* newUser, uint32_t flags) {
  // The lambda's parameters follow the order of the strings after it; swapping either pair alone
  // would exchange the old and the new user.
  return WithWide([&](auto wideOld, auto wideNew) { return K_AnnSetUser(handle, wideOld, wideNew, flags); },
                  oldUser, newUser);
}

int ZKANN_CALL K_AnnSetVisibleA(AnnHandle handle, uint32_t visible, uint32_t flags, const char* users) {
  return WithWide([&](auto wide) { return K_AnnSetVisible(handle, visible, flags, wide); }, users);
}

int ZKANN_CALL K_AnnGetAutoTextA(AnnHandle automation, uint32_t item, char* buffer, uint32_t* size) {
  // The item is not checked here: K_AnnGetAutoText refuses one of ANN_MENU_ITEM_COUNT or more, and
  // takes a null automation to mean the library's own text.
  return GiveNarrowText(
      [&](wchar_t* wide, uint32_t* wideSize) { return K_AnnGetAutoText(automation, item, wide, wideSize); },
      buffer, size);
}

int ZKANN_CALL K_AnnSetAutoTextA(AnnHandle automation, uint32_t item, const char* text) {
  return WithWide([&](auto wide) { return K_AnnSetAutoText(automation, item, wide); }, text);
}

int ZKANN_CALL K_AnnSetAutoMenuItemEnableA(AnnHandle handle, int32_t type, uint32_t item, uint32_t state,
                                           uint32_t flags, const char* users) {
  // The wide export checks the item first and then the type, before it touches any object.
  return WithWide(
      [&](auto wide) { return K_AnnSetAutoMenuItemEnable(handle, type, item, state, flags, wide); }, users);
}
