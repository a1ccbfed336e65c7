// Image files: formats, TIFF pages and tags, and damaged data.
#include "platform/file/image_file.h"

#include <tiffio.h>

#include "platform/file/tiff_tags.h"
#include "platform/kernel/bitmap_transform.h"
#include "platform/pictures.h"
#include "support/failure_sweep.h"
#include "support/tiff_builder.h"

namespace zkann::test {
namespace {

// The name holds a character outside ASCII, so it must travel as a wide string all the way to the
// file system.
constexpr const wchar_t* kFile = L"image \u65E5.bin";
constexpr uint16_t kTag = TiffBuilder::kTag;

Bytes TwoPages(bool bigEndian) {
  return TiffBuilder{bigEndian}.Page("first", "tag of one").Page("second", "tag of two").File();
}

// Errors come back as their number in text. The codes are negative, so a leading minus sign tells
// a failure from data, which the truncation test relies on.
std::string TagOf(const ImageSource& source, int page, uint16_t tag = kTag) {
  Bytes data;
  const Status status = FileLibReadTag(source, page, tag, data);
  return Failed(status) ? std::to_string(status) : std::string(data.begin(), data.end());
}

// Takes as many bytes as the bitmap is wide. At 8 bits that is the first row, one character per
// pixel; at greater depths it is only the start of that row.
std::string RowOf(const ImageSource& source, int page) {
  Bitmap bitmap;
  const Status status = FileLibLoadImage(source, page, bitmap);
  return Failed(status) ? std::to_string(status)
                        : std::string(bitmap.Pixels().begin(), bitmap.Pixels().begin() + bitmap.Width());
}

// Each character becomes one 8-bit pixel, so the text can be found again in the file and by RowOf.
Bitmap GrayRow(std::string_view levels) {
  Bitmap bitmap;
  EXPECT_EQ(Bitmap::Allocate({int(levels.size()), 1, 8}, {}, bitmap), ANN_SUCCESS);
  std::ranges::copy(levels, bitmap.MutablePixels().begin());
  return bitmap;
}

void QueueTag(uint16_t tag, TiffType type, ByteView data) {
  const QueuedTag one{tag, type, data};
  FileLibSetSaveTags({&one, 1});
}

// A view, not a copy: the text has to outlive its use.
ByteView AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

class ImageFile : public testing::Test {
 protected:
  // Queued tags outlive the fixture, so any left over would end up in a TIFF that another test
  // saves.
  ~ImageFile() override {
    FileLibClearSaveTags();
    DeleteFileW(kFile);
  }

