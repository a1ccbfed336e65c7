// Makes, converts and plays metafiles.
#include "platform/display/metafile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/display/metafile_bytes.h"
#include "platform/display/metafile_records.h"
#include "platform/kernel/bitmap_dib.h"
#include "platform/kernel/bitmap_transform.h"
#include "platform/kernel/descriptor.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/pixels.h"

namespace zkann {
namespace {

constexpr AnnMetafileInfo kNoMetafile{};

static_assert(sizeof(void*) != 4 || sizeof(AnnMetafileInfo) == 40);

HMETAFILE WindowsHandle(const AnnMetafileRecord& record) { return static_cast<HMETAFILE>(record.Handle()); }
HENHMETAFILE EnhancedHandle(const AnnMetafileRecord& record) {
  return static_cast<HENHMETAFILE>(record.Handle());
}

// For the GDI functions that tell the size when they get no buffer.
template <typename Get>
Bytes FetchBits(Get get) {
  Bytes bits(get(0, nullptr));
  if (bits.empty() || get(static_cast<UINT>(bits.size()), bits.data()) != bits.size()) return {};
  return bits;
}

Bytes BitsOf(HANDLE metafile, bool enhanced) {
  return FetchBits([=](UINT size, BYTE* bits) {
    return enhanced ? GetEnhMetaFileBits(static_cast<HENHMETAFILE>(metafile), size, bits)
                    : GetMetaFileBitsEx(static_cast<HMETAFILE>(metafile), size, bits);
  });
}

// Plays a Windows metafile record by record; `placing` leaves the picture's own choice of where it goes in.
// Extents that are not given are found as the records play. `area`, in device units, is where it plays, if
// anywhere.
void PlayWindowsRecords(HDC dc, HMETAFILE metafile, const FigureExtents* extents, bool placing,
                        const RECT* area);

// A Windows metafile that states no extent at all is as large as what it draws.
void MeasureWindow(HMETAFILE metafile, AnnMetafileInfo& fields) {
  const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  if (!recorder) return;
  PlayWindowsRecords(recorder, metafile, nullptr, true, nullptr);
  const EnhMetafile recorded{CloseEnhMetaFile(recorder)};
  ENHMETAHEADER header{};
  if (!GetEnhMetaFileHeader(recorded.get(), sizeof header, &header)) return;
  const auto extent = [](int64_t first, int64_t last) {
    return static_cast<int32_t>(std::clamp<int64_t>(last - first + 1, 1, INT16_MAX));
  };
  fields.WindowLeft = header.rclBounds.left;
  fields.WindowTop = header.rclBounds.top;
  fields.WindowWidth = extent(header.rclBounds.left, header.rclBounds.right);
  fields.WindowHeight = extent(header.rclBounds.top, header.rclBounds.bottom);
}

int Extent(int64_t from, int64_t to) {
  return static_cast<int>(std::clamp<int64_t>(to - from, -INT32_MAX, INT32_MAX));
}

// `area` is in device units, and the context has no world transform.
void PlayWindows(HDC dc, const AnnMetafileRecord& record, const RECT& area) {
  const SIZE size{Extent(area.left, area.right), Extent(area.top, area.bottom)};
  if (size.cx == 0 || size.cy == 0) return;
  const AnnMetafileInfo& info = record.Info();
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowOrgEx(dc, info.WindowLeft, info.WindowTop, nullptr);
  SetWindowExtEx(dc, info.WindowWidth, info.WindowHeight, nullptr);
  SetViewportOrgEx(dc, area.left, area.top, nullptr);
  SetViewportExtEx(dc, size.cx, size.cy, nullptr);
  PlayWindowsRecords(dc, WindowsHandle(record), &record.Extents(), false, &area);
}

bool HasWorldTransform(HDC dc) {
  XFORM m;
  return GetWorldTransform(dc, &m) &&
         (m.eM11 != 1 || m.eM12 != 0 || m.eM21 != 0 || m.eM22 != 1 || m.eDx != 0 || m.eDy != 0);
}

// In the hundredths of a millimetre that frames are given in.
LONG FrameLength(HDC reference, int pixels, int pixelsCapability, int millimetresCapability) {
  constexpr int kHundredthsPerMillimetre = 100;
  return MulDiv(pixels, GetDeviceCaps(reference, millimetresCapability) * kHundredthsPerMillimetre,
                GetDeviceCaps(reference, pixelsCapability));
}

AnnMetafileRecord RecordAsEnhanced(HDC reference, const AnnMetafileRecord& record) {
  const SIZE size = record.NaturalSize();
  const RECT frame{0, 0, FrameLength(reference, size.cx, HORZRES, HORZSIZE),
                   FrameLength(reference, size.cy, VERTRES, VERTSIZE)};
  const HDC recorder = CreateEnhMetaFileW(reference, nullptr, &frame, nullptr);
  if (!recorder) return {};
  PlayWindows(recorder, record, RectOfSize(size));
  EnhMetafile converted{CloseEnhMetaFile(recorder)};
  const AnnMetafileInfo& old = record.Info();
  return {std::move(converted),
          {nullptr, TRUE, 0, 0, size.cx, size.cy, size.cx, size.cy, old.XResolution, old.YResolution}};
}

// Not every context can serve as a reference; the screen always can.
AnnMetafileRecord ConvertWith(AnnMetafileRecord (*convert)(HDC, const AnnMetafileRecord&), HDC reference,
                              const AnnMetafileRecord& record) {
  const AnnMetafileRecord converted = reference ? convert(reference, record) : AnnMetafileRecord{};
  return converted.empty() ? convert(ScreenDC{}.get(), record) : converted;
}

SIZE CompleteSize(SIZE wanted, SIZE natural) {
  if (wanted.cx == 0 && wanted.cy == 0) return natural;
  if (wanted.cx == 0) wanted.cx = std::max(1, MulDiv(wanted.cy, natural.cx, natural.cy));
  if (wanted.cy == 0) wanted.cy = std::max(1, MulDiv(wanted.cx, natural.cy, natural.cx));
  return wanted;
}

}  // namespace

struct AnnMetafileRecord::Shared {
  AnnMetafileInfo Info;
  WinMetafile Windows;
  EnhMetafile Enhanced;
  FigureExtents Extents;
};

AnnMetafileRecord::AnnMetafileRecord(WinMetafile metafile, const AnnMetafileInfo& fields) {
  if (!metafile) return;
  Shared shared{fields, std::move(metafile), {}, {}};
  shared.Info.Handle = shared.Windows.get();
  shared.Info.Enhanced = FALSE;
  shared.Extents = WindowsFigureExtents(BitsOf(shared.Windows.get(), false));
  if (fields.WindowWidth == 0 || fields.WindowHeight == 0) MeasureWindow(shared.Windows.get(), shared.Info);
  shared_ = std::make_shared<Shared>(std::move(shared));
}

AnnMetafileRecord::AnnMetafileRecord(EnhMetafile metafile, const AnnMetafileInfo& fields) {
  if (!metafile) return;
  Shared shared{fields, {}, std::move(metafile), {}};
  shared.Info.Handle = shared.Enhanced.get();
  shared.Info.Enhanced = TRUE;
  shared.Extents = EnhancedFigureExtents(BitsOf(shared.Enhanced.get(), true));
  shared_ = std::make_shared<Shared>(std::move(shared));
}

const AnnMetafileInfo& AnnMetafileRecord::Info() const noexcept {
  return shared_ ? shared_->Info : kNoMetafile;
}

const FigureExtents& AnnMetafileRecord::Extents() const noexcept {
  static const FigureExtents kNone;
  return shared_ ? shared_->Extents : kNone;
}

SIZE AnnMetafileRecord::NaturalSize() const noexcept {
  const auto length = [](int32_t viewport, int32_t window) {
    return std::abs(Extent(0, viewport != 0 ? viewport : window));
  };
  return {length(Info().ViewportWidth, Info().WindowWidth),
          length(Info().ViewportHeight, Info().WindowHeight)};
}

Status DisplayMetafileFromHandle(HANDLE metafile, AnnMetafileRecord& record) {
  const DWORD type = GetObjectType(metafile);
  if (type != OBJ_METAFILE && type != OBJ_ENHMETAFILE) return ANN_ERR_INVALID_PARAMETER;
  return DisplayMetafileFromBytes(BitsOf(metafile, type == OBJ_ENHMETAFILE), record);
}

Status DisplayMetafileFromBytes(ByteView bytes, AnnMetafileRecord& record) {
  return DisplayMetafileFromBytes(bytes, kNoMetafile, record);
}

Status DisplayMetafileFromBytes(ByteView bytes, const AnnMetafileInfo& stored, AnnMetafileRecord& record) {
  const std::optional<ParsedMetafile> parsed = ParseMetafile(bytes, stored);
  if (!parsed) return ANN_ERR_FILE_FORMAT;
  const UINT size = static_cast<UINT>(parsed->Bits.size());
  AnnMetafileRecord made =
      parsed->Fields.Enhanced
          ? AnnMetafileRecord{EnhMetafile{SetEnhMetaFileBits(size, parsed->Bits.data())}, parsed->Fields}
          : AnnMetafileRecord{WinMetafile{SetMetaFileBitsEx(size, parsed->Bits.data())}, parsed->Fields};
  if (made.empty()) return ANN_ERR_FILE_FORMAT;
  record = std::move(made);
  return ANN_SUCCESS;
}

Status DisplayMetafileLoadFile(const wchar_t* fileName, AnnMetafileRecord& record) {
  Bytes contents;
  const Status status = ReadWholeFile(fileName, contents);
  return Failed(status) ? status : DisplayMetafileFromBytes(contents, record);
}

AnnMetafileRecord DisplayMetafileFromResource(HMODULE module, int id) {
  AnnMetafileRecord record;
  Ignore(DisplayMetafileFromBytes(ResourceBytes(module, id, RT_RCDATA), record),
         "an empty picture is the failure");
  return record;
}

Bytes DisplayMetafileToBytes(const AnnMetafileRecord& record) {
  return record.empty() ? Bytes{} : BitsOf(record.Handle(), record.Enhanced());
}

HANDLE DisplayMetafileCopyForHost(const AnnMetafileRecord& record) {
  if (record.empty()) return nullptr;
  if (record.Enhanced()) return CopyEnhMetaFileW(EnhancedHandle(record), nullptr);
  return CopyMetaFileW(WindowsHandle(record), nullptr);
}

AnnMetafileRecord AnnWmfToEmf(HDC reference, const AnnMetafileRecord& record) {
  return record.empty() || record.Enhanced() ? record : ConvertWith(RecordAsEnhanced, reference, record);
}

namespace {

// Windows follows a picture's figures over their whole extent, seen or not, and one played millions of pixels
// wide takes minutes, or faults inside Windows. Larger ones are played from a bitmap of the part that shows,
// at a scale that brings the whole picture down to this.
constexpr int64_t kLargestPlayedSide = int64_t{1} << 17;
// Marks what the picture leaves alone, so that the page shows through there as it does around any picture.
constexpr COLORREF kUntouched = RGB(1, 254, 3);

// Of bounds in either order, as a picture may be played mirrored.
int64_t LongestSide(const RECT& bounds) {
  return std::max(std::abs(int64_t{bounds.right} - bounds.left),
                  std::abs(int64_t{bounds.bottom} - bounds.top));
}

bool TooLargeToPlay(HDC dc, const RECT& bounds) {
  return LongestSide(bounds) > kLargestPlayedSide && !IsMetafileContext(dc) && !HasWorldTransform(dc);
}

Status PlayShownPart(HDC dc, const AnnMetafileRecord& record, const RECT& bounds) {
  RECT visible{};
  if (GetClipBox(dc, &visible) == ERROR) return ANN_SUCCESS;
  const RECT whole{std::min(bounds.left, bounds.right), std::min(bounds.top, bounds.bottom),
                   std::max(bounds.left, bounds.right), std::max(bounds.top, bounds.bottom)};
  RECT shown{};
  if (!IntersectRect(&shown, &whole, &visible)) return ANN_SUCCESS;

  const double scale = static_cast<double>(kLargestPlayedSide) / static_cast<double>(LongestSide(bounds));
  const auto scaled = [&](LONG at, LONG origin) {
    return static_cast<LONG>(std::lround((static_cast<double>(at) - origin) * scale));
  };
  const SIZE size{std::max(1L, scaled(shown.right, shown.left) + 1),
                  std::max(1L, scaled(shown.bottom, shown.top) + 1)};
  const MemoryDC memory{CreateCompatibleDC(dc)};
  const GdiBitmap surface{CreateCompatibleBitmap(dc, size.cx, size.cy)};
  if (!memory || !surface) return ANN_ERR_NO_MEMORY;
  const Selected selected{memory.get(), surface.get()};
  const Brush untouched{CreateSolidBrush(kUntouched)};
  const RECT all{0, 0, size.cx, size.cy};
  FillRect(memory.get(), &all, untouched.get());
  const RECT place{scaled(bounds.left, shown.left), scaled(bounds.top, shown.top),
                   scaled(bounds.right, shown.left), scaled(bounds.bottom, shown.top)};
  if (const Status status = DisplayPlayMetafile(memory.get(), record, place); Failed(status)) return status;
  TransparentBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, memory.get(),
                 0, 0, size.cx, size.cy, kUntouched);
  return ANN_SUCCESS;
}

bool IsIdentity(const XFORM& m) {
  return m.eM11 == 1 && m.eM12 == 0 && m.eM21 == 0 && m.eM22 == 1 && m.eDx == 0 && m.eDy == 0;
}

// The source rectangle's bottom in a bottom-up bitmap, where the transfer of a bitmap's bits counts from.
int DibSourceY(const BITMAPINFOHEADER& header, LONG top, LONG height) {
  return header.biHeight > 0 ? static_cast<int>(header.biHeight - top - height) : static_cast<int>(top);
}

// Replays a block transfer of the record's own bitmap as a transfer of its bits; false for other records, and
// for a transfer that a plain one does not match.
template <typename Transfer>
bool TransferBits(HDC dc, const ENHMETARECORD* record, LONG sourceWidth, LONG sourceHeight) {
  const auto& transfer = *reinterpret_cast<const Transfer*>(record);
  if (transfer.offBmiSrc == 0 || transfer.cbBmiSrc < sizeof(BITMAPINFOHEADER) ||
      !IsIdentity(transfer.xformSrc))
    return false;
  const BYTE* bytes = reinterpret_cast<const BYTE*>(record);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(bytes + transfer.offBmiSrc);
  StretchDIBits(dc, transfer.xDest, transfer.yDest, transfer.cxDest, transfer.cyDest, transfer.xSrc,
                DibSourceY(info->bmiHeader, transfer.ySrc, sourceHeight), sourceWidth, sourceHeight,
                bytes + transfer.offBitsSrc, info, transfer.iUsageSrc, transfer.dwRop);
  return true;
}

// A picture is played at most kLargestPlayedSide wide; a figure that its mapping takes sixteen times as far
// is drawn by nothing that shows. Wine's player wrote past its bitmap for a pie 28 million pixels tall, and
// takes minutes over lesser ones.
constexpr double kFarthestPlayed = 16.0 * kLargestPlayedSide;
// Wine follows an ellipse over its whole outline, seen or not: one of a million pixels takes it twenty
// seconds. A picture's figures lie within it, so one that reaches sixteen times the picture's side beyond
// where it plays (or beyond a few thousand pixels, for a small picture) is drawn by nothing that shows
// either.
constexpr double kReachPerPlayedSide = 16;
constexpr double kPlayedSideAlwaysReached = 4096;

// Where a figure may reach, in device units.
struct Reach {
  double Left, Top, Right, Bottom;

