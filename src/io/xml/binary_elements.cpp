// Keys, user data, menu bits and pictures.
#include <algorithm>
#include <new>

#include "io/scrambler.h"
#include "io/stored_text.h"
#include "io/xml/base64.h"
#include "io/xml/elements.h"
#include "platform/kernel/strings.h"

namespace zkann::xml {
namespace {

using Object = AnnObjectRecord;

constexpr std::string_view kData = "Data";

void WriteBytesElement(Writer& out, std::string_view name, ByteView bytes) {
  out.Open(name);
  out.Base64(bytes);
  out.Close(name);
}

// Nothing when the element has no such child.
std::optional<Bytes> ReadBytesElement(const Input& in, std::string_view name) {
  const pugi::xml_node child = FindChild(in.Node, name);
  if (!child) return std::nullopt;
  return Base64Decode(child.child_value());
}

// Lock keys and user names.

void WriteScrambledText(Writer& out, std::wstring_view text) {
  // The closing zero is scrambled with the text, so the reader must unscramble first and look for
  // the end afterwards. An empty text still yields one byte.
  Bytes bytes;
  Append(bytes, AsBytes(ToUtf8KeepingSurrogates(text)));
  bytes.push_back(0);
  AnnScrambleBytes(bytes);
  out.Base64(bytes);
}

// Editing a page turns an 8-bit document into UTF-8, but cannot reach the bytes inside these elements.
bool ReadScrambledText(const Input& in, std::wstring& text) {
  Bytes bytes = Base64Decode(in.Text());
  AnnUnscrambleBytes(bytes);
  const std::string_view narrow = UpToZero(AsText(bytes));
  std::wstring locale;
  ReadAttribute(in, "Locale", locale);
  std::optional<std::wstring> utf8;
  // Bytes that do not convert as UTF-8 fall through to the code page of the Locale attribute, as
  // do all bytes of a document in another code page.
  if (in.State.CodePage == CP_UTF8) utf8 = FromUtf8KeepingSurrogates(narrow);
  text = utf8 ? std::move(*utf8) : ToWide(narrow, CodePageOfLanguage(ToUtf8(locale)));
  // A key that did not convert must not leave its object unlocked.
  return !bytes.empty() && text.empty() == narrow.empty();
}

// Joins a name with a writer, a reader and a test for whether the object holds the value. The
// member comes in as a template argument, so the lambdas capture nothing and one definition serves
// both the lock and the user names.
template <auto kText>
constexpr ObjectField ScrambledText(std::string_view name) {
  return {name, [](Writer& out, const Object& object) { WriteScrambledText(out, FieldOf<kText>(object)); },
          [](const Input& in, Object& object) { return ReadScrambledText(in, FieldOf<kText>(object)); },
          Holds<kText>};
}

// User data.

constexpr std::string_view kLength = "Length";

void WriteUserData(Writer& out, const Object& object) {
  out.Attribute(kLength, static_cast<uint32_t>(object.Rare().UserData.size()));
  out.Base64({object.Rare().UserData.data(), object.Rare().UserData.size()});
}

// Length has to be present and readable, or the element is refused, but the size of the data comes
// from the decoded text. The object's data is replaced before that check.
bool ReadUserData(const Input& in, Object& object) {
  uint32_t statedLength = 0;
  object.EditRare().UserData = Base64Decode(in.Text());
  return ReadAttribute(in, kLength, statedLength);
}

// Menu bits.

constexpr std::string_view kMenuSize = "Size";
// Writing and reading both walk this table, so a part added here is handled by both.
constexpr std::pair<std::string_view, MenuBitSet AnnMenuBits::*> kMenuParts[] = {
    {"MenuState", &AnnMenuBits::MenuState},
    {"MenuFlags", &AnnMenuBits::MenuFlags},
};

void WriteMenu(Writer& out, const Object& object) {
  out.Attribute(kMenuSize, ANN_MENU_ITEM_COUNT);
  for (const auto& [name, part] : kMenuParts) WriteBytesElement(out, name, object.Rare().Menu.*part);
}

bool ReadMenu(const Input& in, Object& object) {
  uint32_t bits = 0;
  if (!ReadAttribute(in, kMenuSize, bits)) return false;
  // Rounds bits up to whole bytes: a Size of 10 gives (10 + 7) / 8 = 2. The cap at
  // ANN_MENU_ITEM_COUNT keeps a larger stated size from reaching past the bit sets.
  const size_t size = (std::min(bits, ANN_MENU_ITEM_COUNT) + CHAR_BIT - 1) / CHAR_BIT;
  for (const auto& [name, part] : kMenuParts) {
    const Bytes bytes = ReadBytesElement(in, name).value_or(Bytes{});
    // A part that is missing or short leaves the remaining bytes of the object's menu as they are.
    std::copy_n(bytes.begin(), std::min(size, bytes.size()), (object.EditRare().Menu.*part).begin());
  }
  return true;
}

// Bitmaps.

constexpr std::string_view kPalette = "Palette";
constexpr int kMaxPaletteBits = 8;

constexpr Field<BitmapFormat> kBitmapFields[] = {
    Member<&BitmapFormat::BitsPerPixel>("BitsPerPixel"),
    Member<&BitmapFormat::Width>("Width"),
    Member<&BitmapFormat::Height>("Height"),
    Member<&BitmapFormat::Order>("Order"),
    Member<&BitmapFormat::ViewPerspective>("ViewPerspective"),
};

void WriteBitmap(Writer& out, const Bitmap& bitmap) {
  WriteAttributes(out, kBitmapFields, bitmap.Format());
  if (const std::span<const RGBQUAD> colors = bitmap.Colors(); !colors.empty()) {
    out.Open(kPalette);
    out.Attribute("Entries", static_cast<uint32_t>(colors.size()));
    out.Base64({reinterpret_cast<const uint8_t*>(colors.data()), colors.size_bytes()});
    out.Close(kPalette);
  }
  WriteBytesElement(out, kData, bitmap.Pixels());
}

// Above eight bits there is no palette to read, which counts as success; up to eight a missing one
// is refused.
bool ReadPalette(const Input& in, int bitsPerPixel, std::vector<RGBQUAD>& palette) {
  if (bitsPerPixel > kMaxPaletteBits) return true;
  const std::optional<Bytes> bytes = ReadBytesElement(in, kPalette);
  if (!bytes) return false;
  // The table gets its full size whatever the element holds: 4 bits give 16 entries, or 64 bytes.
  // Shorter data leaves the rest zero, and longer data is cut.
  palette.resize(size_t{1} << bitsPerPixel);
  std::copy_n(bytes->begin(), std::min(bytes->size(), std::span{palette}.size_bytes()),
              reinterpret_cast<uint8_t*>(palette.data()));
  return true;
}

bool ReadBitmap(const Input& in, Bitmap& bitmap) {
  BitmapFormat format{.Order = ANN_ORDER_RGB};
  if (!ReadAttributes(in, kBitmapFields, format)) return false;
  const std::optional<size_t> size = BitmapByteCount(format);
  const std::optional<Bytes> pixels = ReadBytesElement(in, kData);
  // The size follows from the format and not from the data, so fewer pixels than it asks for are
  // refused; the copy below takes just that many and ignores extra bytes.
  if (!size || !pixels || pixels->size() < *size) return false;
  std::vector<RGBQUAD> palette;
  if (!ReadPalette(in, format.BitsPerPixel, palette) || Failed(Bitmap::Allocate(format, palette, bitmap)))
    return false;
  std::copy_n(pixels->begin(), *size, bitmap.MutablePixels().begin());
  return true;
}

void WriteFirstBitmap(Writer& out, const Object& object) {
  if (!AnnHasScrambledRows(object)) return WriteBitmap(out, object.Pictures().Bitmap);
  // The object is const and stays in use, so the rows are scrambled in a separate bitmap.
  Bitmap scrambled = object.Pictures().Bitmap;
  AnnScrambleRows(scrambled);
  WriteBitmap(out, scrambled);
}

bool ReadFirstBitmap(const Input& in, Object& object) {
  Bitmap& picture = object.EditPictures().Bitmap;
  if (!ReadBitmap(in, picture)) return false;
  // Must follow ReadBitmap, which fills the rows that this turns back.
  if (AnnHasScrambledRows(object)) AnnUnscrambleRows(picture);
  return true;
}

// Metafiles.

bool IsEnhanced(const AnnMetafileInfo& info) { return info.Enhanced != 0; }

// A metafile that is not enhanced has no window or viewport values in the XML; both kinds carry a
// resolution.
constexpr Field<AnnMetafileInfo> kMetafileFields[] = {
    Member<&AnnMetafileInfo::Enhanced, Form::Flag>("Emf"),
    Member<&AnnMetafileInfo::WindowLeft>("WindowLeft").If(IsEnhanced),
    Member<&AnnMetafileInfo::WindowTop>("WindowTop").If(IsEnhanced),
    Member<&AnnMetafileInfo::WindowWidth>("WindowWidth").If(IsEnhanced),
    Member<&AnnMetafileInfo::WindowHeight>("WindowHeight").If(IsEnhanced),
    Member<&AnnMetafileInfo::ViewportWidth>("ViewportWidth").If(IsEnhanced),
    Member<&AnnMetafileInfo::ViewportHeight>("ViewportHeight").If(IsEnhanced),
    Member<&AnnMetafileInfo::XResolution>("XResolution"),
    Member<&AnnMetafileInfo::YResolution>("YResolution"),
};

void WriteMetafile(Writer& out, const AnnMetafileRecord& metafile) {
  const Bytes bits = DisplayMetafileToBytes(metafile);
  // Marks the writer as failed without leaving the function, so the elements that follow are still
  // opened and closed in pairs.
  if (bits.empty()) out.Fail();
  WriteAttributes(out, kMetafileFields, metafile.Info());
  WriteBytesElement(out, kData, bits);
}

// A picture that is refused fails the page, which would otherwise lose it at its next save.
bool ReadMetafile(const Input& in, AnnMetafileRecord& metafile) {
  AnnMetafileInfo stored = metafile.Info();
  const std::optional<Bytes> bits = ReadBytesElement(in, kData);
  if (!bits || !ReadAttributes(in, kMetafileFields, stored)) return false;
  // Read into a record of its own, so the object's metafile is replaced only on success.
  AnnMetafileRecord read;
  const Status status = DisplayMetafileFromBytes(*bits, stored, read);
  // Lack of memory says nothing about the data, so it is thrown and not answered as a refused
  // picture.
  if (status == ANN_ERR_NO_MEMORY) throw std::bad_alloc();
  if (Failed(status)) return false;
  metafile = std::move(read);
  return true;
}

template <auto kMetafile>
constexpr ObjectField Metafile(std::string_view name, TypeSet types) {
  return {name, [](Writer& out, const Object& object) { WriteMetafile(out, FieldOf<kMetafile>(object)); },
          [](const Input& in, Object& object) { return ReadMetafile(in, FieldOf<kMetafile>(object)); },
          Holds<kMetafile>, types};
}

}  // namespace

constexpr ObjectField kLockElement = ScrambledText<&RareValues::LockKey>("Lock");
constexpr ObjectField kUserElement = ScrambledText<&RareValues::UserNames>("User");
constexpr ObjectField kUserDataElement{"UserData", WriteUserData, ReadUserData, Holds<&RareValues::UserData>};
// An object whose menu equals the default gets no element.
constexpr ObjectField kMenuElement{"Menu", WriteMenu, ReadMenu,
                                   [](const Object& object) { return object.Rare().Menu != AnnMenuBits{}; }};

constexpr ObjectField kBitmapElement{"Bitmap", WriteFirstBitmap, ReadFirstBitmap,
                                     Holds<&PictureValues::Bitmap>, kBitmapTypes};
constexpr ObjectField kSecondaryBitmapElement{
    "SecondaryBitmap",
    [](Writer& out, const Object& object) { WriteBitmap(out, object.Pictures().SecondaryBitmap); },
    [](const Input& in, Object& object) {
      // For a type that cannot have a second bitmap, the element is passed over with success, so
      // it does not count as unreadable.
      return !kSecondaryBitmap.AppliesTo(object) || ReadBitmap(in, object.EditPictures().SecondaryBitmap);
    },
    Holds<&PictureValues::SecondaryBitmap>, kSecondaryBitmap.Types};

constexpr ObjectField kMetaBitmapElement = Metafile<&PictureValues::MetaBitmap>("MetaBitmap", kMetafileTypes);
constexpr ObjectField kMetaBitmap2Element =
    Metafile<&PictureValues::MetaBitmap2>("MetaBitmap2", {ANNOBJECT_ENCRYPT});

}  // namespace zkann::xml
