// An object's identity and its place in a tree. The order of siblings is the drawing order, back to front.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zkann/base.h"

namespace zkann {

struct AnnObjectRecord;

// Only the functions below and those of lifetime.h write these fields.
struct TreeNode {
  TreeNode() = default;
  // A copy stands alone and has no handle yet.
  TreeNode(const TreeNode& other) : selected_(other.selected_), selectedCount_(other.selected_) {}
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

  void AddToSelectedCounts(ptrdiff_t change) noexcept;

  bool selected_ = false;
  size_t selectedCount_ = 0;
};

// Takes the object out of wherever it is and puts it behind `before`, or in front of all children.
void AnnLinkObject(AnnObjectRecord& container, AnnObjectRecord& object,
                   AnnObjectRecord* before = nullptr) noexcept;
void AnnUnlinkObject(AnnObjectRecord& object) noexcept;

AnnObjectRecord& AnnGetRoot(AnnObjectRecord& object);
const AnnObjectRecord& AnnGetRoot(const AnnObjectRecord& object);

// True for the ancestor itself too.
bool IsWithin(const AnnObjectRecord& object, const AnnObjectRecord& ancestor);

AnnHandle HandleOf(const AnnObjectRecord* object);

// The object after this one in a depth-first walk of `top`'s subtree. For loops that never call the host.
AnnObjectRecord* NextInSubtree(const AnnObjectRecord& object, const AnnObjectRecord& top);

}  // namespace zkann