  bool Holds(double x, double y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
};

// Where nothing says where the picture plays, as when it is only measured.
constexpr Reach kFarthestReach{-kFarthestPlayed, -kFarthestPlayed, kFarthestPlayed, kFarthestPlayed};

// Of where a picture plays, in device units, in either order.
Reach ReachAround(double left, double top, double right, double bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const double margin =
      kReachPerPlayedSide * std::max({kPlayedSideAlwaysReached, right - left, bottom - top});
  return {std::max(left - margin, kFarthestReach.Left), std::max(top - margin, kFarthestReach.Top),
          std::min(right + margin, kFarthestReach.Right), std::min(bottom + margin, kFarthestReach.Bottom)};
}

// Of bounds in the context's own units, which its world transform may turn.
Reach ReachAround(HDC dc, const RECT& bounds) {
  POINT corners[] = {{bounds.left, bounds.top},
                     {bounds.right, bounds.top},
                     {bounds.left, bounds.bottom},
                     {bounds.right, bounds.bottom}};
  if (!LPtoDP(dc, corners, static_cast<int>(std::size(corners)))) return kFarthestReach;
  const auto [left, right] = std::ranges::minmax(corners, {}, &POINT::x);
  const auto [top, bottom] = std::ranges::minmax(corners, {}, &POINT::y);
  return ReachAround(left.x, top.y, right.x, bottom.y);
}
// Wine renders each glyph tens of thousands of pixels tall for seconds. Glyphs four times the height of all
// that the context shows are left out, and those of a few thousand pixels always drawn.
constexpr double kTallTextPerShownSide = 4;
constexpr double kTallTextAlwaysDrawn = 4096;

// Where the context puts a point of the picture's own units, as the player has set it up so far.
struct Mapping {
  double X, Y, XByX, XByY, YByX, YByY;

