// What a load makes of documents that others wrote.
#include <cmath>
#include <cstring>

#include "io/samples.h"
#include "support/failure_sweep.h"
#include "support/nested_rtf.h"
#include "support/tested_module.h"

namespace zkann::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// One object, loaded inside a container.
class One {
 public:
  // The load happens once, in the constructor, and the result stays in page_; the object itself is
  // looked up among the container's children at each conversion.
  One(AnnObjectType type, const std::string& elements) : page_(Loaded(ObjectWith(type, elements))) {}
  // The implicit conversion lets a One stand wherever a handle is expected. A temporary lives to
  // the end of the full expression, so Get(..., One(...)) still reads from a loaded page; a handle
  // stored from a temporary would outlast the page_ it belongs to, so tests that need the object
  // again name the One.
  operator AnnHandle() const { return ChildrenOf(page_).at(0); }

 private:
  Owned page_;
};

// Looks at direct children only, in their order: a container among them adds its own type number
// and nothing of what it holds.
std::vector<uint32_t> TypesIn(AnnHandle container) {
  std::vector<uint32_t> types;
  for (const AnnHandle child : ChildrenOf(container)) types.push_back(Get(K_AnnGetType, child));
  return types;
}

// Runs whole numbers through Tag, and reals both through LineWidth as element text and through
// Offset as an attribute, since the two must give the same value. The spelling tAG also needs
// element names to match in any case.
TEST(XmlReading, TakesNumbersInEveryForm) {
  // A leading o, x or d names the base, in either case: o17 is 1 * 8 + 7 = 15. After d the text
  // may carry a C prefix of its own, so D010 is octal 8 and d0x10 is 16, while a bare 010 is
  // decimal 10. Too large a value stops at 0xFFFFFFFF instead of wrapping, but -1 wraps to it.
  // Leading zeros do not count towards the limit, and blanks and control characters may surround
  // the number or follow its prefix.
  const std::pair<std::string, uint32_t> whole[] = {{"o17", 15},
                                                    {"Xff", 255},
                                                    {"x0x10", 16},
                                                    {"d0x10", 16},
                                                    {"D010", 8},
                                                    {"d10", 10},
                                                    {"010", 10},
                                                    {"-1", 0xFFFFFFFF},
                                                    {"\r\n\t+7\x01 ", 7},
                                                    {"99999999999", 0xFFFFFFFF},
                                                    {"0", 0},
                                                    {"-0", 0},
                                                    {"000000001", 1},
                                                    {"123456789", 123456789},
                                                    {"4294967295", 0xFFFFFFFF},
                                                    {"4294967296", 0xFFFFFFFF},
                                                    {"xFFFFFFFF", 0xFFFFFFFF},
                                                    {"x123456789", 0xFFFFFFFF},
                                                    {"x0000000aB", 0xAB},
                                                    {"x 1", 1},
                                                    {"7 ", 7},
                                                    {"x1f\n", 31},
                                                    {"1234567890", 1234567890}};
  for (const auto& [text, value] : whole) {
    // The row's text is streamed out with a failure, since the line number alone would not tell
    // which spelling went wrong.
    EXPECT_EQ(Get(K_AnnGetTag, One(ANNOBJECT_RECT, "<tAG>" + text + "</tAG>")), value) << text;
  }
  // Each as the compiler reads it: correctly rounded, as the plain decimals that nearly all files hold are
  // too.
  const std::pair<std::string, double> reals[] = {{"1E+10", 1e10},
                                                  {"1E+010", 1e10},
                                                  {"+.5", 0.5},
                                                  {"1e-999", 0},
                                                  {"0.1", 0.1},
                                                  {"40.370000", 40.37},
                                                  {"13.333333", 13.333333},
                                                  {"5.", 5},
                                                  {" 7.25", 7.25},
                                                  {"0.000000000000001", 1e-15},
                                                  {"123456789012345", 123456789012345.0},
                                                  {"1234567890123456", 1234567890123456.0},
                                                  {"9007199254.740993", 9007199254.740993},
                                                  {"0.30000000000000004", 0.30000000000000004},
                                                  {"3.0e2", 300},
                                                  {"0.3", 0.3},
                                                  {"4.35", 4.35},
                                                  {"2.675", 2.675},
                                                  {".25", 0.25},
                                                  {"2.5 ", 2.5}};
  // The comparison is exact, so one unit in the last place fails a row. 9007199254.740993 is a
  // hard one: its digits without the point are 2^53 + 1, which a double cannot hold, so converting
  // them first and scaling afterwards would round twice. 1e-999 becomes 0, whereas 1e999 fails the
  // page in the next test.
  for (const auto& [text, value] : reals) {
    EXPECT_EQ(Get(K_AnnGetLineWidth, One(ANNOBJECT_RECT, "<LineWidth>" + text + "</LineWidth>")), value)
        << text;
    // An attribute is not cut, and its number is read the same way.
    EXPECT_EQ(Get(K_AnnGetOffsetX, One(ANNOBJECT_RECT, "<Offset X='" + text + "'/>")), value) << text;
  }
  EXPECT_EQ(Get(K_AnnGetOffsetX, One(ANNOBJECT_RECT, "<Offset X='-40.370000'/>")), -40.37);
  EXPECT_EQ(Get(K_AnnGetOffsetX, One(ANNOBJECT_RECT, "<Offset X='-.5'/>")), -0.5);
  // EXPECT_EQ would pass for either zero, because -0.0 == 0.0; only the sign bit shows that the
  // minus sign was kept.
  EXPECT_TRUE(std::signbit(Get(K_AnnGetOffsetX, One(ANNOBJECT_RECT, "<Offset X='-0.000000'/>"))));
  // Also where the value is kept in a part of the record that reads as zero until it is made.
  AnnNameOptions name{.Size = sizeof name, .Flags = ANN_NAME_OFFSET};
  const One labelled(ANNOBJECT_RECT, "<Name><Offset X='-0.000000' Y='0'/></Name>");
  ASSERT_EQ(K_AnnGetNameOptions(labelled, &name, sizeof name), ANN_SUCCESS);
  EXPECT_TRUE(std::signbit(name.OffsetX));
}

