// The boxes that a click tests first, of a container's children in drawing order: a click on a large page
// reads a few of them, rather than following the sibling links through records spread over the heap.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zkann/types.h"

namespace zkann {

struct AnnObjectRecord;

// Each child's box holds every point of its bounds and name box, so that a point outside it is no candidate.
// The visibility and the lock are left to the record, which only the few objects whose box holds the point
// show. Above the children's boxes, each level has a box for each run of kRun boxes of the level below that
// holds them: objects drawn one after another tend to lie together, so a click passes over most runs whole.
class HitIndex {
 public:
  static constexpr size_t kRun = 32;

  HitIndex() = default;
  // A copy's children are other records, so it starts out of date, and a snapshot of a page carries none.
  HitIndex(const HitIndex&) noexcept {}
  HitIndex& operator=(const HitIndex&) noexcept {
    stale_ = true;
    return *this;
  }

  // Level 0 has one box for each child, the highest at most kRun.
  size_t Levels() const { return levels_; }
  size_t Count(size_t level) const { return boxes_[level].size(); }
  // A box above level 0 may be larger than those below it, since a child's box that moves or goes only widens
  // it. The box of a child that has gone is empty, and its record null.
  const RECT& Box(size_t level, size_t at) const { return boxes_[level][at]; }
  AnnObjectRecord& Record(size_t at) const { return *records_[at]; }

 private:
  friend const HitIndex* AnnFreshHitIndex(AnnObjectRecord& container) noexcept;
  friend void AnnRefreshHitBox(const AnnObjectRecord& object) noexcept;
  friend void AnnNoteLinked(AnnObjectRecord& container, AnnObjectRecord& object) noexcept;
  friend void AnnNoteUnlinked(AnnObjectRecord& container, const AnnObjectRecord& object) noexcept;

  // Enough for the 2^32 children that a slot can number.
  static constexpr size_t kMostLevels = 8;

  bool IsFreshFor(const AnnObjectRecord& container) const { return !stale_ && owner_ == &container; }
  bool Holds(const AnnObjectRecord& child) const;
  void Rebuild(AnnObjectRecord& container);
  void Refresh(const AnnObjectRecord& child) noexcept;
  void Append(AnnObjectRecord& child);
  void Remove(const AnnObjectRecord& child) noexcept;
  void AddLevel();

  std::array<std::vector<RECT>, kMostLevels> boxes_;
  std::vector<AnnObjectRecord*> records_;
  size_t levels_ = 0;
  size_t gone_ = 0;  // Children removed since the last rebuild.
  // Whose children these are: the area of a container may travel to another record with its values.
  const AnnObjectRecord* owner_ = nullptr;
  bool stale_ = true;
};

// The container's index, brought up to date if need be; null where the container keeps none or where memory
// for it is lacking, which leaves the caller to follow the links.
const HitIndex* AnnFreshHitIndex(AnnObjectRecord& container) noexcept;
// After a change of the object's bounds or name box, so that its entry follows.
void AnnRefreshHitBox(const AnnObjectRecord& object) noexcept;
// After the tree's links change: a new front-most child and a child that goes are taken in, and any other
// change has the index rebuilt by the next click.
void AnnNoteLinked(AnnObjectRecord& container, AnnObjectRecord& object) noexcept;
void AnnNoteUnlinked(AnnObjectRecord& container, const AnnObjectRecord& object) noexcept;

}  // namespace zkann
