// The library's registration for three-dimensional controls, which only the oldest Windows versions need.
#pragma once

#include "model/library.h"
#include "platform/kernel/windows_version.h"

namespace zkann {

inline const Ctl3dRegistration& LibraryCtl3d() {
  struct Registered {
    Ctl3dRegistration Registration{LibraryModule()};
  };
  return LibraryOwned<Registered>().Registration;
}

}  // namespace zkann
