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
  auto* area = std::get_if<Boxed<ContainerArea>>(&container.Area);
  return area ? &(**area).Hits : nullptr;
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

size_t CountChildren(const AnnObjectRecord& container) {
  size_t count = 0;
  for (const AnnObjectRecord* child = container.FirstChild; child; child = child->NextSibling) ++count;
  return count;
}

}  // namespace

void HitIndex::Rebuild(AnnObjectRecord& container) {
  const size_t count = CountChildren(container);
  std::array<size_t, kMostLevels + 1> starts{0, count};
  size_t levels = 1;
  for (size_t below = count; below > kRun; ++levels) {
    below = (below + kRun - 1) / kRun;
    starts[levels + 1] = starts[levels] + below;
  }
  const size_t total = starts[levels];
  if (records_.capacity() < count || records_.capacity() > kMostSpareFactor * count) {
    std::vector<RECT> boxes;
    std::vector<AnnObjectRecord*> records;
    boxes.reserve(total);
    records.reserve(count);
    boxes_ = std::move(boxes);
    records_ = std::move(records);
  }
  stale_ = true;
  // Where the room suffices nothing is allocated; should it fail, the index stays out of date.
  boxes_.assign(total, RECT{});
  records_.clear();
  starts_ = starts;
  levels_ = levels;
  for (AnnObjectRecord* child = container.FirstChild; child; child = child->NextSibling) {
    const size_t slot = records_.size();
    child->hitSlot_ = static_cast<uint32_t>(slot);
    records_.push_back(child);
    Widen(slot, HitBoxOf(*child));
  }
  owner_ = &container;
  stale_ = false;
}

void HitIndex::Widen(size_t slot, const RECT& box) noexcept {
  boxes_[slot] = box;
  for (size_t level = 1, at = slot / kRun; level < levels_; ++level, at /= kRun) {
    RECT& run = boxes_[starts_[level] + at];
    run = Join(run, box);
  }
}

void HitIndex::Refresh(const AnnObjectRecord& child) noexcept {
  const size_t slot = child.hitSlot_;
  if (slot < records_.size() && records_[slot] == &child) {
    Widen(slot, HitBoxOf(child));
  } else {
    stale_ = true;
  }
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

void AnnMarkHitIndexStale(AnnObjectRecord& container) noexcept {
  if (HitIndex* index = IndexOf(container)) index->stale_ = true;
}

}  // namespace zkann
