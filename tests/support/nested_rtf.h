// Rich text whose groups nest as deep as asked, for the limit of what reaches Rich Edit.
#pragma once

#include <string>

namespace zkann::test {

// The deepest nesting of groups that rich text may have, the document's own group included.
inline constexpr int kDeepestRtf = 24;

// A document of `depth` groups, one in the other, the innermost holding the word.
inline std::string NestedRtf(int depth, const std::string& word = "deep") {
  std::string rtf = "{\\rtf1 ";
  for (int level = 1; level < depth; ++level) rtf += "{\\b ";
  rtf += word;
  return rtf + std::string(static_cast<size_t>(depth), '}');
}

}  // namespace zkann::test
