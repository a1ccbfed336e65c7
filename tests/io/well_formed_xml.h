// A check, of our own and apart from the library's reader, that bytes are what any XML 1.0 parser accepts.
#pragma once

#include <string>
#include <string_view>

namespace zkann::test {

// Empty when the document is well-formed; otherwise the first fault found, and where.
std::string XmlFaultIn(std::string_view document);

}  // namespace zkann::test
