// Keeps each container's hit index in step with its children and with their bounds.
#include "model/hit_index.h"

#include <algorithm>
#include <new>
#include <utility>
#include <variant>

#include "model/object.h"

namespace zkann {
namespace {

// With room for a page that grows again, but not for one that shrank for good.
constexpr size_t kMostSpareFactor = 2;

HitIndex* IndexOf(AnnObjectRecord& container) {
  ContainerArea* area = container.Area.GetIf<ContainerArea>();
  return area ? &area->Hits : nullptr;
}

bool IsEmptyBox(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

// Holds every point of both, as an empty box holds none.
RECT Join(const RECT& a, const RECT& b) {
  if (IsEmptyBox(b)) return a;
  if (IsEmptyBox(a)) return b;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

RECT HitBoxOf(const AnnObjectRecord& object) { return Join(object.DeviceBounds, object.NameRect); }

template <typename T>
void ShrinkIfSpare(std::vector<T>& items) {
  if (items.capacity() > kMostSpareFactor * items.size()) items.shrink_to_fit();
}

}  // namespace

bool HitIndex::Holds(const AnnObjectRecord& child) const {
  return child.hitSlot_ < records_.size() && records_[child.hitSlot_] == &child;
}

// One walk along the links, which on a large page is what costs; the levels above come from the children's
// boxes, which lie in order.
void HitIndex::Rebuild(AnnObjectRecord& container) {
  stale_ = true;
  records_.clear();
  for (std::vector<RECT>& level : boxes_) level.clear();
  for (AnnObjectRecord* child = container.FirstChild; child; child = child->NextSibling) {
    const auto slot = static_cast<uint32_t>(records_.size());
    // Most keep their place, and a record not written to stays clean in the cache.
    if (child->hitSlot_ != slot) child->hitSlot_ = slot;
    records_.push_back(child);
    boxes_[0].push_back(HitBoxOf(*child));
  }
  levels_ = 1;
  while (boxes_[levels_ - 1].size() > kRun) AddLevel();
  ShrinkIfSpare(records_);
  for (std::vector<RECT>& level : boxes_) ShrinkIfSpare(level);
  gone_ = 0;
  owner_ = &container;
  stale_ = false;
}

void HitIndex::AddLevel() {
  const std::vector<RECT>& below = boxes_[levels_ - 1];
  std::vector<RECT>& level = boxes_[levels_];
  level.assign((below.size() + kRun - 1) / kRun, RECT{});
  for (size_t at = 0; at < below.size(); ++at) level[at / kRun] = Join(level[at / kRun], below[at]);
  ++levels_;
}

void HitIndex::Refresh(const AnnObjectRecord& child) noexcept {
  if (!Holds(child)) {
    stale_ = true;
    return;
  }
  const RECT box = HitBoxOf(child);
  size_t at = child.hitSlot_;
  boxes_[0][at] = box;
  for (size_t level = 1; level < levels_; ++level) {
    at /= kRun;
    boxes_[level][at] = Join(boxes_[level][at], box);
  }
}

void HitIndex::Append(AnnObjectRecord& child) {
  const size_t slot = records_.size();
  const RECT box = HitBoxOf(child);
  records_.push_back(&child);
  child.hitSlot_ = static_cast<uint32_t>(slot);
  boxes_[0].push_back(box);
  size_t at = slot;
  for (size_t level = 1; level < levels_; ++level) {
    at /= kRun;
    std::vector<RECT>& boxes = boxes_[level];
    if (at == boxes.size()) {
      boxes.push_back(box);
    } else {
      boxes[at] = Join(boxes[at], box);
    }
  }
  if (boxes_[levels_ - 1].size() > kRun) AddLevel();
}

void HitIndex::Remove(const AnnObjectRecord& child) noexcept {
  records_[child.hitSlot_] = nullptr;
  boxes_[0][child.hitSlot_] = RECT{};
  // Past half, a click would pass over more holes than children.
  if (++gone_ * kMostSpareFactor > records_.size()) stale_ = true;
}

const HitIndex* AnnFreshHitIndex(AnnObjectRecord& container) noexcept {
  HitIndex* index = IndexOf(container);
  if (!index) return nullptr;
  if (index->IsFreshFor(container)) return index;
  try {
    index->Rebuild(container);
    return index;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void AnnRefreshHitBox(const AnnObjectRecord& object) noexcept {
  HitIndex* index = object.Parent ? IndexOf(*object.Parent) : nullptr;
  if (index && index->IsFreshFor(*object.Parent)) index->Refresh(object);
}

void AnnNoteLinked(AnnObjectRecord& container, AnnObjectRecord& object) noexcept {
  HitIndex* index = IndexOf(container);
  if (!index || !index->IsFreshFor(container)) return;
  if (object.NextSibling) {
    index->stale_ = true;
    return;
  }
  try {
    index->Append(object);
  } catch (const std::bad_alloc&) {
    index->stale_ = true;
  }
}

void AnnNoteUnlinked(AnnObjectRecord& container, const AnnObjectRecord& object) noexcept {
  HitIndex* index = IndexOf(container);
  if (!index || !index->IsFreshFor(container)) return;
  if (index->Holds(object)) {
    index->Remove(object);
  } else {
    index->stale_ = true;
  }
}

}  // namespace zkann
