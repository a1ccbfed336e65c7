// Base64 as the XML format has it: no padding, and CR LF after every 76 characters.
#pragma once

#include <string>
#include <string_view>

#include "platform/kernel/bytes.h"

namespace zkann::xml {

std::string Base64Encode(ByteView bytes);

// Passes over whatever is not in the alphabet.
Bytes Base64Decode(std::string_view text);

}  // namespace zkann::xml
