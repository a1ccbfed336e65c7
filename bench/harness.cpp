// Runs the registered benchmarks and prints each ratio, with the two measures it divides, against its limit.
#include "harness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace zkann::bench {
namespace {

constexpr int kRuns = 7;

std::vector<const Benchmark*>& Registered() {
  static std::vector<const Benchmark*> benchmarks;
  return benchmarks;
}

bool Run(const Benchmark& benchmark) {
  try {
    const Comparison measured = benchmark.Measure();
    const double ratio = measured.Measured / measured.Baseline;
    const bool holds = ratio <= benchmark.Limit;
    std::printf("%-64s %11.4g %-2s / %11.4g %-2s = %8.3f  limit %7.3f  %s\n", benchmark.Name,
                measured.Measured, measured.Unit, measured.Baseline, measured.Unit, ratio, benchmark.Limit,
                holds ? "ok" : "SLOW");
    return holds;
  } catch (const std::exception& error) {
    std::printf("%-64s failed: %s\n", benchmark.Name, error.what());
    return false;
  }
}

}  // namespace

Benchmark::Benchmark(const char* name, double limit, Comparison (*measure)())
    : Name(name), Limit(limit), Measure(measure) {
  Registered().push_back(this);
}

double Seconds(const std::function<void()>& work, const std::function<void()>& prepare) {
  using Clock = std::chrono::steady_clock;
  double shortest = std::numeric_limits<double>::infinity();
  for (int run = 0; run < kRuns; ++run) {
    if (prepare) prepare();
    const Clock::time_point start = Clock::now();
    work();
    shortest = std::min(shortest, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return shortest;
}

void Require(bool condition, const char* what) {
  if (!condition) throw std::runtime_error(what);
}

}  // namespace zkann::bench

int main(int argc, char** argv) {
  const char* filter = argc > 1 ? argv[1] : "";
  int passed = 0;
  int failed = 0;
  for (const auto* benchmark : zkann::bench::Registered()) {
    if (!std::strstr(benchmark->Name, filter)) continue;
    ++(zkann::bench::Run(*benchmark) ? passed : failed);
    std::fflush(stdout);
  }
  std::printf("%d within their limits, %d not\n", passed, failed);
  return passed > 0 && failed == 0 ? 0 : 1;
}
