// Numbers, entities and references in XML values.
#include "io/xml/values.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "io/stored_numbers.h"
#include "io/stored_text.h"
#include "platform/kernel/strings.h"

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

// Plane 15 is private use throughout, so that every code unit has a character of its own there.
constexpr char32_t kReferenceBase = 0xF0000;
constexpr std::string_view kReferenceStart = "&#x";
constexpr std::string_view kReferenceEnd = ";";
// Longer than any reference of that plane, even with a few leading zeros.
constexpr size_t kMaxReferenceSize = 16;

constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kFirstNonCharacter = 0xFFFE;
constexpr char32_t kLastCodeUnit = 0xFFFF;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr int kSurrogateBits = 10;

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= kFirstSurrogate && unit < kFirstLowSurrogate; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= kFirstLowSurrogate && unit <= kLastSurrogate; }

// Alone, that is: a surrogate that pairs with its neighbour makes one character, which XML holds.
constexpr bool NeedsReference(char32_t unit) {
  if (unit < ' ') return unit != '\t' && unit != '\n' && unit != '\r';
  return (unit >= kFirstSurrogate && unit <= kLastSurrogate) ||
         (unit >= kFirstNonCharacter && unit <= kLastCodeUnit);
}

// UTF-8: a lead byte that tells how many bytes follow it, and six bits in each of those.
constexpr int kTrailBits = 6;
constexpr uint8_t kTrailMark = 0x80, kTrailMask = 0x3F, kTrailMarkMask = 0xC0;
constexpr uint8_t kLeadOfTwo = 0xC0, kLeadOfThree = 0xE0, kLeadOfFour = 0xF0;
constexpr char32_t kFirstOfTwo = 0x80, kFirstOfThree = 0x800;

// Of any code point, a lone surrogate too.
void AppendUtf8(std::string& out, char32_t c) {
  const auto put = [&](uint32_t byte) { out += static_cast<char>(byte); };
  const auto trail = [&](int count) { put(kTrailMark | ((c >> count * kTrailBits) & kTrailMask)); };
  if (c < kFirstOfTwo) return put(c);
  if (c < kFirstOfThree) {
    put(kLeadOfTwo | c >> kTrailBits);
  } else if (c < kFirstSupplementary) {
    put(kLeadOfThree | c >> 2 * kTrailBits);
    trail(1);
  } else {
    put(kLeadOfFour | c >> 3 * kTrailBits);
    trail(2);
    trail(1);
  }
  trail(0);
}

// The character at `i`, which moves past it: a pair of surrogates, or else a single code unit.
char32_t TakeCharacter(std::wstring_view text, size_t& i) {
  const char32_t unit = text[i++];
  if (!IsHighSurrogate(unit) || i == text.size() || !IsLowSurrogate(text[i])) return unit;
  return kFirstSupplementary + ((unit - kFirstSurrogate) << kSurrogateBits) +
         (text[i++] - kFirstLowSurrogate);
}

void AppendReference(std::string& out, char32_t unit) {
  char digits[sizeof "FFFFF"];
  const char* end =
      std::to_chars(std::begin(digits), std::end(digits), kReferenceBase + unit, kHexadecimal).ptr;
  out += kReferenceStart;
  for (const char* digit = digits; digit != end; ++digit) {
    out += *digit >= 'a' ? static_cast<char>(*digit - 'a' + 'A') : *digit;
  }
  out += kReferenceEnd;
}

const Entity* EntityOf(char32_t unit) {
  const Entity* entity = std::ranges::find_if(
      kEntities, [unit](const Entity& each) { return static_cast<uint8_t>(each.Character) == unit; });
  return entity == std::end(kEntities) ? nullptr : entity;
}

// With `entities`, also the five characters that have one.
std::string Escaped(std::wstring_view text, bool entities) {
  std::string escaped;
  escaped.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char32_t c = TakeCharacter(text, i);
    if (NeedsReference(c)) {
      AppendReference(escaped, c);
      continue;
    }
    const Entity* entity = entities ? EntityOf(c) : nullptr;
    entity ? void(escaped += entity->Form) : AppendUtf8(escaped, c);
  }
  return escaped;
}

// `text` starts with an ampersand: the code unit of a reference of our own, or nothing.
std::optional<wchar_t> TakeCodeUnit(std::string_view& text) {
  if (!StartsWithCaseless(text, kReferenceStart)) return std::nullopt;
  const size_t end = text.substr(0, kMaxReferenceSize).find(kReferenceEnd);
  if (end == text.npos) return std::nullopt;
  const char* first = text.data() + kReferenceStart.size();
  const char* last = text.data() + end;
  uint32_t value = 0;
  if (std::from_chars(first, last, value, kHexadecimal).ptr != last || first == last) return std::nullopt;
  if (value < kReferenceBase || value - kReferenceBase > kLastCodeUnit) return std::nullopt;
  const char32_t unit = value - kReferenceBase;
  if (!NeedsReference(unit)) return std::nullopt;
  text.remove_prefix(end + kReferenceEnd.size());
  return static_cast<wchar_t>(unit);
}

