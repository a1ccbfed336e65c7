// Seeds: a rich page of every type in each format, and small ones, since a mutation reaches further in those.
#include "fuzz/seeds.h"

#include <filesystem>

#include "corpus/corpus_files.h"
#include "io/older_data.h"
#include "io/samples.h"
#include "support/nested_rtf.h"
#include "support/system_metafile.h"
#include "support/tiff_builder.h"

namespace zkann::fuzz {
namespace {

using test::AddBox;
using test::AddSample;
using test::Block;
using test::KeyedData;
using test::Owned;
using test::Saved;
using test::WangData;
using Form = KeyedData::Form;

// Builds the undamaged inputs of each format. SeedsOf picks the list for a format; the lists save
// pages of objects through the library, add data spelled out key by key or record by record, and
// for pictures and metafiles also take files from the corpus. The page builders come first and are
// shared, so a change to SmallPage or PlainPage shows in several formats. Pictures pass through
// one file of a fixed, relative name, which TiffOf writes, reads and removes again before the next
// one, so seeds must not be built by two threads or by two processes in one folder.
constexpr wchar_t kSeedFile[] = L"fuzz seed.tif";

// Every type but the automation, with a group inside a nested container.
Owned PlainPage() {
  Owned page = test::CreateContainer(test::kPageRect);
  // Walks the types as numbers, so a type added before ANNOBJECT_COUNT joins this page and the
  // changed one without further work.
  for (uint32_t type = ANNOBJECT_POINTER; type < ANNOBJECT_COUNT; ++type) {
    if (type != ANNOBJECT_AUTOMATION) AddSample(page, static_cast<AnnObjectType>(type));
  }
  const AnnHandle inner = AddSample(page, ANNOBJECT_CONTAINER);
  K_AnnSetSelected(AddBox(inner, ANNOBJECT_RECT), TRUE, 0);
  K_AnnSetSelected(AddBox(inner, ANNOBJECT_ELLIPSE, {30, 40, 90, 95}), TRUE, 0);
  K_AnnGroup(inner, 0, nullptr);
  return page;
}

// The same types with every stored property changed, pictures and locks included.
Owned ChangedPage() {
  Owned page = test::CreateContainer(test::kPageRect);
  for (uint32_t type = ANNOBJECT_POINTER; type < ANNOBJECT_COUNT; ++type) {
    if (type != ANNOBJECT_AUTOMATION)
      test::ChangeEverything(AddSample(page, static_cast<AnnObjectType>(type)));
  }
  return page;
}

Owned SmallPage() {
  Owned page = test::CreateContainer({0, 0, 200, 100});
  AddBox(page, ANNOBJECT_RECT);
  AddBox(page, ANNOBJECT_TEXT, {5, 5, 60, 30});
  // The text goes to the box added last, which is the last of the children.
  K_AnnSetText(ChildrenOf(page).back(), L"ab", 0);
  test::AddPoints(page, ANNOBJECT_POLYLINE, {{1, 2}, {30, 40}, {50, 10}});
  return page;
}

// Texts, a key and a link with what XML holds only as references: control characters, U+FFFE and lone
// surrogates, beside an ampersand that must stay one.
Owned ReferencePage() {
  Owned page = test::CreateContainer({0, 0, 200, 100});
  // Spelled character by character, since in one literal the escape \x01 would take the a after it
  // as another hex digit. The low surrogate stands before the high one near the end, so that the
  // two do not make a pair. There is no zero in it, as c_str() would end the text there.
  const std::wstring text{L'\x01', L'a', L'\x1F',   L'\xFFFE', L'\xD800',
                          L'&',    L'b', L'\xDC00', L'\xD800', L'\x0B'};
  K_AnnSetText(AddBox(page, ANNOBJECT_TEXT, {5, 5, 60, 30}), text.c_str(), 0);
  const AnnHandle box = AddBox(page, ANNOBJECT_RECT);
  K_AnnSetHyperlink(box, ANN_LINK_WEBPAGE, 0, 0, text.c_str(), 0);
  K_AnnLock(box, text.c_str(), 0);
  return page;
}

// An older document, without mark or declaration, that holds such characters as they are.
std::string RawCharacters() {
  const std::string document = test::ObjectWith(
      ANNOBJECT_TEXT, "<TextOptions><Text Version='16'>\x01\xC3\xA9&#xFD800;\x02&amp;b</Text></TextOptions>");
  // Cuts off all that stands before the root element. The name must be found, since substr throws
  // when it is given npos.
  return document.substr(document.find("<ZKANN"));
}

// Containers as deep as a tree may go, a box on each level, the last one at the deepest.
Owned DeepestChain() {
  Owned root = test::CreateContainer({0, 0, 200, 100});
  AnnHandle level = root;
  // Counts from 1 because the root is the first level: with a limit of 3, two containers are added
  // below it and three boxes in all, the last of them after the loop.
  for (int depth = 1; depth < ANN_MAX_NESTING; ++depth) {
    AddBox(level, ANNOBJECT_RECT);
    level = AddBox(level, ANNOBJECT_CONTAINER, {0, 0, 200, 100});
  }
  AddBox(level, ANNOBJECT_RECT);
  return root;
}

// Rich text as deep as it may nest, which a mutation easily takes over the limit.
std::string DeepestRichText() {
  return test::ObjectWith(ANNOBJECT_RTF, "<RtfOptions><Data Version='16'>" +
                                             test::NestedRtf(test::kDeepestRtf) + "</Data></RtfOptions>");
}

// Numbers a step from the end of the doubles, where a changed digit or exponent spells one that is not
// finite.
Owned EdgePage() {
  // The largest double is about 1.797e308, so turning the 7 into an 8, or 308 into 309, already
  // gives a number out of range.
  constexpr double kNearlyLargest = 1.7e308;
  Owned page = test::CreateContainer({0, 0, 400, 300});
  const AnnHandle distant = AddBox(page, ANNOBJECT_RECT);
  K_AnnMove(distant, kNearlyLargest, -kNearlyLargest, 0);
  const AnnHandle zoomed = AddBox(page, ANNOBJECT_CONTAINER, {0, 0, 100, 100});
  K_AnnSetScalarX(zoomed, kNearlyLargest, 0);
  K_AnnSetOffsetY(zoomed, -kNearlyLargest, 0);
  AddBox(zoomed, ANNOBJECT_ELLIPSE);
  const AnnHandle ruler = test::AddPoints(page, ANNOBJECT_RULER, {{1, 2}, {kNearlyLargest, 2}});
  K_AnnSetBitmapDpiX(ruler, kNearlyLargest, 0);
  K_AnnSetGaugeLength(ruler, kNearlyLargest, 0);
  K_AnnSetFontSize(AddBox(page, ANNOBJECT_TEXT, {5, 5, 60, 30}), kNearlyLargest, 0);
  return page;
}

std::string TwoPages(AnnHandle first, AnnHandle second) {
  Block block(Saved(first));
  uint32_t size = 0;
  const FileLibSaveOptions options = test::SavingPage(ANN_SAVE_INSERT_PAGE, ANN_PAGE_APPEND);
  K_AnnSaveMemory(second, ANN_FORMAT_XML, 0, &block.Handle, &size, &options);
  // The save reports how much of the block the document takes up; the rest must not get into the
  // seed.
  return block.Contents().substr(0, size);
}

std::vector<std::string> XmlSeeds() {
  const Owned plain = PlainPage(), changed = ChangedPage(), small = SmallPage(), references = ReferencePage();
  const Owned deep = DeepestChain(), edge = EdgePage();
  return {Saved(small),      Saved(plain),    Saved(changed), TwoPages(small, plain),
          Saved(references), RawCharacters(), Saved(deep),    DeepestRichText(),
          Saved(edge)};
}

// The last argument of Key is the size in bytes of the values that follow it: 4 for UInt, 8 for
// Real, 1 for Bool and 16 for the two Reals of an offset. Key and values must be changed together.
// A box is stored as three corners, upper left, lower left and lower right.
void AddShapes(KeyedData& data) {
  data.BeginObject(ANNOBJECT_RECT)
      .Key("FORECOLOR", 9, 4)
      .UInt(255)
      .Key("FILLMODE", 21, 4)
      .UInt(3128)
      .Key("LINEWIDTH", 16, 8)
      .Real(2.5)
      .Key("VISIBLE", 2, 1)
      .Bool(true)
      .String("NAME", 48, std::string("box\0", 4))
      .Key("SHOWNAME", 30, 1)
      .Bool(true)
      .Key("NAMEOFFSET", 50, 16)
      .Real(3)
      .Real(-4)
      .Points("POINTS", 36, {{10, 20}, {10, 70}, {110, 70}})
      .EndObject();
  // The strings are built with their length because they end in a stored zero, at which the plain
  // constructor would stop: "abc", a line break of two, "def" and the zero make 9.
  data.BeginObject(ANNOBJECT_TEXT)
      .String("TEXT", 45, std::string("abc\r\ndef\0", 9))
      .String("FONTNAME", 44, std::string("Arial\0", 6))
      .Key("FONTSIZE", 11, 8)
      .Real(14)
      .Key("FONTBOLD", 12, 1)
      .Bool(true)
      .Points("POINTS", 36, {{5, 5}, {5, 40}, {90, 40}})
      .EndObject();
  data.BeginObject(ANNOBJECT_POLYLINE).Points("POINTS", 36, {{1, 2}, {3, 4}, {5, 6}, {70, 8}}).EndObject();
  data.BeginObject(ANNOBJECT_RULER)
      .Key("UNIT", 25, 4)
      .UInt(ANNUNIT_MILLIMETERS)
      .Key("PRECISION", 26, 4)
      .UInt(2)
      .String("ABBREV", 46, std::string("mm\0", 3))
      .Points("POINTS", 36, {{20, 200}, {220, 260}})
      .EndObject();
}

// A page with shapes, pictures, and a container nested in it.
KeyedData KeyedPage(Form form, uint32_t tag) {
  KeyedData data(form);
  data.BeginObject(ANNOBJECT_CONTAINER)
      .Key("TAG", 3, 4)
      .UInt(tag)
      .Points("POINTS", 36, {{0, 0}, {0, 599}, {799, 599}})
      .EndObject()
      .BlockBegin();
  AddShapes(data);
  AddObjectsWithBlocks(data);
  data.BeginObject(ANNOBJECT_CONTAINER).Points("POINTS", 36, {{0, 0}, {0, 99}, {99, 99}}).EndObject();
  data.BlockBegin().BeginObject(ANNOBJECT_NOTE).Points("POINTS", 36, {{4, 4}, {4, 50}, {60, 50}}).EndObject();
  // The children of a container stand in a block behind its EndObject. The first BlockEnd closes
  // the inner container, the second the page.
  data.BlockEnd().BlockEnd().End();
  return data;
}

KeyedData SmallKeyed(Form form) {
  KeyedData data(form);
  data.BeginObject(ANNOBJECT_CONTAINER).EndObject().BlockBegin();
  data.BeginObject(ANNOBJECT_RECT).Key("TAG", 3, 4).UInt(5).Points("POINTS", 36, {{1, 1}, {1, 9}, {9, 9}});
  data.EndObject().BlockEnd().End();
  return data;
}

// Pages of text follow each other; the coded ones are chained by links from the header on.
std::string TextPages() {
  // One full page, then two bare ones; joining the texts is enough, since no page refers to
  // another.
  std::string pages = KeyedPage(Form::Text, 1).str();
  for (const uint32_t tag : {2, 3}) {
    KeyedData page(Form::Text);
    page.BeginObject(ANNOBJECT_CONTAINER).Key("TAG", 3).UInt(tag).EndObject().End();
    pages += page.str();
  }
  return pages;
}

std::string CodedPages() {
  constexpr size_t kLinkSize = 6;
  const std::string_view header = "ZKANNBEGINCODED\r\n";
  KeyedData data(Form::Coded);
  // Offsets count from the start of the header, which is 17 bytes long. The first link stands at
  // 17 and holds 23, the place right behind itself.
  size_t next = header.size() + kLinkSize;
  data.Key("", 52, static_cast<uint32_t>(next));
  for (const uint32_t tag : {1, 2}) {
    // A page built on its own brings its own header, and the joined data may have only the one at
    // the start.
    const std::string page = KeyedPage(Form::Coded, tag).str().substr(header.size());
    // Moves on to the link behind this page: after a page of 100 bytes, the link at 23 holds 129.
    // It must be worked out before the link is written, and kLinkSize must match what Key writes
    // for a link.
    next += kLinkSize + page.size();
    data.Key("", 52, static_cast<uint32_t>(next)).Verbatim(page);
  }
  // The link of the last page leads here, and the zero ends the chain.
  data.Key("", 52, 0);
  return data.str();
}

std::vector<std::string> KeyedSeeds(Form form) {
  return {SmallKeyed(form).str(), KeyedPage(form, 4).str(), form == Form::Text ? TextPages() : CodedPages()};
}

// Removes the file afterwards, so that the next seed starts a new one.
std::string TiffOf(const AnnBitmapRecord& picture, AnnHandle tagged = nullptr, uint32_t format = 0) {
  // The tag has to be handed over before the picture is saved, since nothing writes to the file
  // after that. Without an object the file holds the picture alone.
  if (tagged) K_AnnSaveTag(tagged, format, 0);
  K_BitmapSave(kSeedFile, &picture, ANN_IMAGE_TIFF, nullptr);
  std::string contents = test::FileContents(kSeedFile);
  std::filesystem::remove(kSeedFile);
  return contents;
}

std::string StringOf(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// Records put together without the library, in both layouts of WangData. The layout that is not
// narrow also goes into a TIFF made by hand.
std::string HandMadeWang(bool narrow) {
  WangData data(narrow);
  data.Add({}).Index(1);
  data.Add({.Type = 3, .Bounds = {5, 5, 90, 60}}).LinePoints({{0, 0}, {20, 30}, {80, 50}});
  data.Add({.Type = 7, .FontHeight = 12, .Face = "Arial"}).Named("OiAnText", std::string(24, '\0') + "hi");
  return data.str();
}

std::vector<std::string> WangSeeds() {
  const Owned plain = PlainPage(), changed = ChangedPage(), small = SmallPage(), deep = DeepestChain();
  const test::Picture picture(16, 8, 8);
  return {Saved(small, ANN_FORMAT_WANG_PLAIN),
          Saved(deep, ANN_FORMAT_WANG),
          Saved(small, ANN_FORMAT_WANG),
          Saved(plain, ANN_FORMAT_WANG),
          Saved(changed, ANN_FORMAT_WANG_PLAIN),
          HandMadeWang(false),
          HandMadeWang(true),
          TiffOf(picture.Record, small, ANN_FORMAT_WANG),
          StringOf(test::TiffBuilder(true).Page("abcd", HandMadeWang(false)).File())};
}

// The corpus of other programs' files: under each of `folders`, those of the extensions. The large ones,
// which the corpus tests take whole, would make a mutation cost seconds.
std::vector<std::string> CorpusSeeds(std::initializer_list<const wchar_t*> folders,
                                     const std::vector<std::wstring>& extensions) {
  constexpr uintmax_t kLargestSeed = 64 * 1024;
  std::vector<std::string> seeds;
  for (const wchar_t* folder : folders) {
    for (const std::filesystem::path& file : test::CorpusFiles(folder, extensions)) {
      std::error_code error;
      // The size is asked for first, so that the error is set by the time it is looked at. A file
      // whose size cannot be read is passed over and does not throw.
      if (std::filesystem::file_size(file, error) > kLargestSeed || error) continue;
      const Bytes bytes = test::ReadCorpusFile(file);
      seeds.emplace_back(bytes.begin(), bytes.end());
    }
  }
  return seeds;
}

std::vector<std::string> TiffSeeds() {
  std::vector<std::string> seeds;
  // The widths are 14, 17, 21, 37 and 45. At 1 and 4 bits such rows end inside a byte, so the
  // files hold padding bits as well.
  for (const int bits : {1, 4, 8, 24, 32}) seeds.push_back(TiffOf(test::Picture(13 + bits, 6, bits).Record));
  // A bare record that the library fills, so it has to be freed here, after TiffOf has made its
  // copy of the contents.
  AnnBitmapRecord grey{};
  K_BitmapCreate(&grey, sizeof grey, 9, 5, 16, ANN_ORDER_GRAY, ANN_VIEW_RIGHT_BOTTOM, nullptr);
  seeds.push_back(TiffOf(grey));
  K_BitmapFree(&grey);
  const Owned small = SmallPage();
  seeds.push_back(TiffOf(test::Picture(20, 10, 24).Record, small, ANN_FORMAT_XML));
  seeds.push_back(StringOf(test::TiffBuilder(false).Page("abc", "").Page("defg", "x").File()));
  seeds.push_back(StringOf(test::TiffBuilder(true).Page("abc", "").Page("de", "").LoopBack().File()));
  // The list is a temporary that lives until the loop ends, so its strings can be moved out of it.
  for (std::string& outside : CorpusSeeds({L"tiff"}, {L".tif", L".tiff"}))
    seeds.push_back(std::move(outside));
  return seeds;
}

// Asks for the size with a null buffer, then fetches the bits. It takes the metafile over: the
// handle is deleted here and must not be used by the caller again.
std::string EnhancedBits(HENHMETAFILE metafile) {
  std::string bits(GetEnhMetaFileBits(metafile, 0, nullptr), '\0');
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bits.size()), reinterpret_cast<BYTE*>(bits.data()));
  DeleteEnhMetaFile(metafile);
  return bits;
}

// Of each kind of record that makes, chooses or deletes objects, draws figures, text and bitmaps, and clips.
std::string RecordedPicture() {
  const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  const HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(200, 0, 0));
  const HPEN pen = CreatePen(PS_DASH, 1, RGB(0, 0, 200));
  const HGDIOBJ oldBrush = SelectObject(recorder, brush), oldPen = SelectObject(recorder, pen);
  // The polygon takes the first three points. The curve takes all four: a start, two control
  // points and an end.
  const POINT points[] = {{5, 5}, {60, 10}, {30, 70}, {90, 90}};
  Polygon(recorder, points, 3);
  PolyBezier(recorder, points, 4);
  Pie(recorder, 10, 10, 80, 80, 80, 40, 40, 10);
  ExtTextOutW(recorder, 10, 40, 0, nullptr, L"Seed", 4, nullptr);
  const HRGN region = CreateEllipticRgn(20, 20, 70, 70);
  FillRgn(recorder, region, brush);
  // The clip holds for what is drawn after it, so the bitmap is recorded under it and the figures
  // and text above are not. The recorder keeps a copy, and the region can be deleted below.
  ExtSelectClipRgn(recorder, region, RGN_AND);
  // At 32 bits without compression there is no colour table, so the header alone serves as the
  // whole BITMAPINFO. Two rows of two pixels need the four values below.
  const BITMAPINFOHEADER header{
      .biSize = sizeof header, .biWidth = 2, .biHeight = 2, .biPlanes = 1, .biBitCount = 32};
  const DWORD pixels[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  StretchDIBits(recorder, 0, 0, 50, 50, 0, 0, 2, 2, pixels, reinterpret_cast<const BITMAPINFO*>(&header),
                DIB_RGB_COLORS, SRCCOPY);
  // The old objects go back in first, because a brush or pen must not be deleted while it is
  // selected. These calls become records as well.
  SelectObject(recorder, oldBrush);
  SelectObject(recorder, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
  DeleteObject(region);
  return EnhancedBits(CloseEnhMetaFile(recorder));
}

std::string AsWindowsMetafile(const std::string& enhanced) {
  const test::SystemMetafile metafile{enhanced};
  const HDC screen = GetDC(nullptr);
  // The first call gives only the size. The second must get the same mapping mode and screen, or
  // the size may not fit.
  std::string bits(GetWinMetaFileBits(metafile.Enhanced(), 0, nullptr, MM_ANISOTROPIC, screen), '\0');
  GetWinMetaFileBits(metafile.Enhanced(), static_cast<UINT>(bits.size()),
                     reinterpret_cast<BYTE*>(bits.data()), MM_ANISOTROPIC, screen);
  ReleaseDC(nullptr, screen);
  return bits;
}

std::vector<std::string> MetafileSeeds() {
  std::vector<std::string> seeds = CorpusSeeds({L"libemf2svg", L"libuemf"}, {L".emf", L".wmf"});
  const std::string recorded = RecordedPicture();
  seeds.push_back(recorded);
  seeds.push_back(AsWindowsMetafile(recorded));
  return seeds;
}

}  // namespace

std::optional<FormatTraits> FormatNamed(std::string_view name) {
  for (const FormatTraits& format : kFormats) {
    // Compares the characters, case included, and not the pointers; an unknown name gives an empty
    // optional.
    if (name == format.Name) return format;
  }
  return std::nullopt;
}

std::vector<std::string> SeedsOf(Format format) {
  switch (format) {
    case Format::Xml: return XmlSeeds();
    case Format::Text: return KeyedSeeds(Form::Text);
    case Format::Coded: return KeyedSeeds(Form::Coded);
    case Format::Wang: return WangSeeds();
    case Format::Tiff: return TiffSeeds();
    case Format::Metafile: return MetafileSeeds();
  }
  // Reached only by a value that is none of the enumerators. As the switch has no default, a
  // compiler can warn of a format without a case.
  return {};
}

}  // namespace zkann::fuzz