// One bad value costs the whole page, not just its element. This is the other half of the next
// test, where a value that parses but lies out of range is dropped and the page still loads.
TEST(XmlReading, AValueThatDoesNotParseFailsThePage) {
  // After a number only blanks may follow, so 12a, 1 2 and 12- all fail, and an element that needs
  // a number may not be empty. A list fails when its count is above or below the number of its
  // items. The large bitmaps differ in kind: 65535 * 65535 * 3 bytes is more than 32 bits can
  // state, while 20000 * 20000 * 3 = 1,200,000,000 fits and must still be refused for the little
  // data that comes with it.
  for (const char* elements :
       {"<Tag>12a</Tag>",
        "<Tag/>",
        "<Tag>x</Tag>",
        "<Tag>--1</Tag>",
        "<Tag>xg</Tag>",
        "<Tag>x1g</Tag>",
        "<Tag>1 2</Tag>",
        "<Tag>12-</Tag>",
        "<Visible>yes</Visible>",
        "<LineWidth>inf</LineWidth>",
        "<LineWidth>nan</LineWidth>",
        "<LineWidth>1e999</LineWidth>",
        "<LineWidth>1,5</LineWidth>",
        "<LineWidth>-</LineWidth>",
        "<LineWidth>1.2.3</LineWidth>",
        "<LineWidth>0x10</LineWidth>",
        "<LineWidth>1.5-</LineWidth>",
        "<LineWidth>-.</LineWidth>",
        "<Offset X='1.5 2'/>",
        "<Scalar X=''/>",
        "<ForeColor Alpha='a'>0</ForeColor>",
        "<Font Size='9'/>",
        "<Lock/>",
        "<UserData Length='a'/>",
        "<Points>3<Point/><Point/></Points>",
        "<Points>1<Point/><Point/></Points>",
        "<Points>4294967295</Points>",
        "<UserHandles>1</UserHandles>",
        "<RotateHandles>1</RotateHandles>",
        "<RotateHandles>1<Handle X='a'/></RotateHandles>",
        "<DefaultHandles>1<Handle N='0' ID='1' Y='-'/></DefaultHandles>",
        "<Bitmap BitsPerPixel='24' Width='65535' Height='65535'><Data>AAAA</Data></Bitmap>",
        "<Bitmap BitsPerPixel='24' Width='20000' Height='20000'><Data>AAAA</Data></Bitmap>",
        "<Bitmap BitsPerPixel='24' Width='1' Height='1'/>",
        "<Bitmap BitsPerPixel='8' Width='1' Height='1'><Data>AAAAAA</Data></Bitmap>",
        "<MetaBitmap Emf='1'/>",
        "<MetaBitmap Emf='0'><Data>AAAA</Data></MetaBitmap>",
        "<MetaBitmap Emf='1'><Data>AAAA</Data></MetaBitmap>"}) {
    EXPECT_EQ(LoadStatus(ObjectWith(ANNOBJECT_STAMP, elements)), ANN_ERR_INVALID_PARAMETER) << elements;
  }
}

