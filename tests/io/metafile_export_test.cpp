// Annotations as a picture for other programs.
#include "io/samples.h"
#include "support/canvas.h"
#include "support/leak_check.h"
#include "support/system_metafile.h"

namespace zkann::test {
namespace {

using testing::ElementsAre;

// Checks that a page saved as a Windows or an enhanced metafile still shows its box when the
// picture is played back. The fixture makes one page with an opaque red box; the drawing tests
// save it, play the result onto an 800 by 600 canvas and look at the pixels. The last test instead
// counts GDI regions over repeated saves.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr wchar_t kFile[] = L"annotations.emf";

class MetafileExport : public testing::Test {
 protected:
  MetafileExport() {
    const AnnHandle box = AddBox(page, ANNOBJECT_RECT, {100, 100, 300, 200});
    K_AnnSetBackColor(box, kRed, 0);
    K_AnnSetFillMode(box, ANN_FILLMODE_OPAQUE, ANN_KEEP_ALPHA, 0);
  }

  // Takes over the picture: the handle is deleted here, so a caller must not use it again.
  static void ExpectTheRedBox(HENHMETAFILE picture) {
    const Canvas canvas(800, 600);
    const RECT bounds = canvas.Bounds();
    EXPECT_TRUE(PlayEnhMetaFile(canvas.dc(), picture, &bounds));
    DeleteEnhMetaFile(picture);
    ExpectTheRedBoxOn(canvas);
  }

  // The pixel is the box's centre and proves the fill. The ink's edges may lie up to 3 pixels off,
  // and stray ink outside the box would push them further.
  static void ExpectTheRedBoxOn(const Canvas& canvas) {
    EXPECT_EQ(canvas.At(200, 150), kRed);
    const RECT ink = canvas.InkBounds();
    for (const auto& [edge, expected] :
         {std::pair{ink.left, 100}, {ink.top, 100}, {ink.right, 300}, {ink.bottom, 200}}) {
      EXPECT_NEAR(edge, expected, 3);
    }
  }

  // The frame's right and bottom, and the device's size.
  std::vector<LONG> SavedSizes() {
    EXPECT_EQ(K_AnnSave(kFile, page, ANN_FORMAT_EMF, 0, nullptr), ANN_SUCCESS);
    ENHMETAHEADER header{};
    FileContents(kFile).copy(reinterpret_cast<char*>(&header), sizeof header);
    return {header.rclFrame.right, header.rclFrame.bottom, header.szlDevice.cx, header.szlDevice.cy};
  }

  Owned page = CreateContainer(kPageRect);
};

TEST_F(MetafileExport, AWindowsMetafileIsPlaceable) {
  const std::string data = Saved(page, ANN_FORMAT_WMF);
  // Copied to BYTE because a plain char may be signed, and 0xD7 would then compare as a negative
  // number.
  const std::vector<BYTE> bytes(data.begin(), data.end());
  EXPECT_EQ(std::vector(bytes.begin(), bytes.begin() + 22),
            (std::vector<BYTE>{0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0x20,
                               3,    0x58, 2,    0x60, 0, 0, 0, 0, 0, 9, 0x56}));
  // Played as it stands: Wine's SetWinMetaFileBits keeps a Windows metafile of its own.
  const SystemMetafile picture{bytes};
  ASSERT_TRUE(picture.Windows());
  const Canvas canvas(800, 600);
  // The viewport's extent counts only in an anisotropic or isotropic mapping mode, so the mode has
  // to be set first.
  SetMapMode(canvas.dc(), MM_ANISOTROPIC);
  SetViewportExtEx(canvas.dc(), 800, 600, nullptr);
  EXPECT_TRUE(PlayMetaFile(canvas.dc(), picture.Windows()));
  SetMapMode(canvas.dc(), MM_TEXT);
  ExpectTheRedBoxOn(canvas);
}

TEST_F(MetafileExport, AnEnhancedFileHasTheImagesResolution) {
  // A resolution of 0.5 gives the sizes of 96 dots an inch: 800 / 96 * 2540 is 21167 hundredths of
  // a millimetre.
  K_AnnSetBitmapDpiX(page, 0.5, 0);
  EXPECT_THAT(SavedSizes(), ElementsAre(21167, 15875, 960, 960));
  // The fraction is dropped: 800 / 300 * 2540 is 6773, where 300.7 would give 6758.
  K_AnnSetBitmapDpiX(page, 300.7, 0);
  K_AnnSetBitmapDpiY(page, 150, 0);
  EXPECT_THAT(SavedSizes(), ElementsAre(6773, 10160, 3000, 1500));
  ExpectTheRedBox(GetEnhMetaFileW(kFile));

  const std::string inMemory = Saved(page, ANN_FORMAT_EMF);
  EXPECT_NE(inMemory, FileContents(kFile));
  ExpectTheRedBox(
      SetEnhMetaFileBits(static_cast<UINT>(inMemory.size()), reinterpret_cast<const BYTE*>(inMemory.data())));
}

// A turned figure is clipped to its outline, and the first conversion of a clipped picture keeps a region of
// Windows' own: later saves may add none.
TEST_F(MetafileExport, SavingClippedFiguresAsAWindowsMetafileKeepsNoRegion) {
  const AnnHandle text = AddBox(page, ANNOBJECT_TEXT, {50, 50, 250, 150});
  K_AnnSetText(text, L"Turned", 0);
  ASSERT_EQ(K_AnnRotate(text, 30, nullptr, 0), ANN_SUCCESS);
  const auto save = [&] {
    HGLOBAL block = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(K_AnnSaveMemory(page, ANN_FORMAT_WMF, 0, &block, &size, nullptr), ANN_SUCCESS);
    GlobalFree(block);
  };
  save();
  const GdiCounts before = CountGdiObjects();
  for (int i = 0; i < 3; ++i) save();
  EXPECT_EQ(CountGdiObjects()[OBJ_REGION], before[OBJ_REGION]);
}

}  // namespace
}  // namespace zkann::test
