// Wang marks: reading them, writing them, and carrying them in a TIFF.
#include <cmath>
#include <filesystem>
#include <numbers>

#include "io/older_data.h"
#include "io/samples.h"
#include "support/canvas.h"
#include "support/nested_rtf.h"
#include "support/tiff_builder.h"

namespace zkann::test {
namespace {

using testing::ElementsAre;

// Eight bytes of header and four each for type and length make 16. The offsets into a mark in the
// tests below count from here.
constexpr size_t kFirstMark = 16;  // The header, then the mark block's type and length.
// The area of a page whose marks come without an image to give its size. Like the 15 that a 16
// pixel image gives, 31999 is a last coordinate and not a width.
constexpr AnnRectD kLargestPage{0, 0, 31999, 31999};

std::vector<uint32_t> TypesIn(AnnHandle container) {
  std::vector<uint32_t> types;
  for (const AnnHandle child : ChildrenOf(container)) types.push_back(Get(K_AnnGetType, child));
  return types;
}

Points PointsOf(AnnHandle object) {
  Points points(Get(K_AnnGetPointCount, object));
  EXPECT_EQ(K_AnnGetPoints(object, points.data()), ANN_SUCCESS);
  return points;
}

// A text-form object for a private block, which names the index of its container.
std::string PrivateText(uint32_t type, uint32_t father, std::string_view keys = "") {
  return "BEGINOBJECT\r\n" + std::to_string(type) + "\r\nFATHER\r\n" + std::to_string(father) + "\r\n" +
         std::string(keys) + "ENDOBJECT\r\n";
}

TEST(Wang, AHollowRectangleMarkComesInAContainerOfTheImage) {
  const Owned page = Loaded(WangData().Add({}));
  EXPECT_EQ(RectOf(page), kLargestPage);
  ASSERT_THAT(TypesIn(page), ElementsAre(ANNOBJECT_RECT));
  const AnnHandle rect = ChildrenOf(page)[0];
  EXPECT_EQ(RectOf(rect), (AnnRectD{10, 20, 110, 70}));
  // A COLORREF has red in its lowest byte, so this is pure red.
  EXPECT_EQ(Get(K_AnnGetForeColor, rect), 0x0000FFu);
  EXPECT_EQ(Get(K_AnnGetBackColor, rect), 0xFFFFFFu);
  EXPECT_EQ(Get(K_AnnGetVisible, rect), 1u);
  uint32_t mode = 9, alpha = 0;
  ASSERT_EQ(K_AnnGetFillMode(rect, &mode, &alpha), ANN_SUCCESS);
  EXPECT_EQ(mode, ANN_FILLMODE_TRANSPARENT);

  // The same shape of mark, filled and highlighting, becomes another type, and the mark's colour
  // then lands in the back colour instead of the fore colour.
  const Owned hilite = Loaded(WangData().Add({.Type = 6, .Highlighting = 1}));
  ASSERT_THAT(TypesIn(hilite), ElementsAre(ANNOBJECT_HILITE));
  EXPECT_EQ(Get(K_AnnGetBackColor, ChildrenOf(hilite)[0]), 0x0000FFu);
}

TEST(Wang, LinePointsAreOffsetsFromTheMarkInBothLayouts) {
  for (const bool narrow : {false, true}) {
    WangData data(narrow);
    // A named block belongs to the mark before it. This mark has no counterpart among the objects
    // and is dropped along with its block, and the line after it must still be found.
    data.Add({.Type = 11}).Named("OiAnoDat", "skipped with its mark");
    data.Add({.Type = 3, .Bounds = {-30, 5, 30, 30}}).LinePoints({{10, 0}, {50, 20}});
    const Owned page = Loaded(data);
    EXPECT_EQ(RectOf(page), kLargestPage);
    ASSERT_THAT(TypesIn(page), ElementsAre(ANNOBJECT_LINE)) << narrow;
    // The mark starts at (-30, 5), so the offset (10, 0) becomes (-20, 5) and (50, 20) becomes
    // (20, 25). The mark's corner may be negative.
    EXPECT_THAT(PointsOf(ChildrenOf(page)[0]), ElementsAre(AnnPointD{-20, 5}, AnnPointD{20, 25}));
  }
}

TEST(Wang, BlocksThatCannotBeReadAreFormatErrors) {
  // A named block takes 20 bytes and its data. With this length the sum is exactly 2 to the power
  // of 32, which is 0 in 32 bits, so a reader that added without a check would never leave the
  // block.
  EXPECT_EQ(LoadStatus(WangData().Add({}).Named("OiGroup", "", 0xFFFFFFEC)), ANN_ERR_FILE_FORMAT);
  EXPECT_EQ(LoadStatus(WangData().Add({}).Named("OiIndex", std::string(31, '1'))), ANN_ERR_FILE_FORMAT);
  EXPECT_EQ(LoadStatus(WangData().Word(7).Word(0)), ANN_ERR_FILE_FORMAT);
  // Type 5 is a mark. This one announces 160 bytes, and the data ends right there.
  EXPECT_EQ(LoadStatus(WangData().Word(5).Word(160)), ANN_ERR_FILE_FORMAT);
  // The data opens with two counts, so these bytes ask for 0x7F7F7F7F points, over two billion,
  // where only four bytes are left.
  EXPECT_EQ(LoadStatus(WangData().Add({.Type = 3}).Named("OiAnoDat", std::string(12, '\x7F'))),
            ANN_ERR_FILE_FORMAT);
  // Blocks at the end of the data that declare more than it holds: the length, not the data, says how
  // many points there are, and a file name is read to its length.
  const std::string twoOfThreePoints("\3\0\0\0\2\0\0\0\1\0\0\0\2\0\0\0\3\0\0\0\4\0\0\0", 24);
  EXPECT_EQ(LoadStatus(WangData().Add({.Type = 3}).Named("OiAnoDat", twoOfThreePoints, 32)),
            ANN_ERR_FILE_FORMAT);
  EXPECT_EQ(LoadStatus(WangData().Add({.Type = 3}).Named("OiAnoDat", twoOfThreePoints, 24)), ANN_SUCCESS);
  EXPECT_EQ(LoadStatus(WangData().Add({.Type = 1}).Named("OiFilNam", "a.bmp", 20)), ANN_ERR_FILE_FORMAT);
  EXPECT_EQ(LoadStatus(WangData().Add({.Type = 1}).Named("OiFilNam", "a.bmp")), ANN_SUCCESS);
  // Starts as something other than null to show that the load writes to it: a header without marks
  // is no error, and gives no object.
  AnnHandle none = reinterpret_cast<AnnHandle>(1);
  const std::string header = WangData().str();
  ASSERT_EQ(K_AnnLoadMemory(header.data(), static_cast<uint32_t>(header.size()), &none, nullptr),
            ANN_SUCCESS);
  EXPECT_EQ(none, nullptr);
  const AnnFileInfo info = InfoOf(WangData().Add({}));
  EXPECT_EQ(info.Version, 12u);
  EXPECT_EQ(info.Format, ANN_FORMAT_WANG_PLAIN);
  EXPECT_EQ(info.Pages, 1u);
  Block block(WangData().Add({}));
  // Marks on their own are a single page, which cannot be deleted from them.
  EXPECT_EQ(K_AnnDeletePageMemory(block.Handle, nullptr, 1), ANN_ERR_PAGE_DELETE);
}

// A private block that is damaged costs only itself, but rich text that Rich Edit could not read costs the
// page: loaded, it would be drawn, edited and saved.
TEST(Wang, RefusesAPrivateBlockWithRichTextThatRichEditCouldNotRead) {
  const auto rich = [](int depth) {
    const std::string rtf = NestedRtf(depth);
    KeyedData keys(KeyedData::Form::Text);
    keys.Key("RICH_TEXT", 86).UInt(static_cast<uint32_t>(rtf.size())).UInt(0).UInt(0).Raw(rtf);
    // The builder starts with a header line that a private block does not have, so everything up
    // to the first line end is cut off.
    const std::string_view withoutHeader = std::string_view(keys.str()).substr(keys.str().find('\n') + 1);
    return WangData().Add({}).Named("ZorvDat", PrivateText(ANNOBJECT_RTF, 0, withoutHeader));
  };
  // The two loads stand on either side of the limit: the deepest nesting allowed gives its text,
  // and one level more makes the whole page fail.
  const Owned page = Loaded(rich(kDeepestRtf));
  EXPECT_EQ(TextOf(ChildrenOf(page).at(0)), L"deep");
  EXPECT_EQ(LoadStatus(rich(kDeepestRtf + 1)), ANN_ERR_FILE_FORMAT);
}

// The value whose text does not parse is not carried either: the mark's own stays.
TEST(Wang, AValueOfAPrivateBlockThatDoesNotParseLeavesTheMarksValue) {
  // The expected colours are those of the plain mark, as the first test finds them. Both getters
  // have the same signature, so one pointer type serves the table.
  const struct {
    std::string_view Keys;
    decltype(&K_AnnGetForeColor) Getter;
    COLORREF Expected;
  } cases[] = {
      {"FORECOLOR\r\nred\r\n", K_AnnGetForeColor, 0x0000FF},
      {"BACKCOLOR\r\nblue\r\n", K_AnnGetBackColor, 0xFFFFFF},
  };
  for (const auto& [keys, getter, expected] : cases) {
    const Owned page = Loaded(WangData().Add({}).Named("ZorvDat", PrivateText(ANNOBJECT_RECT, 0, keys)));
    ASSERT_THAT(TypesIn(page), ElementsAre(ANNOBJECT_RECT)) << keys;
    EXPECT_EQ(Get(getter, ChildrenOf(page)[0]), expected) << keys;
  }
}

TEST(Wang, PrivateBlocksNestObjectsByTheIndexOfTheirContainer) {
  WangData nested;
  // A container whose father is the page takes the place of the root: the rectangle and the ruler,
  // which name its index 3, end up directly below what the load returns.
  nested.Add({}).Index(3).Named("ZorvDat", PrivateText(ANNOBJECT_CONTAINER, 0));
  nested.Add({}).Index(4).Named("ZorvDat", PrivateText(ANNOBJECT_RECT, 3, "TAG\r\n1\r\n"));
  nested.Add({.Type = 3}).Index(5).Named("ZorvDat", PrivateText(ANNOBJECT_RULER, 3, "TAG\r\n2\r\n"));
  const Owned root = Loaded(nested);
  EXPECT_EQ(Get(K_AnnGetType, root), ANNOBJECT_CONTAINER);
  ASSERT_THAT(TypesIn(root), ElementsAre(ANNOBJECT_RECT, ANNOBJECT_RULER));
  // The ruler has the area of its own type, not the line's that the mark made.
  EXPECT_EQ(Get(K_AnnGetTag, ChildrenOf(root)[1]), 2u);
  // A ruler's text is its measurement, so an empty one would mean that the points were not taken
  // over.
  EXPECT_EQ(TextOf(ChildrenOf(root)[1]).empty(), false);
  ExerciseData(nested);

  // A text pointer leaves its box from the corner nearest to its tip, whether the block gave that corner or
  // not.
  for (const std::string_view attachment : {"", "0\r\n0\r\n"}) {
    // The box runs from (10, 10) to (60, 40) and the tip is at (100, 80), so the nearest corner is
    // (60, 40). The pixel (80, 60) is halfway between the two. The fourth point, where given, is
    // (0, 0), and (5, 4) lies on the way there.
    const std::string points = "POINTS\r\n" + std::to_string(attachment.empty() ? 3 : 4) +
                               "\r\n10\r\n10\r\n60\r\n40\r\n100\r\n80\r\n" + std::string(attachment);
    const Owned page =
        Loaded(WangData().Add({.Type = 7}).Named("ZorvDat", PrivateText(ANNOBJECT_TEXTPOINTER, 0, points)));
    ASSERT_THAT(TypesIn(page), ElementsAre(ANNOBJECT_TEXTPOINTER));
    const Canvas canvas;
    const RECT clip = canvas.Bounds();
    ASSERT_EQ(K_AnnDraw(canvas.dc(), &clip, page), ANN_SUCCESS);
    EXPECT_TRUE(canvas.IsInked(80, 60));  // From the tip to the box's bottom-right corner.
    EXPECT_FALSE(canvas.IsInked(5, 4));   // Not on to the point that the block gave.
  }

  // A type that names none leaves the mark's object as it was.
  const Owned kept = Loaded(WangData().Add({}).Named("ZorvDat", PrivateText(30, 0)));
  EXPECT_THAT(TypesIn(kept), ElementsAre(ANNOBJECT_RECT));

  // Each container in the one before: a chain that no walk could go down.
  WangData chain;
  // Mark 1 sits in the page, mark 2 in mark 1, and so on for 300 levels, more than the 256
  // containers that a later test writes and reads back.
  for (uint32_t index = 0; index < 300; ++index) {
    chain.Add({}).Index(index + 1).Named("ZorvDat", PrivateText(ANNOBJECT_CONTAINER, index));
  }
  EXPECT_EQ(LoadStatus(chain), ANN_ERR_FILE_FORMAT);
}

// A packed bottom-up DIB, 24 bits a pixel, of one row.
std::string DibOfRow(const std::vector<COLORREF>& row) {
  std::string bits;
  for (const COLORREF color : row)
    bits += {char(GetBValue(color)), char(GetGValue(color)), char(GetRValue(color))};
  // Rows of a DIB are filled up to a multiple of four bytes: two pixels take 6 bytes and (6 + 3) /
  // 4 * 4 gives 8.
  bits.resize((bits.size() + 3) / 4 * 4);
  // At 24 bits there is no colour table, so the pixels follow the header at once.
  const BITMAPINFOHEADER header{sizeof header, static_cast<LONG>(row.size()), 1, 1, 24, BI_RGB};
  return std::string(reinterpret_cast<const char*>(&header), sizeof header) + bits;
}

// The orientation is in tenths of a degree, so 900 is a quarter turn. The length counts the
// closing zero: "abc" is stored as 4.
std::string TextBlock(int32_t orientation, std::string_view text) {
  const uint32_t header[] = {static_cast<uint32_t>(orientation), 1000, 1000,
                             static_cast<uint32_t>(text.size() + 1)};
  return std::string(reinterpret_cast<const char*>(header), sizeof header) + std::string(text) + '\0';
}

// A page of grey pixels whose tag holds the marks, with the image's own entries beside it.
std::string ImageWithMarks(std::string_view marks, TiffBuilder::Entries entries) {
  const Bytes file = TiffBuilder{false}.Page("grey", marks, {}, std::move(entries)).File();
  return {file.begin(), file.end()};
}

std::string Utf16(std::string_view ascii) {
  std::string bytes;
  // Low byte first, as UTF-16 is stored on Windows. The list form appends the zero too, where a C
  // string would end at it.
  for (const char letter : ascii) bytes += {letter, '\0'};
  return bytes;
}

TEST(Wang, FontsFollowTheImageResolutionAndAResolutionWithoutDenominatorCountsAsNone) {
  const std::string marks =
      WangData().Add({.Type = 7, .FontHeight = 12}).Named("OiAnText", TextBlock(0, "abc")).str();
  const auto fontSize = [&](TiffBuilder::Entries entries) {
    const Owned page = Loaded(ImageWithMarks(marks, std::move(entries)));
    double size = 0;
    EXPECT_EQ(K_AnnGetFontSize(ChildrenOf(page).at(0), &size), ANN_SUCCESS);
    return size;
  };
  // Tag 283 is the vertical resolution. A height of 12 points gives 12 * 300 / 72 = 50 pixels at
  // 300 dots per inch, and 16 at the 96 that apply when the image names no usable resolution.
  EXPECT_DOUBLE_EQ(fontSize({{283, TiffBuilder::Rational(300, 1)}}), 12 * 300 / 72.0);
  const double screen = 12 * 96 / 72.0;
  EXPECT_DOUBLE_EQ(fontSize({}), screen);
  EXPECT_DOUBLE_EQ(fontSize({{283, TiffBuilder::Rational(300, 0)}}), screen);
  EXPECT_DOUBLE_EQ(fontSize({{283, TiffBuilder::Rational(0, 0)}}), screen);
}

TEST(Wang, TheImageLanguageNeedNotEndToChooseTheCodePageOfTheTexts) {
  const std::string marks = WangData().Add({.Type = 7}).Named("OiAnText", TextBlock(0, "\xC7")).str();
  wchar_t ansi = 0;
  // What this byte means without a language depends on the machine's own code page, so the
  // expected letter is worked out here and not written down. In the Arabic code page it is U+0627.
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xC7", 1, &ansi, 1), 1);
  const struct {
    std::string Tag;
    std::wstring Text;
  } cases[] = {
      {Utf16("Arabic"), L"\u0627"},    {Utf16("Arabic") + 'x', L"\u0627"},  // Half a character over.
      {Utf16("in Arabic"), L"\u0627"}, {Utf16("Arab"), {ansi}},
      {Utf16("Arabi") + 'c', {ansi}},  // The last letter is only half there.
  };
  for (const auto& [tag, text] : cases) {
    SCOPED_TRACE(tag);
    const Owned page = Loaded(ImageWithMarks(marks, {{32933, TiffBuilder::Text(tag)}}));
    EXPECT_EQ(TextOf(ChildrenOf(page).at(0)), text);
  }
  EXPECT_EQ(TextOf(ChildrenOf(Loaded(ImageWithMarks(marks, {}))).at(0)), std::wstring{ansi});
}

TEST(Wang, TextsAndPicturesAreTurnedAsTheirMarksSay) {
  const Owned texts = Loaded(
      WangData().Add({.Type = 7, .Bounds = {10, 20, 110, 70}}).Named("OiAnText", TextBlock(900, "abc")));
  ASSERT_THAT(TypesIn(texts), ElementsAre(ANNOBJECT_TEXT));
  const AnnHandle text = ChildrenOf(texts)[0];
  EXPECT_EQ(TextOf(text), L"abc");
  // The remainder makes -90 and 270 degrees the same answer, so only the direction counts and not
  // how the angle is reported.
  EXPECT_NEAR(std::remainder(Get(K_AnnGetRotateAngle, text) + std::numbers::pi / 2, 2 * std::numbers::pi), 0,
              1e-6);
  const AnnRectD turned = RectOf(text);
  // The sides are still 100 and 50, as in the mark's bounds: the turn is kept in the angle and the
  // sides are not swapped.
  EXPECT_NEAR(turned.right - turned.left, 100, 1e-6);
  EXPECT_NEAR(turned.bottom - turned.top, 50, 1e-6);

  // Rotation 6: mirrored, and a quarter turn.
  std::string rotation(56, '\0');
  rotation[0] = 6;
  const Owned stamps = Loaded(WangData()
                                  .Add({.Type = 1, .Bounds = {0, 0, 20, 10}})
                                  .Named("OiAnoDat", rotation)
                                  .Named("OiDIB", DibOfRow({RGB(255, 0, 0), RGB(0, 0, 255)})));
  ASSERT_THAT(TypesIn(stamps), ElementsAre(ANNOBJECT_STAMP));
  const AnnHandle stamp = ChildrenOf(stamps)[0];
  EXPECT_NEAR(std::remainder(Get(K_AnnGetRotateAngle, stamp) - std::numbers::pi / 2, 2 * std::numbers::pi), 0,
              1e-6);
  AnnBitmapRecord picture{sizeof picture};
  ASSERT_EQ(K_AnnGetBitmap(stamp, &picture, sizeof picture), ANN_SUCCESS);
  COLORREF left = 0;
  ASSERT_EQ(K_BitmapGetPixel(&picture, 0, 0, &left), ANN_SUCCESS);
  // The row was red, then blue. Blue on the left shows that the mirroring was done in the pixels,
  // while the quarter turn went into the angle.
  EXPECT_EQ(left, RGB(0, 0, 255));
}

// The test framework makes a new fixture for each test, so no test sees objects that another one
// put on the page.
class WangWriting : public testing::Test {
 protected:
  Owned page = CreateContainer(kPageRect);
};

TEST_F(WangWriting, APolygonIsAFreehandMarkWithItsPointsClosed) {
  AddPoints(page, ANNOBJECT_POLYGON, {{10, 10}, {50, 10}, {30, 40}});
  const std::string data = Saved(page, ANN_FORMAT_WANG_PLAIN);
  ASSERT_EQ(data.size(), 301u);
  EXPECT_EQ(U32At(data, 8), 5u);
  EXPECT_EQ(U32At(data, kFirstMark), 4u);
  // Four points of 8 bytes and two counts of 4 make 40 bytes, counted from the end, so this needs
  // the points to be the last block.
  const size_t points = data.size() - 8 * 4 - 8;  // The last block's data: both counts, then the points.
  EXPECT_EQ(U32At(data, points), 4u);
  EXPECT_EQ(U32At(data, points + 4), 4u);
  // The fourth point begins at 8 + 3 * 8 = 32 and repeats the horizontal position of the first,
  // which begins at 8.
  EXPECT_EQ(I32At(data, points + 8 * 4), I32At(data, points + 8));

  // A rectangle is a rectangle mark while it stands upright, and its four corners closed once it is turned.
  const Owned boxes = CreateContainer(kPageRect);
  const AnnHandle rect = AddBox(boxes, ANNOBJECT_RECT);
  EXPECT_EQ(U32At(Saved(boxes, ANN_FORMAT_WANG_PLAIN), kFirstMark), 5u);
  ASSERT_EQ(K_AnnRotate(rect, 30, nullptr, 0), ANN_SUCCESS);
  const std::string turned = Saved(boxes, ANN_FORMAT_WANG_PLAIN);
  EXPECT_EQ(U32At(turned, kFirstMark), 4u);
  // The second count stands directly before the points: four corners and the first one again make
  // five, or 40 bytes, and the count takes 4 more.
  EXPECT_EQ(U32At(turned, turned.size() - 5 * 8 - 4), 5u);

  const Owned empty = CreateContainer(kPageRect);
  HGLOBAL block = nullptr;
  uint32_t size = 9;
  // Nothing to write is a success without a block. The size starts at 9 to show that it is set to
  // 0.
  EXPECT_EQ(K_AnnSaveMemory(empty, ANN_FORMAT_WANG_PLAIN, 0, &block, &size, nullptr), ANN_SUCCESS);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(size, 0u);
  // The same format that goes into memory and tags is refused for a file of its own.
  EXPECT_EQ(K_AnnSave(L"marks.wang", page, ANN_FORMAT_WANG, 0, nullptr), ANN_ERR_INVALID_PARAMETER);
}

// The mark blocks and the names of the named blocks, in the order of the data.
std::vector<std::string> BlocksOf(std::string_view data) {
  std::vector<std::string> blocks;
  for (size_t at = 8; at + 8 <= data.size();) {
    if (U32At(data, at) == 5) {
      blocks.emplace_back("mark");
      at += 8 + U32At(data, at + 4);
    } else {
      const std::string_view name = data.substr(at + 8, 8);
      // A name of seven letters, such as OiGroup, ends with a zero. One of eight, such as
      // OiAnText, fills its field; find then returns npos, and the whole field is taken.
      blocks.emplace_back(name.substr(0, name.find('\0')));
      at += 20 + U32At(data, at + 16);
    }
  }
  return blocks;
}

// Marks store blue first, then green, red and a zero, the reverse of a COLORREF: RGB(1, 2, 3) is
// stored as 3, 2, 1, 0.
COLORREF StoredColorAt(std::string_view data, size_t offset) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(data.at(offset + i)); };
  EXPECT_EQ(byte(3), 0);
  return RGB(byte(2), byte(1), byte(0));
}