// Works by comparing saves: an object loaded with the odd element must save to the same bytes as
// one loaded with none, so a change to any property that a save writes would show.
TEST(XmlReading, WhatIsOutOfRangeOrOutOfPlaceChangesNothing) {
  const std::string plain = Saved(Loaded(ObjectWith(ANNOBJECT_AUTOMATION, "")));
  // Most of the numbers lie just outside a range, such as an Alpha of 256 or a LineWidth of -1.
  // Others are well formed but stand in the wrong place or under an unknown name. A Tag inside a
  // comment or a processing instruction is no element, so the object keeps its own tag.
  for (const char* elements :
       {"<LineWidth>-1</LineWidth>", "<LineStyle>6</LineStyle>", "<FillPattern>7</FillPattern>",
        "<FillMode>4</FillMode>", "<Alpha>256</Alpha>", "<PolyFillMode>2</PolyFillMode>",
        "<Font Size='-1'>Arial</Font>", "<BitmapDpi X='-1' Y='-1'/>", "<Hyperlink Type='5'/>",
        "<RulerOptions Unit='12' Precision='201'/>", "<ProtractorOptions Unit='2' Precision='-1'/>",
        "<TextOptions><TextAlign>0</TextAlign><TextRotate>45</TextRotate></TextOptions>",
        "<EncryptOptions><ViewPerspective>9</ViewPerspective></EncryptOptions>", "<SecondaryBitmap/>",
        "<Location><Rectangle Left='a'/></Location>", "<Unknown>1</Unknown><!--<Tag>1</Tag>--><?Tag 1?>"}) {
    EXPECT_EQ(Saved(Loaded(ObjectWith(ANNOBJECT_AUTOMATION, elements))), plain) << elements;
  }
}

TEST(XmlReading, DecodesTextByItsVersion) {
  // Wraps the element in TextOptions and returns the text that the loaded object then reports, so
  // the expectations below see decoding and trimming together.
  const auto textOf = [](const std::string& element) {
    return TextOf(One(ANNOBJECT_TEXT, "<TextOptions>" + element + "</TextOptions>"));
  };
  // With version 16 a reference needs its semicolon and is decoded once. &AMP; gives &, and the
  // lt; behind it is not read again, so the result holds a literal &lt;. The unfinished &lt and
  // the decimal &#65; stay as they are, and the blank and line break at the ends are cut.
  EXPECT_EQ(textOf("<Text Version='16'> &AMP;lt;&lt &#65;\n</Text>"), L"&lt;&lt &#65;");
  // Without a version the name alone is the reference: &AMP becomes & and its semicolon stays
  // behind as text, and &lt and &quot are decoded though no semicolon follows.
  EXPECT_EQ(textOf("<Text>&AMP;x&lt&quot</Text>"), L"&;x<\"");
  // Control characters travel as references from F0001 upwards: F0001 gives U+0001 and F001F gives
  // U+001F, in either case of the hex digits. F0041 lies past the control characters, so that
  // reference stays as written.
  EXPECT_EQ(textOf("<Text Version='16'>a&#xF0001;&amp;&#xF0041;&#xf001f;</Text>"),
            L"a\x0001&&#xF0041;\x001F");
  // A font name is cut rather than refused: 200 letters leave a length of 32.
  EXPECT_EQ(Get(K_AnnGetFontNameLen, One(ANNOBJECT_TEXT, "<Font>" + std::string(200, 'a') + "</Font>")), 32u);
}

TEST(XmlReading, PadsAShortPaletteAndTakesAsManyMenuBitsAsStated) {
  // Attribute names are matched in any case, and a width may be written in hexadecimal like any
  // other whole number, so WIDTH='x2' is two pixels.
  const One stamp(
      ANNOBJECT_STAMP,
      "<Bitmap bitsperpixel='8' WIDTH='x2' Height='1'><Palette>AQIDAA</Palette><Data>AAEAAA</Data></Bitmap>"
      "<Menu Size='8'><MenuFlags>////</MenuFlags></Menu>");
  AnnBitmapRecord bitmap{};
  COLORREF colors[2]{};
  ASSERT_EQ(K_AnnGetBitmap(stamp, &bitmap, sizeof bitmap), ANN_SUCCESS);
  for (int x : {0, 1}) EXPECT_EQ(K_BitmapGetPixel(&bitmap, x, 0, &colors[x]), ANN_SUCCESS);
  // The two pixels differ in colour because only the first uses an entry that the file supplies;
  // the second points past the short palette and must read as black instead of whatever lies
  // behind the entries.
  EXPECT_THAT(colors, ElementsAre(RGB(3, 2, 1), RGB(0, 0, 0)));
  // Size states 8 flags while the element carries more bits than that; what is saved again shows
  // that the surplus was not taken over.
  EXPECT_THAT(Saved(stamp), HasSubstr("<MenuFlags>/wAA"));
}

