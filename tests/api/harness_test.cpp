// That the test program itself fails a test which leaves memory or a GDI object behind.
#include <gtest/gtest.h>
#include <zkann/zkann.h>

#include <cstring>
#include <string>

#include "support/run_program.h"

namespace zkann::test {
namespace {

// Run only by the test below, in a program of their own.
TEST(DISABLED_LeftBehind, Nothing) {
  AnnHandle object = nullptr;
  ASSERT_EQ(K_AnnCreate(ANNOBJECT_STAMP, &object), ANN_SUCCESS);
  K_AnnDestroy(object, 0);
}

TEST(DISABLED_LeftBehind, AnObject) {
  AnnHandle object = nullptr;
  ASSERT_EQ(K_AnnCreate(ANNOBJECT_STAMP, &object), ANN_SUCCESS);
}

TEST(DISABLED_LeftBehind, APicture) {
  AnnBitmapRecord bitmap{};
  ASSERT_EQ(K_BitmapCreate(&bitmap, sizeof bitmap, 8, 8, 24, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
            ANN_SUCCESS);
}

// The copy is the host's, and the library no longer tracks it.
TEST(DISABLED_LeftBehind, ACopyOfAPicture) {
  HANDLE metafile = nullptr;
  uint32_t enhanced = 0;
  ASSERT_EQ(K_AnnGetPredefinedMetafile(ANN_PICTURE_COPY, &metafile, &enhanced), ANN_SUCCESS);
}

int RunAlone(const char* test) {
  return RunProgram(L"api_tests.exe --gtest_also_run_disabled_tests --gtest_filter=DISABLED_LeftBehind." +
                        std::wstring(test, test + strlen(test)),
                    Output::Silent);
}

TEST(Harness, FailsATestThatLeavesAnythingBehind) {
  EXPECT_EQ(RunAlone("Nothing"), 0);
  EXPECT_NE(RunAlone("AnObject"), 0);
  EXPECT_NE(RunAlone("APicture"), 0);
  EXPECT_NE(RunAlone("ACopyOfAPicture"), 0);
}

}  // namespace
}  // namespace zkann::test
