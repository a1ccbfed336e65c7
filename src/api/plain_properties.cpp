// The Get and Set exports whose bodies are only their row of the property list.
#include <type_traits>

#include "api/property_exports.h"
#include "zkann/automation_settings.h"
#include "zkann/pictures.h"
#include "zkann/properties.h"
#include "zkann/shape.h"
#include "zkann/text.h"
#include "zkann/transform.h"

using namespace zkann;

// Each is checked against its public declaration first, so that a row whose type or stem is wrong fails to
// compile instead of defining a function that no host can reach.
#define ZKANN_EXPORT_GETTER(name, stem, type)                                                   \
  static_assert(std::is_same_v<decltype(&K_AnnGet##stem), int(ZKANN_CALL*)(AnnHandle, type*)>); \
  int ZKANN_CALL K_AnnGet##stem(AnnHandle handle, type* value) { return GetProperty(handle, k##name, value); }
#define ZKANN_EXPORT_SETTER(name, stem, type)                                                            \
  static_assert(std::is_same_v<decltype(&K_AnnSet##stem), int(ZKANN_CALL*)(AnnHandle, type, uint32_t)>); \
  int ZKANN_CALL K_AnnSet##stem(AnnHandle handle, type value, uint32_t flags) {                          \
    return SetProperty(handle, k##name, value, flags);                                                   \
  }
#define ZKANN_EXPORT_PAIR(name, stem, type) \
  ZKANN_EXPORT_GETTER(name, stem, type)     \
  ZKANN_EXPORT_SETTER(name, stem, type)
#define ZKANN_PROPERTY(name, field, types, item, event, rules, exports, key, element) \
  ZKANN_COLUMN(name, exports)
#include "core/property_list.inc"
