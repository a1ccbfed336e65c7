// The token table and the expansion of a text.
#include "model/text_tokens.h"

#include <algorithm>

#include "model/events.h"
#include "model/object.h"
#include "model/texts.h"

namespace zkann {
namespace {

// Expands marked characters in a text into date, time or string values. AnnExpandObjectText takes
// the token table from the object's automation and the local time, and Expand then runs ExpandOnce
// over the text repeatedly, so that a value may itself hold tokens. Each pass looks characters up
// through ExpandToken, which has TextOf write the value. The number of passes and the growth of
// the text are both bounded, so a token that names itself still comes to an end.
constexpr wchar_t kTokenMark = L'#';
constexpr size_t kMaxValueLength = 1023;
constexpr int kNestedPasses = 4;
constexpr size_t kMaxGrowth = 1 << 20;

// Characters are matched by case: `M` is the month and `m` the minutes.
struct DefaultToken {
  wchar_t Character;
  uint32_t Type;
  AnnTextId Description;
};

constexpr DefaultToken kDefaultTokens[] = {
    {L'Y', ANN_TOKEN_YEAR, ANN_TEXT_TOKEN_FOUR_DIGIT_YEAR},
    {L'y', ANN_TOKEN_SHORT_YEAR, ANN_TEXT_TOKEN_TWO_DIGIT_YEAR},
    {L'M', ANN_TOKEN_MONTH, ANN_TEXT_TOKEN_TWO_DIGIT_MONTH},
    {L'd', ANN_TOKEN_DAY, ANN_TEXT_TOKEN_TWO_DIGIT_DAY},
    {L'N', ANN_TOKEN_MONTH_NAME, ANN_TEXT_TOKEN_MONTH_NAME},
    {L'D', ANN_TOKEN_DAY_NAME, ANN_TEXT_TOKEN_DAY_OF_WEEK_NAME},
    {L'h', ANN_TOKEN_HOUR_12, ANN_TEXT_TOKEN_HOUR_12},
    {L'H', ANN_TOKEN_HOUR_24, ANN_TEXT_TOKEN_HOUR_24},
    {L'm', ANN_TOKEN_MINUTES, ANN_TEXT_TOKEN_MINUTES},
    {L's', ANN_TOKEN_SECONDS, ANN_TEXT_TOKEN_SECONDS},
    {L'f', ANN_TOKEN_MILLISECONDS, ANN_TEXT_TOKEN_MILLISECONDS},
    {L't', ANN_TOKEN_AM_PM, ANN_TEXT_TOKEN_AM_PM},
};

constexpr const wchar_t* kMonthNames[] = {L"January",   L"February", L"March",    L"April",
                                          L"May",       L"June",     L"July",     L"August",
                                          L"September", L"October",  L"November", L"December"};
constexpr const wchar_t* kDayNames[] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                        L"Thursday", L"Friday", L"Saturday"};

// Pads with zeros on the left and never cuts: 7 in two digits gives "07", 12345 in four stays
// "12345". The min keeps the unsigned subtraction from wrapping for such longer numbers.
std::wstring Padded(int number, size_t digits) {
  const std::wstring text = std::to_wstring(number);
  return std::wstring(digits - std::min(digits, text.size()), L'0') + text;
}

// No value means an unknown type, which ExpandToken leaves standing in the text; an empty string
// is a value and makes the token vanish.
std::optional<std::wstring> TextOf(const TextToken& token, const SYSTEMTIME& time) {
  switch (token.Type) {
    case ANN_TOKEN_STRING: return token.Value.substr(0, kMaxValueLength);
    case ANN_TOKEN_YEAR: return Padded(time.wYear, 4);
    case ANN_TOKEN_SHORT_YEAR: return Padded(time.wYear % 100, 2);
    case ANN_TOKEN_MONTH: return Padded(time.wMonth, 2);
    case ANN_TOKEN_DAY: return Padded(time.wDay, 2);
    // SYSTEMTIME counts months from 1 but weekdays from 0 for Sunday, hence the subtraction here
    // only.
    case ANN_TOKEN_MONTH_NAME: return kMonthNames[time.wMonth - 1];
    case ANN_TOKEN_DAY_NAME: return kDayNames[time.wDayOfWeek];
    // Hour 0 gives 11 % 12 + 1 = 12, and hour 13 gives 24 % 12 + 1 = 1.
    case ANN_TOKEN_HOUR_12: return Padded((time.wHour + 11) % 12 + 1, 2);
    case ANN_TOKEN_HOUR_24: return Padded(time.wHour, 2);
    case ANN_TOKEN_MINUTES: return Padded(time.wMinute, 2);
    case ANN_TOKEN_SECONDS: return Padded(time.wSecond, 2);
    case ANN_TOKEN_MILLISECONDS: return Padded(time.wMilliseconds, 3);
    case ANN_TOKEN_AM_PM: return time.wHour < 12 ? L"AM" : L"PM";
    default: return std::nullopt;
  }
}

}  // namespace

