// The storage of a bitmap, and what can be asked of it.
#include "platform/kernel/bitmap.h"

#include <algorithm>

#include "platform/kernel/pixels.h"

namespace zkann {
namespace {

// Byte counts up to this fit a signed 32-bit integer, and so also the DWORD image size of a DIB
// header.
constexpr uint64_t kMaxBitmapBytes = INT32_MAX;
// What Format refers to for an empty bitmap. Its zero width and depth make BytesPerLine 0 too.
constexpr BitmapFormat kNoFormat{};

bool IsPossible(const BitmapFormat& format) {
  constexpr int kDepths[] = {1, 4, 8, 16, 24, 32};
  const uint32_t lastOrder = format.BitsPerPixel <= 16 ? ANN_ORDER_GRAY : ANN_ORDER_BGR;
  return format.Width > 0 && format.Height > 0 && std::ranges::count(kDepths, format.BitsPerPixel) != 0 &&
         format.Order <= lastOrder;
}

// Rounds the bits of a row up to whole 32-bit words: 10 pixels of 24 bits are 240 bits, (240 + 31)
// / 32 = 8 words, 32 bytes. The product is taken in 64 bits because width times depth can exceed
// an int.
uint64_t StrideOf(const BitmapFormat& format) {
  return (static_cast<uint64_t>(format.Width) * format.BitsPerPixel + 31) / 32 * 4;
}

// Entries beyond 2^bits are dropped, and missing ones stay zero, which is black: 3 colours given
// for 4 bits yield 16 entries, the last 13 black.
std::vector<RGBQUAD> FullPalette(int bitsPerPixel, std::span<const RGBQUAD> given) {
  if (given.empty() || !IsIndexed(bitsPerPixel)) return GrayRamp(bitsPerPixel);
  std::vector<RGBQUAD> colors(size_t{1} << bitsPerPixel);
  std::copy_n(given.begin(), std::min(given.size(), colors.size()), colors.begin());
  return colors;
}

// The entry that a PALETTEINDEX colour names, when the bitmap has it.
std::optional<int> NamedEntry(const Bitmap& bitmap, COLORREF color) {
  // PALETTEINDEX(i) has 1 in its top byte and i in its low word. An index past the palette names
  // nothing, and the callers then go by the colour's RGB bytes.
  const bool isIndex = (color & ~kRgbBits) == PALETTEINDEX(0);
  if (!isIndex || LOWORD(color) >= bitmap.Colors().size()) return std::nullopt;
  return LOWORD(color);
}

int SquaredDistance(COLORREF a, COLORREF b) {
  const int red = GetRValue(a) - GetRValue(b);
  const int green = GetGValue(a) - GetGValue(b);
  const int blue = GetBValue(a) - GetBValue(b);
  return red * red + green * green + blue * blue;
}

}  // namespace

// What copies of a bitmap share. Borrow finds an object through the raw pointers of the loan
// chain, and enable_shared_from_this lets it become an owner again. Copying is forbidden because a
// second object with the same key and links would break the chain.
struct Bitmap::Data : std::enable_shared_from_this<Data> {
  Data(const BitmapFormat& format, SIZE resolution, std::vector<RGBQUAD> colors, Bytes pixels)
      : Format{format}, Resolution{resolution}, Colors{std::move(colors)}, Pixels{std::move(pixels)} {}
  Data(const Data&) = delete;
  ~Data() {
    // Key 0 marks an object that was never chained. Otherwise its neighbours are joined, and the
    // next older loan becomes the head if this was the newest.
    if (LoanKey == 0) return;
    (NewerLoan ? NewerLoan->OlderLoan : newestLoan) = OlderLoan;
    if (OlderLoan) OlderLoan->NewerLoan = NewerLoan;
  }

  BitmapFormat Format;
  SIZE Resolution;
  std::vector<RGBQUAD> Colors;
  Bytes Pixels;

