// Benchmarks are ratios of two measures taken in the same run, so that their limits hold on any machine; both
// measures are printed beside the ratio, so that a ratio never hides what it divides.
#pragma once

#include <windows.h>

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

// A window of the host's own, made as CreateWindowW would make it. Its procedure takes the library's
// notifications as a host's does and leaves every other message to the system, so that what a benchmark
// measures of a window is the library's work, not that of a control that happens to ignore the messages.
HWND CreateHostWindow(DWORD style, int width, int height, HWND parent = nullptr);

// Fails the benchmark: work that went wrong says nothing about speed.
void Require(bool condition, const char* what);

}  // namespace zkann::bench
