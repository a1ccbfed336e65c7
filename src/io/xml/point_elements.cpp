// Lists of points and of handles. The text of each list is the number of its items.
#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "io/xml/elements.h"
#include "platform/kernel/function_ref.h"

namespace zkann::xml {
namespace {

using Object = AnnObjectRecord;

constexpr std::string_view kPoint = "Point";
constexpr std::string_view kHandle = "Handle";
constexpr std::string_view kHandleIndex = "N";

void WriteCount(Writer& out, size_t count) {
  if (count > 0) out.NewLine();
  out.Value(static_cast<uint32_t>(count));
}

// The count is only compared, so that no file can ask for more memory than it has items.
bool ReadList(const Input& in, std::string_view itemName, FunctionRef<bool(const Input&)> readItem) {
  uint32_t left = 0;
  if (!Read(in, left)) return false;
  for (pugi::xml_node child = in.Node.first_child(); child; child = child.next_sibling()) {
    if (IsElement(child, itemName) && (left-- == 0 || !readItem({child, "", in.State}))) return false;
  }
  return left == 0;
}

// Points.

std::span<const AnnPointD> StoredPoints(const Object& object) {
  if (kBoxTypes.Has(object.Type)) return object.RectPoints;
  if (object.Type == ANNOBJECT_POINTER) return object.Geometry().ArrowSegment;
  return {object.Points.data(), object.Points.size()};
}

void WritePoints(Writer& out, const Object& object) {
  const std::span<const AnnPointD> points = StoredPoints(object);
  WriteCount(out, points.size());
  for (const AnnPointD& point : points) {
    out.Open(kPoint);
    WritePair(out, point);
    out.Close(kPoint);
  }
}

// A box keeps its corners in the record itself, so that its points need no list of their own: this does for
// a box what LoadPoints does, without one.
bool ReadBoxPoints(const Input& in, Object& object) {
  ThreePointRect corners{};
  size_t count = 0;
  const bool read = ReadList(in, kPoint, [&](const Input& item) {
    AnnPointD point{};
    if (!ReadPair(item, point)) return false;
    if (count < corners.size()) corners[count] = point;
    ++count;
    return true;
  });
  if (!read) return false;
  object.Handles = {};
  if (count == corners.size()) object.RectPoints = corners;
  return true;
}

size_t CountItems(const Input& in, std::string_view itemName) {
  size_t count = 0;
  for (pugi::xml_node child = in.Node.first_child(); child; child = child.next_sibling()) {
    if (IsElement(child, itemName)) ++count;
  }
  return count;
}

// Gathered where the list is short, as nearly every one is, so that the record's list is the one block made;
// a longer list is sized once, by what the element holds rather than by what its count claims.
bool ReadPoints(const Input& in, Object& object) {
  if (kBoxTypes.Has(object.Type)) return ReadBoxPoints(in, object);
  constexpr size_t kGatheredOnStack = 32;
  uint32_t claimed = 0;
  if (!Read(in, claimed)) return false;
  std::array<AnnPointD, kGatheredOnStack> few;
  std::vector<AnnPointD> many;
  const bool isShort = claimed <= few.size();
  if (!isShort) many.resize(std::min<size_t>(claimed, CountItems(in, kPoint)));
  const std::span<AnnPointD> room = isShort ? std::span<AnnPointD>{few} : std::span<AnnPointD>{many};
  size_t count = 0;
  // The list's count bounds the items, so they fit.
  if (!ReadList(in, kPoint, [&](const Input& item) { return ReadPair(item, room[count++] = {}); }))
    return false;
  LoadPoints(object, room.first(count));
  return true;
}

// Handles.

constexpr Field<AnnUserHandle> kHandleFields[] = {
    Member<&AnnUserHandle::Id>("ID"),
    Member<&AnnUserHandle::Visible, Form::Flag>("Visible"),
    Member<&AnnUserHandle::Shape>("Shape"),
    Member<&AnnUserHandle::PenColor, Form::Hex>("PenColor"),
    Member<&AnnUserHandle::FillColor, Form::Hex>("FillColor"),
    Member<&AnnUserHandle::Flags>("Flags").ReadOnly(),
};

bool IsWorthStoring(const AnnUserHandle& handle) {
  return handle.Id != kDefaultHandle.Id || handle.ObjectPoint != kDefaultHandle.ObjectPoint ||
         !handle.Visible || handle.PenColor != kDefaultHandle.PenColor ||
         handle.FillColor != kDefaultHandle.FillColor;
}

void WriteHandle(Writer& out, const AnnUserHandle& handle, std::optional<uint32_t> index = {}) {
  out.Open(kHandle);
  if (index) out.Attribute(kHandleIndex, *index);
  WritePair(out, handle.ObjectPoint);
  WriteAttributes(out, kHandleFields, handle);
  out.Close(kHandle);
}

// What a handle's attributes are read by: its place and its fields in one pass, since handles come by the
// thousand.
template <double AnnPointD::*kAxis>
bool ReadHandleAxis(const Input& in, AnnUserHandle& handle) {
  return Read(in, handle.ObjectPoint.*kAxis);
}

constexpr Field<AnnUserHandle> kHandleReadFields[] = {
    Field<AnnUserHandle>{"X", nullptr, ReadHandleAxis<&AnnPointD::x>},
    Field<AnnUserHandle>{"Y", nullptr, ReadHandleAxis<&AnnPointD::y>},
    kHandleFields[0],
    kHandleFields[1],
    kHandleFields[2],
    kHandleFields[3],
    kHandleFields[4],
    kHandleFields[5],
};
static_assert(std::size(kHandleReadFields) == std::size(kHandleFields) + 2);

bool ReadHandle(const Input& in, AnnUserHandle& handle) {
  handle.ObjectPoint = {};
  return ReadAttributes(in, kHandleReadFields, handle);
}

void WriteHandleList(Writer& out, std::span<const AnnUserHandle> list) {
  WriteCount(out, std::ranges::count_if(list, IsWorthStoring));
  for (const AnnUserHandle& handle : list) {
    if (IsWorthStoring(handle)) WriteHandle(out, handle);
  }
}

// What a handle leaves out, it shares with the one before.
bool ReadHandleList(const Input& in, AnnUserHandleList& list) {
  AnnUserHandle handle{.Size = sizeof(AnnUserHandle)};
  return ReadList(in, kHandle, [&](const Input& item) {
    if (!ReadHandle(item, handle)) return false;
    list.emplace_back(handle).Flags = ANN_HANDLE_FLAG_OBJECT_COORDS;
    return true;
  });
}

bool ReadHandleList(const Input& in, SharedVector<AnnUserHandle>& list) {
  AnnUserHandleList read = list.ToVector();
  const bool whole = ReadHandleList(in, read);
  list = read;
  return whole;
}

// Every reader places the rotation handles anew from the object's geometry once it has read it, so the file's
// are only read for what they may get wrong, and not kept.
bool CheckRotateHandles(const Input& in, Object&) {
  AnnUserHandle handle{.Size = sizeof(AnnUserHandle)};
  return ReadList(in, kHandle, [&](const Input& item) { return ReadHandle(item, handle); });
}

template <auto kList>
constexpr ObjectField HandleList(std::string_view name, TypeSet types) {
  return {name, [](Writer& out, const Object& object) { WriteHandleList(out, object.*kList); },
          [](const Input& in, Object& object) { return ReadHandleList(in, object.*kList); }, Holds<kList>,
          types};
}

void WriteOwnHandles(Writer& out, const Object& object) {
  size_t written = 0;
  for (uint32_t i = 0; i < std::min(object.Handles.StoredCount(), AnnDefaultHandleCount(object)); ++i) {
    if (!IsWorthStoring(object.Handles[i])) continue;
    WriteHandle(out, object.Handles[i], i);
    ++written;
  }
  WriteCount(out, written);
}

bool ReadOwnHandles(const Input& in, Object& object) {
  return ReadList(in, kHandle, [&](const Input& item) {
    AnnUserHandle handle = kDefaultHandle;
    std::optional<uint32_t> index;
    if (!ReadHandle(item, handle) || !ReadAttribute(item, kHandleIndex, index)) return false;
    if (index && *index < AnnDefaultHandleCount(object)) object.Handles.Edit(*index) = handle;
    return true;
  });
}

}  // namespace

constexpr ObjectField kPointsElement{"Points", WritePoints, ReadPoints,
                                     [](const Object& object) { return !StoredPoints(object).empty(); },
                                     kAllTypes.Without(kAutomationOnly)};
constexpr ObjectField kUserHandlesElement = HandleList<&Object::UserHandles>("UserHandles", kAllButContainer);
constexpr ObjectField kRotateHandlesElement{
    "RotateHandles", [](Writer& out, const Object& object) { WriteHandleList(out, object.RotateHandles()); },
    CheckRotateHandles, [](const Object& object) { return !object.RotateHandles().empty(); },
    kRotateOptionTypes};
constexpr ObjectField kDefaultHandlesElement =
    ObjectField{"DefaultHandles", WriteOwnHandles, ReadOwnHandles}.For(kAllButContainer);

}  // namespace zkann::xml
