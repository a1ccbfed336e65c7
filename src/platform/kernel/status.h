// Status codes inside the library, and the one place where exceptions become status codes.
#pragma once

#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "zkann/base.h"

namespace zkann {

// ANN_SUCCESS, or one of the other codes of zkann/base.h. A status that is dropped hides a failure, so the
// compiler refuses to drop one unless `Ignore` says why; it is the exports' `int` once it leaves the library.
class [[nodiscard]] Status {
 public:
  constexpr Status(int code) noexcept : code_(code) {}
  constexpr operator int() const noexcept { return code_; }

 private:
  int code_;
};

constexpr bool Failed(Status status) { return status != ANN_SUCCESS; }

// The one way to drop a status: `reason` says, where it is dropped, why no caller needs to know.
constexpr void Ignore(Status, const char* reason) noexcept { static_cast<void>(reason); }

inline constexpr char kPaintingAnswersNoOne[] = "a picture that cannot be drawn leaves its place blank";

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
  Ignore(Guarded([&] { fallback = std::forward<Body>(body)(); }),
         "a throw leaves the fallback as the answer");
  return fallback;
}

}  // namespace zkann
