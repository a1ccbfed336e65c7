// TIFFs that other programs wrote, in layouts of every kind: each page loads with its true colours or is
// refused with a code, and annotating one page leaves every other page, its tags and its directories as they
// were.
#include <gmock/gmock.h>
#include <tiffio.h>

#include <cstdio>
#include <sstream>

#include "corpus/corpus_files.h"
#include "support/objects.h"

namespace zkann::test {
namespace {

using testing::AnyOf;
using testing::Eq;

// Each file has its name twice, because libtiff's TIFFOpen takes narrow strings and the calls
// under test take wide ones.
constexpr const char* kOriginal = "original.tif";
constexpr const wchar_t* kOriginalName = L"original.tif";
constexpr const char* kAnnotated = "annotated.tif";
constexpr const wchar_t* kAnnotatedName = L"annotated.tif";
// Limits how many links of one chain of sub-directories are followed, so a chain that leads back
// to itself still comes to an end.
constexpr int kMaxSubDirectories = 64;

std::vector<std::filesystem::path> Tiffs() { return CorpusFiles(L"tiff", {L".tif", L".tiff"}); }

// Lets unique_ptr close the file on every way out. It does not call the deleter for null, so a
// failed open needs no special care.
struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffFile = std::unique_ptr<TIFF, TiffCloser>;

TiffFile OpenQuietly(const char* name) {
  // The handlers hold for the whole process, not just for this file; without them, damaged files
  // would fill the output with messages.
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  return TiffFile{TIFFOpen(name, "r")};
}

// What libtiff prints of the current directory, without where its data lies, and the data itself.
std::string DescribeDirectory(TIFF* tiff) {
  // TIFFPrintDirectory writes only to a C stream, so its text goes through a temporary file: the
  // position after printing is its length, and the file is then read from the start.
  std::FILE* out = std::tmpfile();
  TIFFPrintDirectory(tiff, out, TIFFPRINT_NONE);
  std::string printed(static_cast<size_t>(std::ftell(out)), '\0');
  std::rewind(out);
  printed.resize(std::fread(printed.data(), 1, printed.size(), out));
  std::fclose(out);
  std::istringstream lines{printed};
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    // Lines that tell where something lies are left out, since places may shift when another page
    // is rewritten although the content stays the same.
    if (line.find("Offset") == std::string::npos && line.find("TIFF Directory at") == std::string::npos)
      kept += line + "\n";
  }
  const bool tiled = TIFFIsTiled(tiff);
  const uint32_t pieces = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
  for (uint32_t piece = 0; piece < pieces; ++piece) {
    std::string raw(1 << 20, '\0');
    // The bytes are read as stored, without decoding, so any compression can be compared. A failed
    // read gives a negative size and counts as empty data, so a piece that is unreadable in both
    // files compares as equal.
    const tmsize_t size = tiled
                              ? TIFFReadRawTile(tiff, piece, raw.data(), static_cast<tmsize_t>(raw.size()))
                              : TIFFReadRawStrip(tiff, piece, raw.data(), static_cast<tmsize_t>(raw.size()));
    kept += "piece " + std::to_string(piece) + ": " +
            std::to_string(std::hash<std::string>{}(raw.substr(0, size < 0 ? 0 : static_cast<size_t>(size))));
    kept += "\n";
  }
  return kept;
}

// A page as libtiff sees it, with the directories that its SubIFD entry leads to, chains included.
std::string DescribePage(TIFF* tiff, tdir_t page) {
  // The fixed text takes the place of a description, so a page that was unreadable before must be
  // unreadable afterwards too.
  if (!TIFFSetDirectory(tiff, page)) return "unreadable page";
  std::string described = DescribeDirectory(tiff);
  uint16_t count = 0;
  uint64_t* offsets = nullptr;
  if (!TIFFGetField(tiff, TIFFTAG_SUBIFD, &count, &offsets)) return described;
  // The array belongs to libtiff and goes with the current directory, so the offsets are copied
  // before the loop moves to another one.
  const std::vector<uint64_t> subs(offsets, offsets + count);
  for (const uint64_t sub : subs) {
    described += "sub-directory\n";
    if (!TIFFSetSubDirectory(tiff, sub)) {
      described += "unreadable\n";
      continue;
    }
    // The first directory is the one just set; each TIFFReadDirectory then moves on to the next in
    // the chain and fails at its end.
    for (int link = 0; link < kMaxSubDirectories; ++link) {
      described += DescribeDirectory(tiff);
      if (!TIFFReadDirectory(tiff)) break;
    }
  }
  // The loop has left the file at some sub-directory, so the page is made current again.
  TIFFSetDirectory(tiff, page);
  return described;
}

// A file that cannot be opened gives an empty list, which the caller's comparison of the sizes
// shows if only one of the two files is affected.
std::vector<std::string> DescribeAll(const char* name) {
  const TiffFile tiff = OpenQuietly(name);
  std::vector<std::string> pages;
  if (!tiff) return pages;
  const tdir_t count = TIFFNumberOfDirectories(tiff.get());
  for (tdir_t page = 0; page < count; ++page) pages.push_back(DescribePage(tiff.get(), page));
  return pages;
}

// Where libtiff reads a page as colours, the bitmap has the same ones.
void ExpectTrueColours(const AnnBitmapRecord& bitmap) {
  const TiffFile tiff = OpenQuietly(kOriginal);
  ASSERT_TRUE(tiff);
  char message[1024];
  // Where libtiff cannot turn the page into colours there is nothing to compare with, and the
  // check ends without a failure.
  if (!TIFFRGBAImageOK(tiff.get(), message)) return;
  uint32_t width = 0, height = 0;
  TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
  uint16_t extra = 0;
  uint16_t* kinds = nullptr;
  // Colours that an alpha channel weighs come back weighed; those are not compared.
  if (TIFFGetField(tiff.get(), TIFFTAG_EXTRASAMPLES, &extra, &kinds) && extra > 0) return;
  // Widening before multiplying keeps the product of two 32-bit sizes from wrapping round.
  std::vector<uint32_t> rgba(size_t{width} * height);
  // Asking for the top left as origin puts the first row first, so that y * width + x below finds
  // the same pixel as K_BitmapGetPixel.
  if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, rgba.data(), ORIENTATION_TOPLEFT, 0)) return;
  ASSERT_EQ(bitmap.Width, static_cast<int32_t>(width));
  ASSERT_EQ(bitmap.Height, static_cast<int32_t>(height));
  int wrong = 0;
  // Looks at a grid of pixels and not at all of them: a height of 640 gives steps of 10, so 64
  // rows. Below 64 the division gives 0, and without the lower bound of 1 the loop would not
  // advance.
  for (uint32_t y = 0; y < height; y += std::max(1u, height / 64)) {
    for (uint32_t x = 0; x < width; x += std::max(1u, width / 64)) {
      COLORREF color = 0;
      ASSERT_EQ(K_BitmapGetPixel(&bitmap, static_cast<int32_t>(x), static_cast<int32_t>(y), &color),
                ANN_SUCCESS);
      const uint32_t expected = rgba[size_t{y} * width + x];
      // A difference of one step per channel is let through, as two conversions may round
      // differently.
      const auto close = [](int a, int b) { return std::abs(a - b) <= 1; };
      if (!close(GetRValue(color), TIFFGetR(expected)) || !close(GetGValue(color), TIFFGetG(expected)) ||
          !close(GetBValue(color), TIFFGetB(expected)))
        ++wrong;
    }
  }
  // The differing pixels are counted and reported together, so a wrong page gives one failure and
  // not thousands.
  EXPECT_EQ(wrong, 0) << "pixels whose colours differ from libtiff's";
}

