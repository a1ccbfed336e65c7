// Starts the small hosts of tests/programs, for what needs a process of its own.
#pragma once

#include <string>
#include <string_view>

namespace zkann::test {

// Runs a program that lies beside the test program, and answers its exit status, or -1 if it did not start.
// Its output goes to the test's, unless it is to be silent.
enum class Output { Shown, Silent };
int RunProgram(std::wstring commandLine, Output output = Output::Shown);

// Runs a Unix shell command in the working folder, and answers what it wrote to its standard output and
// error; empty when it did not run within ten seconds.
std::string UnixOutputOf(std::string_view command);

}  // namespace zkann::test