TEST(XmlReading, FillsTheExtendedPropertiesFromThePlainOnes) {
  // The pen's width is given twice, as 5 in Pen and as 2 in LineWidth, and the extended value must
  // win although the plain one comes later. The dash style is given only by LineStyle, so the pen
  // takes it from there. The colours have no extended form here at all and supply both pen and
  // brush.
  const AnnDotnetProperties got = Get(
      K_AnnGetDotnetProperties, One(ANNOBJECT_RECT,
                                    "<ForeColor Alpha='9'>x10</ForeColor><BackColor "
                                    "Alpha='8'>x20</BackColor><Pen><Width>5</Width></Pen>"
                                    "<LineWidth>2</LineWidth><LineStyle>3</LineStyle><Location><Rectangle "
                                    "Right='4'/><Transform E4='6'/></Location>"));
  // All three parts count as present: the location comes from its own element, the brush from
  // BackColor alone.
  EXPECT_EQ(got.Mask, ANN_DOTNET_PEN | ANN_DOTNET_BRUSH | ANN_DOTNET_LOCATION);
  EXPECT_THAT((std::vector<double>{got.Pen.Width, got.Location.Rectangle.right, got.Location.Transform.dx}),
              ElementsAre(5, 4, 6));
  // ForeColor lands in the pen as 0x10 with alpha 9, and BackColor in the brush's ForeColor as
  // 0x20 with alpha 8, which also makes the brush solid.
  EXPECT_THAT((std::vector<DWORD>{got.Pen.PenColor, got.Pen.PenAlpha, got.Pen.DashStyle, got.Brush.Solid,
                                  got.Brush.ForeColor, got.Brush.ForeAlpha}),
              ElementsAre(0x10, 9, 3, 1, 0x20, 8));
}

// Whether or not another element has made the extended properties, the pen takes a plain value that differs
// from its own, and one that it holds already changes nothing.
TEST(XmlReading, ThePenFollowsPlainLineValuesWithoutAnExtendedPart) {
  const AnnDotnetProperties plain = Get(
      K_AnnGetDotnetProperties, One(ANNOBJECT_HILITE, "<LineWidth>3</LineWidth><LineStyle>2</LineStyle>"));
  // A mask of 0 states that no extended part was made, yet the pen still has to report the plain
  // width and style.
  EXPECT_EQ(plain.Mask, 0u);
  EXPECT_EQ(plain.Pen.Width, 3);
  EXPECT_EQ(plain.Pen.DashStyle, 2u);
  const AnnDotnetProperties same = Get(
      K_AnnGetDotnetProperties, One(ANNOBJECT_HILITE, "<LineWidth>1</LineWidth><LineStyle>0</LineStyle>"));
  const AnnDotnetProperties none = Get(K_AnnGetDotnetProperties, One(ANNOBJECT_HILITE, ""));
  // A width of 1 and a style of 0 are what the pen holds anyway. Comparing the whole structure by
  // its bytes covers the mask and every other field as well, so a part made without need would be
  // noticed.
  EXPECT_EQ(std::memcmp(&same, &none, sizeof same), 0);
  // A zero keeps the sign that the file gives it.
  const One negativeZero(ANNOBJECT_HILITE, "<LineWidth>0</LineWidth><LineWidth>-0</LineWidth>");
  // The second LineWidth compares equal to the first, so a test for "differs" by value alone would
  // skip it and lose the sign.
  EXPECT_TRUE(std::signbit(Get(K_AnnGetDotnetProperties, negativeZero).Pen.Width));
}

// The count is passed as text, apart from the number of items, so that a caller can write it in
// another form or make it wrong. PointList(2, "3") gives a stated count of 3 with the points (0,
// 0.5) and (1, 2.5).
std::string PointList(size_t count, const std::string& countText) {
  std::string list = "<Points>" + countText;
  for (size_t i = 0; i < count; ++i) {
    list += "<Point X='" + std::to_string(i) + "' Y='" + std::to_string(2 * i) + ".5'/>";
  }
  return list + "</Points>";
}

// Short lists and long ones, with the line breaks and indentation that a save puts around the count, or a
// count in another form; a count that differs from the items fails the page.
TEST(XmlReading, TakesAListOfAnyLengthWhateverSurroundsItsCount) {
  for (const size_t count : {1, 4, 32, 33, 100}) {
    SCOPED_TRACE(count);
    const std::string number = std::to_string(count);
    // The same list is tried with a bare count, with the line breaks and tabs of a saved file, and
    // with a d prefix and a trailing blank; each must give the same points.
    for (const std::string& text : {number, "\r\n\t\t\t" + number + "\r\n\t\t", "d" + number + " "}) {
      const One polyline(ANNOBJECT_POLYLINE, PointList(count, text));
      // An ASSERT, because K_AnnGetPoints below takes no buffer size: with more points than
      // expected it would write past the vector.
      ASSERT_EQ(Get(K_AnnGetPointCount, polyline), count);
      std::vector<AnnPointD> points(count);
      ASSERT_EQ(K_AnnGetPoints(polyline, points.data()), ANN_SUCCESS);
      // The last point proves that the list was read to its end and in order: for 100 items it is
      // (99, 198.5).
      EXPECT_EQ(points.back().x, static_cast<double>(count - 1));
      EXPECT_EQ(points.back().y, 2.0 * static_cast<double>(count - 1) + 0.5);
    }
    EXPECT_NE(
        LoadStatus(DocumentWith(ObjectWith(ANNOBJECT_POLYLINE, PointList(count, std::to_string(count + 1))))),
        ANN_SUCCESS);
    EXPECT_NE(LoadStatus(DocumentWith(ObjectWith(ANNOBJECT_POLYLINE, PointList(count + 1, number)))),
              ANN_SUCCESS);
  }
}

