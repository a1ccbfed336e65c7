// Asking for records before they are needed, for the walks along a page larger than the cache.
#pragma once

#include <cstddef>

#include "model/object.h"

namespace zkann {

inline constexpr size_t kCacheLine = 64;

template <typename Block>
void Prefetch(const Block& block) {
  const auto* bytes = reinterpret_cast<const char*>(&block);
  for (size_t line = 0; line < sizeof block; line += kCacheLine) __builtin_prefetch(bytes + line);
}

// On a page larger than the cache, each record and what the update derived for it cost a wait on memory:
// asked for while the objects before them are worked on, they come in the meantime. The record after next is
// asked for first, since what it derived can be found only once it has come.
inline void PrefetchAfter(const AnnObjectRecord& object) {
  const AnnObjectRecord* next = object.NextSibling;
  if (!next) return;
  if (next->IsUpdated()) Prefetch(next->Derived());
  if (next->NextSibling) Prefetch(*next->NextSibling);
}

}  // namespace zkann