TEST_F(WangWriting, MarksCarryTheirColoursFlagsAndBlocks) {
  // Three colours without a byte in common, so a swapped pair or channel shows. No row expects
  // kFore, although each object gets it: none of these marks may take the line's colour.
  constexpr COLORREF kFore = RGB(1, 2, 3), kBack = RGB(4, 5, 6), kText = RGB(7, 8, 9);
  struct Case {
    AnnObjectType Type;
    uint32_t Format;
    uint32_t MarkType;
    COLORREF Color1, Color2;
    uint32_t Transparent;
    std::vector<std::string> Blocks;
  };
  const Case cases[] = {
      {ANNOBJECT_NOTE,
       ANN_FORMAT_WANG_PLAIN,
       10,
       kBack,
       kText,
       0,
       {"mark", "OiGroup", "OiIndex", "OiAnText"}},
      {ANNOBJECT_REDACT, ANN_FORMAT_WANG_PLAIN, 6, kBack, kBack, 0, {"mark", "OiGroup", "OiIndex"}},
      {ANNOBJECT_TEXT, ANN_FORMAT_WANG_PLAIN, 7, kText, kBack, 0, {"mark", "OiGroup", "OiIndex", "OiAnText"}},
      // A sound has no colours of its own.
      {ANNOBJECT_AUDIO,
       ANN_FORMAT_WANG,
       1,
       RGB(0, 0, 0),
       RGB(255, 255, 255),
       1,
       {"mark", "OiGroup", "OiIndex", "OiAnoDat", "OiDIB", "OiAnText", "ZorvDat"}},
  };
  for (const Case& c : cases) {
    const Owned tree = CreateContainer(kPageRect);
    const AnnHandle object = AddBox(tree, c.Type, {10, 10, 60, 40});
    K_AnnSetForeColor(object, kFore, 0);
    K_AnnSetBackColor(object, kBack, 0);
    AnnTextOptions text{.Size = sizeof text, .Flags = ANN_TEXTOPTION_COLOR, .TextColor = kText};
    K_AnnSetTextOptions(object, &text, 0);
    // Saving the object alone still writes a complete set of marks, so the offsets are the same as
    // for a page.
    const std::string data = Saved(object, c.Format);
    EXPECT_THAT(BlocksOf(data), testing::ElementsAreArray(c.Blocks)) << c.Type;
    EXPECT_EQ(U32At(data, kFirstMark), c.MarkType) << c.Type;
    EXPECT_EQ(StoredColorAt(data, kFirstMark + 20), c.Color1) << c.Type;
    EXPECT_EQ(StoredColorAt(data, kFirstMark + 24), c.Color2) << c.Type;
    EXPECT_EQ(U32At(data, kFirstMark + 32), c.Transparent) << c.Type;
    EXPECT_EQ(U32At(data, kFirstMark + 116), 1u) << c.Type;
    EXPECT_EQ(U32At(data, kFirstMark + 120), 0xFF83Fu) << c.Type;
  }
  // The plain form has no mark for a sound.
  EXPECT_TRUE(Saved(AddBox(page, ANNOBJECT_AUDIO), ANN_FORMAT_WANG_PLAIN).empty());
}

