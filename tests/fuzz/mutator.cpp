// The mutations, each small, several to an input.
#include "fuzz/mutator.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zkann::fuzz {
namespace {

// Makes damaged inputs from a list of seeds, each input fixed by its number. Input starts a fresh
// generator from the seed and the number, copies one of the seeds and sends the copy through
// Mutate one to six times. Mutate draws a mutation by weight from a table of member pointers and
// sees to it that the mutation gets at least one byte to work on. The one generator is handed down
// through the helpers, so a draw that is added, dropped or moved changes the input that a number
// stands for.
constexpr uint64_t kNumberMix = 0x9E3779B97F4A7C15;
// Also the length of the weight table: raised alone, it would add weights of zero, which are never
// drawn.
constexpr int kMostMutations = 6;
// Most damage is slight: one change in two inputs, rarely the most.
constexpr std::array<int, kMostMutations> kMutationWeights{8, 4, 2, 1, 1, 1};
// Bounds a chunk that is taken by length alone; one that runs to a delimiter may be longer.
constexpr size_t kLongestChunk = 256;
// How far a search for a length or a number goes before it gives up.
constexpr size_t kSearchReach = 512;

constexpr std::array<uint32_t, 20> kValues{0,      1,      2,      3,       4,          7,         8,
                                           0x10,   0x20,   0x40,   0x7F,    0x80,       0xFF,      0x100,
                                           0x7FFF, 0x8000, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000};
constexpr std::array<std::string_view, 20> kNumbers{"0",     "-1",     "1",          "2",
                                                    "3",     "29",     "255",        "256",
                                                    "65535", "65536",  "2147483647", "4294967296",
                                                    "1e300", "-1e300", "1e-300",     "1e309",
                                                    "nan",   "-0",     "0x80",       "99999999999999999999"};
constexpr std::array<char, 12> kBytes{0, 1, '\x7F', '\x80', '\xFF', '<', '>', '&', '"', '\r', '\n', '9'};
constexpr std::string_view kDelimiters = "<>\n\"";

// Reads and writes little- or big-endian words of 1, 2 or 4 bytes.
uint32_t WordAt(const std::string& data, size_t at, size_t width, bool big) {
  uint32_t value = 0;
  for (size_t i = 0; i < width; ++i) {
    // Takes the highest byte first, which is the last one of a little-endian word: 34 12 gives
    // 0x1234. Without the cast a signed char of 0x80 or more would fill the upper bits with ones.
    const auto byte = static_cast<uint8_t>(data[at + (big ? i : width - 1 - i)]);
    value = value << 8 | byte;
  }
  return value;
}

void PutWord(std::string& data, size_t at, size_t width, bool big, uint32_t value) {
  for (size_t i = 0; i < width; ++i) {
    // Writes from the lowest byte up and drops what is wider than the word, so 0x10000 at width 2
    // is stored as 0.
    data[at + (big ? width - 1 - i : i)] = static_cast<char>(value >> 8 * i);
  }
}

size_t Pick(size_t count, std::mt19937_64& random) { return count ? random() % count : 0; }

size_t Width(std::mt19937_64& random) {
  constexpr std::array<size_t, 3> kWidths{1, 2, 4};
  return kWidths[Pick(kWidths.size(), random)];
}

// A value that is close to what was there, or far from it.
uint32_t Neighbour(uint32_t value, std::mt19937_64& random) {
  switch (random() % 6) {
    case 0: return value + 1;
    case 1: return value - 1;
    case 2: return value * 2;
    case 3: return value / 2;
    case 4: return ~value;
    default: return kValues[Pick(kValues.size(), random)];
  }
}

}  // namespace

Mutator::Mutator(uint64_t seed, bool text, std::vector<std::string> seeds)
    : seed_(seed), text_(text), seeds_(std::move(seeds)) {}

std::string Mutator::Input(uint64_t number) {
  // The product comes before the exclusive or. With the same seed, two numbers never start the
  // generator alike, and since no state outlives the call, inputs can be made in any order.
  Random random{seed_ * kNumberMix ^ number};
  std::string data = seeds_[Pick(seeds_.size(), random)];
  std::discrete_distribution<int> mutations(kMutationWeights.begin(), kMutationWeights.end());
  for (int left = 1 + mutations(random); left > 0; --left) Mutate(data, random);
  return data;
}

void Mutator::Mutate(std::string& data, Random& random) const {
  using Mutation = void (Mutator::*)(std::string&, Random&) const;
  // The weights below belong to these entries by position. Their arrays take their length from
  // this table, so a mutation added without a weight gets zero and is never drawn.
  static constexpr Mutation kMutations[] = {
      &Mutator::FlipBit,     &Mutator::SetByte,      &Mutator::PutValue,
      &Mutator::ChangeCount, &Mutator::ChangeNumber, &Mutator::DuplicateChunk,
      &Mutator::DeleteChunk, &Mutator::Splice,       &Mutator::Truncate};
  // Truncation is kept rare: it takes everything after it away from the other mutations.
  constexpr std::array<int, std::size(kMutations)> kBinaryWeights{4, 4, 5, 6, 1, 2, 2, 2, 1};
  constexpr std::array<int, std::size(kMutations)> kTextWeights{2, 3, 1, 2, 8, 4, 4, 2, 1};
  const auto& weights = text_ ? kTextWeights : kBinaryWeights;
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  if (data.empty()) data = seeds_[Pick(seeds_.size(), random)];
  // Deleting and truncating can empty the data, and the seed put in for it may be empty too. The
  // mutations index with Pick(data.size()), which is a valid place only if there is a byte.
  if (!data.empty()) (this->*kMutations[pick(random)])(data, random);
}

