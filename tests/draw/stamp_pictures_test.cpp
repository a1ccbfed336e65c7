// Stamp pictures turned, sheared and mirrored with their rectangle, and kept while they stay the same.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "draw/drawing_fixture.h"
#include "support/system_metafile.h"
#include "support/tested_module.h"

namespace zkann::test {
namespace {

constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kGreenInk = RGB(0, 255, 0);
// Clockwise from the top-left.
constexpr std::array kQuarterColours{kRedInk, kGreenInk, kYellow, kBlueInk};

// Where the first record of this type begins in an enhanced metafile's bits; nothing when there is none.
std::optional<size_t> FirstRecordAt(const std::vector<BYTE>& bits, DWORD type) {
  for (size_t at = 0; at + sizeof(EMR) <= bits.size();) {
    EMR record;
    std::memcpy(&record, bits.data() + at, sizeof record);
    if (record.iType == type) return at;
    if (record.nSize == 0) break;
    at += record.nSize;
  }
  return std::nullopt;
}

// Writes the first `width` bytes of `value` `at` bytes into the first record of this type; false when there
// is none.
bool PatchFirstRecord(std::vector<BYTE>& bits, DWORD type, size_t at, DWORD value,
                      size_t width = sizeof(DWORD)) {
  const std::optional<size_t> record = FirstRecordAt(bits, type);
  if (record) std::memcpy(bits.data() + *record + at, &value, width);
  return record.has_value();
}

class StampPictures : public DrawingTest {
 protected:
  // Of 40 by 40 pixels, in quarters of the colours given clockwise from the top-left.
  static void SetQuarters(AnnHandle stamp, std::array<COLORREF, 4> colours = kQuarterColours) {
    constexpr int kSide = 40;
    AnnBitmapRecord bitmap{};
    ASSERT_EQ(
        K_BitmapCreate(&bitmap, sizeof bitmap, kSide, kSide, 24, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
        ANN_SUCCESS);
    std::string rows(size_t{bitmap.BytesPerLine} * kSide, '\0');
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const int quarter = y < kSide / 2 ? (x < kSide / 2 ? 0 : 1) : (x < kSide / 2 ? 3 : 2);
        char* pixel = rows.data() + y * bitmap.BytesPerLine + x * 3;
        pixel[0] = static_cast<char>(GetBValue(colours[quarter]));
        pixel[1] = static_cast<char>(GetGValue(colours[quarter]));
        pixel[2] = static_cast<char>(GetRValue(colours[quarter]));
      }
    }
    ASSERT_EQ(K_BitmapPutRows(&bitmap, 0, kSide, rows.data(), rows.size()), ANN_SUCCESS);
    ASSERT_EQ(K_AnnSetBitmap(stamp, &bitmap, 0), ANN_SUCCESS);
    K_BitmapFree(&bitmap);
  }

  // Whether a stamp refuses an enhanced metafile of these bits; one that it takes is drawn.
  bool RefusesEnhanced(const std::vector<BYTE>& bits) {
    const SystemMetafile metafile{bits};
    EXPECT_TRUE(metafile.Enhanced());
    const Owned stamp{AddBox(page, ANNOBJECT_STAMP, {100, 100, 200, 200})};
    const int status = K_AnnSetMetafile(stamp, metafile.get(), ANN_METAFILE_PRIMARY, 0);
    if (status == ANN_SUCCESS) Draw();
    return status == ANN_ERR_FILE_FORMAT;
  }

  // Red, green, yellow and blue quarters, clockwise from the top-left.
  static HENHMETAFILE QuarterMetafile(std::array<COLORREF, 4> colours = kQuarterColours) {
    const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    // Rectangles rather than FillRect, which a turning world transform does not turn everywhere.
    SelectObject(recorder, GetStockObject(NULL_PEN));
    const RECT quarters[] = {{0, 0, 50, 50}, {50, 0, 100, 50}, {50, 50, 100, 100}, {0, 50, 50, 100}};
    for (int index = 0; index < 4; ++index) {
      const HBRUSH brush = CreateSolidBrush(colours[index]);
      const HGDIOBJ old = SelectObject(recorder, brush);
      const auto& [left, top, right, bottom] = quarters[index];
      Rectangle(recorder, left, top, right + 1, bottom + 1);
      SelectObject(recorder, old);
      DeleteObject(brush);
    }
    return CloseEnhMetaFile(recorder);
  }

  // A point in each quarter of the stamp's parallelogram, clockwise from its first corner, `inset` of the
  // way in from its own corner.
  static std::array<POINT, 4> QuarterPoints(AnnHandle stamp, double inset) {
    std::array<AnnPointD, 4> corners{};  // Top-left, bottom-left, bottom-right, top-right.
    EXPECT_EQ(K_AnnGetPoints(stamp, corners.data()), ANN_SUCCESS);
    const auto at = [&](double across, double down) {
      const AnnPointD top{corners[0].x + (corners[3].x - corners[0].x) * across,
                          corners[0].y + (corners[3].y - corners[0].y) * across};
      const AnnPointD bottom{corners[1].x + (corners[2].x - corners[1].x) * across,
                             corners[1].y + (corners[2].y - corners[1].y) * across};
      return POINT{std::lround(top.x + (bottom.x - top.x) * down),
                   std::lround(top.y + (bottom.y - top.y) * down)};
    };
    const double outset = 1 - inset;
    return {at(inset, inset), at(outset, inset), at(outset, outset), at(inset, outset)};
  }

  // Under the page's zoom.
  std::array<COLORREF, 4> ColoursAt(AnnHandle stamp, double inset, double zoom = 1) const {
    std::array<COLORREF, 4> colours{};
    const std::array<POINT, 4> points = QuarterPoints(stamp, inset);
    for (size_t i = 0; i < points.size(); ++i)
      colours[i] = canvas.At(std::lround(points[i].x * zoom), std::lround(points[i].y * zoom));
    return colours;
  }

