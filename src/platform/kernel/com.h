// An owner of COM interface pointers, and COM initialisation that leaves the host's apartment alone.
#pragma once

#include <objbase.h>

#include <utility>

#include "platform/kernel/gdi.h"

namespace zkann {

template <typename Interface>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes over a reference that the caller holds.
  explicit ComPtr(Interface* pointer) noexcept : pointer_{pointer} {}
  ComPtr(const ComPtr& other) noexcept : pointer_{other.pointer_} {
    if (pointer_) pointer_->AddRef();
  }
  ComPtr(ComPtr&& other) noexcept : pointer_{other.release()} {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }
  ~ComPtr() { reset(); }

  // Empty when the class cannot be created.
  static ComPtr Create(REFCLSID classId, REFIID interfaceId = __uuidof(Interface)) noexcept {
    ComPtr created;
    CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, interfaceId, created.put_void());
    return created;
  }

  // Empty when this is empty or the object lacks the interface.
  template <typename Other>
  ComPtr<Other> As(REFIID interfaceId = __uuidof(Other)) const noexcept {
    ComPtr<Other> other;
    if (pointer_) pointer_->QueryInterface(interfaceId, other.put_void());
    return other;
  }

  Interface* get() const noexcept { return pointer_; }
  Interface* operator->() const noexcept { return pointer_; }
  explicit operator bool() const noexcept { return pointer_ != nullptr; }
  Interface* release() noexcept { return std::exchange(pointer_, nullptr); }
  void reset() noexcept {
    if (Interface* pointer = release()) pointer->Release();
  }

  // For out parameters: lets go of the old pointer first.
  Interface** put() noexcept {
    reset();
    return &pointer_;
  }
  void** put_void() noexcept { return reinterpret_cast<void**>(put()); }

 private:
  Interface* pointer_ = nullptr;
};

// COM is usable on this thread while one of these lives; declare it before the pointers. A thread that the
// host has put into either kind of apartment stays there, and one that it has not is left free to choose.
class ComScope : Pinned {
 public:
  ComScope() noexcept : entered_{SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))} {}
  ~ComScope() {
    if (entered_) CoUninitialize();
  }

 private:
  bool entered_;
};

}  // namespace zkann