  bool Reaches(const Reach& reach, double x, double y) const {
    return reach.Holds(X + x * XByX + y * XByY, Y + x * YByX + y * YByY);
  }
  double Height(double units) const { return units * std::hypot(XByY, YByY); }
};

std::optional<Mapping> MappingOver(HDC dc, LONG step) {
  POINT points[] = {{0, 0}, {step, 0}, {0, step}};
  if (!LPtoDP(dc, points, 3)) return std::nullopt;
  const auto per = [step](LONG to, LONG from) { return (static_cast<double>(to) - from) / step; };
  return Mapping{static_cast<double>(points[0].x), static_cast<double>(points[0].y),
                 per(points[1].x, points[0].x),    per(points[2].x, points[0].x),
                 per(points[1].y, points[0].y),    per(points[2].y, points[0].y)};
}

// The context answers in whole pixels, so over a short step a scale of 1/20 reads as none, and a text of
// 500,000 units under it (25,000 pixels tall) as no height at all. The short step says how far a longer one
// can go before the answer overflows, which Wine does not report.
std::optional<Mapping> MappingOf(HDC dc) {
  constexpr LONG kShortStep = 16;
  constexpr LONG kLongerSteps[] = {LONG{1} << 20, LONG{1} << 14, LONG{1} << 8};
  constexpr double kFarthestAnswer = 1 << 28;
  const std::optional<Mapping> coarse = MappingOver(dc, kShortStep);
  if (!coarse) return std::nullopt;
  // Rounding each answer to a pixel makes the short step's scales at most this much too small.
  constexpr double kRounding = 1.0 / kShortStep;
  const double scale = std::max({std::abs(coarse->XByX), std::abs(coarse->XByY), std::abs(coarse->YByX),
                                 std::abs(coarse->YByY)}) +
                       kRounding;
  const double origin = std::max(std::abs(coarse->X), std::abs(coarse->Y));
  for (const LONG step : kLongerSteps) {
    if (origin + step * scale < kFarthestAnswer) return MappingOver(dc, step).value_or(*coarse);
  }
  return coarse;
}

// What playing one picture keeps between its records.
struct Playing {
  bool IntoRecorder;
  // Objects that a record deleted while they were chosen: Windows deletes them once they are no longer, and
  // Wine never does, so they wait for the end of the picture, when the player has chosen the context's own.
  std::vector<HGDIOBJ> Deleted;
  // Known until a record changes it.
  std::optional<Mapping> Current;
  double TallestText;
  Reach Within = kFarthestReach;
  // The pen of the figures since the last record of another kind, and half its width.
  HGDIOBJ Pen = nullptr;
  double PenReach = 0;
  // Only for a Windows metafile: whether its own choice of where it goes is played.
  bool Placing = false;
  // Of the picture's records, found as it entered; the number of the record that plays next.
  const FigureExtents* Extents = nullptr;
  size_t Next = 0;
};

// The extent of the record that plays now, as found when the picture entered where it was.
template <typename Find>
std::optional<FigureExtent> ExtentNow(Playing& playing, Find find) {
  const size_t at = playing.Next++;
  return playing.Extents && at < playing.Extents->size() ? (*playing.Extents)[at] : find();
}

// A recorder shows nothing yet, and the host may play what it records at any size.
double TallestTextFor(HDC dc) {
  RECT shown{};
  if (IsMetafileContext(dc) || GetClipBox(dc, &shown) == ERROR)
    return static_cast<double>(kLargestPlayedSide);
  POINT corners[] = {{shown.left, shown.top}, {shown.right, shown.bottom}};
  LPtoDP(dc, corners, 2);
  const double side = static_cast<double>(std::max(std::abs(int64_t{corners[1].x} - corners[0].x),
                                                   std::abs(int64_t{corners[1].y} - corners[0].y)));
  return std::max(kTallTextAlwaysDrawn, kTallTextPerShownSide * side);
}

bool TooTallToShow(HDC dc, const Mapping& mapping, double tallest) {
  LOGFONTW font{};
  if (!GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font)) return false;
  return std::abs(mapping.Height(std::abs(static_cast<double>(font.lfHeight)))) > tallest;
}

// Half the width of the context's pen in the picture's units, as far as it takes a figure beyond its points;
// a cosmetic pen is a pixel wide under any mapping.
double PenReach(HDC dc, Playing& playing) {
  const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
  if (pen == playing.Pen) return playing.PenReach;
  double width = 0;
  if (GetObjectType(pen) == OBJ_EXTPEN) {
    EXTLOGPEN extended{};
    // Its style entries, which may follow, are not needed.
    if (GetObjectW(pen, sizeof extended, &extended) != 0 &&
        (extended.elpPenStyle & PS_TYPE_MASK) == PS_GEOMETRIC)
      width = static_cast<double>(extended.elpWidth);
  } else if (LOGPEN plain{}; GetObjectW(pen, sizeof plain, &plain) != 0) {
    width = static_cast<double>(plain.lopnWidth.x);
  }
  playing.Pen = pen;
  playing.PenReach = std::abs(width) / 2;
  return playing.PenReach;
}

// A figure, or a text, beyond what any picture shows is left out, as is a figure whose pen is that wide.
bool LiesBeyondReach(HDC dc, const std::optional<FigureExtent>& extent, bool text, Playing& playing) {
  // A record that draws no figure may choose another pen, or make one where a deleted one was.
  if (!extent) {
    playing.Pen = nullptr;
    return false;
  }
  if (!playing.Current) playing.Current = MappingOf(dc);
  if (!playing.Current) return false;
  const Mapping& mapping = *playing.Current;
  if (text && TooTallToShow(dc, mapping, playing.TallestText)) return true;
  const double pen = text ? 0 : PenReach(dc, playing);
  const double left = static_cast<double>(extent->Left) - pen,
               right = static_cast<double>(extent->Right) + pen;
  const double top = static_cast<double>(extent->Top) - pen,
               bottom = static_cast<double>(extent->Bottom) + pen;
  const Reach& reach = playing.Within;
  return !mapping.Reaches(reach, left, top) || !mapping.Reaches(reach, right, top) ||
         !mapping.Reaches(reach, left, bottom) || !mapping.Reaches(reach, right, bottom);
}

bool EnhancedLiesBeyondReach(HDC dc, const ENHMETARECORD* record, const std::optional<FigureExtent>& extent,
                             Playing& playing) {
  const bool text = record->iType == EMR_EXTTEXTOUTW || record->iType == EMR_EXTTEXTOUTA;
  return LiesBeyondReach(dc, extent, text, playing);
}

// Whether the object is the context's current one of its kind.
bool IsChosen(HDC dc, HGDIOBJ object) {
  switch (GetObjectType(object)) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return GetCurrentObject(dc, OBJ_PEN) == object;
    case OBJ_BRUSH: return GetCurrentObject(dc, OBJ_BRUSH) == object;
    case OBJ_FONT: return GetCurrentObject(dc, OBJ_FONT) == object;
    default: return false;
  }
}