// Counted in the checked build, which fails each allocation in turn: a list of points is the one block that
// the record keeps, however long, and a plain value that the pen holds already makes no part of the record.
TEST(XmlReading, MakesNoBlockThatTheObjectDoesNotKeep) {
  // Returns the figure that SweepAllocations reports for one load. The results are only compared
  // with each other, so the test does not depend on how many blocks a load takes in itself.
  const auto blocks = [](AnnObjectType type, const std::string& elements) {
    const std::string document = DocumentWith(ObjectWith(type, elements));
    return SweepAllocations(
        [&] {
          // Starts as null, so that a load that fails part way leaves nothing for the check below
          // to destroy.
          AnnHandle loaded = nullptr;
          const int status =
              K_AnnLoadMemory(document.data(), static_cast<uint32_t>(document.size()), &loaded, nullptr);
          // Destroying the page inside the swept call keeps one run's blocks from carrying over
          // into the next.
          if (loaded) K_AnnDestroy(loaded, 0);
          return status;
        },
        [](int, bool) {});
  };
  // The two-point list is the yardstick: if the list grew step by step or went through a temporary
  // copy, 4 or 32 points would take more allocations than 2.
  const uint32_t twoPoints = blocks(ANNOBJECT_POLYLINE, PointList(2, "2"));
  EXPECT_EQ(blocks(ANNOBJECT_POLYLINE, PointList(4, "\r\n\t4\r\n\t")), twoPoints);
  EXPECT_EQ(blocks(ANNOBJECT_POLYLINE, PointList(32, "32")), twoPoints);
  EXPECT_EQ(blocks(ANNOBJECT_HILITE, "<LineWidth>1</LineWidth><LineStyle>0</LineStyle>"),
            blocks(ANNOBJECT_HILITE, ""));
}

// A page of objects of these types in turn, `count` of each; with `linked`, each note has a text and a link.
std::string PageOf(std::initializer_list<AnnObjectType> types, int count, bool linked = false) {
  // The page exists only while this function runs; callers get the saved text, so what they load
  // shares nothing with the objects made here.
  const Owned page = CreateContainer(kPageRect);
  for (int i = 0; i < count; ++i) {
    for (const AnnObjectType type : types) {
      const AnnHandle object = AddBox(page, type);
      if (!linked || type != ANNOBJECT_NOTE) continue;
      // The length matters: a short text might need no block at all, and then the comparison of
      // linked and plain notes would prove nothing.
      K_AnnSetText(object, L"a text too long to be kept in place", 0);
      K_AnnSetHyperlink(object, ANN_LINK_WEBPAGE, 0, 0, L"http://example.com/a/b", 0);
    }
  }
  return Saved(page);
}

// The library's blocks that a loaded page holds for each further run of its types.
double BlocksPerLoadedRun(std::initializer_list<AnnObjectType> types, bool linked = false) {
  // Two page sizes are measured so that the page's fixed cost cancels out. If a page took 7 blocks
  // and each run 3, the counts would be 37 and 157, and (157 - 37) / 40 = 3.
  constexpr int kFew = 10, kMany = 50;
  const auto blocksOf = [&](int count) {
    // Built before the counter is read, so that the blocks used in making the document are not
    // taken for the loaded page's own.
    const std::string document = PageOf(types, count, linked);
    const intptr_t before = Tracking().LiveBlocks;
    const Owned page = Loaded(document);
    // The difference is worked out before page is destroyed at the end of the scope, so it counts
    // the blocks of a live page.
    return Tracking().LiveBlocks - before;
  };
  // Divided as a double, so that even one block more over the 40 extra runs shows up as 0.025
  // instead of vanishing in an integer division.
  return static_cast<double>(blocksOf(kMany) - blocksOf(kFew)) / (kMany - kFew);
}

