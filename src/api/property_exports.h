// The whole of a getter or setter export that is one row of the property table.
#pragma once

#include "api/boundary.h"
#include "core/properties.h"

namespace zkann {

template <typename T, typename Out>
Status GetProperty(AnnHandle handle, const Property<T>& property, Out* value) noexcept {
  return ReadObjectOf(property.Types, handle, value,
                      [&](AnnObjectRecord& object) { return property.Of(object); });
}

template <typename T, typename Value>
Status SetProperty(AnnHandle handle, const Property<T>& property, const Value& value,
                   uint32_t flags) noexcept {
  return WithObject(
      handle, [&](AnnObjectRecord& object) { return AnnSetProperty(object, property, T(value), flags); });
}

}  // namespace zkann