TEST_F(WangWriting, TheFullFormatGivesBackNestingOrderAndTypes) {
  const AnnHandle group = AddBox(page, ANNOBJECT_CONTAINER, {5, 5, 300, 300});
  // The tags tell the objects apart after loading, and their order shows that the group's children
  // come back in the order in which they were added.
  K_AnnSetTag(AddPoints(group, ANNOBJECT_RULER, {{10, 10}, {90, 40}}), 1, 0);
  K_AnnSetTag(AddBox(group, ANNOBJECT_PUSHPIN, {20, 20, 60, 60}), 2, 0);
  K_AnnSetTag(AddBox(group, ANNOBJECT_RTF, {30, 30, 90, 90}), 3, 0);
  K_AnnSetTag(AddBox(page, ANNOBJECT_TEXT, {100, 100, 200, 150}), 4, 0);
  const Owned loaded = Loaded(Saved(page, ANN_FORMAT_WANG));
  // The page's own area comes back as well, because the private blocks carry it. Marks alone would
  // give the image's area or the largest page.
  EXPECT_EQ(RectOf(loaded), RectOf(page));
  ASSERT_THAT(TypesIn(loaded), ElementsAre(ANNOBJECT_CONTAINER, ANNOBJECT_TEXT));
  const AnnHandle loadedGroup = ChildrenOf(loaded)[0];
  EXPECT_THAT(TypesIn(loadedGroup), ElementsAre(ANNOBJECT_RULER, ANNOBJECT_PUSHPIN, ANNOBJECT_RTF));
  std::vector<uint32_t> tags;
  for (const AnnHandle child : ChildrenOf(loadedGroup)) tags.push_back(Get(K_AnnGetTag, child));
  EXPECT_THAT(tags, ElementsAre(1u, 2u, 3u));
}

