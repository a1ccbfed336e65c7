// Benchmarks are ratios of two measures taken in the same run, so that their limits hold on any machine; both
// measures are printed beside the ratio, so that a ratio never hides what it divides.
#pragma once

#include <functional>

namespace zkann::bench {

// Registers itself when defined at namespace scope:
//
//   const Benchmark kLoad{"load / parse", 3.0, [] { return Comparison{Seconds(Load), Seconds(Parse)}; }};
struct Comparison {
  double Measured;
  double Baseline;
  const char* Unit = "s";  // Of both measures.
};

struct Benchmark {
  Benchmark(const char* name, double limit, Comparison (*measure)());

  const char* Name;
  double Limit;
  Comparison (*Measure)();
};

// The shortest of several runs, which is the one least disturbed. `prepare` runs before each, off the clock.
double Seconds(const std::function<void()>& work, const std::function<void()>& prepare = {});

// Fails the benchmark: work that went wrong says nothing about speed.
void Require(bool condition, const char* what);

}  // namespace zkann::bench
