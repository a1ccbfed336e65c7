// A scanner of RTF's groups that knows its escapes, its control words and the raw bytes of \bin.
#include "richtext/rtf_nesting.h"

#include <algorithm>

namespace zkann {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class GroupScanner {
 public:
  GroupScanner(std::string_view rtf, bool skipsBinary) : rest_(rtf), skipsBinary_(skipsBinary) {}

  size_t Deepest() {
    while (!rest_.empty()) {
      const char c = Take();
      if (c == '{') {
        deepest_ = std::max(deepest_, ++depth_);
      } else if (c == '}') {
        if (depth_ > 0) --depth_;
      } else if (c == '\\') {
        Control();
      }
    }
    return deepest_;
  }

 private:
  char Take() {
    const char c = rest_.front();
    rest_.remove_prefix(1);
    return c;
  }

  // A symbol such as \{, \} or \\ stands for its character; a word may take a number and a space.
  void Control() {
    if (rest_.empty()) return;
    if (!IsLetter(rest_.front())) return rest_.remove_prefix(1);
    const size_t letters = std::min(rest_.find_first_not_of(kLetters), rest_.size());
    const std::string_view word = rest_.substr(0, letters);
    rest_.remove_prefix(letters);
    const bool negative = !rest_.empty() && rest_.front() == '-';
    if (negative) rest_.remove_prefix(1);
    size_t number = 0;
    while (!rest_.empty() && IsDigit(rest_.front())) number = std::min(number * 10 + (Take() - '0'), kMost);
    if (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
    if (word == "bin" && !negative && skipsBinary_) rest_.remove_prefix(std::min(number, rest_.size()));
  }

  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr size_t kMost = size_t{1} << 30;

  std::string_view rest_;
  bool skipsBinary_;
  size_t depth_ = 0;
  size_t deepest_ = 0;
};

}  // namespace

size_t AnnRtfGroupDepth(std::string_view rtf) {
  return std::max(GroupScanner(rtf, true).Deepest(), GroupScanner(rtf, false).Deepest());
}

}  // namespace zkann