// A chosen object's deletion waits, and its slot is free for the next object that a record makes.
bool PutOffDeletion(HDC dc, HANDLETABLE* objects, const ENHMETARECORD* record, Playing& playing) {
  if (record->iType != EMR_DELETEOBJECT) return false;
  const DWORD slot = reinterpret_cast<const EMRDELETEOBJECT*>(record)->ihObject;
  const HGDIOBJ object = objects->objectHandle[slot];
  if (!object || !IsChosen(dc, object)) return false;
  playing.Deleted.push_back(object);
  objects->objectHandle[slot] = nullptr;
  return true;
}

// Wine's player makes a device bitmap for each block transfer of a bitmap, which its recorders then copy and
// leak, a bitmap and a context each time. Into a recorder, such a transfer goes as the transfer of its bits
// that it is.
bool TransferIntoRecorder(HDC dc, const ENHMETARECORD* record) {
  if (record->iType == EMR_BITBLT) {
    const auto& transfer = *reinterpret_cast<const EMRBITBLT*>(record);
    return TransferBits<EMRBITBLT>(dc, record, transfer.cxDest, transfer.cyDest);
  }
  if (record->iType == EMR_STRETCHBLT) {
    const auto& transfer = *reinterpret_cast<const EMRSTRETCHBLT*>(record);
    return TransferBits<EMRSTRETCHBLT>(dc, record, transfer.cxSrc, transfer.cySrc);
  }
  return false;
}