// Objects loaded alike share their texts, fonts, links and the extended pen that their colour gives them, as
// copies do: a note's text and link cost a large page no block of its own, and a rectangle, whose colour
// makes it an extended pen, no more than a highlight, which has none.
TEST(XmlReading, ObjectsLoadedAlikeShareTheirParts) {
  // Both sides divide whole differences by the same 40, so comparing the doubles exactly is sound.
  EXPECT_EQ(BlocksPerLoadedRun({ANNOBJECT_RECT, ANNOBJECT_NOTE}, true),
            BlocksPerLoadedRun({ANNOBJECT_RECT, ANNOBJECT_NOTE}));
  EXPECT_EQ(BlocksPerLoadedRun({ANNOBJECT_RECT}), BlocksPerLoadedRun({ANNOBJECT_HILITE}));
}

// What a save shows of an object, and the extended properties, which it leaves out.
std::string ReadsOf(AnnHandle object) {
  const AnnDotnetProperties extended = Get(K_AnnGetDotnetProperties, object);
  // The length is given explicitly because the structure's bytes may contain zeros, at which a
  // plain C string would end.
  return Saved(object) + std::string(reinterpret_cast<const char*>(&extended), sizeof extended);
}

// Until a setter parts it from the others: a change to one object of such a page reaches no other.
TEST(XmlReading, AChangeToOneOfObjectsLoadedAlikeReachesNoOther) {
  // Two runs of two types give rectangle, note, rectangle, note, so the twin of each object stands
  // two places after it.
  const std::string document = PageOf({ANNOBJECT_RECT, ANNOBJECT_NOTE}, 2, true);
  const auto penColor = [](AnnHandle object) {
    // Reads the whole structure, changes one field and writes it back, so that nothing but the
    // pen's colour differs from the twin.
    AnnDotnetProperties extended = Get(K_AnnGetDotnetProperties, object);
    extended.Pen.PenColor = 0x123456;
    return K_AnnSetDotnetProperties(object, &extended, 0);
  };
  const std::pair<const char*, std::function<int(AnnHandle)>> changes[] = {
      {"font", [](AnnHandle object) { return K_AnnSetFontName(object, L"Courier New", 0); }},
      {"bold", [](AnnHandle object) { return K_AnnSetFontBold(object, TRUE, 0); }},
      {"link", [](AnnHandle object) { return K_AnnSetHyperlink(object, ANN_LINK_RUN, 1, 2, L"c.exe", 0); }},
      {"lock", [](AnnHandle object) { return K_AnnLock(object, L"key", 0); }},
      {"pen", penColor},
  };
  for (const auto& [name, change] : changes) {
    // The rectangles are the first and third objects, the notes the second and fourth.
    for (const size_t first : {0, 1}) {
      SCOPED_TRACE(std::string(name) + (first == 0 ? " of a rectangle" : " of a note"));
      // Loaded afresh for every change, since an earlier setter would already have parted the
      // objects and the next one would no longer meet a shared part.
      const Owned page = Loaded(document);
      const Handles objects = ChildrenOf(page);
      ASSERT_EQ(objects.size(), 4u);
      const std::string other = ReadsOf(objects[first + 2]);
      // The twins must read alike first; otherwise the inequality after the change could have been
      // there from the start.
      ASSERT_EQ(ReadsOf(objects[first]), other);
      ASSERT_EQ(change(objects[first]), ANN_SUCCESS);
      // Without this check a setter that reports success and does nothing would pass as well.
      EXPECT_NE(ReadsOf(objects[first]), other);
      EXPECT_EQ(ReadsOf(objects[first + 2]), other);
    }
  }
  const Owned page = Loaded(document);
  const Handles objects = ChildrenOf(page);
  // The text is tried on the notes alone, the second and fourth objects, since PageOf gives the
  // rectangles none.
  ASSERT_EQ(K_AnnSetText(objects[1], L"another", 0), ANN_SUCCESS);
  EXPECT_EQ(TextOf(objects[3]), L"a text too long to be kept in place");
}

