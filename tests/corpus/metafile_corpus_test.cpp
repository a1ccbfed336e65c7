// Metafiles that other programs wrote, damaged ones among them: each becomes a picture that survives all that
// a page goes through, or is refused with a code as it enters.
#include <gmock/gmock.h>

#include "corpus/corpus_files.h"
#include "support/canvas.h"
#include "support/objects.h"
#include "support/system_metafile.h"

namespace zkann::test {
namespace {

using testing::AnyOf;
using testing::Eq;

constexpr AnnRectD kPage{0, 0, 400, 300};
constexpr RECT kPageRect{0, 0, 400, 300};

std::vector<std::filesystem::path> Metafiles() {
  std::vector<std::filesystem::path> files;
  for (const wchar_t* folder : {L"libemf2svg", L"libuemf"}) {
    for (auto& file : CorpusFiles(folder, {L".emf", L".wmf"})) files.push_back(std::move(file));
  }
  return files;
}

// The canvas is new each time and of a fixed size, so the pixels of two drawings can be compared
// one by one.
std::vector<COLORREF> Drawn(AnnHandle page) {
  Canvas canvas{400, 300};
  EXPECT_EQ(K_AnnDraw(canvas.dc(), &kPageRect, page), ANN_SUCCESS);
  return canvas.Pixels();
}

// Saves to a memory block and loads from it. If no block came back, the result is an empty Owned,
// which the caller has to test.
Owned Reloaded(AnnHandle page) {
  HGLOBAL block = nullptr;
  uint32_t size = 0;
  EXPECT_EQ(K_AnnSaveMemory(page, ANN_FORMAT_XML, 0, &block, &size, nullptr), ANN_SUCCESS);
  AnnHandle loaded = nullptr;
  if (block) {
    // The block stays locked while it is read. It belongs to this function, which frees it whether
    // or not the load succeeds.
    EXPECT_EQ(K_AnnLoadMemory(GlobalLock(block), size, &loaded, nullptr), ANN_SUCCESS);
    GlobalUnlock(block);
    GlobalFree(block);
  }
  return Owned{loaded};
}

// The parameter is a file's path, so each metafile counts and fails as a test of its own.
class MetafileCorpus : public testing::TestWithParam<std::filesystem::path> {};

// Everything that a page's picture goes through: drawing, printing, burning in, a save and load that gives
// the same pixels, and the clipboard in both of its forms.
void ExerciseWithPicture(AnnObjectType type, HANDLE picture) {
  SCOPED_TRACE(testing::Message() << "object type " << type);
  const Owned page = CreateContainer(kPage);
  const AnnHandle object = AddBox(page, type, {20, 20, 380, 280});
  // The one place where a picture may be refused. Once it is taken, each later step has to
  // succeed.
  const int taken = K_AnnSetMetafile(object, picture, ANN_METAFILE_PRIMARY, 0);
  ASSERT_THAT(taken, AnyOf(Eq(ANN_SUCCESS), Eq(ANN_ERR_FILE_FORMAT)));
  if (taken != ANN_SUCCESS) return;

  const std::vector<COLORREF> drawn = Drawn(page);
  Canvas printed{400, 300};
  EXPECT_EQ(K_AnnPrint(printed.dc(), &kPageRect, page), ANN_SUCCESS);
  AnnBitmapRecord image{};
  ASSERT_EQ(K_BitmapCreate(&image, sizeof image, 400, 300, 24, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
            ANN_SUCCESS);
  EXPECT_EQ(K_AnnRealize(&image, nullptr, page, FALSE), ANN_SUCCESS);
  K_BitmapFree(&image);

  const Owned reloaded = Reloaded(page);
  ASSERT_TRUE(reloaded);
  // The vectors hold 120,000 pixels each; comparing them inside EXPECT_TRUE makes a failure print
  // the message and not their contents.
  EXPECT_TRUE(Drawn(reloaded) == drawn) << "the reloaded page draws differently";

  EXPECT_EQ(K_AnnCopyToClipboard(page, ANN_FORMAT_XML, 0, TRUE, FALSE), ANN_SUCCESS);
  EXPECT_EQ(K_AnnCopyToClipboard(page, ANN_FORMAT_EMF, 0, FALSE, FALSE), ANN_SUCCESS);
  AnnHandle pasted = nullptr;
  EXPECT_EQ(K_AnnCopyFromClipboard(nullptr, &pasted), ANN_SUCCESS);
  const Owned pastedPage{pasted};
  // Only the success of drawing is checked here, inside Drawn; the pixels are dropped.
  if (pasted) Drawn(pasted);
}

TEST_P(MetafileCorpus, IsAPictureThroughEverythingOrRefusedAsItEnters) {
  const Bytes file = ReadCorpusFile(GetParam());
  // As an image, it becomes pixels or is refused.
  AnnBitmapRecord pixels{};
  // The record starts out zeroed and is freed below after either outcome.
  const int loaded = K_BitmapLoadMemory(file.data(), file.size(), &pixels, sizeof pixels, nullptr);
  EXPECT_THAT(loaded, AnyOf(Eq(ANN_SUCCESS), Eq(ANN_ERR_FILE_FORMAT)));
  K_BitmapFree(&pixels);

  const SystemMetafile picture{file};
  // When the system makes no metafile of the file, there is no picture to place and the test ends
  // here.
  if (!picture.get()) return;
  // One handle serves all three types in turn, so `picture` has to keep it alive until the last
  // has finished.
  for (const AnnObjectType type : {ANNOBJECT_STAMP, ANNOBJECT_HOTSPOT, ANNOBJECT_ENCRYPT})
    ExerciseWithPicture(type, picture.get());
}

INSTANTIATE_TEST_SUITE_P(OtherProjects, MetafileCorpus, testing::ValuesIn(Metafiles()),
                         [](const testing::TestParamInfo<std::filesystem::path>& info) {
                           // The index comes first because GoogleTest needs unique names, and
                           // ParameterName alone does not give them.
                           return std::to_string(info.index) + "_" + ParameterName(info.param);
                         });
// Without a corpus the list is empty, which GoogleTest would otherwise report as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(MetafileCorpus);

TEST(Corpus, IsThere) {
  if (!HasCorpus()) GTEST_SKIP() << "ZKANN_CORPUS names no folder; scripts/test fetches one";
  // A bare minimum, so that a corpus that is only partly there does not pass for a complete one.
  EXPECT_GT(Metafiles().size(), 200u);
}

}  // namespace
}  // namespace zkann::test
