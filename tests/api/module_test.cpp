// The DLL as a file: what it exports, what it needs, and what loading it costs the host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/tested_module.h"

namespace zkann::test {
namespace {

// Inspects the library as the loader mapped it, and as a file on disk. The export and import
// tables are found through the module's own headers, and the names inside them are again offsets
// from the module's base, which is why each goes through the same conversion as the table. The
// declared names come from the definition file near the library. What needs a process of its own
// is left to host programs, whose exit code must be 0.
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

// The build writes the definition file from the public headers.
std::set<std::string> DeclaredNames() {
  // The definition file lies one directory above the library's own.
  std::ifstream definitions(LibraryPath().parent_path().parent_path() / "zkann.def");
  std::set<std::string> names;
  for (std::string word; definitions >> word;) {
    // Cuts an ordinal or a decoration, so K_Name@12 gives K_Name. Without an @ the whole word is
    // kept.
    if (word.starts_with("K_")) names.insert(word.substr(0, word.find('@')));
  }
  return names;
}

TEST(Module, ExportsExactlyTheDeclaredNamesUndecorated) {
  const auto* exports = Directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
  const std::span offsets(AtOffset<DWORD>(TestedModule(), exports->AddressOfNames), exports->NumberOfNames);
  // Starts with every declared name and loses each one that is exported. Erasing a name that is
  // not there returns 0, which catches undeclared and decorated exports.
  std::set<std::string> missing = DeclaredNames();
  // A definition file that cannot be opened gives an empty set, so stop here instead of reporting
  // every export.
  ASSERT_FALSE(missing.empty());
  for (DWORD offset : offsets) {
    const char* name = AtOffset<const char>(TestedModule(), offset);
    EXPECT_TRUE(missing.erase(name)) << name << " is exported but not declared";
  }
  EXPECT_THAT(missing, testing::IsEmpty()) << "declared but not defined";
}

TEST(Module, LoadsAndUnloadsAHundredTimesWithoutALeak) { EXPECT_EQ(RunProgram(L"reload_host.exe"), 0); }

// The program prints each answer that differs.
TEST(Module, StartsWhenLoadedAndAgainOnlyOnceStopped) { EXPECT_EQ(RunProgram(L"startup_host.exe"), 0); }

TEST(Module, ImportsOnlyWindowsOwnLibraries) {
  // Names stand without their extension, and the comparison ignores case, so KERNEL32.dll matches
  // kernel32.
  const std::vector<std::string> system{"advapi32", "avifil32",      "bcrypt",  "comctl32", "comdlg32",
                                        "gdi32",    "kernel32",      "msimg32", "msvcrt",   "msvfw32",
                                        "ole32",    "oleaut32",      "shell32", "shlwapi",  "user32",
                                        "version",  "windowscodecs", "winmm",   "winspool", "msacm32"};
  // The import table has no count; an entry whose Name is zero ends it.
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
  // The block is US English in Unicode. The text points into info, which must outlive it.
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\StringFileInfo\\040904B0\\FileVersion", &text, &length));
  EXPECT_STREQ(static_cast<const wchar_t*>(text), L"1.0.0");
}

}  // namespace
}  // namespace zkann::test