void Mutator::FlipBit(std::string& data, Random& random) const {
  data[Pick(data.size(), random)] ^= static_cast<char>(1 << random() % 8);
}

void Mutator::SetByte(std::string& data, Random& random) const {
  const char byte = random() % 2 ? kBytes[Pick(kBytes.size(), random)] : static_cast<char>(random());
  data[Pick(data.size(), random)] = byte;
}

void Mutator::PutValue(std::string& data, Random& random) const {
  const size_t width = Width(random);
  if (data.size() < width) return;
  const size_t at = Pick(data.size() - width + 1, random);
  const uint32_t value =
      random() % 4 ? kValues[Pick(kValues.size(), random)] : static_cast<uint32_t>(data.size());
  PutWord(data, at, width, random() % 4 == 0, value);
}

// Lengths, counts and offsets are words whose value could be a size within the data.
void Mutator::ChangeCount(std::string& data, Random& random) const {
  const size_t width = random() % 2 ? 4 : 2;
  if (data.size() < width) return;
  const bool big = random() % 4 == 0;
  const size_t start = Pick(data.size() - width + 1, random);
  const size_t end = std::min(data.size() - width + 1, start + kSearchReach);
  for (size_t at = start; at < end; ++at) {
    const uint32_t value = WordAt(data, at, width, big);
    // In data of 1000 bytes a word of 258 passes for a size, while 0 and 16706 are passed over.
    if (value == 0 || value > data.size()) continue;
    PutWord(data, at, width, big, Neighbour(value, random));
    return;
  }
  // No likely size within reach: another value goes in at a place and width drawn anew.
  PutValue(data, random);
}

void Mutator::ChangeNumber(std::string& data, Random& random) const {
  constexpr std::string_view kDigits = "0123456789";
  const size_t start = Pick(data.size(), random);
  const size_t at = data.find_first_of(kDigits, start);
  if (at == data.npos || at - start > kSearchReach) return SetByte(data, random);
  // The number is taken from its first digit on, so a sign before it stays: -12.5 replaced by -1
  // becomes --1. Signs and exponents further on go with it.
  const size_t end = data.find_first_not_of("0123456789.eE+-", at);
  data.replace(at, (end == data.npos ? data.size() : end) - at, kNumbers[Pick(kNumbers.size(), random)]);
}

std::pair<size_t, size_t> Mutator::Chunk(const std::string& data, Random& random) const {
  size_t begin = Pick(data.size(), random);
  size_t length = 1 + Pick(std::min(kLongestChunk, data.size() - begin), random);
  if (text_ && random() % 2) {
    begin = std::min(data.find_first_of(kDelimiters, begin), data.size() - 1);
    // The search starts 1 to 64 bytes after the first delimiter, so a chunk may span several. From
    // the start of "<a>1</a>", a search from the third byte on gives "<a>1"; the delimiter found
    // is left out.
    const size_t end = data.find_first_of(kDelimiters, begin + 1 + Pick(kLongestChunk / 4, random));
    length = (end == data.npos ? data.size() : end) - begin;
  }
  return {begin, length};
}

void Mutator::DuplicateChunk(std::string& data, Random& random) const {
  const auto [begin, length] = Chunk(data, random);
  const std::string chunk = data.substr(begin, length);
  const size_t at = random() % 2 ? begin : Pick(data.size() + 1, random);
  data.insert(at, chunk);
}

void Mutator::DeleteChunk(std::string& data, Random& random) const {
  const auto [begin, length] = Chunk(data, random);
  data.erase(begin, length);
}

// Part of another seed, put in or laid over: chunks that are sound on their own, in the wrong place.
void Mutator::Splice(std::string& data, Random& random) const {
  const std::string& other = seeds_[Pick(seeds_.size(), random)];
  if (other.empty()) return;
  const auto [begin, length] = Chunk(other, random);
  const size_t at = Pick(data.size() + 1, random);
  if (random() % 2) {
    data.insert(at, other, begin, length);
  } else {
    // Lays the chunk over what is there and lets it run past the end: 5 bytes laid at 8 of 10
    // replace two and leave 13.
    data.replace(at, std::min(length, data.size() - at), other, begin, length);
  }
}

// The new length is below the old one, so at least one byte goes and possibly all.
void Mutator::Truncate(std::string& data, Random& random) const { data.resize(Pick(data.size(), random)); }

}  // namespace zkann::fuzz