TEST_F(WangWriting, NestingIsWrittenAsDeepAsItIsRead) {
  AnnHandle deepest = page;
  // The loop adds 255 containers, so with the page there are 256 inside one another, and the
  // rectangle lies in the innermost.
  for (int level = 1; level < 256; ++level) deepest = AddBox(deepest, ANNOBJECT_CONTAINER);
  K_AnnSetTag(AddBox(deepest, ANNOBJECT_RECT), 9, 0);
  const Owned loaded = Loaded(Saved(page, ANN_FORMAT_WANG));
  AnnHandle found = loaded;
  while (!ChildrenOf(found).empty()) found = ChildrenOf(found)[0];
  EXPECT_EQ(Get(K_AnnGetTag, found), 9u);

  // One block more is not even made.
  AnnHandle deeper = nullptr;
  // The extra container itself can still be added; it is the object inside it that is refused.
  EXPECT_EQ(K_AnnCreateItem(AddBox(deepest, ANNOBJECT_CONTAINER), ANNOBJECT_RECT, TRUE, &deeper),
            ANN_ERR_INVALID_PARAMETER);
  EXPECT_FALSE(Saved(page, ANN_FORMAT_WANG_PLAIN).empty());
}

TEST_F(WangWriting, FontsAndTextsAreWrittenForTheResolutionAndCodePage) {
  // An automation that was never given a resolution counts as 150 dots per inch.
  const Owned automation = Create(ANNOBJECT_AUTOMATION);
  // Attaching the page to the automation is what gives the save a resolution; the automation is
  // not used for anything else here.
  ASSERT_EQ(K_AnnSetAutoContainer(automation, page), ANN_SUCCESS);
  const AnnHandle text = AddBox(page, ANNOBJECT_TEXT);
  K_AnnSetFontSize(text, 12, 0);
  K_AnnSetText(text, L"a\u0915b", 0);  // No code page of the three holds the middle letter.
  const std::string data = Saved(page, ANN_FORMAT_WANG_PLAIN);
  // A size of 12 pixels at 150 dots per inch is 12 * 72 / 150 = 5.76 points, stored as 6.
  EXPECT_EQ(I32At(data, kFirstMark + 48), 6);
  // The explicit size of 4 takes the closing zero into the search, so the text has to end right
  // after the b.
  EXPECT_NE(data.find(std::string("a?b\0", 4)), data.npos);
}

