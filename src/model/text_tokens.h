// Text tokens: a character that, after "#" in an object's text, is drawn as the date, the time or a string.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zkann {

struct AnnObjectRecord;

struct TextToken {
  wchar_t Character = 0;
  uint32_t Type = 0;  // ANN_TOKEN_
  std::wstring Description;
  std::wstring Value;
};

class AnnTokenTable {
 public:
  // The twelve date and time tokens.
  static AnnTokenTable Default();

  // In the order of their insertion.
  const std::vector<TextToken>& Tokens() const { return tokens_; }

  // A token that exists keeps its place.
  void Set(TextToken token);
  void Remove(wchar_t character);

  // Nothing when tokens that hold tokens make the text unreasonably long.
  std::optional<std::wstring> Expand(std::wstring_view text, const SYSTEMTIME& time) const;

 private:
  std::optional<std::wstring> ExpandOnce(std::wstring_view text, const SYSTEMTIME& time, bool last,
                                         size_t limit) const;
  std::wstring ExpandToken(wchar_t character, const SYSTEMTIME& time) const;

  std::vector<TextToken> tokens_;
};

// With the tokens of the governing automation and the present time. Does not look at TextExpandTokens.
std::optional<std::wstring> AnnExpandObjectText(const AnnObjectRecord& object, std::wstring_view text);

}  // namespace zkann
