// Runs the registered benchmarks and prints each ratio, with the two measures it divides, against its limit.
#include "harness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

#include "zkann/events.h"

namespace zkann::bench {
namespace {

// Holds the list, the clock and the entry point that the benchmarks share. Each Benchmark adds its
// own address to the list when it is constructed; main walks the list, picks by name and hands
// each match to Run, which takes the measure and compares the ratio with the limit. A failed
// Require throws out of the measure and Run reports it, so the benchmarks after it still get their
// turn.
constexpr int kRuns = 7;

// A local static is built on first use, so benchmarks in other files can register whatever the
// order in which the files are initialised.
std::vector<const Benchmark*>& Registered() {
  static std::vector<const Benchmark*> benchmarks;
  return benchmarks;
}

bool Run(const Benchmark& benchmark) {
  try {
    const Comparison measured = benchmark.Measure();
    const double ratio = measured.Measured / measured.Baseline;
    // A ratio equal to the limit holds, while 0 / 0 gives NaN, which compares false and counts as
    // a failure.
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

LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == ANN_MSG_EVENT) return 0;
  return DefWindowProcW(window, message, wParam, lParam);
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
    // Nothing follows the last run, so what its work leaves behind is the caller's to clean up.
    if (prepare) prepare();
    const Clock::time_point start = Clock::now();
    work();
    shortest = std::min(shortest, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return shortest;
}

HWND CreateHostWindow(DWORD style, int width, int height, HWND parent) {
  // Registered once per process, since a second registration under the same name would fail.
  static const ATOM kClass = [] {
    WNDCLASSW host{};
    host.lpfnWndProc = HostProcedure;
    host.hInstance = GetModuleHandleW(nullptr);
    host.lpszClassName = L"BenchHost";
    return RegisterClassW(&host);
  }();
  Require(kClass != 0, "the host's window class is registered");
  return CreateWindowW(L"BenchHost", nullptr, style, 0, 0, width, height, parent, nullptr,
                       GetModuleHandleW(nullptr), nullptr);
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
  // A filter that matches no benchmark exits with 1, like a failure.
  return passed > 0 && failed == 0 ? 0 : 1;
}