TEST_F(WangWriting, RichTextIsATextMarkOfItsWords) {
  ASSERT_EQ(K_AnnSetText(AddBox(page, ANNOBJECT_RTF), L"rich words", 0), ANN_SUCCESS);
  // Rich text without words must not vanish: it comes back as a text mark with an empty text.
  AddBox(page, ANNOBJECT_RTF);
  const Owned plain = Loaded(Saved(page, ANN_FORMAT_WANG_PLAIN));
  ASSERT_THAT(TypesIn(plain), ElementsAre(ANNOBJECT_TEXT, ANNOBJECT_TEXT));
  EXPECT_EQ(TextOf(ChildrenOf(plain)[0]), L"rich words");
  EXPECT_EQ(TextOf(ChildrenOf(plain)[1]), L"");

  // Its words choose the code page of every text mark, as those of a text do.
  const Owned japanese = CreateContainer(kPageRect);
  ASSERT_EQ(K_AnnSetText(AddBox(japanese, ANNOBJECT_RTF), L"\u65E5\u672C", 0), ANN_SUCCESS);
  // The two characters in the Japanese code page 932, two bytes each.
  EXPECT_NE(Saved(japanese, ANN_FORMAT_WANG_PLAIN).find("\x93\xFA\x96\x7B"), std::string::npos);
}

