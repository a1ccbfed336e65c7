// Owners of Windows objects, and guards that put a device context back as it was.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <source_location>
#include <utility>

#include "platform/kernel/tracking.h"

namespace zkann {

// Owns a handle, which may be null, and keeps it under the leak tracker until it is freed or released.
template <typename Handle, TrackedKind kKind, void (*kFree)(Handle)>
class Owner {
 public:
  Owner() = default;
  explicit Owner(Handle handle, std::source_location where = std::source_location::current()) noexcept
      : handle_{handle == INVALID_HANDLE_VALUE ? nullptr : handle} {
    KernelTrackAdd(kKind, handle_, where);
  }
  Owner(Owner&& other) noexcept : handle_{std::exchange(other.handle_, nullptr)} {}
  Owner& operator=(Owner&& other) noexcept {
    Owner taken{std::move(other)};
    std::swap(handle_, taken.handle_);
    return *this;
  }
  ~Owner() {
    if (const Handle handle = release()) kFree(handle);
  }

  Handle get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return handle_ != nullptr; }

  // Hands the handle to the host or to Windows.
  Handle release() noexcept {
    KernelTrackRemove(kKind, handle_);
    return std::exchange(handle_, nullptr);
  }

  void reset(Handle handle = nullptr, std::source_location where = std::source_location::current()) noexcept {
    *this = Owner{handle, where};
  }

 private:
  Handle handle_ = nullptr;
};

namespace deleters {
template <typename Handle>
void GdiObject(Handle object) {
  DeleteObject(object);
}
inline void Context(HDC dc) { DeleteDC(dc); }
inline void WinMetafile(HMETAFILE metafile) { DeleteMetaFile(metafile); }
inline void EnhMetafile(HENHMETAFILE metafile) { DeleteEnhMetaFile(metafile); }
inline void Menu(HMENU menu) { DestroyMenu(menu); }
inline void Cursor(HCURSOR cursor) { DestroyCursor(cursor); }
inline void Icon(HICON icon) { DestroyIcon(icon); }
inline void Module(HMODULE module) { FreeLibrary(module); }
inline void File(HANDLE file) { CloseHandle(file); }
inline void Block(HGLOBAL block) { GlobalFree(block); }
}  // namespace deleters

using Pen = Owner<HPEN, TrackedKind::Pen, deleters::GdiObject<HPEN>>;
using Brush = Owner<HBRUSH, TrackedKind::Brush, deleters::GdiObject<HBRUSH>>;
using Font = Owner<HFONT, TrackedKind::Font, deleters::GdiObject<HFONT>>;
using Region = Owner<HRGN, TrackedKind::Region, deleters::GdiObject<HRGN>>;
using GdiBitmap = Owner<HBITMAP, TrackedKind::Bitmap, deleters::GdiObject<HBITMAP>>;
using Palette = Owner<HPALETTE, TrackedKind::Palette, deleters::GdiObject<HPALETTE>>;
// From CreateCompatibleDC, or any other context that DeleteDC frees (a printer's, say).
using MemoryDC = Owner<HDC, TrackedKind::DeviceContext, deleters::Context>;
using WinMetafile = Owner<HMETAFILE, TrackedKind::Metafile, deleters::WinMetafile>;
using EnhMetafile = Owner<HENHMETAFILE, TrackedKind::EnhMetafile, deleters::EnhMetafile>;
using Menu = Owner<HMENU, TrackedKind::Menu, deleters::Menu>;
using Cursor = Owner<HCURSOR, TrackedKind::Cursor, deleters::Cursor>;
using Icon = Owner<HICON, TrackedKind::Icon, deleters::Icon>;
using Module = Owner<HMODULE, TrackedKind::Other, deleters::Module>;
using FileHandle = Owner<HANDLE, TrackedKind::Other, deleters::File>;
using GlobalBlock = Owner<HGLOBAL, TrackedKind::GlobalBlock, deleters::Block>;

// The base of guards, which belong to one scope.
class Pinned {
 public:
  Pinned(const Pinned&) = delete;
  Pinned& operator=(const Pinned&) = delete;

 protected:
  Pinned() = default;
  ~Pinned() = default;
};