  // Lent bitmaps are chained through themselves, so that lending cannot fail and needs nothing at shut-down.
  uint32_t LoanKey = 0;
  Data* NewerLoan = nullptr;
  Data* OlderLoan = nullptr;
  static inline Data* newestLoan = nullptr;
  static inline uint32_t lastLoanKey = 0;
};

std::optional<size_t> BitmapByteCount(const BitmapFormat& format) noexcept {
  // IsPossible comes first, so the height is not zero here. Dividing the limit instead of
  // multiplying the stride keeps the test free of overflow.
  if (!IsPossible(format) || StrideOf(format) > kMaxBitmapBytes / format.Height) return std::nullopt;
  return static_cast<size_t>(StrideOf(format) * format.Height);
}

Status Bitmap::Allocate(const BitmapFormat& format, std::span<const RGBQUAD> palette, Bitmap& bitmap) {
  // BitmapByteCount gives nothing both for an impossible format and for one that is too large, so
  // the first case is sorted out here to get its own status.
  if (!IsPossible(format)) return ANN_ERR_INVALID_PARAMETER;
  const std::optional<size_t> byteCount = BitmapByteCount(format);
  if (!byteCount) return ANN_ERR_NO_MEMORY;
  // The new bitmap is complete before the assignment, so running out of memory leaves the old one
  // alone. The assignment also drops the old region mask and resolution.
  bitmap = Bitmap{
      std::make_shared<Data>(format, SIZE{}, FullPalette(format.BitsPerPixel, palette), Bytes(*byteCount))};
  return ANN_SUCCESS;
}

const BitmapFormat& Bitmap::Format() const noexcept { return data_ ? data_->Format : kNoFormat; }

size_t Bitmap::BytesPerLine() const noexcept { return static_cast<size_t>(StrideOf(Format())); }

SIZE Bitmap::UprightSize() const noexcept {
  return Orientation{Format()}.Transposed() ? SIZE{Height(), Width()} : SIZE{Width(), Height()};
}

SIZE Bitmap::Resolution() const noexcept { return data_ ? data_->Resolution : SIZE{}; }

std::span<const RGBQUAD> Bitmap::Colors() const noexcept {
  return data_ ? std::span<const RGBQUAD>{data_->Colors} : std::span<const RGBQUAD>{};
}

ByteView Bitmap::Pixels() const noexcept { return data_ ? ByteView{data_->Pixels} : ByteView{}; }

std::span<uint8_t> Bitmap::MutablePixels() {
  return data_ ? std::span<uint8_t>{Unshared().Pixels} : std::span<uint8_t>{};
}

COLORREF Bitmap::PixelColor(int column, int row) const noexcept {
  // An empty bitmap has no columns, so it ends here too, before a row is touched.
  if (column < 0 || column >= Width() || row < 0 || row >= Height()) return CLR_INVALID;
  return ColorDecoder{*this}(ReadPixel(Row(row).data(), column, BitsPerPixel()));
}

void Bitmap::RelabelViewPerspective(uint32_t viewPerspective) {
  if (empty() || viewPerspective == ViewPerspective()) return;
  // The mask must keep the perspective of its picture. The recursion ends after one step because a
  // mask has no mask of its own. Whatever can throw happens before the first lasting change: the
  // relabelled mask is a detached copy, and SetRegionMask cannot fail.
  Bitmap mask = RegionMask();
  mask.RelabelViewPerspective(viewPerspective);
  Unshared().Format.ViewPerspective = viewPerspective;
  SetRegionMask(std::move(mask));
}

void Bitmap::SetResolution(SIZE dotsPerInch) {
  if (data_) Unshared().Resolution = dotsPerInch;
}

uint32_t Bitmap::Lend() const noexcept {
  if (empty()) return 0;
  // The key belongs to the shared pixels, so lending again, even from another copy, returns the
  // same one.
  if (data_->LoanKey == 0) {
    // Counts from 1 to UINT32_MAX and then starts at 1 again, so that 0 can keep meaning "not
    // lent".
    Data::lastLoanKey = Data::lastLoanKey % UINT32_MAX + 1;
    data_->LoanKey = Data::lastLoanKey;
    data_->OlderLoan = std::exchange(Data::newestLoan, data_.get());
    if (data_->OlderLoan) data_->OlderLoan->NewerLoan = data_.get();
  }
  return data_->LoanKey;
}

// The result shares the pixels but has no region mask, since that belongs to the Bitmap and not to
// its Data. An unknown key, or 0, gives an empty bitmap.
Bitmap Bitmap::Borrow(uint32_t key) noexcept {
  for (Data* lent = Data::newestLoan; lent; lent = lent->OlderLoan) {
    if (lent->LoanKey == key) return Bitmap{lent->weak_from_this().lock()};
  }
  return {};
}

// Must not be called on an empty bitmap. Pixels with a single owner are changed in place, and a
// loan sees the change. Shared ones are copied first, and the copy starts without a loan, so the
// key stays with the old pixels that the other owners hold.
Bitmap::Data& Bitmap::Unshared() {
  if (data_.use_count() > 1) {
    data_ = std::make_shared<Data>(data_->Format, data_->Resolution, data_->Colors, data_->Pixels);
  }
  return *data_;
}

bool KernelBitmapIsUndrawable(const Bitmap& bitmap) noexcept {
  return !IsIndexed(bitmap.BitsPerPixel()) && bitmap.Order() == ANN_ORDER_GRAY;
}

bool KernelBitmapUsesAlpha(const Bitmap& bitmap) noexcept {
  if (bitmap.BitsPerPixel() != 32) return false;
  const ByteView pixels = bitmap.Pixels();
  // The alpha bytes are at 3, 7, 11 and so on through the whole buffer, as rows of 32-bit pixels
  // have no padding.
  for (size_t at = offsetof(RGBQUAD, rgbReserved); at < pixels.size(); at += sizeof(RGBQUAD)) {
    if (pixels[at] != 0) return true;
  }
  return false;
}

int KernelBitmapNearestIndex(const Bitmap& bitmap, COLORREF color) noexcept {
  // A named entry is returned as it is, even if an earlier entry has the same colour; the search
  // below would return the first of equals.
  if (const std::optional<int> entry = NamedEntry(bitmap, color)) return *entry;
  const std::span<const RGBQUAD> colors = bitmap.Colors();
  const auto distance = [color](RGBQUAD entry) { return SquaredDistance(ColorOfEntry(entry), color); };
  return static_cast<int>(std::ranges::min_element(colors, {}, distance) - colors.begin());
}

COLORREF KernelBitmapResolveColor(const Bitmap& bitmap, COLORREF color) noexcept {
  const std::optional<int> entry = NamedEntry(bitmap, color);
  return entry ? ColorOfEntry(bitmap.Colors()[*entry]) : color & kRgbBits;
}

RECT KernelBitmapMapRect(const Bitmap& bitmap, const RECT& upright) noexcept {
  const RECT part = CutToBitmap(bitmap, upright);
  if (IsRectEmpty(&part)) return {};
  const Orientation orientation{bitmap.Format()};
  const POINT a = orientation.ToStored(part.left, part.top);
  // Right and bottom are exclusive, so the last pixel inside is mapped, not the edge. In a picture
  // 100 high stored upside down, upright rows 10 to 20 have the pixels 10 and 19, stored at 89 and
  // 80, which gives 80 to 90.
  const POINT b = orientation.ToStored(part.right - 1, part.bottom - 1);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

}  // namespace zkann