TEST_F(WangWriting, TheTagOfATiffCarriesTheMarksAndTheirLanguage) {
  const std::wstring texts[] = {L"\u65E5\u672C\u8A9E", L"\u0639\u0631\u0628\u064A"};
  for (const std::wstring& text : texts) {
    const Owned tree = CreateContainer(kPageRect);
    K_AnnSetText(AddBox(tree, ANNOBJECT_TEXT), text.c_str(), 0);
    AddPoints(tree, ANNOBJECT_LINE, {{1, 1}, {40, 40}});
    // The marks are handed over first and get into the file with the next image that is saved, so
    // K_AnnSaveTag has to come before K_BitmapSave.
    ASSERT_EQ(K_AnnSaveTag(tree, ANN_FORMAT_WANG, 0), ANN_SUCCESS);
    const Picture picture(16, 16, 24);
    const std::filesystem::path file = "marks.tif";
    ASSERT_EQ(K_BitmapSave(file.c_str(), &picture.Record, ANN_IMAGE_TIFF, nullptr), ANN_SUCCESS);
    AnnHandle loaded = nullptr;
    ASSERT_EQ(K_AnnLoad(file.c_str(), &loaded, nullptr), ANN_SUCCESS);
    // Takes over the handle, so the variable can be used again for the second load while these
    // objects are still released at the end of the turn.
    const Owned owner(loaded);
    ASSERT_THAT(TypesIn(loaded), ElementsAre(ANNOBJECT_TEXT, ANNOBJECT_LINE));
    EXPECT_EQ(TextOf(ChildrenOf(loaded)[0]), text);

    // Without the private block only the mark's own text is there, in the language's code page.
    ASSERT_EQ(K_AnnSaveTag(tree, ANN_FORMAT_WANG_PLAIN, 0), ANN_SUCCESS);
    ASSERT_EQ(K_BitmapSave(file.c_str(), &picture.Record, ANN_IMAGE_TIFF, nullptr), ANN_SUCCESS);
    ASSERT_EQ(K_AnnLoad(file.c_str(), &loaded, nullptr), ANN_SUCCESS);
    const Owned plain(loaded);
    // The plain marks have no area of their own, so the page takes that of the image: 16 pixels,
    // with 15 as the last coordinate.
    EXPECT_EQ(RectOf(plain), (AnnRectD{0, 0, 15, 15}));
    ASSERT_THAT(TypesIn(plain), ElementsAre(ANNOBJECT_TEXT, ANNOBJECT_LINE));
    EXPECT_EQ(TextOf(ChildrenOf(plain)[0]), text);
  }
}