  // The blocks of memory and Windows objects that one drawing makes; only the checked build counts them.
  std::optional<uint64_t> ItemsMadeToDraw() {
    const uint64_t before = Tracking().NextSerial;
    Draw();
    if (!Tracking().VisitLiveItems) return std::nullopt;
    return Tracking().NextSerial - before;
  }
};

// Each picture's top-left quarter stays at the rectangle's first corner, wherever that goes.
TEST_F(StampPictures, APictureTurnsShearsAndMirrorsWithItsRectangle) {
  using Change = void (*)(AnnHandle);
  static constexpr AnnPointD kCenter{150, 150};
  const struct {
    const char* Name;
    Change Apply;
  } changes[] = {
      {"upright", [](AnnHandle) {}},
      {"turned", [](AnnHandle s) { K_AnnRotate(s, 30, nullptr, 0); }},
      {"flipped", [](AnnHandle s) { K_AnnFlip(s, nullptr, 0); }},
      {"reversed and turned",
       [](AnnHandle s) {
         K_AnnReverse(s, nullptr, 0);
         K_AnnRotate(s, 120, nullptr, 0);
       }},
      {"sheared",
       [](AnnHandle s) {
         K_AnnRotate(s, 45, &kCenter, 0);
         K_AnnResize(s, 2, 1, &kCenter, 0);
         K_AnnRotate(s, -std::atan(0.5) * 180 / std::numbers::pi, &kCenter, 0);
       }},
      {"sheared and turned",
       [](AnnHandle s) {
         K_AnnRotate(s, 30, &kCenter, 0);
         K_AnnResize(s, 2, 1, &kCenter, 0);
       }},
      {"sheared, turned and flipped",
       [](AnnHandle s) {
         K_AnnRotate(s, -20, &kCenter, 0);
         K_AnnResize(s, 1, 2, &kCenter, 0);
         K_AnnFlip(s, &kCenter, 0);
       }},
  };
  const HENHMETAFILE metafile = QuarterMetafile();
  const struct {
    const char* Name;
    void (*Give)(AnnHandle, HENHMETAFILE);
  } pictures[] = {
      {"bitmap", [](AnnHandle s, HENHMETAFILE) { SetQuarters(s); }},
      {"metafile", [](AnnHandle s, HENHMETAFILE m) { K_AnnSetMetafile(s, m, ANN_METAFILE_PRIMARY, 0); }},
      // Without a world transform to turn it, the metafile goes through a bitmap.
      {"metafile through a bitmap",
       [](AnnHandle s, HENHMETAFILE m) {
         K_AnnSetMetafile(s, m, ANN_METAFILE_PRIMARY, 0);
         K_AnnSetROP2(s, ANN_ROP2_MASK, 0);
       }},
  };
  for (const auto& picture : pictures) {
    for (const auto& change : changes) {
      const Owned stamp{AddBox(page, ANNOBJECT_STAMP, {100, 100, 200, 200})};
      picture.Give(stamp, metafile);
      change.Apply(stamp);
      Draw();
      EXPECT_EQ(ColoursAt(stamp, 0.25), kQuarterColours) << picture.Name << ", " << change.Name;
      // Near the corners, a picture that is turned but not sheared, or cut from the wrong place, shows
      // ground.
      EXPECT_EQ(ColoursAt(stamp, 0.08), kQuarterColours) << picture.Name << ", " << change.Name;
    }
  }
  DeleteEnhMetaFile(metafile);
}

TEST_F(StampPictures, ATurnedPictureIsKeptUntilAnythingItIsMadeFromChanges) {
  constexpr std::array kOtherColours{kBlueInk, kRedInk, kGreenInk, kYellow};
  const HENHMETAFILE metafile = QuarterMetafile();
  const HENHMETAFILE otherMetafile = QuarterMetafile(kOtherColours);
  const struct {
    const char* Name;
    void (*Give)(AnnHandle, HENHMETAFILE);
  } pictures[] = {
      {"bitmap", [](AnnHandle s, HENHMETAFILE) { SetQuarters(s); }},
      {"metafile", [](AnnHandle s, HENHMETAFILE m) { K_AnnSetMetafile(s, m, ANN_METAFILE_PRIMARY, 0); }},
  };
  const auto changeTo = [&](AnnHandle stamp, const std::string& name, std::array<COLORREF, 4> colours) {
    if (name == "bitmap") {
      SetQuarters(stamp, colours);
    } else {
      K_AnnSetMetafile(stamp, colours == kQuarterColours ? metafile : otherMetafile, ANN_METAFILE_PRIMARY, 0);
    }
  };
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture.Name);
    const Owned stamp{AddBox(page, ANNOBJECT_STAMP, {100, 100, 200, 200})};
    picture.Give(stamp, metafile);
    // Without a world transform, so that the metafile too goes through a bitmap.
    K_AnnSetROP2(stamp, ANN_ROP2_MASK, 0);
    K_AnnRotate(stamp, 30, nullptr, 0);
    ItemsMadeToDraw();
    const std::vector<COLORREF> first = canvas.Pixels();
    const std::optional<uint64_t> again = ItemsMadeToDraw();
    EXPECT_EQ(canvas.Pixels(), first);

    // The same picture given again is a new one to the stamp.
    changeTo(stamp, picture.Name, kQuarterColours);
    const std::optional<uint64_t> anew = ItemsMadeToDraw();
    if (again && anew) {
      EXPECT_LT(*again, *anew);
    }
    EXPECT_EQ(canvas.Pixels(), first);

    changeTo(stamp, picture.Name, kOtherColours);
    Draw();
    EXPECT_EQ(ColoursAt(stamp, 0.25), kOtherColours);
    K_AnnRotate(stamp, 60, nullptr, 0);
    Draw();
    EXPECT_EQ(ColoursAt(stamp, 0.08), kOtherColours) << "turned further";
    Zoom(2);
    Draw();
    EXPECT_EQ(ColoursAt(stamp, 0.08, 2), kOtherColours) << "zoomed";
    Zoom(1);
  }
  DeleteEnhMetaFile(metafile);
  DeleteEnhMetaFile(otherMetafile);
}

TEST_F(StampPictures, AHugeTurnedPictureIsNotHeldOnceDrawn) {
  if (!Tracking().VisitLiveItems) GTEST_SKIP() << "only the checked build counts the bytes held";
  const AnnHandle stamp = AddBox(page, ANNOBJECT_STAMP, {0, 0, 100, 100});
  SetQuarters(stamp);
  K_AnnRotate(stamp, 30, nullptr, 0);
  // More than 4,000 pixels square.
  Zoom(32);
  const uint64_t serial = Tracking().NextSerial;
  Draw();
  size_t held = 0;
  Tracking().VisitLiveItems(
      serial, [](const TrackedItem& item, void* total) { *static_cast<size_t*>(total) += item.Size; }, &held);
  EXPECT_LT(held, size_t{1} << 20);
}

// Nearly flat, a sheared picture would grow without end; then the stamp fails, and so draws no name.
TEST_F(StampPictures, ANearlyFlatShearedStampFailsCleanly) {
  const struct {
    double Turn, Stretch;
    bool Drawn;
  } stamps[] = {{89, 10, true}, {89, 1000, false}, {89.999, 1e6, false}, {-89.9, 1e5, false}};
  for (const auto& [turn, stretch, drawn] : stamps) {
    SCOPED_TRACE(stretch);
    const Owned stamp{AddBox(page, ANNOBJECT_STAMP, {100, 100, 200, 200})};
    SetQuarters(stamp);
    Name(stamp);
    constexpr AnnPointD kCenter{150, 150};
    K_AnnRotate(stamp, turn, &kCenter, 0);
    K_AnnResize(stamp, stretch, 1, &kCenter, 0);
    const HDC dc = canvas.dc();
    const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    const HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
    Draw();
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    const HRGN clip = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(dc, clip), 0) << "no clip, as before";
    DeleteObject(clip);
    EXPECT_EQ(Count(kBlueInk) > 0, drawn);
  }
}

// Half a degree is where a turn starts to be worth resampling the picture; below it the picture is drawn
// upright into the bounds of the slightly turned rectangle.
TEST_F(StampPictures, APictureIsTurnedOnlyFromHalfADegree) {
  // The column at which the row turns from the `left` colour to the `right` one.
  const auto edgeIn = [&](int y, COLORREF left, COLORREF right) {
    for (int x = 60; x < 340; ++x) {
      if (canvas.At(x, y) == left && canvas.At(x + 1, y) == right) return x;
    }
    return -1;
  };
  const struct {
    double Turn;
    bool Upright;
  } turns[] = {{0.4, true}, {-0.4, true}, {1, false}, {-1, false}};
  for (const auto& [turn, upright] : turns) {
    SCOPED_TRACE(turn);
    const Owned stamp{AddBox(page, ANNOBJECT_STAMP, {50, 20, 350, 280})};
    SetQuarters(stamp);
    K_AnnRotate(stamp, turn, nullptr, 0);
    Draw();
    const int top = edgeIn(30, kRedInk, kGreenInk);
    const int bottom = edgeIn(270, kBlueInk, kYellow);
    ASSERT_GT(top, 0);
    ASSERT_GT(bottom, 0);
    if (upright) {
      EXPECT_EQ(top, bottom);
    } else {
      EXPECT_GE(std::abs(top - bottom), 3);
    }
  }
}

