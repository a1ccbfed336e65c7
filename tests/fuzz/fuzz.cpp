// Feeds damaged annotation data and images to the library, in one process and many inputs a second.
//
// usage: fuzz <xml|text|coded|wang|tiff|metafile> <count> <seed> [first input]
//        fuzz --replay [folder]
//
// Before each input runs, it is written to <format>.input and its number to <format>.number, so that a crash
// leaves it behind. Inputs that find a fault in the process (a failure inside the library, saved data that
// does not load, a leak) are kept in the folder of found inputs, under their format. A replay runs every
// input kept there. The exit status is 1 when a fault was found.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/exercise.h"
#include "fuzz/mutator.h"
#include "fuzz/seeds.h"
#include "support/crash_report.h"
#include "support/leak_check.h"
#include "support/stored_data.h"
#include "support/tested_module.h"

namespace zkann::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr int kUsageStatus = 2;
constexpr uint64_t kProgressEvery = 10'000;
// Counting GDI objects means asking about every possible handle, so it is done only now and then.
constexpr size_t kGdiCheckEvery = 512;
// No input may hold a host up for longer than this, even in the checked build.
constexpr unsigned long kInputTimeLimitMs = 20'000;

struct Counts {
  intptr_t Blocks = 0;
  intptr_t Objects = 0;
  bool operator==(const Counts&) const = default;
};

Counts TrackedNow() { return {test::Tracking().LiveBlocks, test::Tracking().LiveObjects}; }

std::string NameOf(std::string_view input) {
  constexpr uint64_t kBasis = 0xCBF29CE484222325, kPrime = 0x100000001B3;
  uint64_t hash = kBasis;
  for (const char byte : input) hash = (hash ^ static_cast<uint8_t>(byte)) * kPrime;
  char name[32];
  std::snprintf(name, sizeof name, "%016" PRIx64 ".input", hash);
  return name;
}

// One format's inputs, with the library restarted where that tells a leak from what its caches hold.
class Campaign {
 public:
  Campaign(const FormatTraits& format, fs::path found)
      : format_(format), found_(std::move(found) / format.Name) {
    Restart();
  }

  // Answers whether the input found no fault; keeps it if it did.
  bool Try(const std::string& input, const std::string& label, uint64_t number) {
    test::SetFileContents(std::string(format_.Name) + ".input", input);
    const bool numbered = label.starts_with("input ");
    test::SetFileContents(std::string(format_.Name) + ".number", numbered ? std::to_string(number) : label);
    test::RestartWatchdog();
    std::string faults = exerciser_.Run(input, format_.Image, format_.Metafile, number);
    faults += CheckTrackedLeaks();
    if (!faults.empty()) return Keep(input, label, faults);
    window_.push_back({input, number});
    return window_.size() < kGdiCheckEvery || CheckWindow();
  }

  // For the seeds, which must load; then the counts start from here.
  bool TrySeed(const std::string& input, size_t index) {
    const bool sound = Try(input, "seed " + std::to_string(index), 0);
    if (!exerciser_.Loaded() && format_.Which != Format::Tiff && !format_.Metafile) {
      std::printf("%s: seed %zu does not load\n", format_.Name, index);
    }
    return sound;
  }

  void WarmUp(const std::string& input) { exerciser_.Run(input, format_.Image, format_.Metafile, 0); }

  void StartCounting() {
    window_.clear();
    Restart();
  }

  // The inputs since the last check of GDI objects.
  bool Finish() { return window_.empty() || CheckWindow(); }

 private:
  struct Input {
    std::string Data;
    uint64_t Number;
  };

  void Restart() {
    test::StopLibrary();
    if (test::Tracking().VerifyMemory) test::Tracking().VerifyMemory();
    stopped_ = TrackedNow();
    leaks_.emplace();
    test::StartLibrary();
    started_ = TrackedNow();
  }

  // The library holds more than before only when its caches have grown, or something leaked.
  std::string CheckTrackedLeaks() {
    if (test::Tracking().VerifyMemory) test::Tracking().VerifyMemory();
    if (TrackedNow() == started_) return {};
    test::StopLibrary();
    const std::string report = TrackedNow() == stopped_ ? std::string{} : leaks_->Report();
    if (!report.empty()) {
      stopped_ = TrackedNow();
      leaks_.emplace();
    }
    test::StartLibrary();
    started_ = TrackedNow();
    return report;
  }

  // Whether GDI objects grew over the window; if they did, each input of it is tried alone.
  bool CheckWindow() {
    std::vector<Input> window = std::move(window_);
    window_.clear();
    test::StopLibrary();
    const std::string report = leaks_->Report();
    leaks_.emplace();
    test::StartLibrary();
    started_ = TrackedNow();
    if (report.empty()) return true;
    bool found = false;
    for (const Input& input : window) {
      exerciser_.Run(input.Data, format_.Image, format_.Metafile, input.Number);
      test::StopLibrary();
      const std::string alone = leaks_->Report();
      leaks_.emplace();
      test::StartLibrary();
      if (!alone.empty()) found = !Keep(input.Data, "input " + std::to_string(input.Number), alone);
    }
    if (!found)
      std::printf("%s: GDI objects grew, but no single input did it:\n%s", format_.Name, report.c_str());
    started_ = TrackedNow();
    return !found;
  }

