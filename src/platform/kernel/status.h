// Status codes inside the library, and the one place where exceptions become status codes.
#pragma once

#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "zkann/base.h"

namespace zkann {

// ANN_SUCCESS, or one of the other codes of zkann/base.h.
using Status = int;

constexpr bool Failed(Status status) { return status != ANN_SUCCESS; }

// Runs `body` and answers its status. No exception may cross into the host or into Windows.
template <typename Body>
Status Guarded(Body&& body) noexcept {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
      std::forward<Body>(body)();
      return ANN_SUCCESS;
    } else {
      return std::forward<Body>(body)();
    }
  } catch (const std::bad_alloc&) {
    return ANN_ERR_NO_MEMORY;
  } catch (const std::length_error&) {
    return ANN_ERR_NO_MEMORY;
  } catch (...) {
    return ANN_ERR_LIBRARY_FAULT;
  }
}

// For window procedures and exports that answer no status: `fallback` is the answer when `body` throws.
template <typename Body>
std::invoke_result_t<Body> Guarded(std::invoke_result_t<Body> fallback, Body&& body) noexcept {
  Guarded([&] { fallback = std::forward<Body>(body)(); });
  return fallback;
}

}  // namespace zkann
