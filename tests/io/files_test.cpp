// Files, regions of files, blocks and TIFF tags; their pages; and that a failure loses nothing.
#include "io/samples.h"
#include "support/failure_sweep.h"
#include "support/run_program.h"
#include "support/tiff_builder.h"

namespace zkann::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr wchar_t kFile[] = L"annotations.xml";
constexpr uint32_t kInsert = ANN_SAVE_INSERT_PAGE;
constexpr uint32_t kReplace = ANN_SAVE_REPLACE_PAGE;
// Fills the 1000 bytes before a region. A run of '<' is no document, so a reader that overlooked
// the offset would find nothing to load.
const std::string kJunk(1000, '<');
constexpr uint32_t kToTheEnd = 0xFFFFFFFF;

// The three places that data can be, behind one face.
enum class Place { File, Region, Block };

// Runs each test body once per place and hides which one it is. Set writes both the file and the
// block, and the other methods use the one that GetParam names. A test calls Set or SetThreePages
// before the fixture's other methods, since block_ is empty until then and must not be
// dereferenced.
class Stored : public testing::TestWithParam<Place> {
 protected:
  void Set(const std::string& data) {
    SetFileContents(kFile, prefix_ + data);
    // A default Block stands for empty data, so a Block is never built from zero bytes here.
    block_.emplace();
    if (!data.empty()) block_.emplace(data);
  }

  std::string Data() const {
    if (GetParam() == Place::Block) return block_->Contents();
    const std::string contents = FileContents(kFile);
    // Every reading of a region also checks that the junk before it was left alone.
    EXPECT_TRUE(contents.starts_with(prefix_));
    return contents.substr(prefix_.size());
  }

  // With pageFlags of 0 the object replaces all that was stored; kInsert and kReplace edit the
  // document page by page.
  int Save(AnnHandle object, uint32_t pageFlags = 0, int page = 1, uint32_t format = ANN_FORMAT_XML) {
    const FileLibSaveOptions options = SavingPage(pageFlags, page);
    if (GetParam() == Place::File) return K_AnnSave(kFile, object, format, 0, &options);
    if (GetParam() == Place::Block)
      return K_AnnSaveMemory(object, format, 0, &block_->Handle, nullptr, &options);
    return K_AnnSaveOffset(OpenFile(kFile), Offset(), nullptr, object, format, 0, &options);
  }

  // By the place's own export.
  AnnFileInfo Info() {
    AnnFileInfo info{.Offset = static_cast<int32_t>(Offset())};
    int status = ANN_SUCCESS;
    if (GetParam() == Place::File) status = K_AnnFileInfo(kFile, &info, sizeof info);
    if (GetParam() == Place::Region) status = K_AnnFileInfoOffset(OpenFile(kFile), &info, sizeof info);
    if (GetParam() == Place::Block) {
      const std::string data = Data();
      status = K_AnnFileInfoMemory(data.data(), static_cast<uint32_t>(data.size()), &info, sizeof info);
    }
    EXPECT_EQ(status, ANN_SUCCESS);
    return info;
  }

  // By the place's own export.
  std::wstring LoadedText() {
    AnnHandle object = nullptr;
    int status = ANN_SUCCESS;
    if (GetParam() == Place::File) status = K_AnnLoad(kFile, &object, nullptr);
    if (GetParam() == Place::Region)
      status = K_AnnLoadOffset(OpenFile(kFile), Offset(), kToTheEnd, &object, nullptr);
    if (GetParam() == Place::Block) {
      const std::string data = Data();
      status = K_AnnLoadMemory(data.data(), static_cast<uint32_t>(data.size()), &object, nullptr);
    }
    const Owned loaded(object);
    EXPECT_EQ(status, ANN_SUCCESS);
    return status == ANN_SUCCESS ? TextOf(ChildrenOf(loaded).at(0)) : L"";
  }