TEST(XmlReading, LinksObjectsAsTheirBlocksNest) {
  const std::string rect = "<Object>12</Object>";
  // Of these four only two are made: the unknown number 30 and the name AnnObjectNew are passed
  // over, and the ellipse is recognised by name in any case as type 4.
  const std::string three =
      rect + "<Object>30</Object><Object>AnnObjectNew</Object><object>annobjectELLIPSE</object>";
  EXPECT_THAT(TypesIn(Loaded(ContainerWith(three))), ElementsAre(12, 4));
  // Several objects at the top of a page, without a container around them, come back as the
  // children of one.
  EXPECT_THAT(TypesIn(Loaded(DocumentWith(three))), ElementsAre(12, 4));
  // A second Block after the first goes on filling the same container.
  EXPECT_THAT(TypesIn(Loaded(ContainerWith(rect + "</Block><Block><Object>4</Object>"))), ElementsAre(12, 4));
  // The Block that follows the unknown type 99 belongs to it and is dropped with it, so the 4
  // inside does not end up in the outer container. The empty Block at the end adds nothing.
  EXPECT_THAT(TypesIn(Loaded(ContainerWith(
                  rect + "</Block><Object>99</Object><BLOCK><Object>4</Object></BLOCK><Block>"))),
              ElementsAre(12));
  EXPECT_EQ(Loaded(DocumentWith("")), nullptr);
  // A Block needs a container before it. These three have none: one opens the page, one follows a
  // rectangle and one opens another Block.
  EXPECT_EQ(LoadStatus(DocumentWith("<Block/>")), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(LoadStatus(DocumentWith(rect + "<Block/>")), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(LoadStatus(ContainerWith("<Block/>")), ANN_ERR_INVALID_PARAMETER);

  // Type 0 is a container. The outer one reports a grouping of 0 and the one inside it 1, though
  // both came from the file in the same way.
  const Owned nested = Loaded(ContainerWith("<Object>0</Object>"));
  EXPECT_EQ(Get(K_AnnGetGrouping, nested), 0u);
  EXPECT_EQ(Get(K_AnnGetGrouping, ChildrenOf(nested).at(0)), 1u);
}

TEST(XmlReading, RefusesEndlessNestingButCanEditAroundIt) {
  std::string opening, closing;
  for (int depth = 0; depth < 100000; ++depth) {
    opening += "<Object>0</Object><Block>";
    closing += "</Block>";
  }
  // The second, empty page is there to be deleted: the edit has to get past the first page's
  // nesting without loading it.
  Block block(DocumentWith(opening + closing + "</Page><Page>"));
  EXPECT_EQ(LoadStatus(block.Contents()), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnDeletePageMemory(block.Handle, nullptr, 2), ANN_SUCCESS);
}

// Nested deeper than a walk or Rich Edit goes, a page is refused whole rather than loaded without it.
TEST(XmlReading, RefusesAPageThatNestsDeeperThanTheLibraryGoes) {
  const auto rich = [](int depth) {
    return ObjectWith(ANNOBJECT_RTF,
                      "<RtfOptions><Data Version='16'>" + NestedRtf(depth) + "</Data></RtfOptions>");
  };
  // The limit is tested from both sides: the deepest allowed text must load and keep its innermost
  // word, and one level more must fail.
  const Owned page = Loaded(rich(kDeepestRtf));
  EXPECT_EQ(TextOf(ChildrenOf(page).at(0)), L"deep");
  EXPECT_EQ(LoadStatus(rich(kDeepestRtf + 1)), ANN_ERR_FILE_FORMAT);
  EXPECT_EQ(LoadStatus(rich(100'000)), ANN_ERR_FILE_FORMAT);

  // Two objects at the top come in a container of their own, which is one level more.
  std::string opening, closing;
  for (int depth = 0; depth < ANN_MAX_NESTING; ++depth) {
    opening += "<Object>0</Object><Block>";
    closing += "</Block>";
  }
  // Every allowed level is used up by containers, with a rectangle in the innermost one.
  const std::string deepest = opening + "<Object>12</Object>" + closing;
  EXPECT_EQ(LoadStatus(DocumentWith(deepest)), ANN_SUCCESS);
  EXPECT_EQ(LoadStatus(DocumentWith(deepest + "<Object>12</Object>")), ANN_ERR_FILE_FORMAT);
}

// Names in any case; a missing coordinate is 0, and another number of points leaves the box as it was.
TEST(XmlReading, ABoxTakesItsCornersFromExactlyThreePoints) {
  const auto boxOf = [](const std::string& points) { return RectOf(One(ANNOBJECT_RECT, points)); };
  const std::string three = "<Point x='10' Y='20'/><pOINT X='10' y='70' Z='5'/><Point X='50' Y='70'/>";
  // The box of an object without any Points, against which the lists that must have no effect are
  // compared.
  const AnnRectD none = boxOf("");
  // The points are the top left, bottom left and bottom right corners, so (10, 20), (10, 70) and
  // (50, 70) give the box 10, 20, 50, 70. The extra Z is passed over.
  EXPECT_EQ(boxOf("<Points>3" + three + "</Points>"), (AnnRectD{10, 20, 50, 70}));
  EXPECT_EQ(boxOf("<Points>3<Point Y='20'/><Point Y='70'/><Point X='50' Y='70'/></Points>"),
            (AnnRectD{0, 20, 50, 70}));
  EXPECT_EQ(boxOf("<Points>2<Point X='10' Y='20'/><Point X='50' Y='70'/></Points>"), none);
  EXPECT_EQ(boxOf("<Points>4" + three + "<Point X='90' Y='90'/></Points>"), none);
  // A later list with another count neither resets the box nor undoes the earlier one.
  EXPECT_EQ(boxOf("<Points>3" + three + "</Points><Points>0</Points>"), (AnnRectD{10, 20, 50, 70}));
}

TEST(XmlReading, SetsUprightWhatCannotTurn) {
  // A box of 100 by 50 turned by 30 degrees: the first two corners are (-25, 43.30) apart, which
  // is 50 long, and the next two (86.60, 50), which is 100 long.
  const std::string turned =
      "<Points>3<Point X='100' Y='100'/><Point X='75' Y='143.30127'/><Point X='161.60254' "
      "Y='193.30127'/></Points>";
  const One note(ANNOBJECT_NOTE, turned);
  const AnnRectD upright = RectOf(note);
  EXPECT_NEAR(upright.right - upright.left, 100, 1e-4);
  EXPECT_NEAR(upright.bottom - upright.top, 50, 1e-4);
  EXPECT_NEAR(upright.left, 80.65, 0.01);
  const One ellipse(ANNOBJECT_ELLIPSE, turned);
  // An ellipse can turn, so its rectangle is the bounds of all four corners. The fourth follows
  // from the other three, 100 + 161.60254 - 75 = 186.60254, and sets the right edge.
  EXPECT_EQ(RectOf(ellipse), (AnnRectD{75, 100, 186.60254, 193.30127}));
  EXPECT_NEAR(Get(K_AnnGetRotateAngle, note), 0, 1e-9);
  EXPECT_NEAR(Get(K_AnnGetRotateAngle, ellipse), 0.5236, 1e-4);

  // The note reads as upright, but the turn from the file is kept aside: once restored, a save
  // writes the original second corner again.
  K_AnnExtraData(note, ANN_EXTRA_RESTORE_ROTATION, 0);
  EXPECT_THAT(Saved(note), HasSubstr(R"(<Point X="75.000000" Y="143.301270"/>)"));
}

// Tells three outcomes apart: a document that loads, data that is not a document of this kind, and
// a document in which no complete page is found.
TEST(XmlReading, RecognisesADocumentByItsFirstLines) {
  const std::string root = "<ZKANN Version='16'><Page/></ZKANN>";
  // A declaration, a comment, blanks and one byte order mark may come before the root, but not a
  // second mark or another element. Whatever follows the closing tag is left alone, even if it is
  // not XML. A root that is never closed is a format error, while a page that is never closed
  // counts as not found.
  const std::pair<std::string, int> cases[] = {
      {root, ANN_SUCCESS},
      {"<?xml version='1.0' encoding='US-ASCII'?>\r\n<!-- c -->\n  " + root, ANN_SUCCESS},
      {root + "<<\x01 the host's own data", ANN_SUCCESS},
      {"<?xml version='1.0' encoding='UTF-8'?>\n" + root, ANN_SUCCESS},
      {"\xEF\xBB\xBF" + root, ANN_SUCCESS},
      {"\xEF\xBB\xBF<!-- c -->\r\n" + root, ANN_SUCCESS},
      {"\xEF\xBB\xBF\xEF\xBB\xBF" + root, ANN_ERR_FILE_FORMAT},
      {"<ZKANN>", ANN_ERR_FILE_FORMAT},
      {"<html><ZKANN/></html>", ANN_ERR_FILE_FORMAT},
      {"<ZKANN><Object>12</Object></ZKANN>", ANN_ERR_PAGE_NOT_FOUND},
      {"<ZKANN><Page></Page><Page>", ANN_ERR_PAGE_NOT_FOUND},
  };
  for (const auto& [data, status] : cases) EXPECT_EQ(LoadStatus(data), status) << data;
}

TEST(XmlReading, AnEightBitDocumentKeepsItsTextAndKeysThroughAPageEdit) {
  // The text and the key are both U+65E5, which is 93 FA in Shift JIS.
  Block block(
      "<ZKANN Version='15.0' Locale='Japanese'><Page><Object>15<Lock Locale='Japanese'>yTMz</Lock>"
      "<TextOptions><Text>\x93\xFA&amp</Text></TextOptions></Object></Page></ZKANN>");
  const FileLibSaveOptions append = SavingPage(ANN_SAVE_INSERT_PAGE, ANN_PAGE_APPEND);
  // The first pass reads the document as it was given, the second reads it after a page has been
  // appended, which is where a wrong conversion of the old bytes would show.
  for (int pass = 0; pass < 2; ++pass) {
    const Owned text = Loaded(block.Contents());
    EXPECT_EQ(TextOf(text), L"\u65E5&");
    EXPECT_STREQ(K_AnnGetUnlockKey(text), L"\u65E5");
    // The handle is passed by address, so each pass goes on with whatever block the save leaves in
    // it.
    EXPECT_EQ(K_AnnSaveMemory(TaggedPage(1), ANN_FORMAT_XML, 0, &block.Handle, nullptr, &append),
              ANN_SUCCESS);
  }
}

}  // namespace
}  // namespace zkann::test
