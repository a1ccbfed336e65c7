// The fonts of texts and name labels, and the size of text in them.
#include "geometry/fonts.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include "geometry/matrix.h"
#include "geometry/pixels.h"
#include "platform/kernel/gdi.h"

namespace zkann {

// One cached font. `Description` is the key that it is found by, and `Extents` holds text sizes
// already measured in it, which live exactly as long as the font does.
struct SharedFont::Entry {
  LOGFONTW Description{};
  Font Handle;
  // The transparent comparison lets Extent look up a string view without building a string first.
  std::map<std::wstring, SIZE, std::less<>> Extents;
};

namespace {

constexpr size_t kFontsKept = 32;
// Taller than any page at printing resolutions. Some rasterisers build each glyph whole, so a size from a
// damaged file (65,535 points, say) would otherwise take gigabytes to draw one letter.
constexpr int kTallestFont = 8192;
constexpr size_t kExtentsKeptPerFont = 16384;
constexpr size_t kLongestTextKept = 64;

class FontCache {
 public:
  SharedFont Find(const LOGFONTW& description) {
    // The comparison covers the whole structure, including what follows the end of the face name,
    // so descriptions must start out zeroed, as FindFont makes them.
    auto found = std::ranges::find_if(entries_, [&](const auto& entry) {
      return std::memcmp(&entry->Description, &description, sizeof description) == 0;
    });
    if (found == entries_.end()) {
      // A refused font is not remembered: the caller gets an empty SharedFont and the next request
      // tries again.
      if (!Add(description)) return {};
      found = entries_.end() - 1;
    }
    // Moves the entry to the front and the ones before it back by one, so A B C becomes C A B when
    // C is found. Add relies on this order when it drops the last entry.
    std::rotate(entries_.begin(), found, found + 1);
    return SharedFont{entries_.front()};
  }

 private:
  bool Add(const LOGFONTW& description) {
    auto entry = std::make_shared<SharedFont::Entry>();
    entry->Description = description;
    // Created before anything is evicted, so a refusal leaves the cache as it was.
    entry->Handle.reset(CreateFontIndirectW(&description));
    if (!entry->Handle) return false;
    // Drops only the cache's own reference; a SharedFont that still holds the entry keeps the GDI
    // handle valid.
    if (entries_.size() == kFontsKept) entries_.pop_back();
    entries_.push_back(std::move(entry));
    return true;
  }

  std::vector<std::shared_ptr<SharedFont::Entry>> entries_;  // The most recently used first.
};

struct FontStyle {
  bool Bold, Italic, Underline, StrikeThrough;
};

SharedFont FindFont(std::wstring_view face, double height, int escapement, FontStyle style) {
  LOGFONTW description{};
  // A negative height asks GDI for the character height without internal leading. The lower bound
  // matters because 0 would mean a default size: 0.2 becomes -1, and 12.4 becomes -12.
  description.lfHeight = -std::clamp(AnnRound(height), 1, kTallestFont);
  // GDI expects both angles to be equal unless the context is in the advanced graphics mode.
  description.lfEscapement = description.lfOrientation = escapement;
  description.lfWeight = style.Bold ? FW_BOLD : FW_NORMAL;
  description.lfItalic = style.Italic;
  description.lfUnderline = style.Underline;
  description.lfStrikeOut = style.StrikeThrough;
  description.lfCharSet = DEFAULT_CHARSET;
  // Longer names are cut to 31 characters; the last place keeps the terminating zero from the
  // initialisation.
  face.copy(description.lfFaceName, LF_FACESIZE - 1);
  return LibraryOwned<FontCache>().Find(description);
}

std::optional<SIZE> Measure(HDC dc, std::wstring_view text) {
  SIZE size{};
  if (!GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size)) return std::nullopt;
  return size;
}

}  // namespace

HFONT SharedFont::get() const { return entry_ ? entry_->Handle.get() : nullptr; }

SIZE SharedFont::Extent(std::wstring_view text) const {
  if (!entry_ || text.empty()) return {};
  auto& extents = entry_->Extents;
  if (const auto known = extents.find(text); known != extents.end()) return known->second;

  // Declared before the selection, so that it is destroyed after it.
  const ScreenDC screen;
  const Selected font{screen.get(), entry_->Handle};
  const std::optional<SIZE> size = Measure(screen.get(), text);
  // Longer texts are measured anew on each call, and a failed measurement is not stored, so it can
  // succeed later.
  if (size && text.size() <= kLongestTextKept) {
    // A full map is emptied as a whole; no order of use is kept for texts.
    if (extents.size() == kExtentsKeptPerFont) extents.clear();
    extents.emplace(text, *size);
  }
  return size.value_or(SIZE{});
}

SharedFont AnnCreateObjectFont(const AnnMatrix& toDevice, const AnnObjectRecord& object, int escapement) {
  // A fixed size is taken in device units whatever the zoom: at a scale of 2, a size of 12 gives
  // 24, or 12 when fixed.
  const double height = object.TextFixedSize ? object.FontSize : AnnScaleLength(object.FontSize, toDevice);
  return FindFont(object.TextPart().FontName, height, escapement,
                  {object.TextPart().FontBold, object.TextPart().FontItalic, object.TextPart().FontUnderline,
                   object.TextPart().FontStrikeThrough});
}

SharedFont AnnCreateNameFont(const AnnMatrix& toDevice, const AnnObjectRecord& object, int escapement) {
  const NameFont font = object.NameFontOf();
  return FindFont(font.Face, AnnScaleLength(font.Size, toDevice), escapement,
                  {font.Bold, font.Italic, font.Underline, font.StrikeThrough});
}

SIZE AnnTextExtent(HDC dc, const SharedFont& font, std::wstring_view text) {
  // Sizes from the given context are not cached, since they may differ from those on the screen.
  const std::optional<SIZE> size = Measure(dc, text);
  return size ? *size : font.Extent(text);
}

SIZE AnnGetObjectTextExtent(const AnnMatrix& toDevice, const AnnObjectRecord& object,
                            std::wstring_view text) {
  // An empty text returns before a font is looked up or created.
  return text.empty() ? SIZE{} : AnnCreateObjectFont(toDevice, object).Extent(text);
}

SIZE AnnGetNameExtent(const AnnMatrix& toDevice, const AnnObjectRecord& object) {
  return AnnCreateNameFont(toDevice, object).Extent(object.Name().NameText);
}

}  // namespace zkann