  int Delete(int page) {
    if (GetParam() == Place::File) return K_AnnDeletePage(kFile, page);
    if (GetParam() == Place::Block) return K_AnnDeletePageMemory(block_->Handle, nullptr, page);
    return K_AnnDeletePageOffset(OpenFile(kFile), Offset(), page);
  }

  // Leaves pages 1, 2 and 3 with tags to match, so a test can tell a page by its number. ASSERT_EQ
  // is allowed here because the function returns void.
  void SetThreePages() {
    Set("");
    for (uint32_t tag : {1, 2, 3}) ASSERT_EQ(Save(TaggedPage(tag), kInsert, ANN_PAGE_APPEND), ANN_SUCCESS);
  }

 private:
  uint32_t Offset() const { return static_cast<uint32_t>(prefix_.size()); }

  const std::string prefix_ = GetParam() == Place::Region ? kJunk : "";
  std::optional<Block> block_;
};

INSTANTIATE_TEST_SUITE_P(Everywhere, Stored, testing::Values(Place::File, Place::Region, Place::Block));

TEST_P(Stored, ASaveLeavesNothingOfLongerData) {
  const Owned page = TaggedPage(1);
  Set(std::string(1 << 20, 'x'));
  ASSERT_EQ(Save(page), ANN_SUCCESS);
  EXPECT_EQ(Data(), Saved(page));

  const std::string picture = Saved(page, ANN_FORMAT_WMF);
  const std::string old = Data();
  ASSERT_EQ(Save(page, 0, 1, ANN_FORMAT_WMF), ANN_SUCCESS);
  // The file and the block shrink to the picture. A region keeps the length it had, although the
  // XML save above did cut it to its document.
  EXPECT_EQ(Data().size(), GetParam() == Place::Region ? old.size() : picture.size());
}

TEST_P(Stored, PagesAreInsertedReplacedAndDeleted) {
  Set("");
  ASSERT_EQ(Save(TaggedPage(1)), ANN_SUCCESS);
  ASSERT_EQ(Save(TaggedPage(2), kInsert, ANN_PAGE_APPEND), ANN_SUCCESS);
  ASSERT_EQ(Save(TaggedPage(3), kInsert, 1), ANN_SUCCESS);
  // Insertion goes before the page with the given number: 1, then 1 2, then 3 put before page 1
  // gives 3 1 2.
  EXPECT_THAT(PageTags(Data()), ElementsAre(3, 1, 2));
  const AnnFileInfo info = Info();
  EXPECT_THAT((std::vector{info.Size, info.Version, info.Format, info.Pages}),
              ElementsAre(24, 16, ANN_FORMAT_XML, 3));
  // Numbers run from 1 to 3 here. 0 is accepted too and gives the first page, while -1 and 4 are
  // not found.
  for (int page : {-1, 4}) EXPECT_EQ(LoadStatus(Data(), page), ANN_ERR_PAGE_NOT_FOUND);
  EXPECT_EQ(Get(K_AnnGetTag, Loaded(Data(), 0)), 3u);

  ASSERT_EQ(Delete(2), ANN_SUCCESS);
  EXPECT_THAT(PageTags(Data()), ElementsAre(3, 2));
  // With two pages left, 3 is one past the last, which an insertion accepts. That gives 3 2 4, and
  // the replacement turns the 2 into 5.
  ASSERT_EQ(Save(TaggedPage(4), kInsert, 3), ANN_SUCCESS);
  ASSERT_EQ(Save(TaggedPage(5), kReplace, 2), ANN_SUCCESS);
  EXPECT_THAT(PageTags(Data()), ElementsAre(3, 5, 4));
  // The later page goes first, because deleting page 1 would renumber what follows it.
  ASSERT_EQ(Delete(3), ANN_SUCCESS);
  ASSERT_EQ(Delete(1), ANN_SUCCESS);
  EXPECT_EQ(Data(), Saved(TaggedPage(5)));
  EXPECT_EQ(Delete(1), ANN_ERR_PAGE_DELETE);
}