// The context of a window's client area.
class WindowDC : Pinned {
 public:
  explicit WindowDC(HWND window, std::source_location where = std::source_location::current()) noexcept
      : window_{window}, dc_{GetDC(window)} {
    KernelTrackAdd(TrackedKind::DeviceContext, dc_, where);
  }
  ~WindowDC() {
    KernelTrackRemove(TrackedKind::DeviceContext, dc_);
    if (dc_) ReleaseDC(window_, dc_);
  }

  HDC get() const noexcept { return dc_; }
  explicit operator bool() const noexcept { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

class ScreenDC : public WindowDC {
 public:
  explicit ScreenDC(std::source_location where = std::source_location::current()) noexcept
      : WindowDC{nullptr, where} {}
};

// Counts the guards below, on any context and thread, as they select, put back, save and restore: whoever
// remembers what is selected in a context trusts that memory only while the count stands still, since asking
// the context costs more than selecting.
inline std::atomic<uint32_t> g_GuardedSelections{0};
inline void NoteGuardedSelection() noexcept { g_GuardedSelections.fetch_add(1, std::memory_order_relaxed); }
inline uint32_t GuardedSelections() noexcept { return g_GuardedSelections.load(std::memory_order_relaxed); }

// Keeps a pen, brush, font or bitmap selected. Declare it after the object's owner; null selects nothing.
class Selected : Pinned {
 public:
  Selected(HDC dc, HGDIOBJ object) noexcept
      : dc_{dc}, previous_{object ? SelectObject(dc, object) : nullptr} {
    NoteGuardedSelection();
  }
  template <typename Handle, TrackedKind kKind, void (*kFree)(Handle)>
  Selected(HDC dc, const Owner<Handle, kKind, kFree>& object) noexcept : Selected{dc, object.get()} {}
  // A temporary would be deleted while it is still selected.
  template <typename Handle, TrackedKind kKind, void (*kFree)(Handle)>
  Selected(HDC, Owner<Handle, kKind, kFree>&&) = delete;
  ~Selected() {
    if (previous_) SelectObject(dc_, previous_);
    NoteGuardedSelection();
  }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// Keeps a palette selected and realized as a background palette; null selects nothing.
class SelectedPalette : Pinned {
 public:
  SelectedPalette(HDC dc, HPALETTE palette) noexcept
      : dc_{dc}, previous_{palette ? SelectPalette(dc, palette, TRUE) : nullptr} {
    if (previous_) RealizePalette(dc);
  }
  ~SelectedPalette() {
    if (previous_) SelectPalette(dc_, previous_, TRUE);
  }

 private:
  HDC dc_;
  HPALETTE previous_;
};

// Not a handle of another kind, nor a context that has been deleted, on which drawing would do nothing.
inline bool IsDeviceContext(HDC dc) {
  switch (GetObjectType(dc)) {
    case OBJ_DC:
    case OBJ_MEMDC:
    case OBJ_METADC:
    case OBJ_ENHMETADC: return true;
    default: return false;
  }
}

// A metafile context records rather than draws, and cannot be asked for most of its state.
inline bool IsMetafileContext(HDC dc) {
  const DWORD type = GetObjectType(dc);
  return type == OBJ_METADC || type == OBJ_ENHMETADC;
}

// Restores the whole state of a context, whatever was saved on top of it meanwhile.
class SavedDC : Pinned {
 public:
  explicit SavedDC(HDC dc) noexcept : dc_{dc}, level_{SaveDC(dc)} { NoteGuardedSelection(); }
  ~SavedDC() {
    // A Windows-metafile context knows no levels, only "the last one saved".
    if (level_ != 0) RestoreDC(dc_, GetObjectType(dc_) == OBJ_METADC ? -1 : level_);
    NoteGuardedSelection();
  }

 private:
  HDC dc_;
  int level_;
};

// Keeps a global block locked. `data` is null for a block that does not lock.
class LockedBlock : Pinned {
 public:
  explicit LockedBlock(HGLOBAL block) noexcept
      : block_{block}, data_{static_cast<uint8_t*>(block ? GlobalLock(block) : nullptr)} {}
  ~LockedBlock() {
    if (data_) GlobalUnlock(block_);
  }

  uint8_t* data() const noexcept { return data_; }
  // May be more than was asked for when the block was allocated.
  size_t size() const noexcept { return data_ ? GlobalSize(block_) : 0; }
  explicit operator bool() const noexcept { return data_ != nullptr; }

 private:
  HGLOBAL block_;
  uint8_t* data_;
};

}  // namespace zkann