TEST_F(StampPictures, AStampTwoPixelsAcrossIsOnlyItsOutline) {
  for (const AnnRectD rect : {AnnRectD{100, 100, 101, 200}, AnnRectD{100, 100, 200, 101}}) {
    const Owned stamp{AddBox(page, ANNOBJECT_STAMP, rect)};
    SetQuarters(stamp);
    Draw();
    EXPECT_GT(Count(kInk), 100);
    EXPECT_EQ(Count(kRedInk) + Count(kBlueInk), 0);
  }
}

// Without a border, the line width has nothing to frame, and the picture fills the whole rectangle.
TEST_F(StampPictures, ATurnedPictureWithoutABorderIgnoresTheLineWidth) {
  const auto pictureInk = [&](double width) {
    const Owned stamp{AddBox(page, ANNOBJECT_STAMP, {100, 100, 250, 180})};
    SetQuarters(stamp);
    K_AnnSetLineWidth(stamp, width, 0);
    K_AnnRotate(stamp, 30, nullptr, 0);
    Draw();
    return Count(kRedInk) + Count(kGreenInk) + Count(kYellow) + Count(kBlueInk);
  };
  const int thin = pictureInk(1);
  EXPECT_GT(thin, 10000);
  EXPECT_EQ(pictureInk(6), thin);
}

// The clip of a turned stamp is widened by half its line width, so that the border's outer half is not cut
// off. The same rectangle object is the reference for where the border's ink falls.
TEST_F(StampPictures, ATurnedStampsBorderIsDrawnOutsideItsRectangle) {
  constexpr AnnRectD kBox{100, 100, 250, 180};
  const HENHMETAFILE metafile = QuarterMetafile();
  std::vector<COLORREF> stampPixels;
  std::array<AnnPointD, 4> corners{};
  {
    const Owned stamp{AddBox(page, ANNOBJECT_STAMP, kBox)};
    K_AnnSetMetafile(stamp, metafile, ANN_METAFILE_PRIMARY, 0);
    K_AnnSetShowStampBorder(stamp, TRUE, 0);
    K_AnnSetLineWidth(stamp, 3, 0);
    K_AnnRotate(stamp, 30, nullptr, 0);
    ASSERT_EQ(K_AnnGetPoints(stamp, corners.data()), ANN_SUCCESS);
    Draw();
    stampPixels = canvas.Pixels();
  }
  DeleteEnhMetaFile(metafile);
  const AnnHandle outline = AddBox(page, ANNOBJECT_RECT, kBox);
  K_AnnSetLineWidth(outline, 3, 0);
  K_AnnRotate(outline, 30, nullptr, 0);
  Draw();

  std::array<POINT, 4> polygon{};
  for (size_t i = 0; i < corners.size(); ++i)
    polygon[i] = {std::lround(corners[i].x), std::lround(corners[i].y)};
  const HRGN inside = CreatePolygonRgn(polygon.data(), static_cast<int>(polygon.size()), WINDING);
  int outlineInk = 0;
  int missing = 0;
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 400; ++x) {
      if (PtInRegion(inside, x, y) || !canvas.IsInked(x, y)) continue;
      ++outlineInk;
      missing += stampPixels[size_t{800} * y + x] == kPaper;
    }
  }
  DeleteObject(inside);
  EXPECT_GT(outlineInk, 500);
  EXPECT_LT(missing * 50, outlineInk) << missing << " of " << outlineInk;
}

// A Windows metafile of these records, with an object table of `objects` slots, which the metafile's own
// extent precedes.
SystemMetafile WindowsMetafileOf(const std::vector<WORD>& records, WORD objects) {
  std::vector<WORD> words{1, 9, 0x300, 0, 0, objects, 0, 0, 0};
  const std::vector<WORD> extent{5, 0, META_SETWINDOWEXT, 100, 100};
  words.insert(words.end(), extent.begin(), extent.end());
  words.insert(words.end(), records.begin(), records.end());
  words.insert(words.end(), {3, 0, 0});
  words[3] = static_cast<WORD>(words.size());
  SystemMetafile metafile{
      std::span{reinterpret_cast<const BYTE*>(words.data()), words.size() * sizeof(WORD)}};
  EXPECT_TRUE(metafile.Windows());
  return metafile;
}

// Whether a stamp refuses a Windows metafile of this one record. Those it takes are drawn.
bool RefusesWindowsRecord(AnnHandle page, const std::vector<WORD>& record, WORD objects = 1) {
  const SystemMetafile metafile = WindowsMetafileOf(record, objects);
  const Owned stamp{AddBox(page, ANNOBJECT_STAMP, {100, 100, 200, 200})};
  const int status = K_AnnSetMetafile(stamp, metafile.get(), ANN_METAFILE_PRIMARY, 0);
  if (status == ANN_SUCCESS) {
    Canvas canvas;
    EXPECT_EQ(K_AnnDraw(canvas.dc(), nullptr, page), ANN_SUCCESS);
  }
  return status == ANN_ERR_FILE_FORMAT;
}

std::vector<WORD> Record(WORD function, std::vector<WORD> parameters) {
  std::vector<WORD> words{0, 0, function};
  words.insert(words.end(), parameters.begin(), parameters.end());
  words[0] = static_cast<WORD>(words.size());
  return words;
}

// Windows plays as many points as a record says it holds, and reads past a record that holds fewer.
TEST_F(StampPictures, AWindowsMetafileWithTooFewPointsForItsFiguresIsRefused) {
  // Three points: of which the figures of a many-sided polygon, a polyline and two polygons take more.
  const std::vector<WORD> points{10, 10, 90, 10, 50, 90};
  const auto record = [&](WORD function, std::vector<WORD> counts) {
    counts.insert(counts.end(), points.begin(), points.end());
    return Record(function, counts);
  };
  EXPECT_FALSE(RefusesWindowsRecord(page, record(META_POLYGON, {3})));
  EXPECT_FALSE(RefusesWindowsRecord(page, record(META_POLYPOLYGON, {1, 3})));
  EXPECT_TRUE(RefusesWindowsRecord(page, record(META_POLYGON, {8193})));
  EXPECT_TRUE(RefusesWindowsRecord(page, record(META_POLYLINE, {4})));
  EXPECT_TRUE(RefusesWindowsRecord(page, record(META_POLYPOLYGON, {2, 3, 3})));
  EXPECT_TRUE(RefusesWindowsRecord(page, record(META_POLYPOLYGON, {8193, 3})));
}

// The words of a bitmap of 8 by `height` pixels, two colours, and `lines` lines of pixels.
std::vector<WORD> Dib(WORD height, size_t lines) {
  BITMAPINFOHEADER header{
      .biSize = sizeof header, .biWidth = 8, .biHeight = height, .biPlanes = 1, .biBitCount = 1};
  std::vector<WORD> words(sizeof header / sizeof(WORD));
  std::memcpy(words.data(), &header, sizeof header);
  words.insert(words.end(), {0, 0, 0xFFFF, 0x00FF});
  words.insert(words.end(), lines * 2, 0x55AA);
  return words;
}