TEST_P(Stored, AnEditKeepsWhatOthersAddedToTheDocument) {
  const auto page = [](int tag) {
    return "<Page><Object>0<Tag>" + std::to_string(tag) + "</Tag></Object></Page>";
  };
  // The lower-case page element is kept but not counted, so page 2 is the one tagged 2 and becomes
  // 9. The version attribute, lower-case as well, is recognised all the same and rewritten as
  // Version 16.0.
  Set("<ZKANN Owner='\"me\"' version='14'><!--note--><page/><?keep this?>" + page(1) +
      "<Extra><![CDATA[<]]></Extra>" + page(2) + page(3) + "</ZKANN>");
  ASSERT_EQ(Save(TaggedPage(9), kReplace, 2), ANN_SUCCESS);
  EXPECT_THAT(PageTags(Data()), ElementsAre(1, 9, 3));
  for (const char* kept : {"<ZKANN Owner='\"me\"' Version=\"16.0\">", "<!--note-->", "<page/>",
                           "<?keep this?>", "<![CDATA[<]]>"}) {
    EXPECT_THAT(Data(), HasSubstr(kept));
  }

  // Without a byte-order mark.
  Set("<?xml version='1.0' encoding='UTF-8'?>\n<ZKANN>" + page(1) + "</ZKANN>");
  ASSERT_EQ(Save(TaggedPage(2), kInsert, ANN_PAGE_APPEND), ANN_SUCCESS);
  EXPECT_THAT(PageTags(Data()), ElementsAre(1, 2));

  Set("<ZKANN Owner='me'>" + page(1) + "</ZKANN>");
  // Replacing the only page gives the same bytes as a plain save, so here the Owner attribute is
  // not carried over.
  ASSERT_EQ(Save(TaggedPage(2), kReplace, 1), ANN_SUCCESS);
  EXPECT_EQ(Data(), Saved(TaggedPage(2)));
}

TEST_P(Stored, AnUnmarkedDocumentIsUtf8UnlessItsDeclarationOrItsBytesSayOtherwise) {
  const auto document = [](const std::string& text) {
    const std::string whole =
        ObjectWith(ANNOBJECT_TEXT, "<TextOptions><Text Version='16'>" + text + "</Text></TextOptions>");
    return whole.substr(whole.find("<ZKANN"));
  };
  // The expected text depends on the code page of the system, so it is worked out when the test
  // runs. One wide character per byte is room enough, and the result is then cut to the count
  // returned.
  const auto ansi = [](std::string_view bytes) {
    std::wstring text(bytes.size(), L'\0');
    text.resize(MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                                    static_cast<int>(text.size())));
    return text;
  };
  // The first string is two characters, of three and two bytes. The second is not UTF-8: E9
  // announces a three-byte sequence, but FC cannot continue one. That sends a document without a
  // declaration to the system's code page.
  const std::string utf8Bytes = "\xE6\x97\xA5\xC3\xA9", ansiBytes = "\xE9\xFC";
  const std::string utf8 = document(utf8Bytes), declaration = "<?xml version='1.0' encoding='UTF-8'?>\r\n";
  const std::wstring text = L"\u65E5\u00E9";
  // In the last case the bytes are valid UTF-8, yet the declaration names another encoding and
  // wins, so the five bytes are read as 8-bit text.
  const std::pair<std::string, std::wstring> cases[] = {
      {"\xEF\xBB\xBF" + declaration + utf8, text},
      {declaration + utf8, text},
      {"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\r\n" + utf8, text},
      {"\xEF\xBB\xBF" + utf8, text},
      {utf8, text},
      {"<?xml version='1.0'?>\r\n" + utf8, text},
      // Older versions wrote the 8-bit text of the system, which is seldom valid UTF-8.
      {document(ansiBytes), ansi(ansiBytes)},
      {"<?xml version='1.0' encoding='US-ASCII'?>\r\n" + utf8, ansi(utf8Bytes)},
  };
  for (const auto& [data, expected] : cases) {
    Set(data);
    EXPECT_EQ(LoadedText(), expected) << data;
  }
}