// `text` starts with an ampersand, which stands for itself unless it opens an entity or a reference.
wchar_t TakeEscaped(std::string_view& text, uint32_t version) {
  const Entity* entity = std::ranges::find_if(kEntities, [&](const Entity& candidate) {
    return StartsWithCaseless(text, candidate.FormIn(version));
  });
  if (entity != std::end(kEntities)) {
    text.remove_prefix(entity->FormIn(version).size());
    return static_cast<unsigned char>(entity->Character);
  }
  if (const std::optional<wchar_t> unit = TakeCodeUnit(text)) return *unit;
  text.remove_prefix(1);
  return L'&';
}

// Text in ASCII, whose bytes are its code units: what it unescapes to needs no conversion.
struct AsciiText {
  std::wstring Text;
};

void AppendRun(std::wstring& plain, std::string_view run) { plain += FromUtf8(run); }
void AppendRun(std::string& plain, std::string_view run) { plain += run; }
// Widened in place: appending the run as a range of other characters would make a string of it first.
void AppendRun(AsciiText& plain, std::string_view run) {
  const size_t start = plain.Text.size();
  plain.Text.resize(start + run.size());
  std::ranges::copy(run, plain.Text.begin() + static_cast<ptrdiff_t>(start));
}
void AppendUnit(std::wstring& plain, wchar_t unit) { plain += unit; }
void AppendUnit(std::string& plain, wchar_t unit) { AppendUtf8(plain, unit); }
void AppendUnit(AsciiText& plain, wchar_t unit) { plain.Text += unit; }

bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<uint8_t>(c) < kFirstOfTwo; });
}

void Reserve(std::wstring& plain, size_t size) { plain.reserve(size); }
void Reserve(std::string& plain, size_t size) { plain.reserve(size); }
void Reserve(AsciiText& plain, size_t size) { plain.Text.reserve(size); }

// No entity or reference is shorter than what it stands for, in code units or bytes: one block will do.
template <typename Plain>
Plain Unescaped(std::string_view text, uint32_t version) {
  Plain plain;
  Reserve(plain, text.size());
  for (size_t next; (next = text.find('&')) != text.npos;) {
    AppendRun(plain, text.substr(0, next));
    text.remove_prefix(next);
    AppendUnit(plain, TakeEscaped(text, version));
  }
  AppendRun(plain, text);
  return plain;
}

bool IsPlainAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) {
    const auto byte = static_cast<uint8_t>(c);
    return byte < kFirstOfTwo && !NeedsReference(byte);
  });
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

std::string AnnXmlEscape(std::wstring_view text) { return Escaped(text, true); }

// Only a reference can stand for a lone surrogate, which has no UTF-8; without one, the text is converted in
// one go rather than run by run between its entities. Most texts are names and faces in plain ASCII, whose
// code units are their bytes, and ASCII with entities needs no conversion either.
std::wstring AnnXmlUnescape(std::string_view text, uint32_t version) {
  if (std::ranges::all_of(text, [](char c) { return c != '&' && static_cast<uint8_t>(c) < kFirstOfTwo; })) {
    return {text.begin(), text.end()};
  }
  if (IsAscii(text)) return Unescaped<AsciiText>(text, version).Text;
  if (!Contains(text, kReferenceStart.substr(0, 2))) return FromUtf8(Unescaped<std::string>(text, version));
  return Unescaped<std::wstring>(text, version);
}

std::string AnnXmlUnescapeBytes(std::string_view text, uint32_t version) {
  return Unescaped<std::string>(text, version);
}

std::string ToUtf8KeepingSurrogates(std::wstring_view text) {
  std::string bytes;
  for (size_t i = 0; i < text.size();) AppendUtf8(bytes, TakeCharacter(text, i));
  return bytes;
}

std::optional<std::wstring> FromUtf8KeepingSurrogates(std::string_view bytes) {
  // All surrogates lie in U+D000 to U+DFFF, whose three bytes begin ED, and above U+D7FF.
  constexpr uint8_t kSurrogateLead = 0xED, kSurrogateSecond = 0xA0, kSecondMask = 0xE0, kLeadMask = 0x0F;
  std::wstring text;
  while (!bytes.empty()) {
    if (const size_t size = Utf8CharacterSize(bytes)) {
      text += FromUtf8(bytes.substr(0, size));
      bytes.remove_prefix(size);
      continue;
    }
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    constexpr size_t kSize = 3;
    if (bytes.size() < kSize || byte(0) != kSurrogateLead || (byte(1) & kSecondMask) != kSurrogateSecond ||
        (byte(2) & kTrailMarkMask) != kTrailMark) {
      return std::nullopt;
    }
    text += static_cast<wchar_t>((byte(0) & kLeadMask) << 2 * kTrailBits |
                                 (byte(1) & kTrailMask) << kTrailBits | (byte(2) & kTrailMask));
    bytes.remove_prefix(kSize);
  }
  return text;
}

// Reading takes the blanks and control characters off both ends and converts the bytes before it looks at
// the entities; doing the same here keeps what it reads.
std::string AnnXmlWellFormed(std::string_view value) {
  const std::string_view middle = Trimmed(value);
  const auto blanks = [](std::string_view run) {
    std::string kept;
    std::ranges::copy_if(run, std::back_inserter(kept),
                         [](char c) { return !NeedsReference(static_cast<uint8_t>(c)); });
    return kept;
  };
  const size_t start = middle.empty() ? value.size() : middle.data() - value.data();
  return blanks(value.substr(0, start)) +
         (IsPlainAscii(middle) ? std::string{middle} : Escaped(FromUtf8(middle), false)) +
         blanks(value.substr(start + middle.size()));
}

}  // namespace zkann::xml
