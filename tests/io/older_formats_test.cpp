// The text and coded forms: their objects, their pages, and what damaged data gives.
#include "io/older_data.h"
#include "io/samples.h"
#include "support/nested_rtf.h"

namespace zkann::test {
namespace {

using testing::ElementsAre;
using Form = KeyedData::Form;

// Builds older annotation data with KeyedData, loads it through the library's public functions and
// checks the objects, page counts and error codes that come back. Tests on the parameterized
// fixture run once for the text form and once for the coded form; the others choose their form
// themselves, mostly because pages are stored differently in each. Text pages simply follow one
// another, while coded pages are chained by offsets, which CodedPages computes. Damaged input has
// to end in a format error or a harmless load.
constexpr wchar_t kFile[] = L"older.ann";

std::vector<uint32_t> TypesIn(AnnHandle container) {
  std::vector<uint32_t> types;
  for (const AnnHandle child : ChildrenOf(container)) types.push_back(Get(K_AnnGetType, child));
  return types;
}

// Both values start at 9, so a call that succeeds without writing them does not pass for one that
// returned 0.
std::pair<uint32_t, uint32_t> FillOf(AnnHandle object) {
  uint32_t mode = 9;
  uint32_t alpha = 9;
  EXPECT_EQ(K_AnnGetFillMode(object, &mode, &alpha), ANN_SUCCESS);
  return {mode, alpha};
}

uint32_t PrecisionOf(AnnHandle object) {
  uint32_t unit = 0;
  uint32_t precision = 0;
  EXPECT_EQ(K_AnnGetUnit(object, &unit, nullptr, nullptr, &precision), ANN_SUCCESS);
  return precision;
}

class OlderForms : public testing::TestWithParam<Form> {
 protected:
  KeyedData Data() const { return KeyedData(GetParam()); }

