// Counts the library's requests to invalidate a window by redirecting its imports.
#include "support/invalidation_counter.h"

#include <array>
#include <utility>

#include "support/tested_module.h"

namespace zkann::test {
namespace {

// Swaps addresses in the tested module's import table so that its calls reach wrappers that add to
// one shared tally. The constructor puts the wrappers in and the destructor runs the same
// replacement with the two addresses exchanged. Only calls made through that table are counted,
// not those of the test or of Windows itself.
int counted = 0;

using InvalidateRectCall = BOOL(WINAPI*)(HWND, const RECT*, BOOL);
using InvalidateRgnCall = BOOL(WINAPI*)(HWND, HRGN, BOOL);
using RedrawWindowCall = BOOL(WINAPI*)(HWND, const RECT*, HRGN, UINT);

BOOL WINAPI CountedInvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  ++counted;
  return InvalidateRect(window, rect, erase);
}

BOOL WINAPI CountedInvalidateRgn(HWND window, HRGN region, BOOL erase) {
  ++counted;
  return InvalidateRgn(window, region, erase);
}

BOOL WINAPI CountedRedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags) {
  // Counted whatever the flags say, so a call that only updates or validates counts as well.
  ++counted;
  return RedrawWindow(window, rect, region, flags);
}

struct Redirect {
  void* Real;
  void* Counter;
};

std::array<Redirect, 3> Redirects() {
  return {{{reinterpret_cast<void*>(&InvalidateRect), reinterpret_cast<void*>(&CountedInvalidateRect)},
           {reinterpret_cast<void*>(&InvalidateRgn), reinterpret_cast<void*>(&CountedInvalidateRgn)},
           {reinterpret_cast<void*>(&RedrawWindow), reinterpret_cast<void*>(&CountedRedrawWindow)}}};
}

// Every slot of the import table that holds `from` is made to hold `to`.
void Replace(void* from, void* to) {
  const HMODULE module = TestedModule();
  const IMAGE_DATA_DIRECTORY& imports =
      HeadersOf(module).OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  // The list of imported libraries has no length; an entry without a name ends it.
  for (auto* entry = AtOffset<IMAGE_IMPORT_DESCRIPTOR>(module, imports.VirtualAddress); entry->Name;
       ++entry) {
    // FirstThunk leads to the addresses the loader filled in, ended by a zero.
    for (auto* slot = AtOffset<IMAGE_THUNK_DATA>(module, entry->FirstThunk); slot->u1.Function; ++slot) {
      if (reinterpret_cast<void*>(slot->u1.Function) != from) continue;
      DWORD old = 0;
      // The page may be read-only once the module is loaded, so it is opened for the write and
      // then given back its former protection.
      VirtualProtect(&slot->u1.Function, sizeof(slot->u1.Function), PAGE_READWRITE, &old);
      slot->u1.Function = reinterpret_cast<decltype(slot->u1.Function)>(to);
      VirtualProtect(&slot->u1.Function, sizeof(slot->u1.Function), old, &old);
    }
  }
}

}  // namespace

InvalidationCounter::InvalidationCounter() {
  counted = 0;
  for (const auto& [real, counter] : Redirects()) Replace(real, counter);
}

InvalidationCounter::~InvalidationCounter() {
  for (const auto& [real, counter] : Redirects()) Replace(counter, real);
}

int InvalidationCounter::Count() const { return counted; }

void InvalidationCounter::Reset() { counted = 0; }

}  // namespace zkann::test
