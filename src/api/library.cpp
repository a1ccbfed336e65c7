// The entry procedure, start-up, shut-down and the library's options.
#include "zkann/library.h"

#include <commctrl.h>

#include <clocale>
#include <mutex>

#include "api/boundary.h"
#include "geometry/multi_select.h"
#include "geometry/update.h"
#include "model/ctl3d.h"
#include "model/library.h"
#include "model/pictures.h"
#include "platform/file/tiff_tags.h"
#include "platform/kernel/gdi.h"

using namespace zkann;

namespace {

constexpr double kDefaultFontPoints = 10;
constexpr double kPointsPerInch = 72;

std::mutex g_LocaleLock;

template <typename Char>
Char* SetLocale(Char* (*set)(int, const Char*), int category, const Char* locale) {
  const std::lock_guard lock{g_LocaleLock};
  return set(category, locale);
}

void StoreOptions(uint32_t options) {
  Library().Options = AnnIsOldNT() ? options & ~ANN_OPTION_ALPHA_FILL : options;
}

void RegisterNames(LibraryState& library) {
  library.ObjectPropertyAtom = GlobalAddAtomW(L"ZKANN11NOBJECT");
  library.FindReplaceMsg = RegisterWindowMessageW(L"commdlg_FindReplace");
  library.ClipboardFormats = {RegisterClipboardFormatW(L"ZORVKIT XML Annotation"),
                              RegisterClipboardFormatW(L"ZORVKIT 11.0 Annotation"),
                              RegisterClipboardFormatW(L"ZORVKIT 10.0 Annotation"),
                              RegisterClipboardFormatW(L"ZORVKIT 9.0 Annotation")};
}

// What fails here does not stop the start-up: it is tried again, or missed, where it is used.
void AcquireResources() {
  InitCommonControls();
  Ignore(Guarded([] { LibraryCtl3d(); }), "start-up goes on without the three-dimensional controls");
}

Status StartUp() {
  LibraryState& library = Library();
  if (library.Started) return ANN_FAILURE;
  library = {.Started = true};
  library.ScreenDpiY = GetDeviceCaps(ScreenDC().get(), LOGPIXELSY);
  library.DefaultFontSize = kDefaultFontPoints * library.ScreenDpiY / kPointsPerInch;
  RegisterNames(library);
  StoreOptions(ANN_OPTIONS_DEFAULT);
  SetLocale(_wsetlocale, LC_ALL, L"C");
  AcquireResources();
  return ANN_SUCCESS;
}

void ShutDown() {
  Ignore(EnterLibrary(LibraryOwnedBase::ReleaseAll),
         "shut-down goes on whatever a cache does as it is freed");
  FileLibClearSaveTags();
  ReleaseHandleTable();
  if (std::exchange(Library().Started, false)) GlobalDeleteAtom(Library().ObjectPropertyAtom);
}

void LayOutAgain(AnnObjectRecord& container) {
  AnnUpdateAndInvalidate(container, Redraw::Object);
  AnnRebuildMultiSelect(container);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) Ignore(EnterLibrary(StartUp), "the loader has no use for a status");
  if (reason == DLL_PROCESS_DETACH) ShutDown();
  return TRUE;
}

int ZKANN_CALL K_AnnInitLibrary(HINSTANCE) { return EnterLibrary(StartUp); }

void ZKANN_CALL K_AnnTermLibrary() { ShutDown(); }

int ZKANN_CALL K_AnnSetOptions(AnnHandle automation, uint32_t options) {
  if (options > ANN_OPTIONS_DEFAULT) return ANN_ERR_INVALID_PARAMETER;
  return EnterLibrary([&] {
    if ((options ^ Library().Options) & ANN_OPTION_STAMP_SET2) ForgetPredefinedMetafiles();
    StoreOptions(options);
    const AnnObjectRecord* given = FindObject(automation);
    if (given && given->IsAutomation() && given->Automation().Container)
      LayOutAgain(*given->Automation().Container);
  });
}

int ZKANN_CALL K_AnnGetOptions(uint32_t* options) {
  if (!options) return ANN_ERR_INVALID_PARAMETER;
  *options = Library().Options;
  return ANN_SUCCESS;
}

wchar_t* ZKANN_CALL K_AnnSetlocale(int category, const wchar_t* locale) {
  return SetLocale(_wsetlocale, category, locale);
}

char* ZKANN_CALL K_AnnSetlocaleA(int category, const char* locale) {
  return SetLocale(setlocale, category, locale);
}

int ZKANN_CALL K_AnnDumpObject(AnnHandle handle) {
  return FindObject(handle) ? ANN_SUCCESS : ANN_ERR_INVALID_PARAMETER;
}

void ZKANN_CALL K_AnnDebugMemory(uint32_t) {}
