// A picture in exclusive-or on an object's window, and the memory of how to take it away again.
#pragma once

#include <cstdint>
#include <functional>

#include "model/object_fwd.h"

namespace zkann {

// Only what was drawn is ever erased, whichever steps the host has cancelled in between. Showing and erasing
// may call the host.
class XorPicture {
 public:
  // Runs twice and must draw the same both times.
  using Draw = std::function<void(AnnObjectRecord& object, bool erase)>;

  // Takes the place of the picture shown so far. Nothing is drawn for an object without a window.
  void Show(AnnObjectRecord& object, Draw draw);
  void Erase(AnnObjectRecord& object);

  // For a picture that is about to be painted over.
  void Release(AnnObjectRecord& object);
  // For a picture whose object is gone, so that only a repaint can remove it.
  void Abandon() noexcept;

 private:
  Draw TakeIfOnScreen(AnnObjectRecord& object);

  Draw draw_;
  HWND window_ = nullptr;
  uint32_t repaints_ = 0;
  uint32_t viewChanges_ = 0;
};

}  // namespace zkann