std::vector<WORD> Joined(std::vector<WORD> first, const std::vector<WORD>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// Each other kind of record that Windows reads by its own counts: as it should be, and lying about them.
TEST_F(StampPictures, AWindowsMetafileWithRecordsShorterThanTheirCountsIsRefused) {
  constexpr WORD kHi = 'H' | 'i' << 8;
  const std::vector<WORD> oneScanRegion{0, 6, 0, 0, 0, 1, 1, 0, 0, 10, 10, 2, 0, 10, 0, 10, 2};
  std::vector<WORD> lyingRegion = oneScanRegion;
  lyingRegion[5] = 40;
  struct Case {
    const char* What;
    std::vector<WORD> Sound, Lying;
  };
  // A font 12 high of the face "Hi", and one without even its fields.
  std::vector<WORD> font(25);
  font[0] = 12;
  font[9] = kHi;
  const std::vector<WORD> fontWithoutItsFields(font.begin(), font.begin() + 8);
  const Case cases[] = {
      {"font", Record(META_CREATEFONTINDIRECT, font), Record(META_CREATEFONTINDIRECT, fontWithoutItsFields)},
      {"pen", Record(META_CREATEPENINDIRECT, {PS_SOLID, 2, 0, 0xFF, 0}),
       Record(META_CREATEPENINDIRECT, {PS_SOLID, 2, 0, 0xFF})},
      {"brush", Record(META_CREATEBRUSHINDIRECT, {BS_SOLID, 0xFF, 0, 0}),
       Record(META_CREATEBRUSHINDIRECT, {BS_SOLID, 0xFF})},
      {"rectangle", Record(META_RECTANGLE, {90, 90, 10, 10}), Record(META_RECTANGLE, {90, 90, 10})},
      {"ellipse", Record(META_ELLIPSE, {90, 90, 10, 10}), Record(META_ELLIPSE, {90})},
      {"rounded rectangle", Record(META_ROUNDRECT, {5, 5, 90, 90, 10, 10}),
       Record(META_ROUNDRECT, {5, 5, 90, 90})},
      {"arc", Record(META_ARC, {10, 90, 10, 10, 90, 90, 10, 10}), Record(META_ARC, {10, 90, 10, 10, 90, 90})},
      {"line", Record(META_LINETO, {90, 90}), Record(META_LINETO, {90})},
      {"object chosen", Record(META_SELECTOBJECT, {0}), Record(META_SELECTOBJECT, {})},
      {"text", Record(META_TEXTOUT, {2, kHi, 10, 10}), Record(META_TEXTOUT, {200, kHi, 10, 10})},
      {"spaced text", Record(META_EXTTEXTOUT, {10, 10, 2, 0, kHi, 5, 5}),
       Record(META_EXTTEXTOUT, {10, 10, 200, 0, kHi})},
      {"clipped text without its rectangle",
       Record(META_EXTTEXTOUT, {10, 10, 2, ETO_CLIPPED, 0, 0, 50, 50, kHi}),
       Record(META_EXTTEXTOUT, {10, 10, 2, ETO_CLIPPED, kHi})},
      {"text with some of its advances", Record(META_EXTTEXTOUT, {10, 10, 4, 0, kHi, kHi}),
       Record(META_EXTTEXTOUT, {10, 10, 4, 0, kHi, kHi, 5, 5})},
      {"palette", Record(META_CREATEPALETTE, {0x300, 1, 0, 0}),
       Record(META_CREATEPALETTE, {0x300, 300, 0, 0})},
      {"palette entries", Record(META_SETPALENTRIES, {0, 1, 0, 0}),
       Record(META_SETPALENTRIES, {0, 300, 0, 0})},
      {"escape", Record(META_ESCAPE, {MFCOMMENT, 2, kHi}), Record(META_ESCAPE, {MFCOMMENT, 2000, kHi})},
      {"region", Record(META_CREATEREGION, oneScanRegion), Record(META_CREATEREGION, lyingRegion)},
      {"pattern brush",
       Record(META_DIBCREATEPATTERNBRUSH, Joined({BS_DIBPATTERN, DIB_RGB_COLORS}, Dib(8, 8))),
       Record(META_DIBCREATEPATTERNBRUSH, Joined({BS_DIBPATTERN, DIB_RGB_COLORS}, Dib(800, 8)))},
      {"stretched bitmap",
       Record(META_STRETCHDIB,
              Joined({0x0020, 0x00CC, DIB_RGB_COLORS, 8, 8, 0, 0, 50, 50, 10, 10}, Dib(8, 8))),
       Record(META_STRETCHDIB,
              Joined({0x0020, 0x00CC, DIB_RGB_COLORS, 8, 8, 0, 0, 50, 50, 10, 10}, Dib(8, 7)))},
      {"bitmap put on the device by lines",
       Record(META_SETDIBTODEV, Joined({DIB_RGB_COLORS, 4, 0, 0, 0, 8, 8, 10, 10}, Dib(8, 4))),
       Record(META_SETDIBTODEV, Joined({DIB_RGB_COLORS, 8, 0, 0, 0, 8, 8, 10, 10}, Dib(8, 4)))},
      {"transferred bitmap", Record(META_DIBBITBLT, Joined({0x0020, 0x00CC, 0, 0, 8, 8, 10, 10}, Dib(8, 8))),
       Record(META_DIBBITBLT, Joined({0x0020, 0x00CC, 0, 0, 8, 8, 10, 10}, Dib(0x7FFF, 8)))},
      {"old bitmap",
       Record(META_BITBLT, {0x0020, 0x00CC, 0, 0, 8, 8, 10, 10, 0, 8, 8, 2, 0x0101, 1, 1, 1, 1, 1, 1, 1, 1}),
       Record(META_BITBLT, {0x0020, 0x00CC, 0, 0, 8, 8, 10, 10, 0, 8, 800, 2, 0x0101, 1, 1, 1, 1})},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.What);
    EXPECT_FALSE(RefusesWindowsRecord(page, each.Sound));
    EXPECT_TRUE(RefusesWindowsRecord(page, each.Lying));
  }
}

// Other programs write a font record only as long as its face name, which Windows reads whole: the picture is
// taken, with the record made whole, and its text drawn in that font.
TEST_F(StampPictures, AWindowsFontRecordAsLongAsItsFaceNameIsMadeWhole) {
  std::vector<WORD> font(25);
  font[0] = 40;
  const char face[] = "Arial";
  std::memcpy(&font[9], face, sizeof face);
  const std::vector<WORD> shortFont(font.begin(), font.begin() + 9 + (sizeof face + 1) / 2);
  const auto drawn = [&](const std::vector<WORD>& fontRecord) {
    const std::vector<WORD> records = Joined(Joined(fontRecord, Record(META_SELECTOBJECT, {0})),
                                             Record(META_TEXTOUT, {2, 'H' | 'i' << 8, 10, 10}));
    const SystemMetafile metafile = WindowsMetafileOf(records, 1);
    const Owned stamp{AddBox(page, ANNOBJECT_STAMP, {100, 100, 300, 300})};
    EXPECT_EQ(K_AnnSetShowStampBorder(stamp, FALSE, 0), ANN_SUCCESS);
    EXPECT_EQ(K_AnnSetMetafile(stamp, metafile.get(), ANN_METAFILE_PRIMARY, 0), ANN_SUCCESS);
    HANDLE stored = nullptr;
    EXPECT_EQ(K_AnnGetMetafile(stamp, &stored), ANN_SUCCESS);
    std::vector<BYTE> bits(GetMetaFileBitsEx(static_cast<HMETAFILE>(stored), 0, nullptr));
    GetMetaFileBitsEx(static_cast<HMETAFILE>(stored), static_cast<UINT>(bits.size()), bits.data());
    Draw();
    EXPECT_GT(canvas.InkCount(), 50);
    return std::pair{canvas.Pixels(), bits};
  };
  const auto [whole, wholeBits] = drawn(Record(META_CREATEFONTINDIRECT, font));
  const auto [made, madeBits] = drawn(Record(META_CREATEFONTINDIRECT, shortFont));
  EXPECT_EQ(made, whole);
  EXPECT_EQ(madeBits, wholeBits);
}

// A 32-bit colour as the two words of an old bitmap's pixel, or of a colour record.
std::array<WORD, 2> Words(DWORD value) { return {LOWORD(value), HIWORD(value)}; }
DWORD Pixel(COLORREF colour) { return RGB(GetBValue(colour), GetGValue(colour), GetRValue(colour)); }