// The records' slots have been checked against the table as the picture entered.
int CALLBACK PlayRecord(HDC dc, HANDLETABLE* objects, const ENHMETARECORD* record, int objectCount,
                        LPARAM data) {
  Playing& playing = *reinterpret_cast<Playing*>(data);
  const std::optional<FigureExtent> extent = ExtentNow(playing, [&] {
    return EnhancedFigureExtent(ByteView{reinterpret_cast<const uint8_t*>(record), record->nSize},
                                ExtentFor::Play);
  });
  const bool played = PutOffDeletion(dc, objects, record, playing) ||
                      EnhancedLiesBeyondReach(dc, record, extent, playing) ||
                      (playing.IntoRecorder && TransferIntoRecorder(dc, record));
  if (!played) PlayEnhMetaFileRecord(dc, objects, record, static_cast<UINT>(objectCount));
  if (ChangesMapping(record->iType)) playing.Current.reset();
  return TRUE;
}

// A recorder shows nothing yet, and the host may play what it records at any size.
void PlayEnhanced(HDC dc, const AnnMetafileRecord& record, const RECT& bounds) {
  const bool intoRecorder = IsMetafileContext(dc);
  Playing playing{.IntoRecorder = intoRecorder,
                  .TallestText = TallestTextFor(dc),
                  .Within = intoRecorder ? kFarthestReach : ReachAround(dc, bounds),
                  .Extents = &record.Extents()};
  // Its answer is no failure of ours: it is also false when a single record was not understood.
  EnumEnhMetaFile(dc, EnhancedHandle(record), PlayRecord, &playing, &bounds);
  for (const HGDIOBJ object : playing.Deleted) DeleteObject(object);
}

