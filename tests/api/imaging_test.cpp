// Bitmaps, image files and descriptors, as a host uses them.
#include <gtest/gtest.h>
#include <zkann/imaging.h>

#include <zkann/files.h>

#include <array>
#include <climits>
#include <string>

#include "support/canvas.h"
#include "support/failure_sweep.h"
#include "support/stored_data.h"
#include "support/tiff_builder.h"

namespace zkann::test {
namespace {

// Drives the C interface for bitmaps, image files and file descriptors the way a host would,
// checking status codes and pixels. The fixture builds one small picture before each test, and the
// tests copy, save, reload or damage it and then compare pixels to see whether the picture
// survived. A record that a test creates, and the file that it saves, are released by the
// fixture's destructor. The file has a fixed relative name, so tests that run at the same time in
// one directory would disturb each other.
constexpr uint32_t kSize = sizeof(AnnBitmapRecord);
constexpr const wchar_t* kFile = L"imaging.tif";
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

// Two pixels by two in 1 bit, stored bottom-up: blue, but for a red top-left corner.
class Imaging : public testing::Test {
 protected:
  void SetUp() override {
    // RGBQUAD lists blue first, so entry 0 is blue and entry 1 is red.
    constexpr RGBQUAD kPalette[] = {{255, 0, 0, 0}, {0, 0, 255, 0}};
    // The highest bit is the leftmost pixel: 0x80 gives entry 1, red, then entry 0, blue. The
    // other bits are padding, as a row takes four bytes.
    constexpr uint8_t kTopRow[4] = {0x80};
    ASSERT_EQ(K_BitmapCreate(&bitmap_, kSize, 2, 2, 1, ANN_ORDER_BGR, ANN_VIEW_BOTTOM_LEFT, kPalette),
              ANN_SUCCESS);
    // Rows count from the bottom here, so row 1 is the top one. Row 0 is not written, and the
    // tests rely on a new bitmap being zeroed, which means blue.
    ASSERT_EQ(K_BitmapPutRows(&bitmap_, 1, 1, kTopRow, sizeof kTopRow), ANN_SUCCESS);
  }
  // Runs for records that were never filled or are already freed too, so freeing must accept both.
  // Deleting the file matters to the tests that expect opening it to fail.
  ~Imaging() override {
    K_BitmapFree(&bitmap_);
    K_BitmapFree(&other_);
    DeleteFileW(kFile);
  }

  // The colour starts as CLR_INVALID, so a read that fails without setting it can be told from a
  // real colour.
  static COLORREF Corner(const AnnBitmapRecord& bitmap) {
    COLORREF color = CLR_INVALID;
    K_BitmapGetPixel(&bitmap, 0, 0, &color);
    return color;
  }

