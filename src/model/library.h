// The library's process-wide state. Like everything else it belongs to the host's user-interface thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "model/colors.h"
#include "zkann/types.h"

namespace zkann {

struct LibraryState {
  bool Started = false;
  uint32_t Options = 0;
  double ScreenDpiY = 0;
  double DefaultFontSize = 0;
  COLORREF DefaultSelectionPenColor = kWhite;
  ATOM ObjectPropertyAtom = 0;             // Names the window property that holds an active automation.
  UINT FindReplaceMsg = 0;                 // From the find and replace dialogs.
  std::array<UINT, 4> ClipboardFormats{};  // XML, then the older formats from newest to oldest.
};

inline LibraryState& Library() {
  static constinit LibraryState state;
  return state;
}

inline bool HasOption(uint32_t option) { return (Library().Options & option) != 0; }

// The module that holds the resources and owns the window classes.
HINSTANCE LibraryModule();

// Numbers run 1, 2, 3 ... for as long as the library is loaded.
uint32_t NextObjectNumber();

class LibraryOwnedBase {
 public:
  virtual ~LibraryOwnedBase() = default;

  static void Keep(std::unique_ptr<LibraryOwnedBase> item) noexcept;
  // For shut-down; the newest goes first.
  static void ReleaseAll() noexcept;

 private:
  std::unique_ptr<LibraryOwnedBase> older_;
};

// A window class of the library's module, registered while this lives: a member of something LibraryOwned.
// Its name must outlive it.
class WindowClass {
 public:
  explicit WindowClass(WNDCLASSW description) : name_{description.lpszClassName} {
    description.hInstance = LibraryModule();
    atom_ = RegisterClassW(&description);
  }
  WindowClass(const WindowClass&) = delete;
  WindowClass& operator=(const WindowClass&) = delete;
  ~WindowClass() {
    if (atom_) UnregisterClassW(name_, LibraryModule());
  }

  bool Registered() const { return atom_ != 0; }

 private:
  const wchar_t* name_;
  ATOM atom_ = 0;
};

// The one T of the library, made on first use and destroyed at shut-down: a cache, a class, a hidden window.
template <typename T>
T& LibraryOwned() {
  static T* instance = nullptr;
  struct Holder : LibraryOwnedBase {
    Holder() { instance = &Value; }
    ~Holder() override { instance = nullptr; }
    T Value{};
  };
  if (!instance) LibraryOwnedBase::Keep(std::make_unique<Holder>());
  return *instance;
}

}  // namespace zkann
