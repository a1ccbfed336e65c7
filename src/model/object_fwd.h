// The names of the object record and of its owners, for headers that only pass a record around.
#pragma once

#include <array>
#include <type_traits>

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

template <typename... Parts>
struct PartList {
  template <typename Part>
  static constexpr bool kHas = (std::is_same_v<Part, Parts> || ...);
};
// The parts that the record holds apart from itself, by which a field is named (`&RareValues::LockKey`). The
// record is none of them, so that its own fields are never taken for a part's.
using RecordParts = PartList<RareValues, RtfValues, PointValues, TextValues, MeasureOptionValues,
                             PictureValues, EncryptValues, NameValues, RareGeometry>;
template <typename Part>
concept IsRecordPart = RecordParts::kHas<Part>;

// How a part of the record is reached: Read never makes it, Edit makes it if need be.
template <IsRecordPart Part>
struct PartOf;

}  // namespace zkann