class TiffCorpus : public testing::TestWithParam<std::filesystem::path> {
 protected:
  // All tests of the suite use the same two names, so each removes its files, also when it
  // returned early.
  ~TiffCorpus() override {
    DeleteFileW(kOriginalName);
    DeleteFileW(kAnnotatedName);
  }
};

TEST_P(TiffCorpus, LoadsTrulyAndKeepsTheOtherPagesWhenAnnotated) {
  // Works on a copy under a fixed name, so the corpus itself is only read.
  ASSERT_TRUE(CopyFileW(GetParam().c_str(), kOriginalName, FALSE));
  AnnBitmapRecord bitmap{};
  const int loaded = K_BitmapLoad(kOriginalName, &bitmap, sizeof bitmap, nullptr);
  ASSERT_THAT(loaded, AnyOf(Eq(ANN_SUCCESS), Eq(ANN_ERR_FILE_FORMAT), Eq(ANN_ERR_NOT_SUPPORTED),
                            Eq(ANN_ERR_NO_MEMORY)));
  if (loaded != ANN_SUCCESS) return;
  // Takes over the freeing of the bitmap from here on, for the early returns and failed assertions
  // below as well.
  const std::unique_ptr<AnnBitmapRecord, decltype(&K_BitmapFree)> owned{&bitmap, K_BitmapFree};
  ExpectTrueColours(bitmap);

  // The page is as large as the bitmap, so one unit is one pixel and the box covers the upper left
  // quarter.
  const Owned page = CreateContainer({0, 0, double(bitmap.Width), double(bitmap.Height)});
  const AnnHandle box = AddBox(page, ANNOBJECT_RECT, {0, 0, bitmap.Width / 2.0, bitmap.Height / 2.0});
  EXPECT_EQ(K_AnnSetBackColor(box, RGB(255, 0, 0), 0), ANN_SUCCESS);
  EXPECT_EQ(K_AnnSetFillMode(box, ANN_FILLMODE_OPAQUE, 0, 0), ANN_SUCCESS);
  const int burnt = K_AnnRealize(&bitmap, nullptr, page, FALSE);
  // Burning in may be refused for a bitmap; the test then goes on with the pixels as they are.
  ASSERT_THAT(burnt, AnyOf(Eq(ANN_SUCCESS), Eq(ANN_ERR_INVALID_PARAMETER)));

  // The annotated file begins as a full copy of the original. Only its first page is replaced
  // below, which is what makes the other pages comparable.
  ASSERT_TRUE(CopyFileW(kOriginalName, kAnnotatedName, FALSE));
  // Has to come before K_BitmapSave: the annotations handed over here are the ones looked for in
  // the saved file at the end.
  ASSERT_EQ(K_AnnSaveTag(page, ANN_FORMAT_XML, 0), ANN_SUCCESS);
  FileLibSaveOptions options{};
  ASSERT_EQ(K_GetDefaultSaveOptions(&options, sizeof options), ANN_SUCCESS);
  options.PageFlags = ANN_SAVE_REPLACE_PAGE;
  options.PageNumber = 1;
  const int saved = K_BitmapSave(kAnnotatedName, &bitmap, ANN_IMAGE_TIFF, &options);
  ASSERT_THAT(saved, AnyOf(Eq(ANN_SUCCESS), Eq(ANN_ERR_FILE_FORMAT), Eq(ANN_ERR_NOT_SUPPORTED)));
  if (saved != ANN_SUCCESS) return;

  const std::vector<std::string> before = DescribeAll(kOriginal), after = DescribeAll(kAnnotated);
  // Has to stop the test when it fails, because the loop below uses the indexes of `before` for
  // both lists.
  ASSERT_EQ(after.size(), before.size());
  // Index 0 is the replaced page and is left out. Index 1 is reported as page 2, since the library
  // counts pages from 1.
  for (size_t other = 1; other < before.size(); ++other)
    EXPECT_EQ(after[other], before[other]) << "page " << other + 1;
  AnnHandle annotations = nullptr;
  ASSERT_EQ(K_AnnLoad(kAnnotatedName, &annotations, nullptr), ANN_SUCCESS);
  const Owned reloaded{annotations};
  ASSERT_TRUE(reloaded);
  // The page held just the one box, so exactly one child must come back from the file.
  EXPECT_EQ(ChildrenOf(reloaded).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(OtherProjects, TiffCorpus, testing::ValuesIn(Tiffs()),
                         [](const testing::TestParamInfo<std::filesystem::path>& info) {
                           return std::to_string(info.index) + "_" + ParameterName(info.param);
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TiffCorpus);

}  // namespace
}  // namespace zkann::test
