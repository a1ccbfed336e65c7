// How deeply RTF nests its groups, measured before any of it reaches Rich Edit.
#pragma once

#include <cstddef>
#include <string_view>

#include "zkann/rich_text.h"

namespace zkann {

// Rich Edit keeps a fixed stack of groups and writes past it: the control faulted on 33 nested groups, the
// document's own included. Real documents stay far below the limit.
inline constexpr size_t kMaxRtfNesting = ANN_MAX_RTF_NESTING;

// The deepest nesting of groups, as a reader that skips the data of \binN sees it and as one that does not:
// the control that we get may be either.
size_t AnnRtfGroupDepth(std::string_view rtf);

inline bool AnnRtfNestsWithinLimit(std::string_view rtf) { return AnnRtfGroupDepth(rtf) <= kMaxRtfNesting; }

}  // namespace zkann
