// The markers that an object shows when it is selected.
#pragma once

#include <array>
#include <cstdint>
#include <span>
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

// The rotation handles as an object that can be turned has them from its creation: the centre, then the grip.
constexpr AnnUserHandle StandardRotateHandle(uint32_t id, uint32_t shape) {
  AnnUserHandle handle = kDefaultHandle;
  handle.Id = id;
  handle.FillColor = kGreen;
  handle.Shape = shape;
  handle.Flags = ANN_HANDLE_FLAG_OBJECT_COORDS;
  return handle;
}
inline constexpr std::array<AnnUserHandle, 2> kStandardRotateHandles{
    StandardRotateHandle(ANN_HANDLE_ID_ROTATE_CENTER, ANN_HANDLE_CIRCLE | ANN_HANDLE_CROSS),
    StandardRotateHandle(ANN_HANDLE_ID_ROTATE_GRIP, ANN_HANDLE_CIRCLE)};

// All that differs between objects whose rotation handles are the standard pair.
struct RotatePlaces {
  std::array<AnnPointD, 2> ObjectPoints{};
  std::array<POINT, 2> WindowPoints{};
};

// How a record holds its rotation handles: none, the standard pair at its places, or a list of any handles on
// the side, for the few that the host gave a look of their own.
enum class RotateForm : uint8_t { None, Pair, Side };

// Whether the handles are the standard pair, wherever they lie.
bool IsStandardRotatePair(std::span<const AnnUserHandle> handles);

// An object's rotation handles as whole records, in the list on the side or made up from the pair's places.
// It and the spans taken from it last only while the object's handles stay as they are.
class RotateHandleView {
 public:
  RotateHandleView() = default;
  explicit RotateHandleView(std::span<const AnnUserHandle> list) : list_(list.data()), size_(list.size()) {}
  explicit RotateHandleView(const RotatePlaces& places) : pair_(kStandardRotateHandles), size_(pair_.size()) {
    for (size_t i = 0; i < pair_.size(); ++i) {
      pair_[i].ObjectPoint = places.ObjectPoints[i];
      pair_[i].WindowPoint = places.WindowPoints[i];
    }
  }

  const AnnUserHandle* data() const { return list_ ? list_ : pair_.data(); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const AnnUserHandle* begin() const { return data(); }
  const AnnUserHandle* end() const { return data() + size_; }
  const AnnUserHandle& operator[](size_t index) const { return std::span<const AnnUserHandle>(*this)[index]; }
  operator std::span<const AnnUserHandle>() const { return {data(), size_}; }

 private:
  std::array<AnnUserHandle, 2> pair_{};
  const AnnUserHandle* list_ = nullptr;
  size_t size_ = 0;
};

// Rotation handles as a record held them, to be put back after a change that failed. Shares the list on the
// side.
struct KeptRotateHandles {
  RotateForm Form = RotateForm::None;
  RotatePlaces Places;
  SharedVector<AnnUserHandle> Side;
};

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
