// Damages input the way that broken and hostile files are damaged, the same way every time for a seed.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zkann::fuzz {

class Mutator {
 public:
  // Text formats are damaged at their numbers, lines and elements too; `seeds` is what inputs start from.
  Mutator(uint64_t seed, bool text, std::vector<std::string> seeds);

  // The input of this number: always the same for the same seed and seeds.
  std::string Input(uint64_t number);

 private:
  using Random = std::mt19937_64;

  void Mutate(std::string& data, Random& random) const;
  void FlipBit(std::string& data, Random& random) const;
  void SetByte(std::string& data, Random& random) const;
  void PutValue(std::string& data, Random& random) const;
  void ChangeCount(std::string& data, Random& random) const;
  void ChangeNumber(std::string& data, Random& random) const;
  void DuplicateChunk(std::string& data, Random& random) const;
  void DeleteChunk(std::string& data, Random& random) const;
  void Splice(std::string& data, Random& random) const;
  void Truncate(std::string& data, Random& random) const;

  // A stretch of the data; in text, often from one delimiter to another, so that whole items move.
  std::pair<size_t, size_t> Chunk(const std::string& data, Random& random) const;

  uint64_t seed_;
  bool text_;
  std::vector<std::string> seeds_;
};

}  // namespace zkann::fuzz
