// Makes the sample objects and documents.
#include "io/samples.h"

#include <algorithm>

namespace zkann::test {
namespace {

// How many of AddSample's points a type takes. No answer may be greater than the five that are
// there. Types that refuse points reach the default as well, where the number does not matter
// because AddSample then sets a rectangle.
size_t PointCountFor(AnnObjectType type) {
  switch (type) {
    case ANNOBJECT_POINT: return 1;
    case ANNOBJECT_POINTER:
    case ANNOBJECT_LINE:
    case ANNOBJECT_RULER: return 2;
    case ANNOBJECT_PROTRACTOR:
    case ANNOBJECT_TEXTPOINTER: return 3;
    default: return 5;
  }
}

void ChangeOptionRecords(AnnHandle object) {
  // The name holds the characters that have a meaning in XML, both kinds of quotes among them, and
  // one from outside the Latin scripts, so it survives only if it is escaped and encoded properly.
  wchar_t name[] = L"\u540D <'a' & \"b\">";
  // The flags say which fields count. The text's size is not given, and its flag is masked out to
  // match.
  const AnnNameOptions nameOptions{
      .Size = sizeof nameOptions,
      .Flags = 0x3FFF & ~ANN_NAME_TEXT_SIZE,
      .ShowName = TRUE,
      .Text = name,
      .OffsetX = 3.25,
      .OffsetY = -4,
      .Restrict = FALSE,
      .ForeColor = 0x112233,
      .BackColor = 0xAABBCC,
      .Font = {sizeof(AnnFontRecord), L"Courier New", TRUE, TRUE, TRUE, TRUE, 17},
      .BackTransparent = TRUE};
  K_AnnSetNameOptions(object, &nameOptions, 0);
  const AnnTextOptions text{sizeof text, ANN_TEXTOPTION_SHOW_BORDER | ANN_TEXTOPTION_COLOR, TRUE, FALSE,
                            0x008040};
  K_AnnSetTextOptions(object, &text, 0);
  const AnnPointOptions point{.Size = sizeof point,
                              .Flags = 0x1F1,
                              .UseBitmap = FALSE,
                              .Radius = 14,
                              .BorderColor = 0x102030,
                              .TransparentFill = TRUE,
                              .FillColor = 0x405060,
                              .FixedSize = TRUE};
  K_AnnSetPointOptions(object, &point, 0);
  const AnnEncryptOptions encrypt{.Size = sizeof encrypt,
                                  .Flags = 0x3EB,
                                  .Key = 0xFEDCBA98,
                                  .SaveDecryptorKey = TRUE,
                                  .ClearEncryptorKey = TRUE,
                                  .ViewPerspective = 4};
  K_AnnSetEncryptOptions(object, &encrypt, 0);
  // The fields are given by position, so their order here has to follow the record's declaration.
  const AnnUserHandle handle{sizeof handle, 7,        {12.5, 30},        {}, FALSE,
                             0x010203,      0x040506, ANN_HANDLE_CIRCLE, 0,  0x7F};
  // Adds rather than replaces, so a second ChangeEverything on the same object would add a second
  // handle, and Description looks only at the first.
  if (Get(K_AnnGetType, object) != ANNOBJECT_CONTAINER) K_AnnAddUserHandle(object, &handle);
}

void ChangePictures(AnnHandle object) {
  // The two differ in size and depth, so mixing them up would show. Neither row fills whole groups
  // of four bytes: 9 pixels of 4 bits are 36 bits, and 19 pixels of 24 bits are 57 bytes.
  const Picture first(9, 5, 4), second(19, 3, 24);
  K_AnnSetBitmap(object, &first.Record, 0);
  K_AnnSetSecondaryBitmap(object, &second.Record, 0);
  K_AnnSetTransparent(object, TRUE, 0);
  K_AnnSetTransparentColor(object, 0x111111, 0);
  // A stamp keeps to the bitmaps set above. Leaving here, before the metafile is fetched, also
  // means that there is none to delete.
  if (Get(K_AnnGetType, object) == ANNOBJECT_STAMP) return;
  HANDLE metafile = nullptr;
  uint32_t enhanced = 0;
  // Besides the handle, the call tells which kind of metafile it is. Windows has a separate delete
  // function for each kind, so the answer is needed again at the end.
  K_AnnGetPredefinedMetafile(ANN_PICTURE_COPY, &metafile, &enhanced);
  K_AnnSetMetafile(object, metafile, ANN_METAFILE_PRIMARY, 0);
  if (Get(K_AnnGetType, object) == ANNOBJECT_ENCRYPT)
    K_AnnSetMetafile(object, metafile, ANN_METAFILE_SECONDARY, 0);
  // The object keeps copies; this one is ours.
  if (enhanced) {
    DeleteEnhMetaFile(static_cast<HENHMETAFILE>(metafile));
  } else {
    DeleteMetaFile(static_cast<HMETAFILE>(metafile));
  }
}

}  // namespace

AnnHandle AddSample(AnnHandle container, AnnObjectType type) {
  // A type uses as many of these as PointCountFor says, from the front. The fourth has fractions,
  // so that rounding on the way to a file would be noticed.
  const Points points{{40, 50}, {160, 120}, {220, 40}, {120.5, 160.25}, {60, 140}};
  // By way of a file, since a video could not be created on a machine without a player.
  const Owned loaded = Loaded(ObjectWith(type, "<Visible>1</Visible>"));
  const AnnHandle object = ChildrenOf(loaded).at(0);
  // The page that the object was loaded in is released when this function returns. The handle
  // returned stays usable because inserting moves the object into the caller's container.
  EXPECT_EQ(K_AnnInsert(container, object, FALSE), ANN_SUCCESS);
  const AnnRectD rect{40, 50, 160.5, 120};
  // Whether the type takes points is found out by trying. One that refuses them has to accept the
  // rectangle instead.
  if (K_AnnSetPoints(object, points.data(), static_cast<uint32_t>(PointCountFor(type))) != ANN_SUCCESS) {
    EXPECT_EQ(K_AnnSetRect(object, &rect), ANN_SUCCESS);
  }
  return object;
}

// A setter refuses the types that lack its property.
void ChangeEverything(AnnHandle object) {
  using SetNumber = int(ZKANN_CALL*)(AnnHandle, uint32_t, uint32_t);
  using SetReal = int(ZKANN_CALL*)(AnnHandle, double, uint32_t);
  // The loop below drops the statuses, so one table can serve all types. A new numeric property
  // needs an entry here and a getter in Description; with only one of them its round trip goes
  // untested.
  const std::pair<SetNumber, uint32_t> numbers[] = {{K_AnnSetTag, 0xFFFFFFFF},
                                                    {K_AnnSetLineStyle, 1},
                                                    {K_AnnSetFillPattern, 2},
                                                    {K_AnnSetPolyFillMode, 1},
                                                    {K_AnnSetROP2, 2},
                                                    {K_AnnSetFontBold, 1},
                                                    {K_AnnSetFontItalic, 1},
                                                    {K_AnnSetFontStrikeThrough, 1},
                                                    {K_AnnSetFontUnderline, 1},
                                                    {K_AnnSetTextAlign, 3},
                                                    {K_AnnSetTextRotate, 90},
                                                    {K_AnnSetTextPointerFixed, 0},
                                                    {K_AnnSetTextExpandTokens, 0},
                                                    {K_AnnSetShowFlags, 3},
                                                    {K_AnnSetRestrictToContainer, 1},
                                                    {K_AnnSetShowStampBorder, 1},
                                                    {K_AnnSetLineFixedWidth, 1},
                                                    {K_AnnSetTextFixedSize, 1},
                                                    {K_AnnSetGrouping, 0}};
  // The test of the automation's defaults expects the line width 2.5 and the gauge length 12 by
  // number, so a change here has to be made there too.
  const std::pair<SetReal, double> reals[] = {{K_AnnSetLineWidth, 2.5},  {K_AnnSetFontSize, 21.5},
                                              {K_AnnSetScalarX, 1.25},   {K_AnnSetScalarY, 0.75},
                                              {K_AnnSetOffsetX, 7},      {K_AnnSetOffsetY, -3.5},
                                              {K_AnnSetBitmapDpiX, 300}, {K_AnnSetBitmapDpiY, 200},
                                              {K_AnnSetGaugeLength, 12}, {K_AnnSetTicMarkLength, 8.5}};
  for (const auto& [set, value] : numbers) set(object, value, 0);
  for (const auto& [set, value] : reals) set(object, value, 0);
  K_AnnSetForeColor(object, 0x123456, 0);
  K_AnnSetBackColor(object, 0xFEDCBA, 0);
  // Where both calls are accepted the second one decides. A type that refuses alpha is left with
  // the opaque mode of the first.
  K_AnnSetFillMode(object, ANN_FILLMODE_OPAQUE, ANN_KEEP_ALPHA, 0);
  K_AnnSetFillMode(object, ANN_FILLMODE_ALPHA, 77, 0);
  K_AnnSetFontName(object, L"A & B", 0);
  // Holds both kinds of line break, markup characters, an entity that must come back as five
  // characters and not as one, an accented letter, and a character that takes two UTF-16 units.
  K_AnnSetText(object, L"one\r\ntwo\n<&amp;> \u00E9\U0001F600", 0);
  K_AnnSetUnit(object, ANNUNIT_MILLIMETERS, L"\"mm\"", 4, 0);
  K_AnnSetProtractorOptions(object, FALSE, ANN_ANGLE_RADIANS, L"r", 3, 44, 0);
  K_AnnSetNodes(object, TRUE, 2, 0);
  K_AnnSetHyperlink(object, ANN_LINK_WEBPAGE, 0, 0, L"http://example.com/?a=\"1\"&b", 0);
  // The data starts with a zero byte, so its length has to be given; 3 leaves out the zero that
  // ends the literal.
  K_AnnSetUserData(object, "\0\1\xFF", 3, 0);
  K_AnnSetUser(object, nullptr, L"ann,b\u00F6b", 0);
  K_AnnSetAutoMenuItemEnable(object, ANN_OWN_MENU, ANN_TEXT_MENU_COPY, ANN_MENU_STATE_DISABLED, 0, nullptr);
  ChangeOptionRecords(object);
  ChangePictures(object);
  // The lock comes last, when all properties are in place. Its key is what Description shows in
  // the Key line.
  K_AnnLock(object, L"k\u00E9y", 0);
}

AnnHandle AddTagged(AnnHandle container, AnnObjectType type, uint32_t tag) {
  const AnnHandle object = AddBox(container, type);
  K_AnnSetTag(object, tag, 0);
  return object;
}

Owned TaggedPage(uint32_t tag) {
  Owned page = CreateContainer(kPageRect);
  EXPECT_EQ(K_AnnSetTag(page, tag, 0), ANN_SUCCESS);
  return page;
}

std::vector<uint32_t> PageTags(std::string_view data) {
  std::vector<uint32_t> tags(InfoOf(data).Pages);
  // Pages count from one: the number goes up before each load, so the first tag is that of page 1.
  // Data without pages gives an empty list.
  std::ranges::generate(tags, [&, page = 0]() mutable { return Get(K_AnnGetTag, Loaded(data, ++page)); });
  return tags;
}

std::string DocumentWith(const std::string& page) {
  // The document starts with the UTF-8 byte order mark. The elements are put in as they are, so
  // any escaping is up to the caller.
  return "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<ZKANN Version=\"16.0\"><Page>" + page + "</Page></ZKANN>";
}

std::string ContainerWith(const std::string& objects) {
  // Type 0 with the points (0, 0), (0, 600) and (800, 600), which span the same area as kPageRect.
  // The objects follow in a block beside the container's element, not inside it.
  return DocumentWith(
      R"(<Object>0<Visible>1</Visible><Points>3<Point/><Point Y="600"/><Point X="800" Y="600"/></Points></Object><Block>)" +
      objects + "</Block>");
}

std::string ObjectWith(AnnObjectType type, const std::string& elements) {
  return ContainerWith("<Object>" + std::to_string(type) + elements + "</Object>");
}

// The checks are EXPECTs because an ASSERT cannot be used in a constructor.
Picture::Picture(int width, int height, int bitsPerPixel) {
  EXPECT_EQ(K_BitmapCreate(&Record, sizeof Record, width, height, bitsPerPixel, ANN_ORDER_BGR,
                           ANN_VIEW_TOP_LEFT, nullptr),
            ANN_SUCCESS);
  std::vector<uint8_t> rows(Record.BytesPerLine * height);
  // The bytes go up by 37 and wrap at 256: 37, 74 and so on to 222, then 259, which becomes 3. As
  // 37 is odd, the pattern repeats only after 256 bytes, so shifted or swapped rows are likely to
  // show.
  std::ranges::generate(rows, [byte = 0]() mutable { return static_cast<uint8_t>(byte += 37); });
  EXPECT_EQ(K_BitmapPutRows(&Record, 0, height, rows.data(), rows.size()), ANN_SUCCESS);
}

// Returns whole rows of BytesPerLine each, so two pictures compare equal only if they also have
// the same row length.
std::string PixelsOf(const AnnBitmapRecord& bitmap) {
  std::string rows(bitmap.BytesPerLine * bitmap.Height, '\0');
  EXPECT_EQ(K_BitmapGetRows(&bitmap, 0, bitmap.Height, rows.data(), rows.size()), ANN_SUCCESS);
  return rows;
}

}  // namespace zkann::test
