// Defaults, the types that have each property, and the setter's walk, rules and events.
#include <array>
#include <functional>
#include <tuple>

#include "support/canvas.h"
#include "support/objects.h"

namespace zkann::test {
namespace {

using Property = PageTest;

// The out values start away from what is expected, such as size 9 where 0 must come back, so a
// getter that returns success without writing fails here too.
TEST_F(Property, NewObjectsHaveTheirTypesDefaults) {
  const Owned hilite = Create(ANNOBJECT_HILITE), redact = Create(ANNOBJECT_REDACT),
              ruler = Create(ANNOBJECT_RULER);
  EXPECT_EQ(Get(K_AnnGetBackColor, hilite), RGB(255, 255, 0));
  EXPECT_EQ(Get(K_AnnGetBackColor, redact), RGB(0, 0, 0));
  EXPECT_FALSE(Get(K_AnnGetVisible, hilite));
  uint32_t unit = 0, size = 9, precision = 0;
  EXPECT_EQ(K_AnnGetUnit(ruler, &unit, nullptr, &size, &precision), ANN_SUCCESS);
  EXPECT_EQ((std::array{unit, size, precision}), (std::array{11u, 0u, 2u}));
  EXPECT_EQ(Get(K_AnnGetShowFlags, ruler), 5u);
  EXPECT_EQ(Get(K_AnnGetShowFlags, Create(ANNOBJECT_PROTRACTOR)), 0u);
  EXPECT_EQ(Get(K_AnnGetForeColor, automation), RGB(255, 0, 0));
  EXPECT_EQ(Get(K_AnnGetDpiX, automation), 0.0);
  uint32_t depth = 9;
  EXPECT_EQ(Get(K_AnnGetAutoUndoEnable, automation), 1u);
  EXPECT_EQ(K_AnnGetUndoDepth(automation, nullptr, &depth), ANN_SUCCESS);
  EXPECT_EQ(depth, 0u);
  EXPECT_EQ(Get(K_AnnGetDotnetProperties, Create(ANNOBJECT_STAMP)).Text.TextAlignHorizontal, 2u);
}

// The hot spot and the masks of a cursor, which a copy shares.
std::vector<uint8_t> PictureOf(HCURSOR cursor) {
  // GetIconInfo creates new bitmaps that the caller must delete, hence the two DeleteObject calls.
  // On failure the result is empty, which the test below rules out before it compares pictures.
  ICONINFO info{};
  if (!GetIconInfo(cursor, &info)) return {};
  // A black-and-white 32 by 32 cursor keeps its two masks stacked in one bitmap, 2 * 128 = 256
  // bytes. A colour cursor's mask is half that, so the vector is cut to the bytes really copied.
  std::vector<uint8_t> picture(2 * 32 * 32 / 8);
  picture.resize(GetBitmapBits(info.hbmMask, static_cast<LONG>(picture.size()), picture.data()));
  picture.push_back(static_cast<uint8_t>(info.xHotspot));
  picture.push_back(static_cast<uint8_t>(info.yHotspot));
  DeleteObject(info.hbmMask);
  // There is no colour bitmap for a black-and-white cursor, such as the one that CreateCursor
  // makes below.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return picture;
}

// Reads the cursor for one index and returns its picture, since a copied cursor has a handle of
// its own and handles can't be compared. The picture must be taken before the handle is destroyed.
std::vector<uint8_t> ShownCursor(AnnHandle automation, uint32_t index) {
  HCURSOR cursor = nullptr;
  EXPECT_EQ(K_AnnGetAutoCursor(automation, index, &cursor), ANN_SUCCESS);
  const std::vector<uint8_t> picture = PictureOf(cursor);
  DestroyCursor(cursor);
  return picture;
}

TEST_F(Property, AnAutomationsCopyHasCursorsOfItsOwn) {
  std::array<uint8_t, 128> keep{}, invert{};
  // 37 is odd, so the 128 bytes all differ modulo 256 (0, 37, 74 and so on, with 7 * 37 = 259
  // giving 3). That makes a picture unlike the default cursor's.
  for (size_t i = 0; i < keep.size(); ++i) keep[i] = static_cast<uint8_t>(i * 37);
  const HCURSOR mine = CreateCursor(GetModuleHandleW(nullptr), 3, 5, 32, 32, keep.data(), invert.data());
  const auto defaults = ShownCursor(nullptr, ANN_CURSOR_MOVE), picture = PictureOf(mine);
  ASSERT_FALSE(defaults.empty());
  // If the two pictures were equal, the comparisons below could not tell a kept cursor from a
  // default one.
  ASSERT_NE(defaults, picture);
  EXPECT_EQ(ShownCursor(automation, ANN_CURSOR_MOVE), defaults);

  ASSERT_EQ(K_AnnSetAutoCursor(automation, ANN_CURSOR_MOVE, mine), ANN_SUCCESS);
  // Destroying the caller's cursor straight after the call shows that the automation took a copy
  // of it.
  DestroyCursor(mine);
  AnnHandle copy = nullptr;
  ASSERT_EQ(K_AnnCopy(automation, &copy), ANN_SUCCESS);
  const Owned owned{copy};
  // The first automation goes before the copy is read, so a cursor handle shared between the two
  // would be dead by then.
  K_AnnDestroy(automation, 0);
  EXPECT_EQ(ShownCursor(copy, ANN_CURSOR_MOVE), picture);
  // Setting null brings the default cursor back.
  EXPECT_EQ(K_AnnSetAutoCursor(copy, ANN_CURSOR_MOVE, nullptr), ANN_SUCCESS);
  EXPECT_EQ(ShownCursor(copy, ANN_CURSOR_MOVE), defaults);

  HCURSOR cursor = nullptr;
  // ANN_CURSOR_COUNT is one past the last index. An object that is no automation and a null out
  // pointer are refused with the same status.
  EXPECT_EQ(K_AnnGetAutoCursor(copy, ANN_CURSOR_COUNT, &cursor), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnGetAutoCursor(page, ANN_CURSOR_MOVE, &cursor), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnGetAutoCursor(copy, ANN_CURSOR_MOVE, nullptr), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnSetAutoCursor(nullptr, ANN_CURSOR_COUNT, nullptr), ANN_ERR_INVALID_PARAMETER);
}

// Builds a string with one mark for each object type, in the order of the type numbers, and a
// space before types 10, 20 and so on. T is deduced from the getter, which must have a single out
// value.
template <typename T>
std::string TypesWith(int(ZKANN_CALL* getter)(AnnHandle, T*)) {
  std::string marks;
  for (uint32_t type = 0; type < ANNOBJECT_COUNT; ++type) {
    T value{};
    if (type > 0 && type % 10 == 0) marks += ' ';
    // Only ANN_ERR_NOT_SUPPORTED counts as lacking the property. A getter that fails in another
    // way still gives an x.
    marks += getter(Create(static_cast<AnnObjectType>(type)), &value) == ANN_ERR_NOT_SUPPORTED ? '.' : 'x';
  }
  return marks;
}

TEST_F(Property, EachBelongsToItsTypes) {
  // The column is the type's number: the x marks of K_AnnGetGaugeLength stand for types 16, 17,
  // 18, 20 and 28. A new type lengthens each string that TypesWith returns, so every row needs
  // another mark.
  const std::pair<std::string, const char*> rows[] = {
      // clang-format off
      //                                        0123456789 0123456789 0123456789
      {TypesWith(K_AnnGetActiveState),         "..xx...x.. ......x... .xxx......"},
      {TypesWith(K_AnnGetLineWidth),           "xx..xx..x. xxx.xxxxxx x..xxx.xxx"},
      {TypesWith(K_AnnGetFillPattern),         "x...x..... x.x.x.x... .....x...."},
      {TypesWith(K_AnnGetPolyFillMode),        ".......... x.....x... .....x...."},
      {TypesWith(K_AnnGetForeColor),           "xx.xxx..xx xxx.xxxxx. xxx.xx.xxx"},
      {TypesWith(K_AnnGetBackColor),           "x..xx.x..x x.xxxxxxx. x.x..x.xx."},
      {TypesWith(K_AnnGetROP2),                ".x..xx..x. xxx.x.xxxx x..xxx.xx."},
      {TypesWith(K_AnnGetTransparent),         ".......... ....x.x..x .........."},
      {TypesWith(K_AnnGetMetafileNoDefault),   ".......x.. ....x.x... ...x..x..."},
      {TypesWith(K_AnnGetBitmapDpiX),          "x......... ......xxx. x.......x."},
      {TypesWith(K_AnnGetGaugeLength),         ".......... ......xxx. x.......x."},
      {TypesWith(K_AnnGetTextAlign),           ".........x .....xx... .......x.."},
      {TypesWith(K_AnnGetTextRotate),          ".........x ......x... .......x.."},
      {TypesWith(K_AnnGetTextExpandTokens),    "...x.....x ....xxx... ..x....x.."},
      {TypesWith(K_AnnGetPointCount),          ".xxxxxxxxx xxxxxx.xxx xxxxxxxxxx"},
      {TypesWith(K_AnnGetRestrictToContainer), ".xxxxxxxxx xxxxxxxxxx xxxxxxxxxx"},
      // clang-format on
  };
  for (const auto& [actual, expected] : rows) EXPECT_EQ(actual, expected);
}

TEST_F(Property, ValuesOutOfRangeAreRefused) {
  const AnnHandle rect = AddBox(page, ANNOBJECT_RECT), text = AddBox(page, ANNOBJECT_TEXT);
  const AnnPointD points[3]{};
  // Adding the boxes may raise events, so these are dropped first; the check at the end then sees
  // just what the refused calls raised.
  host.Forget();
  // The calls run while the array is filled, in the order written, so all of them are done before
  // the first status is compared. The font name has 32 characters, one too many for LF_FACESIZE,
  // which counts the terminator.
  const int refused[] = {K_AnnSetLineWidth(rect, -1, 0),
                         K_AnnSetLineStyle(rect, 6, 0),
                         K_AnnSetFillPattern(rect, 7, 0),
                         K_AnnSetFillMode(rect, 4, 0, 0),
                         K_AnnSetFillMode(rect, 3, 256, 0),
                         K_AnnSetFillMode(rect, 3, -2, 0),
                         K_AnnSetFillMode(text, 1, -1, 0),
                         K_AnnSetROP2(text, 0, 0),
                         K_AnnSetFontName(text, std::wstring(32, L'x').c_str(), 0),
                         K_AnnSetUnit(page, 12, nullptr, 2, 0),
                         K_AnnSetUnit(page, 4, nullptr, 201, 0),
                         K_AnnSetTool(automation, 56),
                         K_AnnSetTool(automation, 255),
                         K_AnnSetTool(automation, 513),
                         K_AnnSetUserMode(page, 2),
                         K_AnnSetPoints(Create(ANNOBJECT_LINE), points, 3),
                         K_AnnSetPoints(Create(ANNOBJECT_POLYLINE), nullptr, 3),
                         K_AnnSetAutoContainer(automation, rect)};
  // The loop must bind by reference: the address of status less the start of the array is the
  // index of the failing call, which a copy would not give.
  for (const int& status : refused) EXPECT_EQ(status, ANN_ERR_INVALID_PARAMETER) << &status - refused;
  // These three give the other status. Three points are an invalid parameter for a line, which
  // does take points, but are not supported for a rectangle.
  EXPECT_EQ(K_AnnSetTextAlign(text, 4, 0), ANN_ERR_NOT_SUPPORTED);
  EXPECT_EQ(K_AnnSetFillMode(text, 3, 1, 0), ANN_ERR_NOT_SUPPORTED);
  EXPECT_EQ(K_AnnSetPoints(rect, points, 3), ANN_ERR_NOT_SUPPORTED);
  EXPECT_TRUE(host.Events.empty());
}

TEST_F(Property, AStringThatDoesNotFitIsNotCut) {
  const Owned text = Create(ANNOBJECT_TEXT);
  wchar_t buffer[] = L"??????";
  // "Arial" needs six characters with its terminator, so five is the largest size that must be
  // refused.
  uint32_t size = 5;
  EXPECT_EQ(K_AnnGetFontName(text, buffer, &size), ANN_ERR_INVALID_PARAMETER);
  // The length is given on both sides because a plain string comparison would stop at the first
  // null. Only that first character was written; the five question marks after it are untouched.
  EXPECT_EQ(std::wstring(buffer, 6), std::wstring(L"\0?????", 6));
  // With a null buffer the incoming size does not matter and the needed count comes back,
  // terminator included. The next call passes that same count as the buffer's capacity.
  EXPECT_EQ(K_AnnGetFontName(text, nullptr, &size), ANN_SUCCESS);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(K_AnnGetFontName(text, buffer, &size), ANN_SUCCESS);
  EXPECT_STREQ(buffer, L"Arial");
}

std::wstring FaceOf(AnnHandle object) {
  // The question mark tells a getter that wrote nothing from one that wrote an empty face, which
  // some callers expect.
  wchar_t face[LF_FACESIZE] = L"?";
  uint32_t size = LF_FACESIZE;
  EXPECT_EQ(K_AnnGetFontName(object, face, &size), ANN_SUCCESS);
  return face;
}

// A rectangle shows no text, yet answers for a font as it always has: no face until given one, and what it is
// given stays its own through a copy, leaving the defaults of every other object as they were.
TEST_F(Property, ATypeWithoutTextHasAFontOfItsOwnOnceGivenOne) {
  const Owned rect = Create(ANNOBJECT_RECT), text = Create(ANNOBJECT_TEXT);
  EXPECT_EQ(FaceOf(rect), L"");
  EXPECT_EQ(FaceOf(text), L"Arial");
  ASSERT_EQ(K_AnnSetFontName(rect, L"Arial", 0), ANN_SUCCESS);
  ASSERT_EQ(K_AnnSetFontBold(rect, 1, 0), ANN_SUCCESS);
  AnnHandle copy = nullptr;
  ASSERT_EQ(K_AnnCopy(rect, &copy), ANN_SUCCESS);
  const Owned copied{copy};
  // The list needs a single element type, so the owned handle is converted by hand to match the
  // plain one.
  for (const AnnHandle object : {AnnHandle{rect}, copy}) {
    EXPECT_EQ(FaceOf(object), L"Arial");
    EXPECT_EQ(Get(K_AnnGetFontBold, object), 1u);
  }
  EXPECT_EQ(Get(K_AnnGetFontBold, text), 0u);
  // This line is created after the rectangle got its font, so a setter that had changed shared
  // defaults would show up here.
  EXPECT_EQ(FaceOf(Create(ANNOBJECT_LINE)), L"");
}

// These are the low fourteen bits, 0x3FFF, less 0x0004.
constexpr uint32_t kWholeLabel = 0x3FFBu;  // Every option of the label but the text's length.

// What a label's getter gives, with the name's text in the record's own buffer.
struct Label {
  AnnNameOptions Options{.Size = sizeof(AnnNameOptions), .Flags = kWholeLabel};
  wchar_t Text[16] = L"?";

