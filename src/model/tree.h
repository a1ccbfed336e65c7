// An object's identity and its place in a tree. The order of siblings is the drawing order, back to front.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zkann/objects.h"

namespace zkann {

struct AnnObjectRecord;
class HitIndex;

// Levels of containers below a root. Every format holds this many, and every walk that recurses survives it
// on a thread's usual stack of 1 MB, so no tree is made deeper: the inserts, grouping, undo and loading
// refuse it.
inline constexpr size_t kMaxNesting = ANN_MAX_NESTING;

// Only the functions below and those of lifetime.h write these fields.
struct TreeNode {
  TreeNode() = default;
  // A copy stands alone and has no handle yet.
  TreeNode(const TreeNode& other) : selectedCount_(other.selected_), selected_(other.selected_) {}
  TreeNode& operator=(const TreeNode&) = delete;

  bool IsAlive() const { return !Destroyed; }

  const bool& IsSelected() const { return selected_; }
  // No test, no event, no redraw.
  void SetSelected(bool selected) noexcept;
  // In the subtree, this object included.
  size_t SelectedCount() const { return selectedCount_; }

  AnnHandle Handle = nullptr;
  AnnObjectRecord* Parent = nullptr;
  AnnObjectRecord* FirstChild = nullptr;
  AnnObjectRecord* LastChild = nullptr;
  AnnObjectRecord* PrevSibling = nullptr;
  AnnObjectRecord* NextSibling = nullptr;

  uint64_t Serial = 0;
  AnnObjectRecord* NextDestroyed = nullptr;
  bool Destroyed = false;

 private:
  friend void AnnLinkObject(AnnObjectRecord&, AnnObjectRecord&, AnnObjectRecord*) noexcept;
  friend void AnnUnlinkObject(AnnObjectRecord&) noexcept;
  friend class HitIndex;

  void AddToSelectedCounts(ptrdiff_t change) noexcept;

  uint32_t hitSlot_ = 0;        // Where the container's hit index holds the object, if it is up to date.
  uint32_t selectedCount_ = 0;  // A tree never holds four thousand million objects.
  bool selected_ = false;
};

// Takes the object out of wherever it is and puts it behind `before`, or in front of all children.
void AnnLinkObject(AnnObjectRecord& container, AnnObjectRecord& object,
                   AnnObjectRecord* before = nullptr) noexcept;
void AnnUnlinkObject(AnnObjectRecord& object) noexcept;

AnnObjectRecord& AnnGetRoot(AnnObjectRecord& object);
const AnnObjectRecord& AnnGetRoot(const AnnObjectRecord& object);

// Containers above the object; 0 for a root.
size_t DepthOf(const AnnObjectRecord& object);
// Levels below the object; 0 for one without children.
size_t HeightOf(const AnnObjectRecord& object);
// Whether the object's subtree may go into the container, as a child or, with `asChildren`, as the children
// that its own children become there.
bool FitsWithinNesting(const AnnObjectRecord& container, const AnnObjectRecord& object,
                       bool asChildren = false);

// True for the ancestor itself too.
bool IsWithin(const AnnObjectRecord& object, const AnnObjectRecord& ancestor);

AnnHandle HandleOf(const AnnObjectRecord* object);

// The object after this one in a depth-first walk of `top`'s subtree. For loops that never call the host.
AnnObjectRecord* NextInSubtree(const AnnObjectRecord& object, const AnnObjectRecord& top);

}  // namespace zkann
