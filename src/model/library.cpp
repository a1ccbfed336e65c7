// The library's module, its object counter, and what it owns until shut-down.
#include "model/library.h"

#include <utility>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace zkann {
namespace {

std::unique_ptr<LibraryOwnedBase> g_NewestOwned;

}  // namespace

HINSTANCE LibraryModule() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

uint32_t NextObjectNumber() {
  static uint32_t last = 0;
  return ++last;
}

void LibraryOwnedBase::Keep(std::unique_ptr<LibraryOwnedBase> item) noexcept {
  item->older_ = std::move(g_NewestOwned);
  g_NewestOwned = std::move(item);
}

void LibraryOwnedBase::ReleaseAll() noexcept {
  while (const auto newest = std::move(g_NewestOwned)) g_NewestOwned = std::move(newest->older_);
}

}  // namespace zkann
