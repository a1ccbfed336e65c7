// Numbers and entities in XML values.
#include "io/xml/values.h"

#include <algorithm>

#include "io/stored_numbers.h"

namespace zkann::xml {
namespace {

struct Entity {
  std::string_view FormIn(uint32_t version) const {
    return version >= kCurrentVersion ? Form : Form.substr(0, Form.size() - 1);
  }

  char Character;
  std::string_view Form;
};

constexpr Entity kEntities[] = {
    {'&', "&amp;"}, {'>', "&gt;"}, {'<', "&lt;"}, {'"', "&quot;"}, {'\'', "&apos;"},
};

// `text` starts with an ampersand, which stands for itself unless it opens an entity.
char TakeEntity(std::string_view& text, uint32_t version) {
  const Entity* entity = std::ranges::find_if(kEntities, [&](const Entity& candidate) {
    return StartsWithCaseless(text, candidate.FormIn(version));
  });
  const bool found = entity != std::end(kEntities);
  text.remove_prefix(found ? entity->FormIn(version).size() : 1);
  return found ? entity->Character : '&';
}

}  // namespace

std::optional<uint32_t> AnnXmlParseUInt(std::string_view text) {
  switch (text.empty() ? '\0' : LowerCase(text.front())) {
    case 'x': return ParseUnsigned(text.substr(1), kHexadecimal);
    case 'o': return ParseUnsigned(text.substr(1), kOctal);
    case 'd': return ParseUnsigned(text.substr(1), kRadixByPrefix);
    default: return ParseUnsigned(text);
  }
}

std::string AnnXmlEscape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const Entity* entity = std::ranges::find(kEntities, c, &Entity::Character);
    entity == std::end(kEntities) ? escaped += c : escaped += entity->Form;
  }
  return escaped;
}

std::string AnnXmlUnescape(std::string_view text, uint32_t version) {
  std::string plain;
  for (size_t next; (next = text.find('&')) != text.npos;) {
    plain += text.substr(0, next);
    text.remove_prefix(next);
    plain += TakeEntity(text, version);
  }
  plain += text;
  return plain;
}

}  // namespace zkann::xml
