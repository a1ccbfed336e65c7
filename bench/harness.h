// Benchmarks are ratios of two times taken in the same run, so that their limits hold on any machine.
#pragma once

#include <functional>

namespace zkann::bench {

// Registers itself when defined at namespace scope:
//
//   const Benchmark kLoad{"load / parse", 3.0, [] { return Seconds(Load) / Seconds(Parse); }};
struct Benchmark {
  Benchmark(const char* name, double limit, double (*measureRatio)());

  const char* Name;
  double Limit;
  double (*MeasureRatio)();
};

// The shortest of several runs, which is the one least disturbed. `prepare` runs before each, off the clock.
double Seconds(const std::function<void()>& work, const std::function<void()>& prepare = {});

// Fails the benchmark: work that went wrong says nothing about speed.
void Require(bool condition, const char* what);

}  // namespace zkann::bench
