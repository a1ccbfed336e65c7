// Runs of bytes, and size arithmetic that cannot overflow unnoticed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace zkann {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

// Whether `count` bytes from `offset` on lie inside a run of `size` bytes.
constexpr bool FitsWithin(uint64_t offset, uint64_t count, uint64_t size) {
  return offset <= size && count <= size - offset;
}

// The value stored at `offset`, however it is aligned; nothing when the bytes end before it does.
template <typename Value>
requires std::is_trivially_copyable_v<Value> std::optional<Value> ReadAt(ByteView bytes, uint64_t offset) {
  if (!FitsWithin(offset, sizeof(Value), bytes.size())) return std::nullopt;
  Value value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

template <typename Value>
requires std::is_trivially_copyable_v<Value> ByteView BytesOf(const Value& value) {
  return {reinterpret_cast<const uint8_t*>(&value), sizeof value};
}

inline void Append(Bytes& bytes, ByteView more) {
  const size_t end = bytes.size();
  bytes.resize(end + more.size());
  if (!more.empty()) std::memcpy(bytes.data() + end, more.data(), more.size());
}

}  // namespace zkann
