// Links and unlinks objects, and keeps the count of selected objects in every subtree.
#include "model/tree.h"

#include <algorithm>
#include <utility>

#include "model/hit_index.h"
#include "model/object.h"

namespace zkann {

void TreeNode::SetSelected(bool selected) noexcept {
  // Only a real change reaches the counts; selecting an object twice must not count it twice.
  if (std::exchange(selected_, selected) != selected) AddToSelectedCounts(selected ? 1 : -1);
}

void TreeNode::AddToSelectedCounts(ptrdiff_t change) noexcept {
  if (change == 0) return;
  // A change of -1 becomes 4294967295 and relies on unsigned wrap-around: 3 + 4294967295 gives 2.
  for (TreeNode* node = this; node; node = node->Parent)
    node->selectedCount_ += static_cast<uint32_t>(change);
}

void AnnLinkObject(AnnObjectRecord& container, AnnObjectRecord& object, AnnObjectRecord* before) noexcept {
  // Must come before backLink is bound, since unlinking may change the very pointer that it refers
  // to. The object to go before must be a child of the container and not the object itself.
  AnnUnlinkObject(object);
  // The pointer that will lead back to the object. Putting X before B in A, B: B.PrevSibling
  // yields A for X.PrevSibling and takes X, then A.NextSibling becomes X.
  AnnObjectRecord*& backLink = before ? before->PrevSibling : container.LastChild;
  object.Parent = &container;
  object.NextSibling = before;
  object.PrevSibling = std::exchange(backLink, &object);
  (object.PrevSibling ? object.PrevSibling->NextSibling : container.FirstChild) = &object;
  container.AddToSelectedCounts(static_cast<ptrdiff_t>(object.selectedCount_));
  AnnNoteLinked(container, object);
}

void AnnUnlinkObject(AnnObjectRecord& object) noexcept {
  AnnObjectRecord* container = std::exchange(object.Parent, nullptr);
  if (!container) return;
  AnnNoteUnlinked(*container, object);
  AnnObjectRecord* previous = std::exchange(object.PrevSibling, nullptr);
  AnnObjectRecord* next = std::exchange(object.NextSibling, nullptr);
  (previous ? previous->NextSibling : container->FirstChild) = next;
  (next ? next->PrevSibling : container->LastChild) = previous;
  // The object keeps its own count, so linking it again adds the same number to the new ancestors.
  container->AddToSelectedCounts(-static_cast<ptrdiff_t>(object.selectedCount_));
}

AnnObjectRecord& AnnGetRoot(AnnObjectRecord& object) {
  AnnObjectRecord* root = &object;
  while (root->Parent) root = root->Parent;
  return *root;
}

const AnnObjectRecord& AnnGetRoot(const AnnObjectRecord& object) {
  return object.Parent ? AnnGetRoot(*object.Parent) : object;
}

bool IsWithin(const AnnObjectRecord& object, const AnnObjectRecord& ancestor) {
  const AnnObjectRecord* step = &object;
  while (step && step != &ancestor) step = step->Parent;
  return step != nullptr;
}

size_t DepthOf(const AnnObjectRecord& object) {
  size_t depth = 0;
  for (const AnnObjectRecord* step = object.Parent; step; step = step->Parent) ++depth;
  return depth;
}

size_t HeightOf(const AnnObjectRecord& object) {
  size_t height = 0;
  size_t depth = 0;
  // Walks without recursion: depth rises on each step down and falls on each step up. Climbing
  // stops at the object itself, so its own siblings are never entered.
  for (const AnnObjectRecord* step = &object; step;) {
    if (step->FirstChild) {
      step = step->FirstChild;
      height = std::max(height, ++depth);
      continue;
    }
    while (step != &object && !step->NextSibling) {
      step = step->Parent;
      --depth;
    }
    step = step == &object ? nullptr : step->NextSibling;
  }
  return height;
}

bool FitsWithinNesting(const AnnObjectRecord& container, const AnnObjectRecord& object, bool asChildren) {
  // As a child the object takes a level of its own. In a container at depth 2, an object of height
  // 1 reaches level 4, but only level 3 when its children go in without it.
  const size_t below = HeightOf(object) + (asChildren ? 0 : 1);
  return DepthOf(container) + below <= kMaxNesting;
}

AnnHandle HandleOf(const AnnObjectRecord* object) { return object ? object->Handle : nullptr; }

AnnObjectRecord* NextInSubtree(const AnnObjectRecord& object, const AnnObjectRecord& top) {
  if (object.FirstChild) return object.FirstChild;
  // The object must lie in the subtree of top; from elsewhere the climb would run past a root to a
  // null parent.
  for (const AnnObjectRecord* step = &object; step != &top; step = step->Parent) {
    if (step->NextSibling) return step->NextSibling;
  }
  return nullptr;
}

}  // namespace zkann