// The colours of an old bitmap's pixels, which are the device's: a bitmap of one bit a pixel has the text
// colour for 0 and the background for 1, and those of 4 and 8 bits the default palette's colours where the
// system's palette holds them.
struct OldBitmapInfo {
  BITMAPINFOHEADER Header;
  RGBQUAD Colours[256];
};

constexpr LOGBRUSH kHollowBrush{BS_NULL, 0, 0};

RGBQUAD Quad(COLORREF colour) { return {GetBValue(colour), GetGValue(colour), GetRValue(colour), 0}; }

void ColourOldBitmap(HDC dc, OldBitmapInfo& info) {
  constexpr UINT kDefaultColours = 20;
  // Sixteen colours are the default palette's first eight and its last eight; 256 its first ten, black, and
  // its last ten.
  constexpr UINT kEachEndOfSixteen = 8, kEachEndOf256 = 10;
  const WORD depth = info.Header.biBitCount;
  if (depth == 1) {
    info.Colours[0] = Quad(GetTextColor(dc));
    info.Colours[1] = Quad(GetBkColor(dc));
    return;
  }
  if (depth != 4 && depth != 8) return;
  PALETTEENTRY entries[kDefaultColours]{};
  GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, kDefaultColours, entries);
  const UINT end = depth == 4 ? kEachEndOfSixteen : kEachEndOf256;
  const UINT lastAt = (1u << depth) - end;
  for (UINT i = 0; i < end; ++i) {
    const PALETTEENTRY &first = entries[i], &last = entries[kDefaultColours - end + i];
    info.Colours[i] = {first.peBlue, first.peGreen, first.peRed, 0};
    info.Colours[lastAt + i] = {last.peBlue, last.peGreen, last.peRed, 0};
  }
}

