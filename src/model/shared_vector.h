// An array that copies share until one of them changes it, so that undo snapshots stay cheap.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

#include "model/shared_block.h"

namespace zkann {

// One pointer wide, and the items lie in one block with their count of sharers: a record holds several of
// these, most of them empty or of a few items, and a copy of a page touches each count once.
template <typename T>
class SharedVector {
  static_assert(std::is_trivially_copyable_v<T>, "the items are copied as bytes");

 public:
  SharedVector() = default;
  SharedVector(std::span<const T> items) : block_(Make(items)) {}
  SharedVector(const std::vector<T>& items) : SharedVector(std::span<const T>(items)) {}

  size_t size() const { return block_.get() ? block_.get()->Size : 0; }
  bool empty() const { return size() == 0; }
  const T* data() const { return block_.get() ? Items(block_.get()) : nullptr; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size(); }
  const T& operator[](size_t index) const { return std::span<const T>(data(), size())[index]; }
  const T& front() const { return (*this)[0]; }
  const T& back() const { return (*this)[size() - 1]; }
  void clear() noexcept { block_.reset(); }
  bool IsShared() const { return block_.IsShared(); }
  operator std::span<const T>() const { return {data(), size()}; }
  std::vector<T> ToVector() const { return {begin(), end()}; }

  // The items for changing in place; a list that copies share is made this one's own first. Do not keep the
  // span: a later copy would see the changes too.
  std::span<T> Edit() {
    if (IsShared()) *this = SharedVector(std::span<const T>(*this));
    return {block_.get() ? Items(block_.get()) : nullptr, size()};
  }
  // Takes the items' values, in place where the list is this one's own and keeps its length, which needs no
  // memory.
  void Assign(std::span<const T> items) {
    if (block_.get() && !IsShared() && items.size() == size()) {
      if (!items.empty()) std::memmove(Items(block_.get()), items.data(), items.size_bytes());
    } else {
      *this = SharedVector(items);
    }
  }
  // The first `count` items, and as many more of `value` as make them up.
  void Resize(size_t count, const T& value = T{}) {
    if (count == size()) return;
    std::vector<T> items(begin(), begin() + std::min(count, size()));
    items.resize(count, value);
    *this = SharedVector(items);
  }

 private:
  struct Block {
    static void Free(Block* block) noexcept { ::operator delete(block); }

    std::atomic<uint32_t> Count{1};
    uint32_t Size = 0;
  };
  static_assert(sizeof(Block) % alignof(T) == 0, "the items follow the count without a gap");

  static T* Items(Block* block) { return reinterpret_cast<T*>(block + 1); }

  // None for no items, so that an empty list costs no memory.
  static Block* Make(std::span<const T> items) {
    if (items.empty()) return nullptr;
    Block* block = new (::operator new(sizeof(Block) + items.size_bytes())) Block{};
    block->Size = static_cast<uint32_t>(items.size());
    std::memcpy(Items(block), items.data(), items.size_bytes());
    return block;
  }

  SharedBlock<Block> block_;
};

}  // namespace zkann