// Wine's player made a device bitmap for each block transfer of an old bitmap and never freed it (the test
// counts what is left behind), and read the transfer's numbers from the wrong words. Such transfers draw
// their own pixels, stretched or not, in the context's colours for a bitmap of one bit; one without a bitmap
// paints.
TEST_F(StampPictures, AWindowsMetafilesOldBitmapsAreDrawnFromTheirBits) {
  constexpr WORD kSrcCopy[] = {0x0020, 0x00CC}, kBlackness[] = {0x0042, 0x0000};
  // Two by two at 32 bits a pixel, clockwise from the top-left as the quarters go, stretched over the
  // picture.
  std::vector<WORD> quarters{kSrcCopy[0], kSrcCopy[1], 2, 2, 0, 0, 100, 100, 0, 0, 0, 2, 2, 8, 0x2001};
  for (const COLORREF colour : {kRedInk, kGreenInk, kBlueInk, kYellow}) {
    for (const WORD word : Words(Pixel(colour))) quarters.push_back(word);
  }
  // Eight by eight at one bit a pixel, its lines a word each: four lines of 0 and four of 1.
  std::vector<WORD> mono{kSrcCopy[0], kSrcCopy[1], 0, 0, 8, 8, 40, 40, 0, 8, 8, 2, 0x0101};
  mono.insert(mono.end(), 4, 0x0000);
  mono.insert(mono.end(), 4, 0x00FF);
  // Two pixels at four bits, of the system's colours 9 and 12: red and blue.
  const std::vector<WORD> indexed{kSrcCopy[0], kSrcCopy[1], 1, 2, 0, 0, 10,     20,
                                  10,          60,          0, 2, 1, 2, 0x0401, 0x009C};
  const std::vector<WORD> records =
      Joined(Joined(Joined(Record(META_STRETCHBLT, quarters), Record(META_SETTEXTCOLOR, {0, 0xFF})),
                    Joined(Record(META_SETBKCOLOR, {0xFFFF, 0}), Record(META_BITBLT, mono))),
             Joined(Record(META_BITBLT, {kBlackness[0], kBlackness[1], 0, 0, 0, 10, 10, 80, 10}),
                    Record(META_STRETCHBLT, indexed)));
  const SystemMetafile metafile = WindowsMetafileOf(records, 1);
  const Owned stamp{AddBox(page, ANNOBJECT_STAMP, {100, 100, 200, 200})};
  K_AnnSetShowStampBorder(stamp, FALSE, 0);
  ASSERT_EQ(K_AnnSetMetafile(stamp, metafile.get(), ANN_METAFILE_PRIMARY, 0), ANN_SUCCESS);
  for (const auto& [zoom, clip] :
       {std::pair{1.0, RECT{0, 0, 800, 600}}, std::pair{2.0, RECT{0, 0, 800, 600}}}) {
    SCOPED_TRACE(zoom);
    Zoom(zoom);
    Draw(clip);
    const auto at = [&](int x, int y) {
      return canvas.At(std::lround((100 + x) * zoom), std::lround((100 + y) * zoom));
    };
    EXPECT_EQ(ColoursAt(stamp, 0.3, zoom), kQuarterColours);
    EXPECT_EQ(at(44, 42), kBlueInk);
    EXPECT_EQ(at(44, 46), kYellow);
    EXPECT_EQ(at(15, 85), kInk);
    EXPECT_EQ(at(25, 85), kBlueInk);
    EXPECT_EQ(at(65, 15), kRedInk);
    EXPECT_EQ(at(75, 15), kBlueInk);
  }
}

// Wine's player read a pattern brush's old bitmap as another kind, from the wrong words, and kept the bitmap
// that it made whenever the first word was that of a pattern. The brush is made from the bitmap's own lines,
// here in stripes of the text and background colours.
TEST_F(StampPictures, AWindowsMetafilesOldPatternBrushIsMadeFromItsBits) {
  std::vector<WORD> pattern{BS_PATTERN, 8, 8, 2, 0x0101};
  pattern.insert(pattern.end(), 9, 0);
  for (int line = 0; line < 8; ++line) pattern.push_back(line % 2 ? 0x00FF : 0x0000);
  std::vector<WORD> records =
      Joined(Record(META_SETTEXTCOLOR, {0, 0xFF}), Record(META_SETBKCOLOR, {0xFFFF, 0}));
  records = Joined(Joined(records, Record(META_CREATEPATTERNBRUSH, pattern)), Record(META_SELECTOBJECT, {0}));
  records = Joined(records, Record(META_RECTANGLE, {100, 100, 0, 0}));
  const SystemMetafile metafile = WindowsMetafileOf(records, 1);
  const Owned stamp{AddBox(page, ANNOBJECT_STAMP, {100, 100, 200, 200})};
  K_AnnSetShowStampBorder(stamp, FALSE, 0);
  ASSERT_EQ(K_AnnSetMetafile(stamp, metafile.get(), ANN_METAFILE_PRIMARY, 0), ANN_SUCCESS);
  Draw();
  EXPECT_GT(Count(kBlueInk), 4000);
  EXPECT_GT(Count(kYellow), 4000);
  EXPECT_NE(canvas.At(150, 150), canvas.At(150, 151));
}

// Windows' player indexes its table of objects with what the records say, unchecked, and wrote outside it.
TEST_F(StampPictures, AWindowsMetafileThatNamesObjectsOutsideItsTableIsRefused) {
  constexpr WORD kObjects = 2;
  struct Case {
    const char* What;
    WORD Function;
    std::vector<WORD> Sound, Lying;
  };
  const Case cases[] = {
      {"chosen", META_SELECTOBJECT, {1}, {2}},
      {"deleted", META_DELETEOBJECT, {1}, {0x7FFF}},
      {"palette chosen", META_SELECTPALETTE, {1}, {2}},
      {"palette chosen by its second word", META_SELECTPALETTE, {0, 1}, {0, 9}},
      {"clip region", META_SELECTCLIPREGION, {0}, {5}},
      {"region inverted", META_INVERTREGION, {1}, {2}},
      {"region painted", META_PAINTREGION, {1}, {2}},
      {"region filled with a brush", META_FILLREGION, {0, 1}, {0, 2}},
      {"region's frame", META_FRAMEREGION, {30, 30, 1, 0}, {1, 1, 1, 3}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.What);
    EXPECT_FALSE(RefusesWindowsRecord(page, Record(each.Function, each.Sound), kObjects));
    EXPECT_TRUE(RefusesWindowsRecord(page, Record(each.Function, each.Lying), kObjects));
  }
}

// An enhanced metafile with a record of two strings, "Hi" and "Yo" with their advances, before its last
// record.
std::vector<BYTE> WithTwoStrings(std::vector<BYTE> metafile) {
  struct Strings {
    EMRPOLYTEXTOUTW Head;
    EMRTEXT Second;
    WCHAR First[2], SecondText[2];
    LONG FirstAdvances[2], SecondAdvances[2];
  } strings{};
  strings.Head.emr = {EMR_POLYTEXTOUTW, sizeof strings};
  strings.Head.iGraphicsMode = GM_COMPATIBLE;
  strings.Head.cStrings = 2;
  const auto place = [](EMRTEXT& text, LONG y, size_t chars, size_t advances) {
    text = {.ptlReference = {10, y}, .nChars = 2, .offString = static_cast<DWORD>(chars)};
    text.offDx = static_cast<DWORD>(advances);
  };
  place(strings.Head.aemrtext[0], 10, offsetof(Strings, First), offsetof(Strings, FirstAdvances));
  place(strings.Second, 40, offsetof(Strings, SecondText), offsetof(Strings, SecondAdvances));
  std::memcpy(strings.First, L"Hi", sizeof strings.First);
  std::memcpy(strings.SecondText, L"Yo", sizeof strings.SecondText);
  std::fill_n(strings.FirstAdvances, 2, 8);
  std::fill_n(strings.SecondAdvances, 2, 8);

  size_t last = 0;
  for (size_t at = 0; at < metafile.size(); at += reinterpret_cast<const EMR*>(metafile.data() + at)->nSize)
    last = at;
  const auto* bytes = reinterpret_cast<const BYTE*>(&strings);
  metafile.insert(metafile.begin() + static_cast<ptrdiff_t>(last), bytes, bytes + sizeof strings);
  auto* header = reinterpret_cast<ENHMETAHEADER*>(metafile.data());
  header->nBytes = static_cast<DWORD>(metafile.size());
  ++header->nRecords;
  return metafile;
}

