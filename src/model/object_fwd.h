// The names of the object record and of its owners, for headers that only pass a record around.
#pragma once

#include <array>

#include "model/lifetime.h"
#include "zkann/types.h"

// Beside the C records themselves, where the standard algorithms find them.
constexpr bool operator==(const AnnPointD& a, const AnnPointD& b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

namespace zkann {

// Top-left, bottom-left and bottom-right, so that a turned or sheared rectangle stays exact.
using ThreePointRect = std::array<AnnPointD, 3>;

struct RareValues;
struct RtfValues;
struct PointValues;
struct TextValues;
struct MeasureOptionValues;
struct PictureValues;
struct EncryptValues;
struct NameValues;
struct RareGeometry;
struct ObjectValues;
struct AnnObjectRecord;

// How a part of the record is reached: Read never makes it, Edit makes it if need be. Only the parts have
// one.
template <typename Part>
struct PartOf;
template <typename Part>
concept IsRecordPart = requires(const ObjectValues& object) {
  PartOf<Part>::Read(object);
};

}  // namespace zkann