TEST(Wang, DamagedMarksLoadOrFailWithoutHarm) {
  const Owned page = CreateContainer(kPageRect);
  // Between them these types bring pictures, point lists and texts, so the damage reaches
  // different kinds of named blocks.
  for (const AnnObjectType type :
       {ANNOBJECT_STAMP, ANNOBJECT_POLYLINE, ANNOBJECT_NOTE, ANNOBJECT_TEXTPOINTER}) {
    ChangeEverything(AddSample(page, type));
  }
  ExerciseDamagedData(Saved(page, ANN_FORMAT_WANG_PLAIN), 150);
  const Owned small = CreateContainer(kPageRect);
  // Kept small, in the full format, so that much of the damage falls on the private blocks and
  // their nesting.
  AddPoints(AddBox(small, ANNOBJECT_CONTAINER), ANNOBJECT_POLYLINE, {{1, 2}, {30, 4}, {5, 60}});
  ExerciseDamagedData(Saved(small, ANN_FORMAT_WANG), 150);

  WangData narrow(true);
  narrow.Add({.Type = 4}).Index(0).LinePoints({{1, 2}, {3, 4}, {5, 6}});
  // In the narrow layout the numbers take two bytes: 0x0384 is 900, a quarter turn, then two
  // zeros, and 5 is the length of "text" with its closing zero. Four numbers and five characters
  // make 13 bytes.
  narrow.Add({.Type = 7}).Index(1).Named("OiAnText", std::string("\x84\x03\0\0\0\0\x05\0text\0", 13));
  narrow.Add({.Type = 1}).Index(2).Named("OiAnoDat", std::string("\x06\0", 2) + std::string(54, '\0'));
  ExerciseDamagedData(narrow.str(), 150);
}

}  // namespace
}  // namespace zkann::test