// Windows' player trusts the counts and offsets inside each record, and crashed on one that lied about them.
TEST_F(StampPictures, AnEnhancedMetafileWithRecordsShorterThanTheirCountsOrReadingPastTheirBitmapsIsRefused) {
  const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  const POINT points[] = {{0, 0}, {50, 0}, {0, 50}, {60, 60}, {90, 60}, {60, 90}};
  const INT figures[] = {3, 3};
  Polygon(recorder, points, 3);
  PolyPolygon(recorder, points, figures, 2);
  ExtTextOutW(recorder, 10, 10, 0, nullptr, L"Hi", 2, nullptr);
  const BITMAPINFOHEADER header{
      .biSize = sizeof header, .biWidth = 2, .biHeight = 2, .biPlanes = 1, .biBitCount = 32};
  const DWORD pixels[4] = {};
  StretchDIBits(recorder, 0, 0, 20, 20, 0, 0, 2, 2, pixels, reinterpret_cast<const BITMAPINFO*>(&header),
                DIB_RGB_COLORS, SRCCOPY);
  const HENHMETAFILE made = CloseEnhMetaFile(recorder);
  std::vector<BYTE> recorded(GetEnhMetaFileBits(made, 0, nullptr));
  GetEnhMetaFileBits(made, static_cast<UINT>(recorded.size()), recorded.data());
  const std::vector<BYTE> sound = WithTwoStrings(recorded);
  DeleteEnhMetaFile(made);
  const auto refused = [&](const std::vector<BYTE>& bits) { return RefusesEnhanced(bits); };
  EXPECT_FALSE(refused(sound));

  struct Case {
    const char* What;
    DWORD Type;
    size_t At;
    DWORD Value;
  };
  const Case cases[] = {
      {"polygon's points", EMR_POLYGON16, offsetof(EMRPOLYLINE16, cpts), 50'000'000},
      {"figures' points", EMR_POLYPOLYGON16, offsetof(EMRPOLYPOLYLINE16, cpts), 50'000'000},
      {"one figure's points", EMR_POLYPOLYGON16, offsetof(EMRPOLYPOLYLINE16, aPolyCounts), 5},
      {"figures", EMR_POLYPOLYGON16, offsetof(EMRPOLYPOLYLINE16, nPolys), 50'000'000},
      {"characters", EMR_EXTTEXTOUTW, offsetof(EMREXTTEXTOUTW, emrtext.nChars), 50'000'000},
      {"characters' place", EMR_EXTTEXTOUTW, offsetof(EMREXTTEXTOUTW, emrtext.offString), 50'000'000},
      {"strings", EMR_POLYTEXTOUTW, offsetof(EMRPOLYTEXTOUTW, cStrings), 50'000'000},
      {"second string's characters", EMR_POLYTEXTOUTW, sizeof(EMRPOLYTEXTOUTW) + offsetof(EMRTEXT, nChars),
       50'000'000},
      {"second string's advances in pairs", EMR_POLYTEXTOUTW,
       sizeof(EMRPOLYTEXTOUTW) + offsetof(EMRTEXT, fOptions), ETO_PDY},
      {"pixels' size", EMR_STRETCHDIBITS, offsetof(EMRSTRETCHDIBITS, cbBitsSrc), 50'000'000},
      {"lines that the bitmap's header claims", EMR_STRETCHDIBITS,
       sizeof(EMRSTRETCHDIBITS) + offsetof(BITMAPINFOHEADER, biHeight), 50'000'000},
      {"bitmap header's place", EMR_STRETCHDIBITS, offsetof(EMRSTRETCHDIBITS, offBmiSrc), 50'000'000},
      {"image size that the bitmap's header claims", EMR_STRETCHDIBITS,
       sizeof(EMRSTRETCHDIBITS) + offsetof(BITMAPINFOHEADER, biSizeImage), 0x80000000},
      {"source's width far beyond the bitmap", EMR_STRETCHDIBITS, offsetof(EMRSTRETCHDIBITS, cxSrc),
       1'577'058'314},
      {"source's top below the bitmap", EMR_STRETCHDIBITS, offsetof(EMRSTRETCHDIBITS, ySrc), 1},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.What);
    std::vector<BYTE> lying = sound;
    ASSERT_TRUE(PatchFirstRecord(lying, each.Type, each.At, each.Value));
    EXPECT_TRUE(refused(lying));
  }
}

