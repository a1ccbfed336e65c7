// The DLL as a file: what it exports, what it needs, and what loading it costs the host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "support/tested_module.h"

namespace zkann::test {
namespace {

template <typename T>
const T* Directory(int index) {
  return AtOffset<T>(TestedModule(),
                     HeadersOf(TestedModule()).OptionalHeader.DataDirectory[index].VirtualAddress);
}

std::filesystem::path LibraryPath() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(TestedModule(), path, MAX_PATH);
  return path;
}

TEST(Module, ExportsOnlyUndecoratedPublicNames) {
  const auto* exports = Directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
  ASSERT_GT(exports->NumberOfNames, 0u);
  EXPECT_EQ(exports->NumberOfFunctions, exports->NumberOfNames);
  for (DWORD name :
       std::span(AtOffset<DWORD>(TestedModule(), exports->AddressOfNames), exports->NumberOfNames)) {
    EXPECT_THAT(AtOffset<const char>(TestedModule(), name), testing::MatchesRegex("K_\\w+"));
  }
}

TEST(Module, ImportsOnlyWindowsOwnLibraries) {
  const std::vector<std::string> system{"advapi32", "avifil32",      "bcrypt",  "comctl32", "comdlg32",
                                        "gdi32",    "kernel32",      "msimg32", "msvcrt",   "msvfw32",
                                        "ole32",    "oleaut32",      "shell32", "shlwapi",  "user32",
                                        "version",  "windowscodecs", "winmm",   "winspool", "msacm32"};
  for (auto* entry = Directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT); entry->Name; ++entry) {
    const std::filesystem::path file = AtOffset<const char>(TestedModule(), entry->Name);
    EXPECT_THAT(system, testing::Contains(testing::StrCaseEq(file.stem().string())));
  }
}

TEST(Module, CarriesItsVersion) {
  std::vector<BYTE> info(GetFileVersionInfoSizeW(LibraryPath().c_str(), nullptr));
  ASSERT_TRUE(GetFileVersionInfoW(LibraryPath().c_str(), 0, info.size(), info.data()));
  void* text = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\StringFileInfo\\040904B0\\FileVersion", &text, &length));
  EXPECT_STREQ(static_cast<const wchar_t*>(text), L"1.0.0");
}

}  // namespace
}  // namespace zkann::test
