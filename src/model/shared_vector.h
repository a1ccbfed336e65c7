// An array that copies share until one of them changes it, so that undo snapshots stay cheap.
#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace zkann {

template <typename T>
class SharedVector {
 public:
  SharedVector() = default;
  SharedVector(std::vector<T> items)
      : items_(items.empty() ? nullptr : std::make_shared<std::vector<T>>(std::move(items))) {}

  size_t size() const { return items_ ? items_->size() : 0; }
  bool empty() const { return size() == 0; }
  const T* data() const { return items_ ? items_->data() : nullptr; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size(); }
  const T& operator[](size_t index) const { return std::span<const T>(data(), size())[index]; }
  const T& front() const { return (*this)[0]; }
  const T& back() const { return (*this)[size() - 1]; }
  void clear() noexcept { items_.reset(); }
  bool IsShared() const { return items_.use_count() > 1; }
  operator std::span<const T>() const { return {data(), size()}; }

  // The items for changing. Do not keep the reference: a later copy would see the changes too.
  std::vector<T>& Edit() {
    if (items_.use_count() != 1) items_ = std::make_shared<std::vector<T>>(begin(), end());
    return *items_;
  }

 private:
  std::shared_ptr<std::vector<T>> items_;
};

}  // namespace zkann
