// Starts the small hosts of tests/programs, for what needs a process of its own.
#pragma once

#include <string>

namespace zkann::test {

// Runs a program that lies beside the test program, and answers its exit status, or -1 if it did not start.
// Its output goes to the test's.
int RunProgram(std::wstring commandLine);

}  // namespace zkann::test