AnnTokenTable AnnTokenTable::Default() {
  AnnTokenTable table;
  for (const DefaultToken& token : kDefaultTokens) {
    table.Set({token.Character, token.Type, AnnAutoText(nullptr, token.Description), {}});
  }
  return table;
}

// Overwrites the token of the same character in place or appends a new one, which keeps characters
// unique in the table.
void AnnTokenTable::Set(TextToken token) {
  const auto found = std::ranges::find(tokens_, token.Character, &TextToken::Character);
  (found == tokens_.end() ? tokens_.emplace_back() : *found) = std::move(token);
}

void AnnTokenTable::Remove(wchar_t character) {
  std::erase_if(tokens_, [&](const TextToken& token) { return token.Character == character; });
}

std::optional<std::wstring> AnnTokenTable::Expand(std::wstring_view text, const SYSTEMTIME& time) const {
  // Measured from the original text, so the allowance does not grow from pass to pass.
  const size_t limit = text.size() + kMaxGrowth;
  std::optional<std::wstring> result{text};
  // Runs at most five passes, 0 to 4, the last of which also undoubles marks. With a string token
  // `A` of value "#Y", "#A" becomes "#Y" and then the year; "##Y" stays as it is until pass 4
  // makes it "#Y".
  for (int pass = 0; pass <= kNestedPasses && result && result->find(kTokenMark) != result->npos; ++pass) {
    result = ExpandOnce(*result, time, pass == kNestedPasses, limit);
  }
  return result;
}

// A doubled mark stands for the mark itself, so it stays doubled until the last pass.
std::optional<std::wstring> AnnTokenTable::ExpandOnce(std::wstring_view text, const SYSTEMTIME& time,
                                                      bool last, size_t limit) const {
  std::wstring result;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != kTokenMark) {
      // The increment steps onto the character after the mark; a mark that ends the text has none
      // and is dropped.
      result += text[i];
    } else if (++i < text.size()) {
      result += last && text[i] == kTokenMark ? std::wstring{kTokenMark} : ExpandToken(text[i], time);
    }
    // Checked after each step, so the result passes the limit by no more than one value before the
    // expansion is given up.
    if (result.size() > limit) return std::nullopt;
  }
  return result;
}

std::wstring AnnTokenTable::ExpandToken(wchar_t character, const SYSTEMTIME& time) const {
  const auto found = std::ranges::find(tokens_, character, &TextToken::Character);
  const std::optional<std::wstring> text = found == tokens_.end() ? std::nullopt : TextOf(*found, time);
  return text.value_or(std::wstring{kTokenMark, character});
}

std::optional<std::wstring> AnnExpandObjectText(const AnnObjectRecord& object, std::wstring_view text) {
  // Without an automation the text comes back untouched, doubled marks included.
  const AnnObjectRecord* automation = AnnGetEventAutomation(object);
  if (!automation) return std::wstring(text);
  SYSTEMTIME now;
  // Read once, so that all tokens and passes agree on the moment.
  GetLocalTime(&now);
  return automation->Automation().TokenTable.Expand(text, now);
}

}  // namespace zkann