TEST_P(Stored, ARefusedCallChangesNothing) {
  SetThreePages();
  const std::string before = Data();
  const Owned page = TaggedPage(9);
  EXPECT_EQ(Save(page, kInsert | kReplace), ANN_ERR_INVALID_PARAMETER);
  // With three pages an insertion takes 1 to 4 and a replacement 1 to 3, so 0, 5 and 4 lie just
  // outside.
  EXPECT_EQ(Save(page, kInsert, 0), ANN_ERR_PAGE_NOT_FOUND);
  EXPECT_EQ(Save(page, kInsert, 5), ANN_ERR_PAGE_NOT_FOUND);
  EXPECT_EQ(Save(page, kReplace, 4), ANN_ERR_PAGE_NOT_FOUND);
  EXPECT_EQ(Save(page, 0, 1, ANN_FORMAT_TEXT), ANN_ERR_NOT_SUPPORTED);
  EXPECT_EQ(Save(page, 0, 1, ANN_FORMAT_CODED), ANN_ERR_NOT_SUPPORTED);
  EXPECT_EQ(Save(page, 0, 1, 7), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(Save(nullptr), ANN_ERR_INVALID_PARAMETER);
  for (int missing : {0, 4}) EXPECT_EQ(Delete(missing), ANN_ERR_PAGE_NOT_FOUND);
  EXPECT_EQ(Data(), before);

  const std::string cut = before.substr(0, before.size() - 100);
  // The last 100 bytes hold the end of the document, so it is no longer whole. An insertion
  // reports the damaged format; replacing and deleting find no page to work on. All of them leave
  // the bytes as they are.
  Set(cut);
  for (int at : {1, ANN_PAGE_APPEND}) EXPECT_EQ(Save(page, kInsert, at), ANN_ERR_FILE_FORMAT);
  EXPECT_EQ(Save(page, kReplace, 1), ANN_ERR_PAGE_NOT_FOUND);
  EXPECT_EQ(Delete(1), ANN_ERR_PAGE_NOT_FOUND);
  EXPECT_EQ(Data(), cut);
}

TEST_P(Stored, AFailedWriteOrAllocationChangesNothing) {
  SetThreePages();
  const std::string before = Data();
  const Owned page = TaggedPage(9);
  const SweptOperation operations[] = {[&] { return Save(page); }, [&] { return Save(page, kInsert, 2); },
                                       [&] { return Delete(2); }};
  // A memory block is written without a call that could fail; its failures are allocations.
  std::vector<std::pair<decltype(&SweepWrites), int>> sweeps{{&SweepAllocations, ANN_ERR_NO_MEMORY}};
  if (GetParam() != Place::Block) sweeps.emplace_back(&SweepWrites, ANN_ERR_FILE_WRITE);
  for (const SweptOperation& operation : operations) {
    for (const auto& [sweep, code] : sweeps) {
      // The flag tells whether a failure was forced on the run. Such a run must return the code
      // and leave the data as it was; a run without one must succeed and change it. Comparing the
      // equality with the flag checks both at once.
      sweep(operation, [&, code = code](int status, bool failed) {
        EXPECT_EQ(status, failed ? code : ANN_SUCCESS);
        EXPECT_EQ(Data() == before, failed);
        // Puts the three pages back, or the next run would start from what a successful one wrote.
        Set(before);
      });
    }
  }
}

TEST(Files, ARegionIsReadToItsSize) {
  uint32_t size = 0;
  SetFileContents(kFile, kJunk);
  const Owned page = TaggedPage(7);
  ASSERT_EQ(K_AnnSaveOffset(OpenFile(kFile), 1000, &size, page, ANN_FORMAT_XML, 0, nullptr), ANN_SUCCESS);
  ASSERT_EQ(size, Saved(page).size());
  SetFileContents(kFile, FileContents(kFile) + kJunk);

  const OpenFile file(kFile, ANN_OPEN_READ);
  // The second window also takes in the 1000 '<' behind the document, which must not disturb the
  // loading.
  for (const uint32_t window : {size, ANN_REST_OF_FILE}) {
    AnnHandle loaded = nullptr;
    ASSERT_EQ(K_AnnLoadOffset(file, 1000, window, &loaded, nullptr), ANN_SUCCESS);
    EXPECT_EQ(Get(K_AnnGetTag, Owned(loaded)), 7u);
  }
  AnnHandle none = nullptr;
  // Ten bytes short, the window cuts off the end of the document and no page is found in it.
  EXPECT_EQ(K_AnnLoadOffset(file, 1000, size - 10, &none, nullptr), ANN_ERR_PAGE_NOT_FOUND);
  // 0xFFFFFFF0 plus 100 does not fit in 32 bits and would wrap to 84, inside the file. The call
  // must fail instead of reading there.
  EXPECT_EQ(K_AnnLoadOffset(file, 0xFFFFFFF0, 100, &none, nullptr), ANN_ERR_FILE_FORMAT);
  EXPECT_EQ(K_AnnLoadOffset(-1, 0, size, &none, nullptr), ANN_ERR_FILE_SEEK);
  EXPECT_EQ(K_AnnSaveOffset(file, 1000, nullptr, page, ANN_FORMAT_XML, 0, nullptr), ANN_ERR_FILE_WRITE);

  AnnFileInfo byName{.Offset = 1000}, byDescriptor = byName;
  ASSERT_EQ(K_AnnFileInfo(kFile, &byName, sizeof byName), ANN_SUCCESS);
  ASSERT_EQ(K_AnnFileInfoOffset(file, &byDescriptor, sizeof byDescriptor), ANN_SUCCESS);
  for (const AnnFileInfo& info : {byName, byDescriptor}) {
    EXPECT_THAT((std::vector{info.Size, info.Version, info.Format, info.Pages}),
                ElementsAre(24, 16, ANN_FORMAT_XML, 1));
  }
}

TEST(Files, ADocumentOfAnOldVersionHasOnePageToLoadAndNoneToDelete) {
  // Two Page elements, but with version 12.0 the document counts as one page: page 1 loads and
  // page 2 is not found. Deleting is refused with a code of its own, not as a missing page.
  Block block("<ZKANN Version='12.0'><Page/><Page/></ZKANN>");
  EXPECT_EQ(LoadStatus(block.Contents(), 1), ANN_SUCCESS);
  EXPECT_EQ(LoadStatus(block.Contents(), 2), ANN_ERR_PAGE_NOT_FOUND);
  EXPECT_EQ(K_AnnDeletePageMemory(block.Handle, nullptr, 2), ANN_ERR_PAGE_DELETE);
}

TEST(Files, ArgumentsAreChecked) {
  const Owned page = TaggedPage(1);
  const wchar_t* missing = L"no folder\\no file";
  const FileLibLoadOptions badLoad{};
  const FileLibSaveOptions badSave{};
  AnnHandle loaded = nullptr;
  AnnFileInfo info{}, negative{.Offset = -1};
  // Two of these also name a file that cannot be opened. They still report the invalid argument,
  // so arguments are checked before the file is opened.
  for (const int status :
       {K_AnnLoad(nullptr, &loaded, nullptr), K_AnnLoad(missing, nullptr, nullptr),
        K_AnnLoadMemory(nullptr, 9, &loaded, nullptr), K_AnnSave(nullptr, page, 5, 0, nullptr),
        K_AnnSave(kFile, page, ANN_FORMAT_WANG, 0, nullptr),
        K_AnnSaveMemory(page, 5, 0, nullptr, nullptr, nullptr), K_AnnFileInfo(nullptr, &info, 24),
        K_AnnFileInfo(missing, &negative, 24), K_AnnFileInfoMemory(nullptr, 9, &info, 24),
        K_AnnDeletePage(nullptr, 1), K_AnnDeletePageMemory(nullptr, nullptr, 1)}) {
    EXPECT_EQ(status, ANN_ERR_INVALID_PARAMETER);
  }
  for (const int status : {K_AnnLoad(missing, &loaded, &badLoad), K_AnnSave(missing, page, 5, 0, &badSave),
                           K_AnnFileInfo(missing, &info, 20)}) {
    EXPECT_EQ(status, ANN_ERR_STRUCT_SIZE);
  }
  for (const int status : {K_AnnLoad(missing, &loaded, nullptr), K_AnnSave(missing, page, 5, 0, nullptr),
                           K_AnnFileInfo(missing, &info, 24), K_AnnDeletePage(missing, 1)}) {
    EXPECT_EQ(status, ANN_ERR_FILE_OPEN);
  }
}

TEST(Files, ANewFileTakesAnInsertedPage) {
  std::filesystem::remove(kFile);
  // There is no document for page 3 to be inserted into, yet the save succeeds and the page
  // becomes the first. A stored document with too few pages would refuse such a number.
  const FileLibSaveOptions insert = SavingPage(kInsert, 3);
  ASSERT_EQ(K_AnnSave(kFile, TaggedPage(4), ANN_FORMAT_XML, 0, &insert), ANN_SUCCESS);
  AnnHandle loaded = nullptr;
  ASSERT_EQ(K_AnnLoad(kFile, &loaded, nullptr), ANN_SUCCESS);
  EXPECT_EQ(Get(K_AnnGetTag, Owned(loaded)), 4u);
}

TEST(Files, EachPageOfATiffCarriesItsOwnAnnotations) {
  const wchar_t* tiff = L"scan.tif";  // So named in the command below.
  const Picture image(8, 8, 24);
  const FileLibSaveOptions append = SavingPage(kInsert, ANN_PAGE_APPEND);
  ASSERT_EQ(K_BitmapSave(tiff, &image.Record, ANN_IMAGE_TIFF, nullptr), ANN_SUCCESS);
  // K_AnnSaveTag hands over annotations for the next K_BitmapSave, so it has to stand between the
  // two saves for the second page alone to carry them.
  ASSERT_EQ(K_AnnSaveTag(TaggedPage(2), ANN_FORMAT_XML, 0), ANN_SUCCESS);
  ASSERT_EQ(K_BitmapSave(tiff, &image.Record, ANN_IMAGE_TIFF, &append), ANN_SUCCESS);

  const std::string data = FileContents(tiff);
  EXPECT_EQ(Loaded(data, 1), nullptr);
  // Starts as a value other than null, so the null found afterwards was written by the call: a
  // page without annotations loads successfully as no object.
  AnnHandle none = reinterpret_cast<AnnHandle>(1);
  ASSERT_EQ(K_AnnLoad(tiff, &none, nullptr), ANN_SUCCESS);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(Get(K_AnnGetTag, Loaded(data, 2)), 2u);
  EXPECT_EQ(LoadStatus(data, 3), ANN_ERR_PAGE_NOT_FOUND);
  EXPECT_EQ(LoadStatus(data.substr(0, 12)), ANN_ERR_FILE_FORMAT);

  AnnHandle loaded = nullptr;
  const FileLibLoadOptions second = LoadingPage(2);
  ASSERT_EQ(K_AnnLoad(tiff, &loaded, &second), ANN_SUCCESS);
  EXPECT_EQ(Get(K_AnnGetTag, Owned(loaded)), 2u);

  // What another reader finds: the second directory holds the whole document as BYTEs, from its byte-order
  // mark and "<?xml" on.
  const std::string dump = UnixOutputOf("tiffdump scan.tif");
  const size_t secondPage = dump.find("Directory 1:");
  ASSERT_NE(secondPage, std::string::npos) << dump;
  const size_t tag = dump.find("32932 (0x80a4)");
  ASSERT_NE(tag, std::string::npos) << dump;
  // The position found in the whole dump must equal the first match from Directory 1 on, which is
  // the second page as the tool counts from 0. So the first page has no such tag.
  EXPECT_EQ(tag, dump.find("32932 (0x80a4) BYTE (1) " + std::to_string(Saved(TaggedPage(2)).size()) +
                               "<0xef 0xbb 0xbf 0x3c 0x3f 0x78 0x6d 0x6c ",
                           secondPage))
      << dump;
}

TEST(Files, ATiffTagTakesOnlyWhatLoadsBackFromTheImage) {
  const wchar_t* tiff = L"tagged.tif";
  const Picture image(8, 8, 24);
  const Owned page = TaggedPage(1);
  AddTagged(page, ANNOBJECT_RECT, 2);
  const std::pair<uint32_t, int> answers[] = {{ANN_FORMAT_TEXT, ANN_ERR_NOT_SUPPORTED},
                                              {ANN_FORMAT_WMF, ANN_ERR_NOT_SUPPORTED},
                                              {ANN_FORMAT_WANG, ANN_SUCCESS},
                                              {ANN_FORMAT_WANG_PLAIN, ANN_SUCCESS},
                                              {ANN_FORMAT_CODED, ANN_ERR_NOT_SUPPORTED},
                                              {ANN_FORMAT_XML, ANN_SUCCESS},
                                              {ANN_FORMAT_EMF, ANN_ERR_NOT_SUPPORTED},
                                              {ANN_FORMAT_EMF + 1, ANN_ERR_INVALID_PARAMETER}};
  // The image is written again in each round. ANN_FORMAT_CODED comes right after an accepted
  // format, so the bare image it gives shows that nothing of the earlier tag lingers.
  for (const auto& [format, answer] : answers) {
    SCOPED_TRACE("format " + std::to_string(format));
    EXPECT_EQ(K_AnnSaveTag(page, format, 0), answer);
    ASSERT_EQ(K_BitmapSave(tiff, &image.Record, ANN_IMAGE_TIFF, nullptr), ANN_SUCCESS);
    AnnHandle loaded = nullptr;
    ASSERT_EQ(K_AnnLoad(tiff, &loaded, nullptr), ANN_SUCCESS);
    const Owned tagged(loaded);
    // What is refused leaves the image without annotations.
    ASSERT_EQ(tagged != nullptr, answer == ANN_SUCCESS);
    if (tagged) {
      EXPECT_EQ(ChildrenOf(tagged).size(), 1u);
    }
  }
}

TEST(Files, EachPageOfATiffInEitherByteOrderGivesItsOwnAnnotationsFromFileAndMemory) {
  const wchar_t* tiff = L"pages.tif";
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    // The bytes come from the builder, not from K_BitmapSave, which lets the test choose the byte
    // order. The annotations go in as the same bytes in both orders; what differs is the TIFF
    // structure around them.
    const Bytes bytes = TiffBuilder{bigEndian}
                            .Page("first", Saved(TaggedPage(1)))
                            .Page("second", Saved(TaggedPage(2)))
                            .File();
    const std::string data(bytes.begin(), bytes.end());
    SetFileContents(tiff, data);
    for (const int page : {1, 2}) {
      EXPECT_EQ(Get(K_AnnGetTag, Loaded(data, page)), uint32_t(page));
      AnnHandle loaded = nullptr;
      const FileLibLoadOptions options = LoadingPage(page);
      ASSERT_EQ(K_AnnLoad(tiff, &loaded, &options), ANN_SUCCESS);
      EXPECT_EQ(Get(K_AnnGetTag, Owned(loaded)), uint32_t(page));
    }
    EXPECT_EQ(LoadStatus(data, 3), ANN_ERR_PAGE_NOT_FOUND);
  }
}

}  // namespace
}  // namespace zkann::test
