// The fuzzer as every change meets it: each input that ever found a fault, and a short seeded pass a format.
#include <string>

#include "support/run_program.h"

namespace zkann::test {
namespace {

TEST(Fuzzing, EveryInputThatOnceFoundAFaultIsHandled) { EXPECT_EQ(RunProgram(L"fuzz.exe --replay"), 0); }

TEST(Fuzzing, AShortSeededPassOverEachFormatFindsNoFault) {
  for (const wchar_t* format : {L"xml", L"text", L"coded", L"wang", L"tiff", L"metafile"}) {
    EXPECT_EQ(RunProgram(std::wstring(L"fuzz.exe ") + format + L" 300 1"), 0) << format;
  }
}

}  // namespace
}  // namespace zkann::test
