// The small services: exceptions to codes, files, strings, COM and libraries.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/kernel/com.h"
#include "platform/kernel/descriptor.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/status.h"
#include "platform/kernel/strings.h"
#include "platform/kernel/windows_version.h"
#include "support/failure_sweep.h"

namespace zkann::test {
namespace {

TEST(Guarded, TurnsExceptionsIntoCodes) {
  EXPECT_EQ(Guarded([] {}), ANN_SUCCESS);
  EXPECT_EQ(Guarded([] { throw std::bad_alloc{}; }), ANN_ERR_NO_MEMORY);
  EXPECT_EQ(Guarded([] { Bytes{}.reserve(SIZE_MAX); }), ANN_ERR_NO_MEMORY);
  EXPECT_EQ(Guarded([] { throw 1; }), ANN_ERR_LIBRARY_FAULT);
  EXPECT_EQ(Guarded(7, []() -> LRESULT { throw 1; }), 7);
}

TEST(Sizes, OverflowIsNoticed) { EXPECT_FALSE(FitsWithin(2, UINT64_MAX, 8)); }

Bytes Contents(const wchar_t* name) {
  Bytes contents;
  EXPECT_EQ(ReadWholeFile(name, contents), ANN_SUCCESS);
  return contents;
}

TEST(Descriptor, ReadsWritesSeeksAndCuts) {
  EXPECT_FALSE(KernelFdOpen(L"cut.bin", OpenMode::ReadWrite));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});
  {
    const Descriptor file = KernelFdOpen(L"cut.bin", OpenMode::Create);
    ASSERT_TRUE(KernelFdWrite(file.get(), Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(KernelFdSeek(file.get(), -9, SeekOrigin::Current), -1);
    EXPECT_EQ(KernelFdSeek(file.get(), -2, SeekOrigin::End), 3);
    ASSERT_TRUE(KernelFdTruncate(file.get()));
    Bytes buffer(8);
    KernelFdSeek(file.get(), 1);
    EXPECT_EQ(KernelFdRead(file.get(), buffer), 2);
    EXPECT_EQ(KernelFdRead(kNoDescriptor, buffer), -1);
  }
  EXPECT_FALSE(KernelFdWrite(KernelFdOpen(L"cut.bin", OpenMode::Read).get(), Bytes{9}));
  EXPECT_EQ(Contents(L"cut.bin"), (Bytes{1, 2, 3}));
  DeleteFileW(L"cut.bin");
}

TEST(WholeFile, AFailedWriteKeepsTheOldContentsAndLeavesNothingBehind) {
  std::filesystem::create_directory("whole");
  constexpr const wchar_t* kName = L"whole\\only copy.bin";
  ASSERT_EQ(WriteWholeFile(kName, Bytes{1, 2, 3}), ANN_SUCCESS);
  SweepWrites([&] { return WriteWholeFile(kName, Bytes{4}); },
              [&](int status, bool failed) {
                EXPECT_EQ(status, failed ? ANN_ERR_FILE_WRITE : ANN_SUCCESS);
                EXPECT_EQ(Contents(kName), failed ? (Bytes{1, 2, 3}) : Bytes{4});
                EXPECT_EQ(std::distance(std::filesystem::directory_iterator{"whole"}, {}), 1);
              });
  EXPECT_EQ(WriteWholeFile(L"whole\\no\\folder.bin", Bytes{4}), ANN_ERR_FILE_OPEN);
  std::filesystem::remove_all("whole");
}

TEST(Strings, ConvertWholeTextsIncludingZeros) {
  const std::wstring text{L"a\0\u65E5\U0001F600", 5};
  EXPECT_EQ(ToUtf8(text), std::string("a\0\xE6\x97\xA5\xF0\x9F\x98\x80", 9));
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  EXPECT_EQ(ToWide("\x93\xFA", 932), L"\u65E5");
  EXPECT_EQ(ToNarrow(L"\u65E5", 1252), "?");
  EXPECT_EQ(ToWide(""), L"");
}

// Code page 932 takes two bytes for "\u65E5" and "\u672C", one for "a".
TEST(Strings, HostTextIsRefusedWhenItIsNoTextOfItsCodePage) {
  EXPECT_EQ(ToWideStrictly("a\x93\xFA", 932), L"a\u65E5");
  EXPECT_EQ(ToWideStrictly("", 932), L"");
  EXPECT_EQ(ToWideStrictly("a\x93", 932), std::nullopt);
  EXPECT_EQ(ToWideStrictly("\xC3\x28", CP_UTF8), std::nullopt);
}

TEST(Strings, NarrowTextIsSizedInBytesAndNeverCutInHalf) {
  const std::wstring text = L"a\u65E5\u672C";
  char buffer[8];
  const struct {
    size_t room;
    bool whole;
    std::string all, start;
  } cases[] = {
      {6, true, "a\x93\xFA\x96\x7B", "a\x93\xFA\x96\x7B"},
      {5, false, "", "a\x93\xFA"},
      {4, false, "", "a\x93\xFA"},
      {3, false, "", "a"},
      {1, false, "", ""},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.room);
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    EXPECT_EQ(NarrowInto(text, buffer, each.room, 932), each.whole);
    EXPECT_EQ(std::string(buffer), each.all);
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    NarrowStartInto(text, buffer, each.room, 932);
    EXPECT_EQ(std::string(buffer), each.start);
  }
  NarrowStartInto(L"a\U0001F600", buffer, 4, CP_UTF8);
  EXPECT_STREQ(buffer, "a");
  buffer[0] = 'x';
  EXPECT_FALSE(NarrowInto(L"a", buffer, 0, 932));
  EXPECT_EQ(buffer[0], 'x');
}

TEST(ComScope, LeavesTheHostsApartmentAsItWas) {
  std::thread{[] {
    { const ComScope before; }
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    { const ComScope inside; }
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
    CoUninitialize();
    CoUninitialize();
  }}.join();
}

TEST(Libraries, AreFoundByNameOrNotAtAll) {
  const Module found = AnnLoadLibraryNearModule(nullptr, L"msimg32.dll");
  EXPECT_NE(FindEntryPoint<FARPROC>(found.get(), "AlphaBlend"), nullptr);
  EXPECT_FALSE(AnnLoadLibraryNearModule(nullptr, L"no such library.dll"));
}

}  // namespace
}  // namespace zkann::test