  AnnBitmapRecord bitmap_{};
  AnnBitmapRecord other_{};
  // Exactly two rows of four bytes, all zero until a test reads into it.
  std::array<uint8_t, 8> rows_{};
};

TEST_F(Imaging, ABitmapIsDescribedReadAndPainted) {
  EXPECT_EQ(bitmap_.Flags, uint32_t{ANN_BITMAP_ALLOCATED});
  EXPECT_EQ(bitmap_.BytesPerLine, 4u);
  ASSERT_EQ(K_BitmapGetRows(&bitmap_, 0, 2, rows_.data(), rows_.size()), ANN_SUCCESS);
  // The bottom row comes first, so the red pixel's 0x80 is byte 4. The elements not listed are
  // zero.
  EXPECT_EQ(rows_, (std::array<uint8_t, 8>{0, 0, 0, 0, 0x80}));
  RGBQUAD palette[2];
  ASSERT_EQ(K_BitmapGetPalette(&bitmap_, palette, 2), ANN_SUCCESS);
  EXPECT_EQ(palette[1].rgbRed, 255);

  const Canvas canvas{30, 30};
  // The place is 20 by 20, so each bitmap pixel covers 10 by 10. The clip ends at y 25 and halves
  // the lower row: red keeps 100, blue has 100 at the top right and 20 * 5 = 100 below, 200 in
  // all.
  constexpr RECT kPlace{10, 10, 30, 30}, kClip{0, 0, 30, 25};
  ASSERT_EQ(K_BitmapPaint(canvas.dc(), &bitmap_, &kPlace, &kClip), ANN_SUCCESS);
  EXPECT_EQ(canvas.Count(kRed, {10, 10, 20, 20}), 100);
  EXPECT_EQ(canvas.Count(kBlue, canvas.Bounds()), 200);
}

TEST_F(Imaging, ACopyIsIndependentAndAStaleRecordHarmless) {
  ASSERT_EQ(K_BitmapCopy(&other_, kSize, &bitmap_), ANN_SUCCESS);
  // The rows are still zero, so this paints the source blue while the copy must keep its red
  // corner.
  ASSERT_EQ(K_BitmapPutRows(&bitmap_, 0, 2, rows_.data(), rows_.size()), ANN_SUCCESS);
  EXPECT_EQ(Corner(bitmap_), kBlue);
  // Copies only the record, not the pixels, so it still describes the bitmap after the free below.
  AnnBitmapRecord alias = bitmap_;
  ASSERT_EQ(K_BitmapFree(&bitmap_), ANN_SUCCESS);
  EXPECT_EQ(bitmap_.Flags, 0u);
  EXPECT_EQ(Corner(alias), CLR_INVALID);
  EXPECT_EQ(K_BitmapFree(&alias), ANN_SUCCESS);
  EXPECT_EQ(Corner(other_), kRed);
}

TEST_F(Imaging, BadArgumentsAreRefused) {
  COLORREF color;
  RGBQUAD entry;
  FileLibLoadOptions load{};
  FileLibSaveOptions save{};
  // The load shows the order of the checks: the file does not exist, yet the wrong size of the
  // options is what must be reported.
  for (const int status :
       {K_BitmapCreate(&other_, kSize - 1, 1, 1, 8, 1, 1, nullptr),
        K_BitmapLoad(kFile, &other_, kSize, &load), K_BitmapSave(kFile, &bitmap_, ANN_IMAGE_TIFF, &save),
        K_GetDefaultSaveOptions(&save, 1650)}) {
    EXPECT_EQ(status, ANN_ERR_STRUCT_SIZE);
  }
  // Several cases miss by one: rows 1 and 2 of a bitmap that has rows 0 and 1, 7 bytes for two
  // rows of 4, column 2 of a width of 2, and room for one of two palette entries.
  for (const int status :
       {K_BitmapCreate(&other_, kSize, 1, 1, -3, 1, 1, &entry),
        K_BitmapCreate(&other_, kSize, 1, 1, 8, 1, 9, nullptr),
        K_BitmapGetRows(&bitmap_, 1, 2, rows_.data(), 8), K_BitmapPutRows(&bitmap_, 0, 2, rows_.data(), 7),
        K_BitmapGetRows(&bitmap_, -1, 1, rows_.data(), 8), K_BitmapGetPixel(&bitmap_, 2, 0, &color),
        K_BitmapGetPixel(&other_, 0, 0, &color), K_BitmapGetPalette(&bitmap_, &entry, 1),
        K_BitmapSave(kFile, &bitmap_, 0, nullptr), K_FileClose(-1)}) {
    EXPECT_EQ(status, ANN_ERR_INVALID_PARAMETER);
  }
  EXPECT_EQ(K_BitmapLoad(kFile, &other_, kSize, nullptr), ANN_ERR_FILE_OPEN);
  EXPECT_EQ(K_BitmapLoadMemory("no image", 8, &other_, kSize, nullptr), ANN_ERR_FILE_FORMAT);
  // The failed creates and loads above must have left the output record untouched.
  EXPECT_EQ(other_.Size, 0u);
}

TEST_F(Imaging, PagesAreSavedAndLoadedWhicheverAllocationFails) {
  FileLibSaveOptions save;
  FileLibLoadOptions load;
  ASSERT_EQ(K_GetDefaultSaveOptions(&save, sizeof save), ANN_SUCCESS);
  ASSERT_EQ(K_GetDefaultLoadOptions(&load, sizeof load), ANN_SUCCESS);
  save.PageFlags = ANN_SAVE_INSERT_PAGE;
  // Only the out-of-memory code is accepted for a failed allocation, and only success otherwise.
  const auto check = [](int status, bool failed) {
    EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
  };
  // Each sweep must add exactly one page, however many of its attempts fail. The checks below
  // depend on it: page 2 exists and page 3 does not.
  for (int pages = 0; pages < 2; ++pages)
    SweepAllocations([&] { return K_BitmapSave(kFile, &bitmap_, ANN_IMAGE_TIFF, &save); }, check);

  load.PageNumber = 3;
  EXPECT_EQ(K_BitmapLoad(kFile, &other_, kSize, &load), ANN_ERR_PAGE_NOT_FOUND);
  load.PageNumber = 2;
  SweepAllocations([&] { return K_BitmapLoad(kFile, &other_, kSize, &load); }, check);
  EXPECT_EQ(other_.BitsPerPixel, 1);
  EXPECT_EQ(Corner(other_), kRed);
}

// Each answer is a code: a crash, a hang or a message box would end the program.
TEST_F(Imaging, DamagedImagesGiveAnErrorCode) {
  // A success must give all of the picture.
  const auto load = [&](const Bytes& file, int page) {
    const FileLibLoadOptions options = LoadingPage(page);
    int status = K_BitmapLoadMemory(file.data(), file.size(), &other_, kSize, &options);
    // Counts through the four pixels by column and row: 1 is (1, 0) and 2 is (0, 1).
    for (int at = 0; at < 4 && status == ANN_SUCCESS; ++at) {
      COLORREF expected = CLR_INVALID, loaded = CLR_INVALID;
      K_BitmapGetPixel(&bitmap_, at % 2, at / 2, &expected);
      K_BitmapGetPixel(&other_, at % 2, at / 2, &loaded);
      if (loaded != expected) status = ANN_FAILURE;
    }
    K_BitmapFree(&other_);
    return status;
  };
  // With no last page to reach, a search for a high page number ends only if the loader notices
  // the loop.
  const Bytes looping = TiffBuilder{true}.Page("first", "").Page("second", "").LoopBack().File();
  EXPECT_EQ(load(looping, INT_MAX), ANN_ERR_FILE_FORMAT);
  AnnHandle annotations = nullptr;
  const FileLibLoadOptions third = LoadingPage(3);
  EXPECT_EQ(K_AnnLoadMemory(looping.data(), looping.size(), &annotations, &third), ANN_ERR_FILE_FORMAT);
  // Tags 256 and 257 are a TIFF's width and height. The sides promise far more pixels than the
  // data holds, and the last one is -1 if read as signed.
  for (const uint32_t side : {40000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    EXPECT_EQ(load(TiffBuilder{false}.Page("few bytes", "", {{256, side}, {257, side}}).File(), 1),
              ANN_ERR_FILE_FORMAT)
        << side;
  }

  FileLibSaveOptions save;
  ASSERT_EQ(K_GetDefaultSaveOptions(&save, sizeof save), ANN_SUCCESS);
  save.PageFlags = ANN_SAVE_INSERT_PAGE;
  for (const uint32_t format : {ANN_IMAGE_TIFF, ANN_IMAGE_BMP, ANN_IMAGE_PNG}) {
    ASSERT_EQ(K_BitmapSave(kFile, &bitmap_, format, nullptr), ANN_SUCCESS);
    // A second page makes the cut files below break in the chain of pages as well as in the
    // pixels.
    if (format == ANN_IMAGE_TIFF) {
      ASSERT_EQ(K_BitmapSave(kFile, &bitmap_, format, &save), ANN_SUCCESS);
    }
    const std::string whole = FileContents(kFile);
    EXPECT_EQ(load({}, 1), ANN_ERR_INVALID_PARAMETER);
    // Tries every length from one byte to the whole file. A cut file may still load if the lost
    // bytes do not matter to the picture, which the pixel comparison in the loader above confirms,
    // but the whole file must load.
    for (size_t size = 1; size <= whole.size(); ++size) {
      const int status = load(Bytes(whole.begin(), whole.begin() + size), format == ANN_IMAGE_TIFF ? 2 : 1);
      EXPECT_TRUE(status == ANN_ERR_FILE_FORMAT || status == ANN_ERR_PAGE_NOT_FOUND || status == ANN_SUCCESS)
          << format << " cut to " << size << ": " << status;
      EXPECT_TRUE(size < whole.size() || status == ANN_SUCCESS) << format;
    }
  }
}

TEST_F(Imaging, ADescriptorIsAWindowsFileHandle) {
  int descriptor = 0;
  // Opening for reading and writing must not create the file, so this fails until the next call
  // creates it.
  EXPECT_EQ(K_FileOpen(kFile, ANN_OPEN_READ_WRITE, &descriptor), ANN_ERR_FILE_OPEN);
  ASSERT_EQ(K_FileOpen(kFile, ANN_OPEN_CREATE, &descriptor), ANN_SUCCESS);
  DWORD written = 0;
  // The descriptor is the handle's value in an int. LongToHandle widens it with its sign to the
  // size of a handle.
  EXPECT_TRUE(WriteFile(LongToHandle(descriptor), "host", 4, &written, nullptr));
  EXPECT_EQ(K_FileClose(descriptor), ANN_SUCCESS);
  EXPECT_EQ(K_FileClose(descriptor), ANN_ERR_INVALID_PARAMETER);
}

}  // namespace
}  // namespace zkann::test