// Wine's player makes a device bitmap for each block transfer of an old bitmap and never deletes it, and
// reads its numbers from other places than the record has them. Such a transfer is drawn here from its bits;
// one without a bitmap paints with the pattern alone.
bool TransferOldBitmap(HDC dc, WORD function, ByteView parameters) {
  const std::optional<OldBitmapTransfer> transfer = WindowsOldBitmapTransfer(function, parameters);
  if (!transfer) return false;
  if (!transfer->HoldsBitmap) {
    PatBlt(dc, transfer->XDest, transfer->YDest, transfer->WidthDest, transfer->HeightDest, transfer->Rop);
    return true;
  }
  if (!transfer->Bitmap) return true;
  const OldBitmap& bitmap = *transfer->Bitmap;
  OldBitmapInfo info{};
  // Its lines go from the top.
  info.Header = {.biSize = sizeof info.Header,
                 .biWidth = bitmap.Width,
                 .biHeight = -bitmap.Height,
                 .biPlanes = 1,
                 .biBitCount = bitmap.BitsPerPixel,
                 .biCompression = BI_RGB};
  ColourOldBitmap(dc, info);
  StretchDIBits(dc, transfer->XDest, transfer->YDest, transfer->WidthDest, transfer->HeightDest,
                transfer->XSrc, transfer->YSrc, transfer->WidthSrc, transfer->HeightSrc, bitmap.Lines.data(),
                reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, transfer->Rop);
  return true;
}

// The brush of a pattern, bottom-up as a pattern's bitmap must be, and in the context's colours.
HBRUSH OldPatternBrush(HDC dc, const OldBitmap& bitmap) {
  OldBitmapInfo info{};
  info.Header = {.biSize = sizeof info.Header,
                 .biWidth = bitmap.Width,
                 .biHeight = bitmap.Height,
                 .biPlanes = 1,
                 .biBitCount = bitmap.BitsPerPixel,
                 .biCompression = BI_RGB};
  ColourOldBitmap(dc, info);
  constexpr WORD kMostIndexedBits = 8;
  const size_t colours = bitmap.BitsPerPixel <= kMostIndexedBits ? size_t{1} << bitmap.BitsPerPixel : 0;
  const size_t headerSize = sizeof info.Header + colours * sizeof(RGBQUAD);
  Bytes packed(headerSize + bitmap.Lines.size());
  std::memcpy(packed.data(), &info, headerSize);
  const size_t stride = bitmap.Lines.size() / static_cast<size_t>(bitmap.Height);
  for (size_t line = 0; line < static_cast<size_t>(bitmap.Height); ++line)
    std::memcpy(packed.data() + headerSize + line * stride,
                bitmap.Lines.data() + (static_cast<size_t>(bitmap.Height) - 1 - line) * stride, stride);
  return CreateDIBPatternBrushPt(packed.data(), DIB_RGB_COLORS);
}

// Wine's player reads a pattern brush's old bitmap as another kind of bitmap, from other places than the
// record has it, and keeps the device bitmap that it makes. The brush is made here, in the first empty slot
// as the player does; one whose bitmap Windows cannot take draws nothing.
bool MakeOldPatternBrush(HDC dc, HANDLETABLE* objects, int objectCount, WORD function, ByteView parameters) {
  if (function != META_CREATEPATTERNBRUSH) return false;
  const std::optional<OldBitmap> bitmap = WindowsOldPattern(parameters);
  HBRUSH brush = bitmap ? OldPatternBrush(dc, *bitmap) : nullptr;
  if (!brush) brush = static_cast<HBRUSH>(CreateBrushIndirect(&kHollowBrush));
  for (int slot = 0; slot < objectCount; ++slot) {
    if (!objects->objectHandle[slot]) {
      objects->objectHandle[slot] = brush;
      return true;
    }
  }
  DeleteObject(brush);
  return true;
}