  // Options.Text points into this very object, so a copied Label would still name the first one's
  // buffer. TextSize must match the length of Text.
  explicit Label(AnnHandle object) {
    Options.Text = Text;
    Options.TextSize = 16;
    EXPECT_EQ(K_AnnGetNameOptions(object, &Options, sizeof Options), ANN_SUCCESS);
  }
  // Returns the fields by value, with the strings copied, so that the result outlives a temporary
  // Label and compares by content. The test below changes elements by index (2 and 3 the offsets,
  // 5 the text colour, 11 italic), so the order here must stay in step with it.
  auto Look() const {
    const AnnNameOptions& o = Options;
    return std::tuple{std::wstring(Text),
                      o.ShowName,
                      o.OffsetX,
                      o.OffsetY,
                      o.Restrict,
                      o.ForeColor,
                      o.BackColor,
                      o.BackTransparent,
                      std::wstring(o.Font.Face),
                      o.Font.FontSize,
                      o.Font.Bold,
                      o.Font.Italic,
                      o.Font.StrikeThrough,
                      o.Font.Underline};
  }
};

// Until given a label of its own, an object of any type reads the same one, in the library's font size of its
// creation; what one is given stays its own through a copy, and another object's stays as it was.
TEST_F(Property, EveryTypeReadsTheSameLabelUntilGivenOne) {
  // The default font size is read from a new text object instead of being written down, so the
  // test holds whatever size the library is using.
  const double size = Get(K_AnnGetFontSize, Create(ANNOBJECT_TEXT));
  const auto defaults = std::tuple{
      std::wstring(), 1u, 0.0, 0.0, 1u, RGB(0, 0, 0), RGB(255, 255, 255), 0u, std::wstring(L"Arial"),
      size,           0u, 0u,  0u,  0u};
  for (const AnnObjectType type : {ANNOBJECT_RECT, ANNOBJECT_LINE, ANNOBJECT_TEXT, ANNOBJECT_STAMP,
                                   ANNOBJECT_POINTER, ANNOBJECT_ENCRYPT, ANNOBJECT_RULER}) {
    // Names the type in a failure message, as the comparison is the same for each.
    SCOPED_TRACE(type);
    EXPECT_EQ(Label(Create(type)).Look(), defaults);
  }
  EXPECT_EQ(Label(automation).Look(), defaults);

  const Owned rect = Create(ANNOBJECT_RECT);
  // Only the flagged fields may be taken over. The rest of the record is zero, yet the expected
  // label keeps its white background and its font size, so a setter that ignored the flags would
  // fail.
  const AnnNameOptions given{.Size = sizeof given,
                             .Flags = ANN_NAME_OFFSET | ANN_NAME_FORE_COLOR | ANN_NAME_FONT_ITALIC,
                             .OffsetX = 5,
                             .OffsetY = -7,
                             .ForeColor = RGB(255, 0, 0),
                             .Font = {.Italic = 1}};
  ASSERT_EQ(K_AnnSetNameOptions(rect, &given, 0), ANN_SUCCESS);
  auto expected = defaults;
  std::get<2>(expected) = 5;
  std::get<3>(expected) = -7;
  std::get<5>(expected) = RGB(255, 0, 0);
  std::get<11>(expected) = 1;
  AnnHandle copy = nullptr;
  ASSERT_EQ(K_AnnCopy(rect, &copy), ANN_SUCCESS);
  const Owned copied{copy};
  EXPECT_EQ(Label(rect).Look(), expected);
  EXPECT_EQ(Label(copy).Look(), expected);
  // A new object of the same type is read last, to show that the change did not reach the type's
  // defaults.
  EXPECT_EQ(Label(Create(ANNOBJECT_RECT)).Look(), defaults);
}

// Two pixels, black then white.
AnnBitmapRecord TwoPixels() {
  // The caller must free the returned bitmap with K_BitmapFree.
  AnnBitmapRecord bitmap{};
  EXPECT_EQ(K_BitmapCreate(&bitmap, sizeof bitmap, 2, 1, 24, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
            ANN_SUCCESS);
  // Two pixels of three bytes make six, and the row is padded to eight, a multiple of four. The
  // last two bytes are left zero.
  const uint8_t row[8] = {0, 0, 0, 255, 255, 255};
  EXPECT_EQ(K_BitmapPutRows(&bitmap, 0, 1, row, sizeof row), ANN_SUCCESS);
  return bitmap;
}

TEST_F(Property, APictureIsTheObjectsOwnAndSurvivesBeingSetBack) {
  const Owned stamp = Create(ANNOBJECT_STAMP);
  AnnBitmapRecord given = TwoPixels(), lent{};
  ASSERT_EQ(K_AnnSetBitmap(stamp, &given, 0), ANN_SUCCESS);
  // The caller's bitmap is freed before the stamp's is read, so the stamp must hold pixels of its
  // own.
  K_BitmapFree(&given);
  // A record size even one byte short is refused.
  EXPECT_EQ(K_AnnGetBitmap(stamp, &lent, sizeof lent - 1), ANN_ERR_STRUCT_SIZE);
  ASSERT_EQ(K_AnnGetBitmap(stamp, &lent, sizeof lent), ANN_SUCCESS);
  // What the getter lends may be set back, though setting replaces the very bitmap that it names.
  ASSERT_EQ(K_AnnSetBitmap(stamp, &lent, 0), ANN_SUCCESS);
  // The record has to be fetched again, because the bitmap that it named was replaced by the call
  // above.
  ASSERT_EQ(K_AnnGetBitmap(stamp, &lent, sizeof lent), ANN_SUCCESS);
  // Both start as the opposite of what is expected, so a pixel that is not read cannot pass.
  COLORREF left = 1, right = 0;
  EXPECT_EQ(K_BitmapGetPixel(&lent, 0, 0, &left), ANN_SUCCESS);
  EXPECT_EQ(K_BitmapGetPixel(&lent, 1, 0, &right), ANN_SUCCESS);
  EXPECT_EQ((std::array{left, right}), (std::array<COLORREF, 2>{0, 0xFFFFFF}));

  HANDLE metafile = nullptr;
  const Owned hotspot = Create(ANNOBJECT_HOTSPOT);
  // This getter falls back to a default picture, while the NoDefault one gives null until the
  // object has a picture of its own.
  EXPECT_EQ(K_AnnGetMetafile(hotspot, &metafile), ANN_SUCCESS);
  EXPECT_NE(metafile, nullptr);
  EXPECT_EQ(K_AnnGetMetafileNoDefault(hotspot, &metafile), ANN_SUCCESS);
  EXPECT_EQ(metafile, nullptr);
  ASSERT_EQ(K_AnnGetMetafile(hotspot, &metafile), ANN_SUCCESS);
  // Setting the default picture back must not turn it into the object's own, so the NoDefault
  // getter still gives null afterwards.
  ASSERT_EQ(K_AnnSetMetafile(hotspot, metafile, ANN_METAFILE_PRIMARY, 0), ANN_SUCCESS);
  ASSERT_EQ(K_AnnGetMetafileNoDefault(hotspot, &metafile), ANN_SUCCESS);
  EXPECT_EQ(metafile, nullptr);

  // With no file name the metafile is recorded in memory. Closing the recorder gives the handle,
  // which the caller must delete.
  const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  Rectangle(recorder, 0, 0, 10, 10);
  const HENHMETAFILE own = CloseEnhMetaFile(recorder);
  ASSERT_EQ(K_AnnSetMetafile(hotspot, own, ANN_METAFILE_PRIMARY, 0), ANN_SUCCESS);
  // The hotspot must have copied the metafile, since the caller's handle is gone before the next
  // call.
  DeleteEnhMetaFile(own);
  ASSERT_EQ(K_AnnGetMetafileNoDefault(hotspot, &metafile), ANN_SUCCESS);
  // The same rule as for the bitmap: the lent handle names what this call replaces, so it is
  // fetched again before it is used.
  ASSERT_EQ(K_AnnSetMetafile(hotspot, metafile, ANN_METAFILE_PRIMARY, 0), ANN_SUCCESS);
  ASSERT_EQ(K_AnnGetMetafileNoDefault(hotspot, &metafile), ANN_SUCCESS);
  // With a null buffer the call returns the number of bytes needed, which is zero for a handle
  // that is no longer valid.
  EXPECT_GT(GetEnhMetaFileBits(static_cast<HENHMETAFILE>(metafile), 0, nullptr), 0u);
}

TEST_F(Property, APolyrulerTakesALongerListOfPoints) {
  const AnnHandle ruler = AddPoints(page, ANNOBJECT_POLYRULER, {{10, 10}, {50, 10}});
  Points many(10'000);
  // Lays the points out in rows of 300, eight units apart. The last one, i = 9999, is at 10 + 99 =
  // 109 and 10 + 33 * 8 = 274.
  for (size_t i = 0; i < many.size(); ++i)
    many[i] = {10.0 + i % 300, 10.0 + static_cast<double>(i / 300) * 8};
  ASSERT_EQ(K_AnnSetPoints(ruler, many.data(), static_cast<uint32_t>(many.size())), ANN_SUCCESS);
  Canvas canvas;
  const RECT clip = canvas.Bounds();
  EXPECT_EQ(K_AnnDraw(canvas.dc(), &clip, page), ANN_SUCCESS);
  // The two points that the ruler began with are just 40 units apart, so this much ink shows that
  // the longer list was drawn.
  EXPECT_GT(canvas.InkCount(), 1000);
  const Owned copy = CopyOf(ruler);
  EXPECT_EQ(Get(K_AnnGetPointCount, copy), 10'000u);
  // K_AnnGetPoints is given no capacity, so the buffer must already have room for the whole count.
  Points read(10'000);
  ASSERT_EQ(K_AnnGetPoints(copy, read.data()), ANN_SUCCESS);
  EXPECT_EQ(read.back(), many.back());
}

TEST_F(Property, ATypeWithoutItEndsAFlatWalk) {
  // The order of creation matters: the audio object, which has no line style, must stand between
  // the two lines.
  const AnnHandle first = AddBox(page, ANNOBJECT_LINE);
  AddBox(page, ANNOBJECT_AUDIO);
  const AnnHandle last = AddBox(page, ANNOBJECT_LINE);
  // The walk stops at the audio object with an error, and the line already changed before it stays
  // changed. With ANN_FLAG_RECURSE such a type is passed over, and the walk reaches the last line
  // and succeeds.
  EXPECT_EQ(K_AnnSetLineStyle(page, 1, ANN_FLAG_CHILDREN), ANN_ERR_NOT_SUPPORTED);
  EXPECT_EQ(Get(K_AnnGetLineStyle, first), 1u);
  EXPECT_EQ(Get(K_AnnGetLineStyle, last), 0u);
  EXPECT_EQ(K_AnnSetLineStyle(page, 1, ANN_FLAG_CHILDREN | ANN_FLAG_RECURSE), ANN_SUCCESS);
  EXPECT_EQ(Get(K_AnnGetLineStyle, last), 1u);
}

TEST_F(Property, ARealChangeIsAnnouncedBeforeAndAfter) {
  const AnnHandle rect = AddBox(page, ANNOBJECT_RECT);
  host.Forget();
  K_AnnSetForeColor(rect, 0xFF, 0);
  // This differs from the colour already set in its top byte alone, which must not count as a
  // change. The two events therefore both come from the first call.
  K_AnnSetForeColor(rect, 0x020000FF, 0);
  ASSERT_EQ(host.Events.size(), 2u);
  for (uint32_t when = 0; when < 2; ++when) {
    const AnnEventRecord& event = host.Events[when];
    // When is 0 before the change and 1 after it. Both events carry the new colour.
    EXPECT_EQ((std::array{event.Size, event.Event, event.Kind, event.When, event.Value.Number}),
              (std::array<uint32_t, 5>{sizeof event, 14, 1, when, 0xFF}));
    EXPECT_TRUE(event.Object == rect);
  }
}

TEST_F(Property, ATreesChangeIsBracketedAndACancelSkipsOneObject) {
  const AnnHandle kept = AddBox(page, ANNOBJECT_RECT), changed = AddBox(page, ANNOBJECT_RECT);
  // The cancel is for one object, so the walk must still go on to its sibling.
  Cancel(ANN_EVENT_FORE_COLOR, kept);
  host.Forget();
  EXPECT_EQ(K_AnnSetForeColor(page, 0xFF00, ANN_FLAG_RECURSE), ANN_SUCCESS);
  std::vector<uint32_t> events;
  for (const AnnEventRecord& event : host.Events) {
    events.push_back(event.Event);
    EXPECT_EQ(event.Busy, ANN_BUSY_PROPERTIES);
  }
  // The two 126 events enclose the walk. Between them the page gives two events, the cancelled
  // rectangle just the one before its change, and the other rectangle two.
  EXPECT_EQ(events, (std::vector<uint32_t>{126, 14, 14, 14, 14, 14, 126}));
  EXPECT_EQ(Get(K_AnnGetForeColor, kept), 0u);
  EXPECT_EQ(Get(K_AnnGetForeColor, changed), 0xFF00u);
}

TEST_F(Property, TheBusyBitEndsAlsoWhenTheHostDestroysThePage) {
  AddBox(page, ANNOBJECT_RECT);
  host.OnEvent = [&](AnnEventRecord& event) {
    // The page's own event is let through, so the page is destroyed while the walk is at its child
    // and the setter still has to finish.
    if (event.Event == ANN_EVENT_FORE_COLOR && event.Object != page) K_AnnDestroy(page, 0);
  };
  EXPECT_EQ(K_AnnSetForeColor(page, 0xFF00, ANN_FLAG_RECURSE), ANN_SUCCESS);
  // The page is gone, so a new container under the same automation raises the event that shows
  // whether the busy bit was cleared.
  const Owned next = CreateContainer({0, 0, 9, 9}, host.get());
  K_AnnSetAutoContainer(automation, next);
  K_AnnSetTag(next, 1, 0);
  EXPECT_EQ(host.Events.back().Busy, 0u);
}

TEST_F(Property, AnAutomationGovernsOnlyItsPresentContainer) {
  const Owned next = CreateContainer({0, 0, 9, 9}, host.get());
  K_AnnSetAutoContainer(automation, next);
  // The automation has moved to the other container, so a change to the page no longer reaches the
  // host.
  K_AnnSetTag(page, 1, 0);
  EXPECT_TRUE(host.Events.empty());
  K_AnnDestroy(automation, 0);
  // Drops whatever the destruction itself may have raised, so that the last check is about the tag
  // alone.
  host.Forget();
  K_AnnSetTag(next, 1, 0);
  EXPECT_TRUE(host.Events.empty());
}

TEST_F(Property, AChangeInvalidatesUnlessToldNotTo) {
  const AnnHandle rect = AddBox(page, ANNOBJECT_RECT);
  // Windows keeps no update region for a hidden window, so the window has to be shown before
  // GetUpdateRect can tell anything.
  host.Show();
  RECT dirty{};
  K_AnnSetForeColor(rect, 0xFF, ANN_FLAG_NO_REDRAW);
  EXPECT_FALSE(GetUpdateRect(host.get(), &dirty, FALSE));
  K_AnnSetVisible(rect, FALSE, 0, nullptr);
  EXPECT_TRUE(GetUpdateRect(host.get(), &dirty, FALSE));
  // One point inside the dirty rectangle and one outside show that the object's area was
  // invalidated and not the whole window.
  EXPECT_TRUE(PtInRect(&dirty, {110, 70}));
  EXPECT_FALSE(PtInRect(&dirty, {120, 80}));
}

TEST_F(Property, TheFillModeAndTheRasterOperationFollowEachOther) {
  const AnnHandle rect = AddBox(page, ANNOBJECT_RECT);
  // 999 marks an alpha that the getter did not write: it must still be there when the mode is not
  // ANN_FILLMODE_ALPHA.
  uint32_t mode = 0, alpha = 999;
  K_AnnSetFillMode(rect, ANN_FILLMODE_OPAQUE, ANN_KEEP_ALPHA, 0);
  // Setting the mask operation moves the mode from opaque to translucent, and setting opaque below
  // moves the operation back to copy.
  K_AnnSetROP2(rect, ANN_ROP2_MASK, 0);
  K_AnnGetFillMode(rect, &mode, &alpha);
  EXPECT_EQ((std::array{mode, alpha}), (std::array{ANN_FILLMODE_TRANSLUCENT, 999u}));
  K_AnnSetFillMode(rect, ANN_FILLMODE_OPAQUE, ANN_KEEP_ALPHA, 0);
  EXPECT_EQ(Get(K_AnnGetROP2, rect), ANN_ROP2_COPY);
  K_AnnSetFillMode(rect, ANN_FILLMODE_ALPHA, 128, 0);
  // ANN_KEEP_ALPHA leaves the stored 128 as it is.
  K_AnnSetFillMode(rect, ANN_FILLMODE_ALPHA, ANN_KEEP_ALPHA, 0);
  K_AnnGetFillMode(rect, &mode, &alpha);
  EXPECT_EQ((std::array{mode, alpha}), (std::array{ANN_FILLMODE_ALPHA, 128u}));
}

TEST_F(Property, HiddenAndLockedObjectsAreNotSelected) {
  const AnnHandle hidden = AddBox(page, ANNOBJECT_RECT), locked = AddBox(page, ANNOBJECT_RECT);
  // Both are selected while still visible and unlocked, so the end result also depends on hiding
  // and locking them, not just on the second call passing them over.
  K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN);
  K_AnnSetVisible(hidden, FALSE, 0, nullptr);
  K_AnnLock(locked, L"key", 0);
  // Objects that cannot be selected are skipped without making the call fail.
  EXPECT_EQ(K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN), ANN_SUCCESS);
  EXPECT_FALSE(Get(K_AnnGetSelected, hidden));
  EXPECT_FALSE(Get(K_AnnGetSelected, locked));
}

TEST_F(Property, AWrongKeyLeavesOnlyThatObjectLocked) {
  const AnnHandle a = AddBox(page, ANNOBJECT_RECT), b = AddBox(page, ANNOBJECT_RECT);
  K_AnnLock(a, L"a", 0);
  // The first rectangle is already locked and keeps its key "a", so the page-wide key "b" applies
  // to the other.
  K_AnnLock(page, L"b", ANN_FLAG_CHILDREN);
  // The wrong key for the first rectangle is reported, yet the walk goes on and unlocks the
  // second.
  EXPECT_EQ(K_AnnUnlock(page, L"b", ANN_FLAG_CHILDREN), ANN_ERR_WRONG_KEY);
  EXPECT_FALSE(Get(K_AnnGetLocked, b));
  EXPECT_STREQ(K_AnnGetUnlockKey(a), L"a");
  // The key passed in is the pointer that the getter lends, so it must stay readable until it has
  // been compared. Afterwards the getter gives null.
  EXPECT_EQ(K_AnnUnlock(a, K_AnnGetUnlockKey(a), 0), ANN_SUCCESS);
  EXPECT_EQ(K_AnnGetUnlockKey(a), nullptr);
}

TEST_F(Property, AHyperlinkKeepsWhatItsTypeUses) {
  const AnnHandle a = AddBox(page, ANNOBJECT_RECT), b = AddBox(page, ANNOBJECT_RECT);
  uint32_t type = 0, message = 0, param = 0, size = 4;
  wchar_t text[4]{};
  K_AnnSetHyperlink(a, ANN_LINK_WEBPAGE, 1, 2, L"abc", 0);
  // Four is just enough for "abc" and its terminator, whereas K_AnnGetHyperlinkLen gives 3,
  // without it.
  EXPECT_EQ(K_AnnGetHyperlink(a, &type, &message, &param, text, &size), ANN_SUCCESS);
  EXPECT_STREQ(text, L"abc");
  EXPECT_EQ(Get(K_AnnGetHyperlinkLen, a), 3u);
  // A message link keeps its two numbers but not the text passed along with them, so asking for
  // the text's length is then not supported.
  K_AnnSetHyperlink(a, ANN_LINK_MESSAGE, 1, 2, L"abc", 0);
  EXPECT_EQ(K_AnnGetHyperlink(a, &type, &message, &param, nullptr, nullptr), ANN_SUCCESS);
  EXPECT_EQ((std::array{type, message, param}), (std::array{2u, 1u, 2u}));
  EXPECT_EQ(K_AnnGetHyperlinkLen(a, &size), ANN_ERR_NOT_SUPPORTED);
  EXPECT_EQ(K_AnnSetHyperlink(a, 5, 0, 0, nullptr, 0), ANN_ERR_NOT_SUPPORTED);

  Cancel(ANN_EVENT_HYPERLINK, a);
  // Unlike with the colour above, a cancel here ends the walk: the second rectangle, which was not
  // cancelled, has no link either, and the call still succeeds.
  EXPECT_EQ(K_AnnSetHyperlink(page, ANN_LINK_NOTIFY, 0, 0, nullptr, ANN_FLAG_CHILDREN), ANN_SUCCESS);
  K_AnnGetHyperlink(b, &type, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(type, ANN_LINK_NONE);
}

TEST_F(Property, UnitsComeWithTheirAbbreviations) {
  const AnnHandle protractor = AddPoints(page, ANNOBJECT_PROTRACTOR, {{9, 0}, {0, 0}, {0, 9}});
  wchar_t text[8]{};
  uint32_t size = 8;
  double radius = 0;
  EXPECT_EQ(K_AnnSetUnit(page, ANNUNIT_MICROMETERS, nullptr, 4, ANN_FLAG_RECURSE), ANN_SUCCESS);
  K_AnnGetUnit(protractor, nullptr, text, &size, nullptr);
  EXPECT_STREQ(text, L"\u00B5m");
  // This length counts the terminator: two characters and a null make 3.
  EXPECT_EQ(Get(K_AnnGetUnitLen, protractor), 3u);
  const AnnHandle ruler = AddPoints(page, ANNOBJECT_RULER, {{0, 0}, {90, 0}});
  EXPECT_EQ(K_AnnSetUnit(ruler, ANNUNIT_MICROMETERS, nullptr, 4, 0), ANN_SUCCESS);
  // The getter overwrites size with a length, so the buffer's capacity must be put back before the
  // next read.
  size = 8;
  K_AnnGetUnit(ruler, nullptr, text, &size, nullptr);
  EXPECT_STREQ(text, L"\u00B5m");
  EXPECT_EQ(Get(K_AnnGetUnitLen, ruler), 3u);
  // With no abbreviation given, the angle unit brings its own: " rad" has four characters, and the
  // size of 5 counts the terminator.
  K_AnnSetProtractorOptions(protractor, TRUE, ANN_ANGLE_RADIANS, nullptr, 3, 40, 0);
  EXPECT_EQ(K_AnnGetProtractorOptions(protractor, nullptr, nullptr, &size, text, nullptr, &radius),
            ANN_SUCCESS);
  EXPECT_STREQ(text, L" rad");
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(radius, 40);
  K_AnnSetDpiX(automation, 0.5, 0);
  // The value given is not what is read back: 0.5 comes out as 150.
  EXPECT_EQ(Get(K_AnnGetDpiX, automation), 150);
}

TEST_F(Property, TheHostsOwnDataIsKept) {
  const AnnHandle named = AddBox(page, ANNOBJECT_RECT);
  AddBox(page, ANNOBJECT_RECT);
  EXPECT_EQ(K_AnnSetUser(named, nullptr, L"me", 0), ANN_SUCCESS);
  // A null old name matches just the objects without a user. The named rectangle is passed over
  // and the other changes, hence the partial status. On the second call both have a user, nothing
  // can change, and the call is refused.
  EXPECT_EQ(K_AnnSetUser(page, nullptr, L"x", ANN_FLAG_CHILDREN), ANN_SOME_USERS_CHANGED);
  EXPECT_EQ(K_AnnSetUser(page, nullptr, L"x", ANN_FLAG_CHILDREN), ANN_ERR_INVALID_PARAMETER);

  char bytes[4]{};
  uint32_t length = 0;
  K_AnnSetUserData(named, "abc", 3, 0);
  K_AnnGetUserData(named, bytes, &length);
  // User data is counted bytes without a terminator, so the string is built from the length.
  EXPECT_EQ(std::string(bytes, length), "abc");
  // A length of zero clears the data. The length still holds 3 from the read above, so the next
  // getter must write the zero.
  K_AnnSetUserData(named, "", 0, 0);
  K_AnnGetUserData(named, nullptr, &length);
  EXPECT_EQ(length, 0u);

  // Mask selects the pen alone. The brush in this record is all zero, yet its alpha reads back as
  // 255, so the unselected part kept its default.
  const AnnDotnetProperties pen{.Size = sizeof pen, .Mask = ANN_DOTNET_PEN, .Pen = {.DashStyle = 3}};
  EXPECT_EQ(K_AnnSetDotnetProperties(named, &pen, 0), ANN_SUCCESS);
  const AnnDotnetProperties stored = Get(K_AnnGetDotnetProperties, named);
  EXPECT_EQ((std::array{stored.Mask, stored.Pen.DashStyle, stored.Brush.BackAlpha}),
            (std::array{2u, 3u, 255u}));
}

TEST_F(Property, AHotspotNotifiesItsActivationOnce) {
  const AnnHandle hotspot = AddBox(page, ANNOBJECT_HOTSPOT);
  host.Forget();
  // The second activation changes nothing and must give no notification, so three calls leave two
  // codes.
  for (const uint32_t state : {ANN_ACTIVE, ANN_ACTIVE, ANN_INACTIVE}) K_AnnSetActiveState(hotspot, state);
  EXPECT_EQ(host.Codes(), (std::vector{ANN_NOTIFY_ACTIVATED, ANN_NOTIFY_DEACTIVATED}));
  EXPECT_EQ(K_AnnSetActiveState(hotspot, 2), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnSetActiveState(page, ANN_ACTIVE), ANN_ERR_NOT_SUPPORTED);
}

}  // namespace
}  // namespace zkann::test