  // A container whose block holds what `objects` writes.
  KeyedData Page(const std::function<void(KeyedData&)>& objects) const {
    KeyedData data = Data();
    // The three points are corners, top left, bottom left and bottom right, from which the reader
    // makes the rectangle 0, 0, 799, 599.
    data.BeginObject(ANNOBJECT_CONTAINER).Points("POINTS", 36, {{0, 0}, {0, 599}, {799, 599}}).EndObject();
    data.BlockBegin();
    objects(data);
    data.BlockEnd().End();
    return data;
  }
};

INSTANTIATE_TEST_SUITE_P(BothForms, OlderForms, testing::Values(Form::Text, Form::Coded),
                         [](const auto& info) { return info.param == Form::Text ? "Text" : "Coded"; });

// FILLMODE holds two values in one number, the mode times 1000 plus the alpha: 3128 is mode 3 with
// alpha 128. The line width has nine digits so that it survives the text form unrounded. The
// text's six bytes end in zeros, which must not become part of the string.
TEST_P(OlderForms, ObjectsComeBackWithTheirKeys) {
  const KeyedData data = Page([](KeyedData& page) {
    page.BeginObject(ANNOBJECT_RECT)
        .Key("FORECOLOR", 9, 4)
        .UInt(255)
        .Key("FILLMODE", 21, 4)
        .UInt(3128)
        .Key("LINEWIDTH", 16, 8)
        .Real(0.333333333)
        .Points("POINTS", 36, {{10, 20}, {10, 70}, {110, 70}})
        .EndObject();
    page.BeginObject(ANNOBJECT_TEXT).String("TEXT", 45, std::string("abc\0\0\0", 6)).EndObject();
    page.BeginObject(ANNOBJECT_POLYLINE).Points("POINTS", 36, {{1, 2}, {3, 4}, {5, 6}}).EndObject();
  });
  const Owned page = Loaded(data);
  ASSERT_THAT(TypesIn(page), ElementsAre(ANNOBJECT_RECT, ANNOBJECT_TEXT, ANNOBJECT_POLYLINE));
  EXPECT_EQ(RectOf(page), (AnnRectD{0, 0, 799, 599}));
  const AnnHandle rect = ChildrenOf(page)[0];
  EXPECT_EQ(Get(K_AnnGetForeColor, rect), 255u);
  EXPECT_EQ(FillOf(rect), std::pair(3u, 128u));
  EXPECT_EQ(Get(K_AnnGetLineWidth, rect), 0.333333333);
  EXPECT_EQ(RectOf(rect), (AnnRectD{10, 20, 110, 70}));
  EXPECT_EQ(TextOf(ChildrenOf(page)[1]), L"abc");
  // The vector is sized from the point count first, because K_AnnGetPoints is given no size and
  // writes as many points as the object has.
  std::vector<AnnPointD> points(Get(K_AnnGetPointCount, ChildrenOf(page)[2]));
  ASSERT_EQ(K_AnnGetPoints(ChildrenOf(page)[2], points.data()), ANN_SUCCESS);
  EXPECT_THAT(points, ElementsAre(AnnPointD{1, 2}, AnnPointD{3, 4}, AnnPointD{5, 6}));
}

TEST(OlderForms, TextIsPackedSixBitsToACharacter) {
  // Spelled out by hand, so that a mistake in Packed cannot hide the same mistake in the reader.
  // The six bytes of the value are "abc", packed as "86)C", and three zeros, packed as four
  // spaces.
  std::string data = "ZKANNBEGIN\r\nBEGINOBJECT\r\n0\r\nENDOBJECT\r\nBLOCKBEGIN\r\n";
  data += "BEGINOBJECT\r\n15\r\nTEXT\r\n6\r\n86)C    \r\nENDOBJECT\r\nBLOCKEND\r\nZKANNEND\r\n";
  const Owned page = Loaded(data);
  ASSERT_EQ(ChildrenOf(page).size(), 1u);
  EXPECT_EQ(TextOf(ChildrenOf(page)[0]), L"abc");
  EXPECT_EQ(Packed("a"), "80");
  EXPECT_EQ(Packed("ab"), "86(");
}

TEST(OlderForms, CodedKeysThatAreNotKnownAreSkippedAndDeclaredSizesAreNotTrusted) {
  KeyedData data(Form::Coded);
  data.BeginObject(ANNOBJECT_CONTAINER).EndObject().BlockBegin().BeginObject(ANNOBJECT_RECT);
  // A reader can pass this key only by its declared size of 6.
  data.Key("", 85, 6).Verbatim("zzzzzz");
  // FILLMODE is found afterwards only if the reader moves on by the eight bytes it read; a step of
  // twelve would swallow the start of that key.
  data.Key("HYPERLINK", 8, 12).UInt(ANN_LINK_WEBPAGE).UInt(7);  // Eight bytes where twelve are declared.
  data.Key("FILLMODE", 21, 4).UInt(3128).EndObject().BlockEnd().End();
  const Owned page = Loaded(data);
  ASSERT_EQ(ChildrenOf(page).size(), 1u);
  EXPECT_EQ(FillOf(ChildrenOf(page)[0]), std::pair(3u, 128u));
}

TEST_P(OlderForms, ValuesOutsideTheirRangesKeepTheDefaults) {
  const KeyedData data = Page([](KeyedData& page) {
    // Read like 3128, this is mode 2 with alpha 999, which no byte can hold, so the mode is not
    // taken over either.
    page.BeginObject(ANNOBJECT_RECT).Key("FILLMODE", 21, 4).UInt(2999).EndObject();
    page.BeginObject(ANNOBJECT_RULER)
        .Key("PRECISION", 26, 4)
        .UInt(201)
        .Key("UNIT", 25, 4)
        .UInt(12)
        .EndObject();
    page.BeginObject(ANNOBJECT_RECT)
        .String("FONTNAME", 44, std::string(40, 'F'))
        .Key("SECONDARYBITMAP", 34, 0)
        .UInt(24)
        .UInt(1)
        .UInt(1)
        .UInt(0)
        .UInt(0)
        .Raw("abcd")
        .EndObject();
  });
  const Owned page = Loaded(data);
  const Handles children = ChildrenOf(page);
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(FillOf(children[0]).first, ANN_FILLMODE_TRANSPARENT);
  EXPECT_EQ(PrecisionOf(children[1]), 2u);
  uint32_t size = 64;
  wchar_t face[64]{};
  ASSERT_EQ(K_AnnGetFontName(children[2], face, &size), ANN_SUCCESS);
  // A name that is too long is cut rather than dropped: 31 characters and the terminator fill the
  // 32 of a Windows face name.
  EXPECT_EQ(std::wstring(face), std::wstring(31, L'F'));
}

TEST_P(OlderForms, DataThatCannotBeMetFailsAsAFormatError) {
  // Wraps the keys in a well-formed rectangle and page, so that only the value under test can be
  // the cause of the error.
  const auto withRect = [this](const std::function<void(KeyedData&)>& keys) {
    return Page([&](KeyedData& page) {
      page.BeginObject(ANNOBJECT_RECT);
      keys(page);
      page.EndObject();
    });
  };
  // The counts are far larger than the data. For the points, 16 * 0xFFFFFFFF does not fit in 32
  // bits, so a reader has to compare the count with what is left before it multiplies or
  // allocates.
  const std::string cases[] = {
      withRect([](KeyedData& d) { d.Key("POINTS", 36, 4).UInt(0xFFFFFFFF); }).str(),
      withRect([](KeyedData& d) { d.Key("USERHANDLES", 76, 4).UInt(0x10000000); }).str(),
      withRect([](KeyedData& d) {
        d.Key("LINEWIDTH", 16, 8).Real(std::numeric_limits<double>::infinity());
      }).str(),
      withRect([](KeyedData& d) { d.Key("MENUSTATE", 35, 122).UInt(0x80000000); }).str(),
      Page([](KeyedData& d) { d.BeginObject(30).EndObject(); }).str(),
      // A stamp's picture that is no metafile would be lost at the next save.
      Page([](KeyedData& d) {
        // The declared size is exact here, one byte, three numbers and six bytes of picture, which
        // leaves the picture's contents as the only fault.
        d.BeginObject(ANNOBJECT_STAMP).Key("METABITMAP", 33, 1 + 3 * 4 + 6).Bool(true).UInt(96).UInt(96);
        d.UInt(6).Raw("junk!!").EndObject();
      }).str(),
  };
  for (const std::string& data : cases) {
    EXPECT_EQ(LoadStatus(data), ANN_ERR_FILE_FORMAT);
  }
}

// Loading is not enough: objects with no points, or a line with a single one, must also stand up
// to the calls that ExerciseData makes on them.
TEST_P(OlderForms, ZeroCountsLoad) {
  const KeyedData data = Page([](KeyedData& page) {
    page.BeginObject(ANNOBJECT_POLYLINE).Points("POINTS", 36, {}).Key("USER_DATA", 87, 4).UInt(0).EndObject();
    page.BeginObject(ANNOBJECT_LINE).Points("POINTS", 36, {{1, 1}}).EndObject();
  });
  const Owned page = Loaded(data);
  EXPECT_THAT(TypesIn(page), ElementsAre(ANNOBJECT_POLYLINE, ANNOBJECT_LINE));
  ExerciseData(data);
}

// In turn: a block with no object to own it, a page whose root is not a container, and a block
// that is never closed.
TEST_P(OlderForms, TheLayoutOfBlocksIsChecked) {
  EXPECT_EQ(LoadStatus(Data().BlockBegin()), ANN_ERR_FILE_FORMAT);
  EXPECT_EQ(LoadStatus(Data().BeginObject(ANNOBJECT_RECT).EndObject().End()), ANN_ERR_FILE_FORMAT);
  EXPECT_EQ(LoadStatus(Data().BeginObject(ANNOBJECT_RECT).EndObject().End()), ANN_ERR_FILE_FORMAT);
  EXPECT_EQ(LoadStatus(Data().BeginObject(ANNOBJECT_CONTAINER).EndObject().BlockBegin().End()),
            ANN_ERR_FILE_FORMAT);
  // Only the text form is tested, since it writes no size for a key and a reader cannot tell where
  // an unknown one ends.
  if (GetParam() == Form::Text) {
    EXPECT_EQ(LoadStatus(Data().BeginObject(ANNOBJECT_CONTAINER).Key("NOSUCHKEY", 0).EndObject().End()),
              ANN_ERR_FILE_FORMAT);
  }
  // A page without any object is still valid and loads as an empty container.
  const Owned empty = Loaded(Data().End());
  EXPECT_EQ(Get(K_AnnGetType, empty), ANNOBJECT_CONTAINER);
  EXPECT_TRUE(ChildrenOf(empty).empty());

  // Nesting as deep as a walk may go, and one block deeper.
  for (const size_t depth : {size_t{256}, size_t{257}}) {
    // Each level is a container followed by the block that holds the next one, and the innermost
    // container has no block, so depth counts the blocks.
    KeyedData nested = Data();
    for (size_t level = 0; level < depth; ++level)
      nested.BeginObject(ANNOBJECT_CONTAINER).EndObject().BlockBegin();
    nested.BeginObject(ANNOBJECT_CONTAINER).EndObject();
    for (size_t level = 0; level < depth; ++level) nested.BlockEnd();
    nested.End();
    EXPECT_EQ(LoadStatus(nested), depth == 256 ? ANN_SUCCESS : ANN_ERR_FILE_FORMAT) << depth;
  }
}

// Tests both sides of the limit: the deepest text allowed must load with its words intact, and one
// level more must be refused while loading.
TEST_P(OlderForms, RefusesRichTextThatRichEditCouldNotRead) {
  const auto rich = [&](int depth) {
    const std::string rtf = NestedRtf(depth);
    return Page([&](KeyedData& page) {
      page.BeginObject(ANNOBJECT_RTF).Key("RICH_TEXT", 86, 4).UInt(static_cast<uint32_t>(rtf.size()));
      page.UInt(0).UInt(0).Raw(rtf).EndObject();
    });
  };
  const Owned page = Loaded(rich(kDeepestRtf));
  EXPECT_EQ(TextOf(ChildrenOf(page).at(0)), L"deep");
  EXPECT_EQ(LoadStatus(rich(kDeepestRtf + 1)), ANN_ERR_FILE_FORMAT);
}

// Three pages, each a container told apart by its tag.
KeyedData ThreeTextPages() {
  KeyedData data(Form::Text);
  for (const uint32_t tag : {1, 2, 3})
    data.BeginObject(ANNOBJECT_CONTAINER).Key("TAG", 3).UInt(tag).EndObject().End();
  return data;
}

// The loaded page is a temporary that lives until the tag has been read.
uint32_t TagOfPage(std::string_view data, int page) { return Get(K_AnnGetTag, Loaded(data, page)); }

// A lock means that the pixels are stored scrambled. With the LOCK key last, the reader has
// already met the pixels before it learns of this, so they can be made plain only once the whole
// object is read.
TEST_P(OlderForms, ALockedRedactionsPixelsArePlainWhicheverKeyComesFirst) {
  const std::string stored = "abcdefgh";
  // Each byte is combined with the stored byte before it, and the first with 0x5A: 'a' gives 0x61
  // ^ 0x5A = 0x3B, then 'b' gives 0x62 ^ 0x61 = 0x03. The eight bytes are one row of two 24-bit
  // pixels, padded from six.
  std::string plain = stored;
  for (size_t i = 0; i < plain.size(); ++i)
    plain[i] = static_cast<char>(stored[i] ^ (i ? stored[i - 1] : 0x5A));
  for (const bool lockFirst : {true, false}) {
    const KeyedData data = Page([&](KeyedData& page) {
      page.BeginObject(ANNOBJECT_REDACT);
      if (lockFirst) page.String("LOCK", 41, "k\0");
      page.Key("BITMAP", 24).UInt(24).UInt(2).UInt(1).UInt(ANN_ORDER_BGR).UInt(ANN_VIEW_TOP_LEFT).Raw(stored);
      if (!lockFirst) page.String("LOCK", 41, "k\0");
      page.EndObject();
    });
    const Owned page = Loaded(data);
    AnnBitmapRecord pixels{sizeof pixels};
    ASSERT_EQ(K_AnnGetBitmap(ChildrenOf(page).at(0), &pixels, sizeof pixels), ANN_SUCCESS);
    EXPECT_EQ(PixelsOf(pixels), plain) << lockFirst;
  }
}

TEST(OlderForms, TextPagesFollowOneAnother) {
  const std::string data = ThreeTextPages().str();
  const AnnFileInfo info = InfoOf(data);
  EXPECT_EQ(info.Version, 13u);
  EXPECT_EQ(info.Format, ANN_FORMAT_TEXT);
  EXPECT_EQ(info.Pages, 3u);
  EXPECT_EQ(TagOfPage(data, 2), 2u);
  EXPECT_EQ(LoadStatus(data, 4), ANN_ERR_PAGE_NOT_FOUND);

  Block block(data);
  uint32_t size = 0;
  ASSERT_EQ(K_AnnDeletePageMemory(block.Handle, &size, 2), ANN_SUCCESS);
  // The block may be larger than what is left in it, so the returned size decides where the data
  // ends.
  const std::string left = block.Contents().substr(0, size);
  const std::string page2 = "BEGINOBJECT\r\n0\r\nTAG\r\n2\r\nENDOBJECT\r\nZKANNEND\r\n";
  EXPECT_EQ(size, data.size() - page2.size());
  EXPECT_EQ(InfoOf(left).Pages, 2u);
  EXPECT_EQ(TagOfPage(left, 2), 3u);
  // Pages count from 1, and after the deletion only two are left, so 3 and 0 both name no page.
  EXPECT_EQ(K_AnnDeletePageMemory(block.Handle, &size, 3), ANN_ERR_PAGE_NOT_FOUND);
  EXPECT_EQ(K_AnnDeletePageMemory(block.Handle, &size, 0), ANN_ERR_PAGE_NOT_FOUND);
}

// Coded pages, chained by links: the header, the head link, each page's link and objects, the final link.
std::string CodedPages(const std::vector<uint32_t>& tags) {
  KeyedData data(Form::Coded);
  const size_t linkSize = 6;
  std::vector<std::string> pages;
  for (const uint32_t tag : tags) {
    KeyedData page(Form::Coded);
    page.BeginObject(ANNOBJECT_CONTAINER).Key("TAG", 3, 4).UInt(tag).EndObject().End();
    // Each page was built with a header of its own, which is cut off because the data has only
    // one, at its start.
    pages.push_back(page.str().substr(std::string_view("ZKANNBEGINCODED\r\n").size()));
  }
  size_t next = data.str().size() + linkSize;
  data.Key("", 52, static_cast<uint32_t>(next));
  for (const std::string& page : pages) {
    next += linkSize + page.size();
    data.Key("", 52, static_cast<uint32_t>(next)).Verbatim(page);
  }
  data.Key("", 52, 0);
  return data.str();
}

TEST(OlderForms, CodedPagesAreChainedByLinks) {
  const std::string data = CodedPages({1, 2});
  EXPECT_EQ(InfoOf(data).Version, 13u);
  EXPECT_EQ(InfoOf(data).Format, ANN_FORMAT_CODED);
  EXPECT_EQ(InfoOf(data).Pages, 2u);
  EXPECT_EQ(TagOfPage(data, 2), 2u);

  // The first page is unlinked where it stands.
  SetFileContents(kFile, data);
  ASSERT_EQ(K_AnnDeletePage(kFile, 1), ANN_SUCCESS);
  const std::string left = FileContents(kFile);
  EXPECT_EQ(left.size(), data.size());
  // The header line is 17 bytes and a link's code 2, so the head link's offset lies at 19.
  // Deleting page 1 copies that page's own offset into it, 61 in place of 23, and moves nothing.
  EXPECT_EQ(U32At(left, 17 + 2), U32At(data, U32At(data, 17 + 2) + 2));
  EXPECT_EQ(InfoOf(left).Pages, 1u);
  EXPECT_EQ(TagOfPage(left, 1), 2u);

  // Without links there is just one page and the version reads 12. No link could be changed to
  // leave the page out, so deleting it fails.
  KeyedData single(Form::Coded);
  single.BeginObject(ANNOBJECT_CONTAINER).EndObject().End();
  EXPECT_EQ(InfoOf(single).Version, 12u);
  EXPECT_EQ(InfoOf(single).Pages, 1u);
  SetFileContents(kFile, single.str());
  EXPECT_EQ(K_AnnDeletePage(kFile, 1), ANN_ERR_PAGE_DELETE);
}

TEST(OlderForms, ALinkMetTwiceOrOutsideTheDataIsAFormatError) {
  std::string cycle = CodedPages({1, 2});
  // Follows the head link to the first page's link and reads where that one points, which is 61,
  // the second page's link.
  const uint32_t second = U32At(cycle, U32At(cycle, 17 + 2) + 2);
  std::memcpy(&cycle[second + 2], &second, 4);  // The second page's link points to itself.
  std::string outside = CodedPages({1});
  const uint32_t beyond = 1 << 20;
  std::memcpy(&outside[17 + 2], &beyond, 4);
  // Counting, loading and deleting each have to follow the chain, so each must notice the bad link
  // instead of looping or reading outside the data.
  for (const std::string& data : {cycle, outside}) {
    AnnFileInfo info{};
    EXPECT_EQ(K_AnnFileInfoMemory(data.data(), static_cast<uint32_t>(data.size()), &info, sizeof info),
              ANN_ERR_FILE_FORMAT);
    EXPECT_EQ(LoadStatus(data), ANN_ERR_FILE_FORMAT);
    Block block(data);
    EXPECT_EQ(K_AnnDeletePageMemory(block.Handle, nullptr, 1), ANN_ERR_FILE_FORMAT);
  }
  // A head link of 0 leaves no pages, not fewer.
  std::string none = CodedPages({});
  // With no tags the head link leads straight to the final link, whose 0 ends the chain before any
  // page.
  EXPECT_EQ(InfoOf(none).Pages, 0u);
}

TEST(OlderForms, DamagedDataLoadsOrFailsWithoutHarm) {
  for (const Form form : {Form::Text, Form::Coded}) {
    KeyedData data(form);
    data.BeginObject(ANNOBJECT_CONTAINER).Key("TAG", 3, 4).UInt(4).EndObject().BlockBegin();
    AddObjectsWithBlocks(data);
    data.BlockEnd().End();
    // The data must load while it is whole; otherwise the damaged copies could all fail early and
    // never reach the keys inside.
    ASSERT_EQ(Get(K_AnnGetTag, Loaded(data)), 4u);
    ExerciseDamagedData(data.str(), 150);
  }
}

TEST(OlderForms, PastesFromTheOlderClipboardFormats) {
  const HostWindow host;
  KeyedData data(Form::Text);
  data.BeginObject(ANNOBJECT_CONTAINER).EndObject().BlockBegin();
  data.BeginObject(ANNOBJECT_RECT).Key("TAG", 3).UInt(5).EndObject().BlockEnd().End();
  for (const wchar_t* format :
       {L"ZORVKIT 11.0 Annotation", L"ZORVKIT 10.0 Annotation", L"ZORVKIT 9.0 Annotation"}) {
    ASSERT_TRUE(OpenClipboard(host.get()));
    // Makes the host window the clipboard's owner, which SetClipboardData needs, and removes the
    // format of the round before, so that each format is tested alone.
    EmptyClipboard();
    Block block(data);
    ASSERT_TRUE(SetClipboardData(RegisterClipboardFormatW(format), block.Handle));
    // Once SetClipboardData succeeds the memory belongs to the system, so the block must give up
    // its handle and not free it.
    block.Handle = nullptr;
    CloseClipboard();
    AnnHandle pasted = nullptr;
    ASSERT_EQ(K_AnnCopyFromClipboard(host.get(), &pasted), ANN_SUCCESS) << format;
    const Owned owner(pasted);
    ASSERT_EQ(ChildrenOf(pasted).size(), 1u);
    EXPECT_EQ(Get(K_AnnGetTag, ChildrenOf(pasted)[0]), 5u);
  }
}

TEST(OlderForms, EveryFormLoadsFromAFileAndARegionOfOne) {
  KeyedData text(Form::Text);
  text.BeginObject(ANNOBJECT_CONTAINER).Key("TAG", 3).UInt(6).EndObject().End();
  KeyedData coded(Form::Coded);
  coded.BeginObject(ANNOBJECT_CONTAINER).Key("TAG", 3, 4).UInt(6).EndObject().End();
  // The last case has two pages; a load that names no page gives the first, so the tag is 6 there
  // too.
  const std::pair<std::string, uint32_t> cases[] = {
      {text.str(), ANN_FORMAT_TEXT}, {coded.str(), ANN_FORMAT_CODED}, {CodedPages({6, 7}), ANN_FORMAT_CODED}};
  const std::string junk(1000, 'j');
  for (const auto& [data, format] : cases) {
    SetFileContents(kFile, data);
    AnnHandle loaded = nullptr;
    ASSERT_EQ(K_AnnLoad(kFile, &loaded, nullptr), ANN_SUCCESS);
    EXPECT_EQ(Get(K_AnnGetTag, Owned(loaded)), 6u);
    AnnFileInfo info{};
    ASSERT_EQ(K_AnnFileInfo(kFile, &info, sizeof info), ANN_SUCCESS);
    EXPECT_EQ(info.Format, format);

    // The junk in front shifts everything by 1000 bytes. Links count from the start of the
    // annotation data and not of the file, so a reader that forgot to add the region's offset
    // would follow them into the junk.
    SetFileContents(kFile, junk + data + junk);
    const OpenFile file(kFile, ANN_OPEN_READ);
    ASSERT_EQ(K_AnnLoadOffset(file, 1000, static_cast<uint32_t>(data.size()), &loaded, nullptr), ANN_SUCCESS);
    EXPECT_EQ(Get(K_AnnGetTag, Owned(loaded)), 6u);
  }
}

}  // namespace
}  // namespace zkann::test