bool WindowsChangesMapping(WORD function) {
  switch (function) {
    case META_SETMAPMODE:
    case META_SETWINDOWORG:
    case META_SETWINDOWEXT:
    case META_OFFSETWINDOWORG:
    case META_SCALEWINDOWEXT:
    case META_SETVIEWPORTORG:
    case META_SETVIEWPORTEXT:
    case META_OFFSETVIEWPORTORG:
    case META_SCALEVIEWPORTEXT:
    case META_RESTOREDC: return true;
    default: return false;
  }
}

bool IsPlacing(WORD function) {
  return function == META_SETMAPMODE || function == META_SETVIEWPORTORG || function == META_SETVIEWPORTEXT;
}

// The records' counts and slots have been checked as the picture entered.
int CALLBACK PlayWindowsRecord(HDC dc, HANDLETABLE* objects, METARECORD* record, int objectCount,
                               LPARAM data) {
  Playing& playing = *reinterpret_cast<Playing*>(data);
  // Records are only word-aligned, which their type does not allow for.
  const auto* bytes = reinterpret_cast<const BYTE*>(record);
  DWORD words;
  WORD function;
  std::memcpy(&words, bytes + offsetof(METARECORD, rdSize), sizeof words);
  std::memcpy(&function, bytes + offsetof(METARECORD, rdFunction), sizeof function);
  constexpr size_t kParametersAt = offsetof(METARECORD, rdParm);
  const ByteView parameters{bytes + kParametersAt,
                            std::max<size_t>(size_t{words} * sizeof(WORD), kParametersAt) - kParametersAt};
  const bool text = function == META_TEXTOUT || function == META_EXTTEXTOUT;
  const std::optional<FigureExtent> extent =
      ExtentNow(playing, [&] { return WindowsFigureExtent(function, parameters); });
  const bool played = (!playing.Placing && IsPlacing(function)) ||
                      LiesBeyondReach(dc, extent, text, playing) ||
                      TransferOldBitmap(dc, function, parameters) ||
                      MakeOldPatternBrush(dc, objects, objectCount, function, parameters);
  if (!played) PlayMetaFileRecord(dc, objects, record, static_cast<UINT>(objectCount));
  if (WindowsChangesMapping(function)) playing.Current.reset();
  return TRUE;
}

void PlayWindowsRecords(HDC dc, HMETAFILE metafile, const FigureExtents* extents, bool placing,
                        const RECT* area) {
  const bool intoRecorder = IsMetafileContext(dc);
  Playing playing{.IntoRecorder = intoRecorder,
                  .TallestText = TallestTextFor(dc),
                  .Within = intoRecorder || !area
                                ? kFarthestReach
                                : ReachAround(area->left, area->top, area->right, area->bottom),
                  .Placing = placing,
                  .Extents = extents};
  EnumMetaFile(dc, metafile, PlayWindowsRecord, reinterpret_cast<LPARAM>(&playing));
}

}  // namespace

Status DisplayPlayMetafile(HDC dc, const AnnMetafileRecord& record, const RECT& bounds) {
  if (GetObjectType(dc) == 0 || record.empty()) return ANN_ERR_INVALID_PARAMETER;
  if (TooLargeToPlay(dc, bounds)) return PlayShownPart(dc, record, bounds);
  // A Windows metafile sets its own window, which comes after the world transform and would distort it.
  const AnnMetafileRecord playable = HasWorldTransform(dc) ? AnnWmfToEmf(nullptr, record) : record;
  if (playable.empty()) return ANN_ERR_NO_MEMORY;

  const SavedDC saved{dc};
  if (playable.Enhanced()) {
    PlayEnhanced(dc, playable, bounds);
  } else {
    POINT corners[] = {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}};
    LPtoDP(dc, corners, 2);
    PlayWindows(dc, playable, {corners[0].x, corners[0].y, corners[1].x, corners[1].y});
  }
  return ANN_SUCCESS;
}

Status DisplayMetafileToBitmap(const AnnMetafileRecord& record, SIZE size, COLORREF background,
                               Bitmap& bitmap) {
  if (record.empty()) return ANN_ERR_INVALID_PARAMETER;
  size = CompleteSize(size, record.NaturalSize());
  Bitmap result;
  if (const Status status = Bitmap::Allocate({size.cx, size.cy, 24}, {}, result); Failed(status))
    return status;
  Ignore(KernelBitmapFill(result, background), "only an empty bitmap fails, and this one is allocated");
  const BitmapDC dc{result};
  if (!dc) return ANN_ERR_NO_MEMORY;
  if (const Status status = DisplayPlayMetafile(dc.get(), record, RectOfSize(size)); Failed(status))
    return status;
  dc.Commit(result);
  bitmap = std::move(result);
  return ANN_SUCCESS;
}

}  // namespace zkann