// A recorded enhanced metafile that makes, chooses and deletes a brush, a pen and a palette, and fills and
// clips with regions.
std::vector<BYTE> RecordedWithObjects() {
  const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  const HBRUSH brush = CreateSolidBrush(kRedInk);
  const HPEN pen = CreatePen(PS_SOLID, 3, kBlueInk);
  const HGDIOBJ oldBrush = SelectObject(recorder, brush);
  const HGDIOBJ oldPen = SelectObject(recorder, pen);
  Rectangle(recorder, 10, 10, 90, 90);
  GdiComment(recorder, 4, reinterpret_cast<const BYTE*>("note"));
  const HRGN region = CreateRectRgn(20, 20, 60, 60);
  FillRgn(recorder, region, brush);
  ExtSelectClipRgn(recorder, region, RGN_AND);
  struct {
    LOGPALETTE Head;
    PALETTEENTRY More;
  } colours{{0x300, 2, {{255, 0, 0, 0}}}, {0, 0, 255, 0}};
  TRIVERTEX corners[] = {{10, 10, 0xFF00, 0, 0, 0}, {50, 50, 0, 0, 0xFF00, 0}};
  GRADIENT_RECT across{0, 1};
  GdiGradientFill(recorder, corners, 2, &across, 1, GRADIENT_FILL_RECT_H);
  const HPALETTE palette = CreatePalette(&colours.Head);
  const HPALETTE oldPalette = SelectPalette(recorder, palette, TRUE);
  SelectPalette(recorder, oldPalette, TRUE);
  SelectObject(recorder, oldBrush);
  SelectObject(recorder, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
  DeleteObject(region);
  DeleteObject(palette);
  const HENHMETAFILE made = CloseEnhMetaFile(recorder);
  std::vector<BYTE> bits(GetEnhMetaFileBits(made, 0, nullptr));
  GetEnhMetaFileBits(made, static_cast<UINT>(bits.size()), bits.data());
  DeleteEnhMetaFile(made);
  return bits;
}

// The same for the slots that enhanced records name (the player also leaked an object made over another), for
// the regions, palettes and comments that they hold, and for figures and pens beyond what it can draw.
TEST_F(StampPictures, AnEnhancedMetafileThatNamesObjectsOutsideItsTableOrDrawsOutOfReachIsRefused) {
  const std::vector<BYTE> sound = RecordedWithObjects();
  const auto refused = [&](const std::vector<BYTE>& bits) { return RefusesEnhanced(bits); };
  EXPECT_FALSE(refused(sound));
  const DWORD slots = reinterpret_cast<const ENHMETAHEADER*>(sound.data())->nHandles;

  struct Case {
    const char* What;
    DWORD Type;
    size_t At;
    DWORD Value;
  };
  const Case cases[] = {
      {"no table at all", EMR_HEADER, offsetof(ENHMETAHEADER, nHandles), 0},
      {"brush made past the table", EMR_CREATEBRUSHINDIRECT, offsetof(EMRCREATEBRUSHINDIRECT, ihBrush),
       slots},
      {"brush made over the metafile", EMR_CREATEBRUSHINDIRECT, offsetof(EMRCREATEBRUSHINDIRECT, ihBrush), 0},
      {"pen made past the table", EMR_CREATEPEN, offsetof(EMRCREATEPEN, ihPen), 50'000},
      {"pen made over the brush, which is not deleted", EMR_CREATEPEN, offsetof(EMRCREATEPEN, ihPen), 1},
      {"comment longer than its record", EMR_GDICOMMENT, offsetof(EMRGDICOMMENT, cbData), 50'000'000},
      {"object chosen past the table", EMR_SELECTOBJECT, offsetof(EMRSELECTOBJECT, ihObject), 50'000},
      {"object deleted past the table", EMR_DELETEOBJECT, offsetof(EMRDELETEOBJECT, ihObject), 50'000},
      {"stock object deleted", EMR_DELETEOBJECT, offsetof(EMRDELETEOBJECT, ihObject),
       ENHMETA_STOCK_OBJECT | 5},
      {"region filled with a brush past the table", EMR_FILLRGN, offsetof(EMRFILLRGN, ihBrush), 50'000},
      {"palette made past the table", EMR_CREATEPALETTE, offsetof(EMRCREATEPALETTE, ihPal), 50'000},
      {"palette chosen past the table", EMR_SELECTPALETTE, offsetof(EMRSELECTPALETTE, ihPal), 50'000},
      {"palette's colours", EMR_CREATEPALETTE, offsetof(EMRCREATEPALETTE, lgpl.palNumEntries), 5'000},
      {"region's rectangles", EMR_FILLRGN, offsetof(EMRFILLRGN, RgnData) + offsetof(RGNDATAHEADER, nCount),
       50'000'000},
      {"region's size", EMR_FILLRGN, offsetof(EMRFILLRGN, cbRgnData), 50'000'000},
      {"clip region's rectangles", EMR_EXTSELECTCLIPRGN,
       offsetof(EMREXTSELECTCLIPRGN, RgnData) + offsetof(RGNDATAHEADER, nCount), 50'000'000},
      {"pen a million units wide", EMR_CREATEPEN, offsetof(EMRCREATEPEN, lopn.lopnWidth.x), 1'000'000},
      {"gradient's corners", EMR_GRADIENTFILL, offsetof(EMRGRADIENTFILL, nVer), 50'000'000},
      {"gradient's rectangles", EMR_GRADIENTFILL, offsetof(EMRGRADIENTFILL, nTri), 50'000'000},
      {"gradient's rectangle of a corner it lacks", EMR_GRADIENTFILL,
       offsetof(EMRGRADIENTFILL, Ver) + 2 * sizeof(TRIVERTEX) + sizeof(ULONG), 2},
      {"figure beyond what Windows draws", EMR_RECTANGLE, offsetof(EMRRECTANGLE, rclBox.right), 300'000'000},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.What);
    // The table's size and a palette's count of colours are words.
    const bool word =
        (each.Type == EMR_HEADER && each.At == offsetof(ENHMETAHEADER, nHandles)) ||
        (each.Type == EMR_CREATEPALETTE && each.At == offsetof(EMRCREATEPALETTE, lgpl.palNumEntries));
    std::vector<BYTE> lying = sound;
    ASSERT_TRUE(PatchFirstRecord(lying, each.Type, each.At, each.Value, word ? sizeof(WORD) : sizeof(DWORD)));
    EXPECT_TRUE(refused(lying));
  }
}

}  // namespace
}  // namespace zkann::test

namespace zkann::test {
namespace {

// The player reads a record's fixed part whatever the record's size says: one shorter than that is refused.
TEST_F(StampPictures, AnEnhancedRecordShorterThanItsFixedPartIsRefused) {
  const std::vector<BYTE> sound = RecordedWithObjects();
  for (const DWORD type : {DWORD{EMR_GRADIENTFILL}, DWORD{EMR_RECTANGLE}, DWORD{EMR_FILLRGN}}) {
    SCOPED_TRACE(testing::Message() << "record " << type);
    const std::optional<size_t> at = FirstRecordAt(sound, type);
    ASSERT_TRUE(at);
    EMR record;
    std::memcpy(&record, sound.data() + *at, sizeof record);
    std::vector<BYTE> cut(sound.begin(), sound.begin() + static_cast<ptrdiff_t>(*at));
    const EMR shortened{type, 2 * sizeof(EMR)};
    const auto* bytes = reinterpret_cast<const BYTE*>(&shortened);
    cut.insert(cut.end(), bytes, bytes + sizeof shortened);
    cut.insert(cut.end(), sizeof(EMR), 0);
    cut.insert(cut.end(), sound.begin() + static_cast<ptrdiff_t>(*at + record.nSize), sound.end());
    reinterpret_cast<ENHMETAHEADER*>(cut.data())->nBytes = static_cast<DWORD>(cut.size());
    const SystemMetafile metafile{cut};
    ASSERT_TRUE(metafile.Enhanced());
    const Owned stamp{AddBox(page, ANNOBJECT_STAMP, {100, 100, 200, 200})};
    EXPECT_EQ(K_AnnSetMetafile(stamp, metafile.get(), ANN_METAFILE_PRIMARY, 0), ANN_ERR_FILE_FORMAT);
  }
}

// A picture's restore of a state that it did not save itself would restore its host's, which the painters
// count on: refused, in both kinds, as is a restore by absolute level.
TEST_F(StampPictures, AMetafileThatRestoresStatesItDidNotSaveIsRefused) {
  const std::vector<WORD> save = Record(META_SAVEDC, {}), restoreLast = Record(META_RESTOREDC, {0xFFFF});
  EXPECT_FALSE(RefusesWindowsRecord(page, Joined(save, restoreLast)));
  EXPECT_TRUE(RefusesWindowsRecord(page, restoreLast));
  EXPECT_TRUE(RefusesWindowsRecord(page, Joined(save, Record(META_RESTOREDC, {1}))));

  const auto recorded = [](int restored) {
    const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    SaveDC(recorder);
    Rectangle(recorder, 10, 10, 90, 90);
    RestoreDC(recorder, -1);
    const HENHMETAFILE made = CloseEnhMetaFile(recorder);
    std::vector<BYTE> bits(GetEnhMetaFileBits(made, 0, nullptr));
    GetEnhMetaFileBits(made, static_cast<UINT>(bits.size()), bits.data());
    DeleteEnhMetaFile(made);
    EXPECT_TRUE(PatchFirstRecord(bits, EMR_RESTOREDC, sizeof(EMR), static_cast<DWORD>(restored)));
    return SystemMetafile{bits};
  };
  for (const auto& [restored, expected] :
       {std::pair{-1, ANN_SUCCESS}, std::pair{-2, ANN_ERR_FILE_FORMAT}, std::pair{1, ANN_ERR_FILE_FORMAT},
        std::pair{INT_MIN, ANN_ERR_FILE_FORMAT}}) {
    SCOPED_TRACE(restored);
    const SystemMetafile metafile = recorded(restored);
    const Owned stamp{AddBox(page, ANNOBJECT_STAMP, {100, 100, 200, 200})};
    EXPECT_EQ(K_AnnSetMetafile(stamp, metafile.get(), ANN_METAFILE_PRIMARY, 0), expected);
    Draw();
  }
}

// What a picture's own mapping takes far beyond anything shown is left out as it plays, since Wine's player
// wrote past its bitmap for a pie 28 million pixels tall and took seconds for each huge glyph; what is shown
// still draws. A font of millions of units is refused as it enters.
TEST_F(StampPictures, WhatAPicturesMappingTakesFarBeyondTheStampIsLeftOut) {
  const auto recorded = [](int fontHeight) {
    // A frame of the square alone, in hundredths of a millimetre: what lies beyond it is far outside the
    // stamp.
    const RECT frame{0, 0, 2646, 2646};
    const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    SelectObject(recorder, GetStockObject(BLACK_BRUSH));
    Rectangle(recorder, 0, 0, 100, 100);
    SetMapMode(recorder, MM_ANISOTROPIC);
    SetWindowExtEx(recorder, 1, 1, nullptr);
    SetViewportExtEx(recorder, 1'000'000, 1'000'000, nullptr);
    Pie(recorder, -50, -50, 50, 50, 50, 0, 0, 50);
    const HFONT font = CreateFontW(fontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial");
    const HGDIOBJ old = SelectObject(recorder, font);
    TextOutW(recorder, 0, 0, L"Far", 3);
    SelectObject(recorder, old);
    DeleteObject(font);
    return CloseEnhMetaFile(recorder);
  };
  const HENHMETAFILE distant = recorded(200);
  const Owned stamp{AddBox(page, ANNOBJECT_STAMP, {100, 100, 300, 300})};
  K_AnnSetShowStampBorder(stamp, FALSE, 0);
  ASSERT_EQ(K_AnnSetMetafile(stamp, distant, ANN_METAFILE_PRIMARY, 0), ANN_SUCCESS);
  DeleteEnhMetaFile(distant);
  const ULONGLONG start = GetTickCount64();
  Draw();
  EXPECT_LT(GetTickCount64() - start, 2000u);
  EXPECT_GT(Count(kInk), 1000);

  // A pen of a thousand units is taken as it enters, and then drawn a billion pixels wide.
  const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  SetMapMode(recorder, MM_ANISOTROPIC);
  SetWindowExtEx(recorder, 1, 1, nullptr);
  SetViewportExtEx(recorder, 1'000'000, 1'000'000, nullptr);
  const HPEN wide = CreatePen(PS_SOLID, 1000, kInk);
  const HGDIOBJ old = SelectObject(recorder, wide);
  LineTo(recorder, 1, 1);
  SelectObject(recorder, old);
  DeleteObject(wide);
  const HENHMETAFILE widePen = CloseEnhMetaFile(recorder);
  ASSERT_EQ(K_AnnSetMetafile(stamp, widePen, ANN_METAFILE_PRIMARY, 0), ANN_SUCCESS);
  DeleteEnhMetaFile(widePen);
  const ULONGLONG widePenStart = GetTickCount64();
  Draw();
  EXPECT_LT(GetTickCount64() - widePenStart, 2000u);

  const HENHMETAFILE tall = recorded(8'000'000);
  EXPECT_EQ(K_AnnSetMetafile(stamp, tall, ANN_METAFILE_PRIMARY, 0), ANN_ERR_FILE_FORMAT);
  DeleteEnhMetaFile(tall);
}

// A Windows metafile's own window and scale of its viewport take its 16-bit figures, fonts and pens as far:
// left out in the same way. What came before them still draws.
TEST_F(StampPictures, WhatAWindowsPicturesMappingTakesFarBeyondTheStampIsLeftOut) {
  constexpr WORD kFar = 3000, kNear = static_cast<WORD>(-3000);
  std::vector<WORD> font(25);
  font[0] = kFar;
  std::memcpy(&font[9], "Arial", sizeof "Arial");
  const std::vector<WORD> hi{2, 'H' | 'i' << 8, 0, 0};
  struct Case {
    const char* What;
    std::vector<std::vector<WORD>> Records;
  };
  const Case cases[] = {
      {"pie", {Record(META_PIE, {0, kFar, kFar, 0, kFar, kFar, kNear, kNear})}},
      {"font",
       {Record(META_CREATEFONTINDIRECT, font), Record(META_SELECTOBJECT, {1}), Record(META_TEXTOUT, hi)}},
      {"pen",
       {Record(META_CREATEPENINDIRECT, {PS_SOLID, kFar, 0, 0, 0}), Record(META_SELECTOBJECT, {1}),
        Record(META_LINETO, {1, 1})}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.What);
    std::vector<WORD> all =
        Joined(Joined(Record(META_CREATEBRUSHINDIRECT, {BS_SOLID, 0, 0, 0}), Record(META_SELECTOBJECT, {0})),
               Record(META_RECTANGLE, {100, 100, 0, 0}));
    // Each unit a hundred times the stamp, and then a hundred times that.
    all = Joined(Joined(all, Record(META_SETWINDOWEXT, {1, 1})),
                 Record(META_SCALEVIEWPORTEXT, {1, 100, 1, 100}));
    for (const std::vector<WORD>& record : each.Records) all = Joined(all, record);
    const SystemMetafile metafile = WindowsMetafileOf(all, 2);
    const Owned stamp{AddBox(page, ANNOBJECT_STAMP, {100, 100, 300, 300})};
    K_AnnSetShowStampBorder(stamp, FALSE, 0);
    ASSERT_EQ(K_AnnSetMetafile(stamp, metafile.get(), ANN_METAFILE_PRIMARY, 0), ANN_SUCCESS);
    const ULONGLONG start = GetTickCount64();
    Draw();
    EXPECT_LT(GetTickCount64() - start, 2000u);
    EXPECT_GT(Count(kInk), 30'000);
  }
}

// Wine's player faulted on a pie of 300 million units, and on a Bezier curve with a pen of a million: both
// are refused as they enter. What Windows can draw still draws.
TEST_F(StampPictures, AnEnhancedMetafileFarOrWideWithinWhatWindowsDrawsIsTaken) {
  struct Case {
    LONG Reach;
    DWORD PenWidth;
    int Expected;
  };
  const Case cases[] = {{100'000'000, 1, ANN_SUCCESS},
                        {300'000'000, 1, ANN_ERR_FILE_FORMAT},
                        {100, 1000, ANN_SUCCESS},
                        {100, 1'000'000, ANN_ERR_FILE_FORMAT}};
  for (const auto& [reach, penWidth, expected] : cases) {
    SCOPED_TRACE(testing::Message() << reach << " units far, pen " << penWidth);
    const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    const LOGBRUSH ink{BS_SOLID, 0, 0};
    const HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID, penWidth, &ink, 0, nullptr);
    const HGDIOBJ old = SelectObject(recorder, pen);
    Pie(recorder, -reach, -reach, reach, reach, reach, 0, 0, reach);
    const POINT curve[] = {{0, 0}, {30, 90}, {60, -40}, {100, 100}};
    PolyBezier(recorder, curve, 4);
    SelectObject(recorder, old);
    DeleteObject(pen);
    const HENHMETAFILE made = CloseEnhMetaFile(recorder);
    const Owned stamp{AddBox(page, ANNOBJECT_STAMP, {100, 100, 200, 200})};
    EXPECT_EQ(K_AnnSetMetafile(stamp, made, ANN_METAFILE_PRIMARY, 0), expected);
    DeleteEnhMetaFile(made);
    Draw();
  }
}

}  // namespace
}  // namespace zkann::test
