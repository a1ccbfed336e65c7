// Hotspots, media, encryptors, buttons and the lock icon.
#include <algorithm>
#include <cstdint>

#include "draw/drawing_fixture.h"
#include "support/leak_check.h"

namespace zkann::test {
namespace {

using Pictures = DrawingTest;

TEST_F(Pictures, HotspotsAndEncryptorsShowOnlyInDesignMode) {
  for (const AnnObjectType type : {ANNOBJECT_HOTSPOT, ANNOBJECT_ENCRYPT}) {
    const Owned object{AddBox(page, type)};
    K_AnnSetUserMode(page, ANN_USER_DESIGN);
    Draw();
    EXPECT_GT(canvas.InkCount(), 500);
    EXPECT_EQ(canvas.InkCount({10, 20, 111, 71}), canvas.InkCount());

    K_AnnSetUserMode(page, ANN_USER_RUN);
    Draw();
    EXPECT_EQ(canvas.InkCount(), 0);
    Name(object);
    Draw();
    EXPECT_GT(Count(kBlueInk), 0);
  }
}

TEST_F(Pictures, ADecryptorHasAPictureOfItsOwn) {
  const AnnHandle encryptor = AddBox(page, ANNOBJECT_ENCRYPT);
  Draw();
  const std::vector<COLORREF> before = canvas.Pixels();
  const AnnEncryptOptions decrypt{.Size = sizeof decrypt, .Flags = ANN_ENCRYPT_ENCRYPTOR, .Encryptor = FALSE};
  ASSERT_EQ(K_AnnSetEncryptOptions(encryptor, &decrypt, 0), ANN_SUCCESS);
  Draw();
  EXPECT_GT(canvas.InkCount(), 500);
  EXPECT_FALSE(canvas.Pixels() == before);
}

TEST_F(Pictures, AFreehandHotspotCutsTheHostsPictureToItsOutlineUnderAnyMapping) {
  const AnnHandle hotspot = AddPoints(page, ANNOBJECT_FREEHANDHOTSPOT, {{100, 100}, {200, 100}, {100, 200}});
  const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  SelectObject(recorder, GetStockObject(BLACK_BRUSH));
  Rectangle(recorder, 0, 0, 100, 100);
  const HENHMETAFILE black = CloseEnhMetaFile(recorder);
  ASSERT_EQ(K_AnnSetMetafile(hotspot, black, ANN_METAFILE_PRIMARY, 0), ANN_SUCCESS);
  DeleteEnhMetaFile(black);

  SetViewportOrgEx(canvas.dc(), 300, 0, nullptr);
  Draw();
  EXPECT_EQ(canvas.At(440, 140), kInk);
  EXPECT_EQ(canvas.At(460, 160), kPaper);
}

TEST_F(Pictures, AStoppedSoundTakesTheLeftHalfOfItsRectangle) {
  AddBox(page, ANNOBJECT_AUDIO, {100, 100, 300, 200});
  Draw();
  EXPECT_NEAR(canvas.InkBounds().right, 200, 12);
}

TEST_F(Pictures, AButtonCentresItsTextAndShiftsItWhenPressed) {
  const AnnHandle button = AddBox(page, ANNOBJECT_BUTTON, {100, 100, 300, 160});
  K_AnnSetText(button, L"HH", 0);
  AnnTextOptions text{.Size = sizeof text, .Flags = ANN_TEXTOPTION_COLOR, .TextColor = kBlueInk};
  ASSERT_EQ(K_AnnSetTextOptions(button, &text, 0), ANN_SUCCESS);
  const auto inkOnFace = [&](const RECT& area) {
    const int size = (area.right - area.left) * (area.bottom - area.top);
    return size - canvas.Count(GetSysColor(COLOR_BTNFACE), area);
  };
  Draw();
  EXPECT_EQ(canvas.At(200, 100), GetSysColor(COLOR_WINDOWFRAME));
  EXPECT_EQ(canvas.At(200, 101), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(canvas.At(200, 159), GetSysColor(COLOR_BTNSHADOW));
  const int topLeftQuarter = inkOnFace({110, 110, 199, 129});
  const int all = inkOnFace({110, 110, 290, 150});
  EXPECT_NEAR(topLeftQuarter, all / 4, all / 6);
  EXPECT_GT(all, 20);

  K_AnnSetUserMode(page, ANN_USER_RUN);
  ASSERT_EQ(K_AnnSetActiveState(button, ANN_ACTIVE), ANN_SUCCESS);
  Draw();
  EXPECT_EQ(canvas.At(200, 101), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(inkOnFace({111, 111, 200, 130}), topLeftQuarter);

  text = {.Size = sizeof text, .Flags = ANN_TEXTOPTION_SHOW_TEXT, .ShowText = FALSE};
  ASSERT_EQ(K_AnnSetTextOptions(button, &text, 0), ANN_SUCCESS);
  Draw();
  EXPECT_EQ(inkOnFace({110, 110, 290, 150}), 0);
}

TEST_F(Pictures, TheLockIconFollowsTheZoomAndIsNotPrinted) {
  const AnnHandle line = AddPoints(page, ANNOBJECT_LINE, {{10, 70}, {110, 20}});
  const RECT corner{0, 0, 70, 90};
  K_AnnLock(line, L"key", 0);
  Zoom(2);
  Draw();
  EXPECT_GT(canvas.InkCount({36, 56, 51, 71}), 0);
  EXPECT_EQ(canvas.InkCount({19, 39, 51, 71}), canvas.InkCount(corner));

  Print();
  EXPECT_EQ(canvas.InkCount(corner), 0);
  K_AnnShowLockedIcon(line, FALSE, 0);
  Draw();
  EXPECT_EQ(canvas.InkCount(corner), 0);
}

// An undo step holds a copy of the page, which shares each object's pictures until one of them changes:
// drawing the page must not make them the object's own, also where the picture is painted transparent.
TEST_F(Pictures, PaintingAPictureLeavesItSharedWithACopy) {
  constexpr int kObjects = 50;
  const struct {
    AnnObjectType Type;
    BOOL Transparent;
  } kCases[] = {{ANNOBJECT_POINT, FALSE}, {ANNOBJECT_POINT, TRUE}, {ANNOBJECT_PUSHPIN, FALSE}};
  for (const auto [type, transparent] : kCases) {
    {
      const Owned drawn = CreatePage();
      for (int i = 0; i < kObjects; ++i) {
        const double x = 10 + i % 10 * 70, y = 10 + i / 10 * 100;
        const AnnHandle object = type == ANNOBJECT_POINT ? AddPoints(drawn, type, {{x + 20, y + 20}})
                                                         : AddBox(drawn, type, {x, y, x + 60, y + 80});
        // A pushpin's pictures are never transparent but when a file says so.
        if (type == ANNOBJECT_POINT) {
          ASSERT_EQ(K_AnnSetTransparent(object, transparent, 0), ANN_SUCCESS);
        }
      }
      // The first painting of a transparent picture makes its region, which then stays with it.
      ASSERT_EQ(K_AnnDraw(canvas.dc(), nullptr, drawn), ANN_SUCCESS);
      canvas.Clear();
      ASSERT_EQ(K_AnnDraw(canvas.dc(), nullptr, drawn), ANN_SUCCESS);
      const std::vector<COLORREF> before = canvas.Pixels();
      // Of a few rounds, each with a copy of its own, so that a table that happens to grow once does not
      // count.
      size_t fewestAdded = SIZE_MAX;
      for (int round = 0; round < 3; ++round) {
        const Owned copy = CopyOf(drawn);
        const size_t held = BytesInUse();
        canvas.Clear();
        ASSERT_EQ(K_AnnDraw(canvas.dc(), nullptr, drawn), ANN_SUCCESS);
        const size_t now = BytesInUse();
        fewestAdded = std::min(fewestAdded, now - std::min(now, held));
        EXPECT_EQ(canvas.Pixels(), before);
      }
#ifndef ZKANN_CHECKED
      // Not where freed blocks wait in quarantine, which a walk of the heap counts as in use.
      EXPECT_LT(fewestAdded, kObjects * 16u) << type << (transparent ? " transparent" : "");
#endif
      EXPECT_GT(canvas.InkCount(), kObjects);
    }
  }
}

}  // namespace
}  // namespace zkann::test