  bool Keep(const std::string& input, const std::string& label, const std::string& faults) {
    std::error_code ignored;
    fs::create_directories(found_, ignored);
    const fs::path kept = found_ / NameOf(input);
    test::SetFileContents(kept, input);
    std::printf("%s %s, kept as %s:\n%s", format_.Name, label.c_str(), kept.filename().string().c_str(),
                faults.c_str());
    std::fflush(stdout);
    return false;
  }

  FormatTraits format_;
  fs::path found_;
  Exerciser exerciser_;
  Counts stopped_, started_;
  std::optional<test::LeakCheck> leaks_;
  std::vector<Input> window_;
};

double SecondsSince(ULONGLONG start) { return static_cast<double>(GetTickCount64() - start) / 1000; }

int Fuzz(const FormatTraits& format, uint64_t count, uint64_t seed, uint64_t first) {
  const ULONGLONG start = GetTickCount64();
  Campaign campaign(format, ZKANN_FUZZ_FOUND);
  std::vector<std::string> seeds = SeedsOf(format.Which);
  uint64_t faults = 0;
  for (size_t index = 0; index < seeds.size(); ++index) faults += !campaign.TrySeed(seeds[index], index);
  campaign.StartCounting();
  Mutator mutator(seed, format.Text, std::move(seeds));
  for (uint64_t number = first; number < count; ++number) {
    faults += !campaign.Try(mutator.Input(number), "input " + std::to_string(number), number);
    if ((number + 1) % kProgressEvery == 0) {
      std::printf("%s: %" PRIu64 " inputs, %.0f s\n", format.Name, number + 1, SecondsSince(start));
      std::fflush(stdout);
    }
  }
  faults += !campaign.Finish();
  const uint64_t ran = count > first ? count - first : 0;
  const double seconds = SecondsSince(start);
  std::printf("%s: %" PRIu64 " inputs in %.1f s (%.0f a second), %" PRIu64 " found a fault\n", format.Name,
              ran, seconds, seconds > 0 ? ran / seconds : 0.0, faults);
  return faults ? EXIT_FAILURE : EXIT_SUCCESS;
}

int Replay(const fs::path& folder) {
  // A folder that is not there would pass for one without faults.
  if (!fs::is_directory(folder)) {
    std::printf("%s is no folder\n", folder.string().c_str());
    return EXIT_FAILURE;
  }
  uint64_t inputs = 0, faults = 0;
  for (const FormatTraits& format : kFormats) {
    std::error_code missing;
    fs::directory_iterator files(folder / format.Name, missing);
    if (missing) continue;
    std::vector<fs::path> kept;
    for (const fs::directory_entry& file : files) kept.push_back(file.path());
    std::sort(kept.begin(), kept.end());
    Campaign campaign(format, folder);
    // What Windows keeps once a part of it is first used is not counted against the inputs.
    for (const fs::path& file : kept) campaign.WarmUp(test::FileContents(file));
    campaign.StartCounting();
    for (const fs::path& file : kept) {
      ++inputs;
      faults += !campaign.Try(test::FileContents(file), file.filename().string(), inputs);
    }
    faults += !campaign.Finish();
  }
  std::printf("replayed %" PRIu64 " inputs, %" PRIu64 " found a fault\n", inputs, faults);
  return faults ? EXIT_FAILURE : EXIT_SUCCESS;
}

std::optional<uint64_t> NumberIn(const char* text) {
  char* end = nullptr;
  const unsigned long long number = std::strtoull(text, &end, 10);
  if (end == text || *end) return std::nullopt;
  return number;
}

int Usage() {
  std::fputs(
      "usage: fuzz <xml|text|coded|wang|tiff|metafile> <count> <seed> [first input]\n"
      "       fuzz --replay [folder]\n",
      stderr);
  return kUsageStatus;
}

}  // namespace
}  // namespace zkann::fuzz

int main(int argc, char** argv) {
  using namespace zkann::fuzz;
  zkann::test::InstallCrashReports(kInputTimeLimitMs);
  // Otherwise the first input to use such a part would seem to leave an object behind, and none alone would.
  zkann::test::MakeWhatWindowsKeeps();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty() && arguments[0] == "--replay" && arguments.size() <= 2) {
    return Replay(arguments.size() == 2 ? arguments[1] : ZKANN_FUZZ_FOUND);
  }
  if (arguments.size() < 3 || arguments.size() > 4) return Usage();
  const std::optional<FormatTraits> format = FormatNamed(arguments[0]);
  const std::optional<uint64_t> count = NumberIn(argv[2]), seed = NumberIn(argv[3]);
  const std::optional<uint64_t> first = arguments.size() == 4 ? NumberIn(argv[4]) : 0;
  if (!format || !count || !seed || !first) return Usage();
  return Fuzz(*format, *count, *seed, *first);
}
