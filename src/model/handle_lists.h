// The markers that an object shows when it is selected.
#pragma once

#include <vector>

#include "model/colors.h"
#include "model/shared_vector.h"
#include "zkann/types.h"

namespace zkann {

inline constexpr AnnUserHandle kDefaultHandle{.Size = sizeof(AnnUserHandle),
                                              .Id = 0,
                                              .ObjectPoint = {},
                                              .WindowPoint = {},
                                              .Visible = TRUE,
                                              .PenColor = kBlack,
                                              .FillColor = kWhite,
                                              .Shape = ANN_HANDLE_SQUARE,
                                              .Value = 0,
                                              .Flags = ANN_HANDLE_FLAG_VISIBLE};

// In a stored handle, ANN_HANDLE_FLAG_OBJECT_COORDS says that ObjectPoint holds and the update derives
// WindowPoint; without it the next update derives ObjectPoint, and sets the flag.
using AnnUserHandleList = std::vector<AnnUserHandle>;

// The look of an object's own handles, whose places are its DevicePoints. Any index may be read: only as
// many records are stored as the host or a file has changed.
class OwnHandles {
 public:
  const AnnUserHandle& operator[](size_t index) const {
    return index < stored_.size() ? stored_[index] : kDefaultHandle;
  }

  AnnUserHandle& Edit(size_t index) {
    if (index >= stored_.size()) stored_.Resize(index + 1, kDefaultHandle);
    return stored_.Edit()[index];
  }

  size_t StoredCount() const { return stored_.size(); }

  void KeepFirst(size_t count) {
    if (count < stored_.size()) stored_.Resize(count);
  }

 private:
  SharedVector<AnnUserHandle> stored_;
};

}  // namespace zkann