  static Status Save(const Bitmap& bitmap, uint32_t format, uint32_t pageFlags = 0, int page = 1) {
    return FileLibSaveImage(kFile, bitmap, format, {.PageFlags = pageFlags, .PageNumber = page});
  }
  static Bytes Saved() {
    Bytes file;
    EXPECT_EQ(ReadWholeFile(kFile, file), ANN_SUCCESS);
    return file;
  }
};

TEST_F(ImageFile, LosslessFormatsKeepDepthValuesAndResolution) {
  for (const uint32_t format : {ANN_IMAGE_TIFF, ANN_IMAGE_BMP, ANN_IMAGE_PNG}) {
    for (const int bits : kDepths) {
      SCOPED_TRACE(testing::Message() << "format " << format << ", " << bits << " bits");
      // PNG cannot hold colour at five bits per channel, so 16 bits would not come back as it was.
      // For TIFF the 16-bit case uses gray instead.
      if (bits == 16 && format == ANN_IMAGE_PNG) continue;
      const bool gray = bits == 16 && format == ANN_IMAGE_TIFF;
      Bitmap original =
          Noise({13, 5, bits, uint32_t(gray ? ANN_ORDER_GRAY : ANN_ORDER_BGR), ANN_VIEW_RIGHT_TOP});
      // Different values for the two axes would reveal an exchange of them.
      original.SetResolution({300, 150});
      ASSERT_EQ(Save(original, format), ANN_SUCCESS);
      Bitmap loaded;
      ASSERT_EQ(FileLibLoadImage(ImageSource{kFile}, 0, loaded), ANN_SUCCESS);
      // Loading gives an upright bitmap, so the original is rearranged to match before formats are
      // compared. It is stored as 13 x 5 but seen as 5 x 13, hence the area below.
      EXPECT_EQ(KernelBitmapChangeViewPerspective(original, ANN_VIEW_TOP_LEFT), ANN_SUCCESS);
      ASSERT_EQ(loaded.Format(), original.Format());
      ForEachPoint({0, 0, 5, 13}, [&](int x, int y) {
        ASSERT_EQ(PixelReader{loaded}.Get(x, y), PixelReader{original}.Get(x, y));
        ASSERT_EQ(loaded.PixelColor(x, y), original.PixelColor(x, y));
      });
      EXPECT_EQ(loaded.Resolution().cx, 300);
      EXPECT_EQ(loaded.Resolution().cy, 150);
    }
  }
}

TEST_F(ImageFile, OtherLayoutsKeepTheirColours) {
  // These may come back at another depth or order, so only the colours are compared. The JPEG is
  // plain white because that coding is lossy.
  const std::pair<Bitmap, uint32_t> cases[] = {{Drawn({"KWW", "WKW"}, 1), ANN_IMAGE_TIFF},
                                               {Drawn({"RGB", "KWW"}, 16), ANN_IMAGE_TIFF},
                                               {Drawn({"RGB", "KWW"}, 24, ANN_ORDER_RGB), ANN_IMAGE_PNG},
                                               {Drawn({"KW", "WK"}, 16, ANN_ORDER_GRAY), ANN_IMAGE_PNG},
                                               {Drawn({"WW", "WW"}, 4), ANN_IMAGE_JPEG}};
  for (const auto& [original, format] : cases) {
    ASSERT_EQ(Save(original, format), ANN_SUCCESS);
    Bitmap loaded;
    ASSERT_EQ(FileLibLoadImage(ImageSource{kFile}, 1, loaded), ANN_SUCCESS);
    EXPECT_EQ(SketchOf(loaded), SketchOf(original)) << format;
  }
}

TEST_F(ImageFile, ATiffsOrientationAndPolarityAreHonoured) {
  // Tag 262 with value 0 means that zero is white, so the two bytes are white, then black. The
  // orientation makes the row a column read from the bottom up, which puts black on top. The
  // length is given because the text begins with a zero byte.
  const Bytes file =
      TiffBuilder{false}.Page({"\0\xFF", 2}, "", {{262, 0}, {274, ANN_VIEW_LEFT_BOTTOM}}).File();
  Bitmap bitmap;
  ASSERT_EQ(FileLibLoadImage(ImageSource{file}, 1, bitmap), ANN_SUCCESS);
  EXPECT_EQ(SketchOf(bitmap), (Sketch{"K", "W"}));
}

TEST_F(ImageFile, TiffLayoutsThatABitmapLacksBecomeTrueColour) {
  // One pixel of four ink samples: no cyan, full magenta, full yellow, no black. That is red.
  const Bytes cmyk = TiffBuilder{false}.Page({"\0\xFF\xFF\0", 4}, "", {{256, 1}, {262, 5}, {277, 4}}).File();
  Bitmap bitmap;
  ASSERT_EQ(FileLibLoadImage(ImageSource{cmyk}, 1, bitmap), ANN_SUCCESS);
  EXPECT_EQ(bitmap.BitsPerPixel(), 24);
  EXPECT_EQ(SketchOf(bitmap), Sketch{"R"});
}

// The system's codec gave the low byte of each sample of a big-endian file.
TEST_F(ImageFile, ColourSamplesOf16BitsKeepTheirColoursInEitherByteOrder) {
  for (const bool bigEndian : {false, true}) {
    for (const uint16_t samples : {3, 4}) {
      SCOPED_TRACE(testing::Message()
                   << (bigEndian ? "big" : "little") << "-endian, " << samples << " samples");
      // Samples of two pixels, four each. Scaling has to round over the full range rather than
      // keep the high byte: 0x00FF is 255 of 65535, which is nearest to 1 of 255, though its high
      // byte is 0.
      const std::vector<uint16_t> values{0xFFFF, 0x0000, 0x1234, 0xFFFF, 0x8000, 0xFEFF, 0x00FF, 0xFFFF};
      std::string pixels;
      for (size_t i = 0; i < values.size(); ++i) {
        // Leaves out the alpha sample of each pixel.
        if (samples == 3 && i % 4 == 3) continue;
        const char high = static_cast<char>(values[i] >> 8), low = static_cast<char>(values[i]);
        pixels += bigEndian ? std::string{high, low} : std::string{low, high};
      }
      TiffBuilder::Entries entries{
          {TIFFTAG_BITSPERSAMPLE, {3, samples, std::vector<uint32_t>(samples, 16), 2}}};
      // Declares the fourth sample to be alpha that is not multiplied into the colours.
      if (samples == 4) entries.insert({TIFFTAG_EXTRASAMPLES, {3, 1, {EXTRASAMPLE_UNASSALPHA}, 2}});
      const Bytes file = TiffBuilder{bigEndian}
                             .Page(pixels, "", {{256, 2}, {262, PHOTOMETRIC_RGB}, {277, samples}}, entries)
                             .File();
      Bitmap bitmap;
      ASSERT_EQ(FileLibLoadImage(ImageSource{file}, 1, bitmap), ANN_SUCCESS);
      EXPECT_EQ(bitmap.BitsPerPixel(), samples * 8);
      EXPECT_EQ(bitmap.PixelColor(0, 0), RGB(0xFF, 0x00, 0x12));
      EXPECT_EQ(bitmap.PixelColor(1, 0), RGB(0x80, 0xFE, 0x01));
    }
  }
}

TEST_F(ImageFile, EachPageHasItsOwnTagInEitherByteOrderFromFileAndMemory) {
  for (const bool bigEndian : {false, true}) {
    const Bytes file = TwoPages(bigEndian);
    ASSERT_EQ(WriteWholeFile(kFile, file), ANN_SUCCESS);
    // The same bytes are read from memory and from disk, and both must answer alike.
    for (const ImageSource& source : {ImageSource{file}, ImageSource{kFile}}) {
      // Page 0 is read as the first page. Beyond the last page the error names the page, not the
      // tag.
      EXPECT_EQ(TagOf(source, 0), "tag of one");
      EXPECT_EQ(TagOf(source, 2), "tag of two");
      EXPECT_EQ(TagOf(source, 3), std::to_string(ANN_ERR_PAGE_NOT_FOUND));
      EXPECT_EQ(TagOf(source, 1, kTag + 1), std::to_string(ANN_ERR_TAG_NOT_FOUND));
      EXPECT_EQ(RowOf(source, 2), "second");
      TiffPageInfo info;
      ASSERT_EQ(FileLibReadPageInfo(source, 2, info), ANN_SUCCESS);
      EXPECT_EQ(info.Width, 6u);
      // The file has no resolution entry, and its absence is reported rather than filled in with a
      // number.
      EXPECT_FALSE(info.YResolution);
    }
  }
  const Bytes onlyFirst = TiffBuilder{false}.Page("first", "tag of one").Page("second", "").File();
  // The second page has no tag of its own and must not answer with the first page's.
  EXPECT_EQ(TagOf(ImageSource{onlyFirst}, 2), std::to_string(ANN_ERR_TAG_NOT_FOUND));
  EXPECT_EQ(TagOf(ImageSource{L"absent.tif"}, 1), std::to_string(ANN_ERR_FILE_OPEN));
}

TEST_F(ImageFile, QueuedTagsGoIntoTheNextTiffThatIsSaved) {
  // Six bytes with zeros among them. The length has to come from the view, since stopping at the
  // first zero would keep only one byte.
  const std::string utf16{"J\0a\0\0\0", 6};
  QueueTag(kTag, TiffType::Byte, AsBytes("replaced"));
  // Queuing the same tag again replaces the earlier data.
  QueueTag(kTag, TiffType::Byte, AsBytes("annotations"));
  QueueTag(kTag + 1, TiffType::Ascii, AsBytes(utf16));
  // Saving another format must leave the queue waiting for a TIFF.
  ASSERT_EQ(Save(GrayRow("pixels"), ANN_IMAGE_BMP), ANN_SUCCESS);
  // A save that fails must keep the queue as well, so that the one that finally succeeds still
  // writes both tags.
  SweepWrites([&] { return Save(GrayRow("pixels"), ANN_IMAGE_TIFF); },
              [&](int status, bool failed) { EXPECT_EQ(status, failed ? ANN_ERR_FILE_WRITE : ANN_SUCCESS); });
  EXPECT_EQ(TagOf(ImageSource{kFile}, 1), "annotations");
  EXPECT_EQ(TagOf(ImageSource{kFile}, 1, kTag + 1), utf16);

  // The successful save emptied the queue, so this one writes none.
  ASSERT_EQ(Save(GrayRow("pixels"), ANN_IMAGE_TIFF), ANN_SUCCESS);
  EXPECT_EQ(TagOf(ImageSource{kFile}, 1), std::to_string(ANN_ERR_TAG_NOT_FOUND));
}

TEST_F(ImageFile, SavingOnePageKeepsTheOthersAndNothingOfTheReplacedOne) {
  for (const bool bigEndian : {false, true}) {
    ASSERT_EQ(WriteWholeFile(kFile, TwoPages(bigEndian)), ANN_SUCCESS);
    QueueTag(kTag, TiffType::Byte, AsBytes("new tag"));
    // The pages go from first, second to redacted, second; then to redacted, second, last; then to
    // redacted, between, second, last. The queued tag goes with this first save alone, and the
    // page that ends up third keeps its own.
    ASSERT_EQ(Save(GrayRow("redacted"), ANN_IMAGE_TIFF, ANN_SAVE_REPLACE_PAGE, 1), ANN_SUCCESS);
    ASSERT_EQ(Save(GrayRow("last"), ANN_IMAGE_TIFF, ANN_SAVE_INSERT_PAGE, ANN_PAGE_APPEND), ANN_SUCCESS);
    ASSERT_EQ(Save(GrayRow("between"), ANN_IMAGE_TIFF, ANN_SAVE_INSERT_PAGE, 2), ANN_SUCCESS);
    // There are four pages by now. The checks that follow also show that this failure left the
    // file whole.
    EXPECT_EQ(Save(GrayRow("none"), ANN_IMAGE_TIFF, ANN_SAVE_REPLACE_PAGE, 5), ANN_ERR_PAGE_NOT_FOUND);

    const Bytes file = Saved();
    const ImageSource source{file};
    EXPECT_EQ(RowOf(source, 1) + RowOf(source, 2) + RowOf(source, 3) + RowOf(source, 4),
              "redactedbetweensecondlast");
    EXPECT_EQ(TagOf(source, 1) + TagOf(source, 3), "new tagtag of two");
    // Searches the whole file, because unlinking the old page would still leave its pixels and tag
    // in the bytes.
    EXPECT_TRUE(std::ranges::search(file, AsBytes("first")).empty());
    EXPECT_TRUE(std::ranges::search(file, AsBytes("tag of one")).empty());
  }
}

// A page's SubIFD entry may name the first of a chain of directories, linked as pages are.
TEST_F(ImageFile, SavingOnePageKeepsEveryDirectoryThatAnotherPageNames) {
  for (const bool bigEndian : {false, true}) {
    TiffBuilder builder{bigEndian};
    // Built from the end of the chain backwards, since each directory needs the offset of the one
    // after it.
    const size_t second = builder.Detached("second sub");
    const size_t first = builder.Detached("first sub", second);
    const Bytes file =
        builder.Page("first", "")
            .Page("second", "", {}, {{TIFFTAG_SUBIFD, TiffBuilder::Directories({uint32_t(first)})}})
            .File();
    ASSERT_EQ(WriteWholeFile(kFile, file), ANN_SUCCESS);
    ASSERT_EQ(Save(GrayRow("redacted"), ANN_IMAGE_TIFF, ANN_SAVE_REPLACE_PAGE, 1), ANN_SUCCESS);

    const Bytes saved = Saved();
    constexpr const char* kCopy = "chain.tif";
    // TIFFOpen takes a narrow path, which the name in kFile may not fit, so libtiff reads a copy
    // under a plain name.
    ASSERT_EQ(WriteWholeFile(L"chain.tif", saved), ANN_SUCCESS);
    TIFF* tiff = TIFFOpen(kCopy, "r");
    ASSERT_TRUE(tiff);
    // Reads the first row of whichever directory is current at the time of the call.
    const auto row = [&] {
      std::string pixels(TIFFScanlineSize(tiff), '\0');
      return TIFFReadScanline(tiff, pixels.data(), 0, 0) < 0 ? std::string{"unreadable"} : pixels;
    };
    EXPECT_EQ(row(), "redacted");
    // libtiff counts directories from 0, so this is the second page.
    ASSERT_TRUE(TIFFSetDirectory(tiff, 1));
    EXPECT_EQ(row(), "second");
    uint16_t count = 0;
    uint64_t* offsets = nullptr;
    ASSERT_TRUE(TIFFGetField(tiff, TIFFTAG_SUBIFD, &count, &offsets));
    ASSERT_EQ(count, 1);
    // The offsets belong to libtiff and are valid for the current directory, so they are used
    // before moving on.
    ASSERT_TRUE(TIFFSetSubDirectory(tiff, offsets[0]));
    EXPECT_EQ(row(), "first sub");
    // Follows the link from the first sub-directory to the second. After that the chain must end.
    ASSERT_TRUE(TIFFReadDirectory(tiff));
    EXPECT_EQ(row(), "second sub");
    EXPECT_FALSE(TIFFReadDirectory(tiff));
    TIFFClose(tiff);
    DeleteFileW(L"chain.tif");
  }
}

TEST_F(ImageFile, LoopingAndAbsurdFilesAreRefused) {
  const std::string damaged = std::to_string(ANN_ERR_FILE_FORMAT);
  const Bytes looping = TiffBuilder{false}.Page("first", "").Page("second", "").LoopBack().File();
  // Asking for the highest possible page keeps the reader walking, so it can end only by noticing
  // the loop.
  EXPECT_EQ(RowOf(ImageSource{looping}, INT_MAX), damaged);
  ASSERT_EQ(WriteWholeFile(kFile, looping), ANN_SUCCESS);
  EXPECT_EQ(Save(GrayRow("x"), ANN_IMAGE_TIFF, ANN_SAVE_REPLACE_PAGE), ANN_ERR_FILE_FORMAT);
  EXPECT_EQ(Saved(), looping);

  ASSERT_EQ(Save(GrayRow("x"), ANN_IMAGE_BMP), ANN_SUCCESS);
  Bytes bmp = Saved();
  // 40000 squared is 1.6 GB claimed by a few bytes. The others are the largest signed number and
  // one that reads as -1 when signed.
  for (const uint32_t side : {40000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    const Bytes tiff = TiffBuilder{false}.Page("few bytes", "", {{256, side}, {257, side}}).File();
    EXPECT_EQ(RowOf(ImageSource{tiff}, 1), damaged) << side;
    // Width and height in a BMP file, after the 14-byte file header and the 4-byte size field.
    for (const size_t at : {18, 22}) std::memcpy(&bmp[at], &side, sizeof side);
    EXPECT_EQ(RowOf(ImageSource{bmp}, 1), damaged) << side;
  }
}

TEST_F(ImageFile, ATruncatedFileGivesAnErrorOrAllOfWhatWasAsked) {
  const Bytes tiff = TwoPages(true);
  for (size_t size = 0; size < tiff.size(); ++size) {
    const Bytes cut(tiff.begin(), tiff.begin() + size);
    const std::string tag = TagOf(ImageSource{cut}, 2);
    // A cut file must not be mistaken for a complete one that merely lacks the tag, so that answer
    // is ruled out too.
    EXPECT_TRUE(tag.starts_with('-') && tag != std::to_string(ANN_ERR_TAG_NOT_FOUND)) << size << ": " << tag;
    const std::string row = RowOf(ImageSource{cut}, 2);
    // The page may still be complete when the cut falls behind what it needs, and then the whole
    // row must come back.
    EXPECT_TRUE(row.starts_with('-') || row == "second") << size;
    ASSERT_EQ(WriteWholeFile(kFile, cut), ANN_SUCCESS);
    // An empty file takes the page as its first. Any other cut is refused, because the existing
    // pages could not be carried over.
    EXPECT_EQ(Failed(Save(GrayRow("x"), ANN_IMAGE_TIFF, ANN_SAVE_INSERT_PAGE)), size != 0) << size;
  }
  for (const uint32_t format : {ANN_IMAGE_BMP, ANN_IMAGE_PNG}) {
    ASSERT_EQ(Save(Noise({4, 4, 24}), format), ANN_SUCCESS);
    const Bytes file = Saved();
    const std::string whole = RowOf(ImageSource{file}, 1);
    for (size_t size = 0; size < file.size(); size += 7) {
      const std::string row = RowOf(ImageSource{ByteView{file}.first(size)}, 1);
      // A PNG may lack only its closing bytes and still give the full picture; a BMP may not.
      // Anything between an error and the whole row is a failure.
      EXPECT_TRUE(row == std::to_string(ANN_ERR_FILE_FORMAT) || (format == ANN_IMAGE_PNG && row == whole))
          << size;
    }
  }
}

TEST_F(ImageFile, AMetafileIsDrawnNoLargerThanItIsNeeded) {
  const HDC recorder = CreateEnhMetaFileW(nullptr, kFile, nullptr, nullptr);
  PatBlt(recorder, 0, 0, 300, 200, BLACKNESS);
  // Frees the handle only; the file on disk stays and is what gets loaded.
  DeleteEnhMetaFile(CloseEnhMetaFile(recorder));
  Bitmap bitmap;
  constexpr SIZE kSmaller{30, 40}, kTaller{30, 400};
  // The picture is 300 x 200. A needed height of 400 exceeds it, so it is drawn at its natural
  // size and not enlarged, with a pixel allowed for rounding. The smaller need fits on both axes
  // and is met exactly, at 30 x 40.
  ASSERT_EQ(FileLibLoadImage(ImageSource{kFile}, 1, bitmap, &kTaller), ANN_SUCCESS);
  EXPECT_NEAR(bitmap.Width(), 300, 1);
  ASSERT_EQ(FileLibLoadImage(ImageSource{kFile}, 1, bitmap, &kSmaller), ANN_SUCCESS);
  EXPECT_EQ(bitmap.Format(), (BitmapFormat{30, 40, 24}));
  EXPECT_EQ(bitmap.PixelColor(15, 20), Ink('K'));
}

}  // namespace
}  // namespace zkann::test
