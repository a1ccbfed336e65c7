// Turns crashes and hangs into a report and a failing exit status.
#pragma once

#include <array>

namespace zkann::test {

// A test that runs for longer than the limit is reported as hung.
void InstallCrashReports(unsigned long timeLimitMs = 180'000);

// Gives the test that starts now its full time. When that runs out, the program ends.
void RestartWatchdog();

// The line "at <module>+<offset>" for a return address, which scripts/test turns into a source line.
// It allocates nothing, since the heap may be what broke.
using CodeLine = std::array<char, 128>;
CodeLine DescribeCall(const void* returnAddress);

}  // namespace zkann::test
