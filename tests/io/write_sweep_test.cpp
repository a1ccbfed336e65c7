// Each write to a file fails in turn, and for page deletions each allocation too: the file keeps its old
// bytes, all of them, and a run without a failure does the whole job.
#include "io/older_data.h"
#include "io/samples.h"
#include "support/failure_sweep.h"

namespace zkann::test {
namespace {

using Form = KeyedData::Form;

// The tests here share this one file, so they set its contents before a sweep and again after each
// run.
constexpr wchar_t kFile[] = L"saved.bin";
const std::string kOld = "the bytes that were there before, which a failure must leave alone";

FileLibSaveOptions TiffPage(uint32_t pageFlags, int page) {
  FileLibSaveOptions options{};
  EXPECT_EQ(K_GetDefaultSaveOptions(&options, sizeof options), ANN_SUCCESS);
  options.PageFlags = pageFlags;
  options.PageNumber = page;
  return options;
}

// Counts by loading page 1, 2 and so on until a load fails. After page 1 loads, `pages` becomes 1
// and the next options ask for page 2; with three pages the load of page 4 fails and 3 is
// returned. A file that cannot be loaded at all counts as 0.
int TiffPages() {
  AnnBitmapRecord bitmap{};
  int pages = 0;
  for (FileLibLoadOptions options = LoadingPage(1);; options = LoadingPage(++pages + 1)) {
    if (K_BitmapLoad(kFile, &bitmap, sizeof bitmap, &options) != ANN_SUCCESS) return pages;
    K_BitmapFree(&bitmap);
  }
}

// The container holds three changed samples, and the test counts on that number when it reads a
// tag back.
class WriteSweep : public testing::Test {
 protected:
  WriteSweep() {
    ChangeEverything(AddSample(page, ANNOBJECT_NOTE));
    ChangeEverything(AddSample(page, ANNOBJECT_POLYGON));
    ChangeEverything(AddSample(page, ANNOBJECT_RTF));
  }

  Owned page = CreateContainer(kPageRect);
  Picture image{40, 30, 8};
};

TEST_F(WriteSweep, AFailedSaveLeavesTheFileAsItWas) {
  const auto twoTiffPages = [&] {
    // Both saves append, so a file left from before would add its pages to the two wanted here.
    std::filesystem::remove(kFile);
    const FileLibSaveOptions append = TiffPage(ANN_SAVE_INSERT_PAGE, ANN_PAGE_APPEND);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(K_BitmapSave(kFile, &image.Record, ANN_IMAGE_TIFF, &append), ANN_SUCCESS);
    }
    return FileContents(kFile);
  };
  const std::string tiff = twoTiffPages();
  const FileLibSaveOptions insert = TiffPage(ANN_SAVE_INSERT_PAGE, 2),
                           replace = TiffPage(ANN_SAVE_REPLACE_PAGE, 1);
  // `old` is what the file holds before each run and must still hold after a failed one. A `pages`
  // of 0 marks a row that is no TIFF and skips the tag and page checks.
  struct Row {
    const char* name;
    std::string old;
    std::function<int()> save;
    int pages;  // Of a TIFF after success, and then with a queued tag.
  };
  // The lambdas hold references to `insert`, `replace` and the fixture's members, so those must
  // outlive the sweeps. The counts follow from the two pages of `tiff`: putting one in gives 3,
  // replacing one leaves 2, and a save without options over other bytes gives 1.
  const Row rows[] = {
      {"XML", kOld, [&] { return K_AnnSave(kFile, page, ANN_FORMAT_XML, 0, nullptr); }, 0},
      {"an enhanced metafile", kOld, [&] { return K_AnnSave(kFile, page, ANN_FORMAT_EMF, 0, nullptr); }, 0},
      {"a Windows metafile", kOld, [&] { return K_AnnSave(kFile, page, ANN_FORMAT_WMF, 0, nullptr); }, 0},
      {"a metafile inside a file", kOld,
       [&] {
         // Opened inside the lambda, so each run has its own, destroyed before the check reads the
         // file.
         const OpenFile file(kFile);
         return K_AnnSaveOffset(file, 10, nullptr, page, ANN_FORMAT_EMF, 0, nullptr);
       },
       0},
      {"a TIFF over another file", kOld,
       [&] { return K_BitmapSave(kFile, &image.Record, ANN_IMAGE_TIFF, nullptr); }, 1},
      {"a TIFF page put in", tiff,
       [&] { return K_BitmapSave(kFile, &image.Record, ANN_IMAGE_TIFF, &insert); }, 3},
      {"a TIFF page replaced", tiff,
       [&] { return K_BitmapSave(kFile, &image.Record, ANN_IMAGE_TIFF, &replace); }, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.pages) {
      // Queued once for the whole sweep, not for each run: the run that succeeds must still find
      // it, so a failed save may not use it up.
      ASSERT_EQ(K_AnnSaveTag(page, ANN_FORMAT_WANG, 0), ANN_SUCCESS);
    }
    SetFileContents(kFile, row.old);
    SweepWrites(row.save, [&](int status, bool failed) {
      EXPECT_EQ(status, failed ? ANN_ERR_FILE_WRITE : ANN_SUCCESS);
      const std::string now = FileContents(kFile);
      // Works both ways: a failed run must leave the bytes alone, and a successful one must change
      // them, so a save that reports success but writes nothing is caught.
      EXPECT_EQ(now == row.old, failed);
      if (!failed && row.pages) {
        EXPECT_EQ(TiffPages(), row.pages);
        AnnHandle tag = nullptr;
        // The tag belongs to the page just written, which is page 2 only in the row that inserts
        // there and ends with 3 pages; the other two rows write page 1.
        const FileLibLoadOptions tagged = LoadingPage(row.pages == 3 ? 2 : 1);
        EXPECT_EQ(K_AnnLoad(kFile, &tag, &tagged), ANN_SUCCESS);
        EXPECT_EQ(ChildrenOf(Owned(tag)).size(), 3u);
      }
      SetFileContents(kFile, row.old);
    });
  }
}

// Three pages of each format, each a container told apart by its tag.
std::string ThreePages(uint32_t format) {
  // The same block handle goes through all three saves, each appending a page to what the block
  // holds.
  if (format == ANN_FORMAT_XML) {
    Block block;
    for (uint32_t tag : {1, 2, 3}) {
      const FileLibSaveOptions append = SavingPage(ANN_SAVE_INSERT_PAGE, ANN_PAGE_APPEND);
      EXPECT_EQ(K_AnnSaveMemory(TaggedPage(tag), ANN_FORMAT_XML, 0, &block.Handle, nullptr, &append),
                ANN_SUCCESS);
    }
    return block.Contents();
  }
  const Form form = format == ANN_FORMAT_TEXT ? Form::Text : Form::Coded;
  if (form == Form::Text) {
    KeyedData data(form);
    for (const uint32_t tag : {1, 2, 3})
      data.BeginObject(ANNOBJECT_CONTAINER).Key("TAG", 3).UInt(tag).EndObject().End();
    return data.str();
  }
  // Coded pages are chained by links: the header, the head link, each page's link and objects, the last link.
  KeyedData data(form);
  // The bytes that one link takes up in the coded form; the offsets below are right only while
  // this matches what Key writes for an empty name.
  constexpr size_t kLinkSize = 6;
  std::vector<std::string> pages;
  for (const uint32_t tag : {1, 2, 3}) {
    KeyedData one(form);
    one.BeginObject(ANNOBJECT_CONTAINER).Key("TAG", 3, 4).UInt(tag).EndObject().End();
    // Each page is first built as a document of its own, so its header line is cut off; the joined
    // data has one header, at the front.
    pages.push_back(one.str().substr(std::string_view("ZKANNBEGINCODED\r\n").size()));
  }
  // Links hold offsets from the start of the data. With a header of 17 bytes the head link holds
  // 17 + 6 = 23, where the first page's link begins.
  size_t next = data.str().size() + kLinkSize;
  data.Key("", 52, static_cast<uint32_t>(next));
  for (const std::string& page : pages) {
    // Advanced before the link is written, so a page's link names the place just after its
    // objects. If the first page has 40 bytes, its link at 23 holds 23 + 6 + 40 = 69, where the
    // second page's link begins.
    next += kLinkSize + page.size();
    data.Key("", 52, static_cast<uint32_t>(next)).Verbatim(page);
  }
  // A link of 0 ends the chain; the third page's link points here.
  data.Key("", 52, 0);
  return data.str();
}

TEST(WriteSweeps, AFailedPageDeletionLeavesTheFileAsItWas) {
  // The length must equal the offset of 100 passed to K_AnnDeletePageOffset below. Failed runs
  // compare the whole file, so a change to these bytes would show too.
  const std::string prefix(100, '#');
  struct Place {
    const char* name;
    std::string before;
    std::function<int()> remove;
  };
  for (const uint32_t format : {ANN_FORMAT_XML, ANN_FORMAT_TEXT, ANN_FORMAT_CODED}) {
    const std::string data = ThreePages(format);
    // Makes sure the built data reads as three pages, or the deletions would prove nothing.
    ASSERT_EQ(PageTags(data), (std::vector<uint32_t>{1, 2, 3}));
    const Place places[] = {
        {"a file", data, [] { return K_AnnDeletePage(kFile, 2); }},
        {"a region", prefix + data, [&] { return K_AnnDeletePageOffset(OpenFile(kFile), 100, 2); }},
    };
    for (const Place& place : places) {
      // Pairs a sweep with the status its failures must give, so both kinds run through the same
      // checks.
      for (const auto& [sweep, code] :
           {std::pair{&SweepWrites, ANN_ERR_FILE_WRITE}, std::pair{&SweepAllocations, ANN_ERR_NO_MEMORY}}) {
        SCOPED_TRACE(std::string(place.name) + " of format " + std::to_string(format) +
                     (code == ANN_ERR_NO_MEMORY ? ", allocations" : ", writes"));
        SetFileContents(kFile, place.before);
        // `code` is a structured binding, which lambdas could not capture directly before C++20;
        // the initialiser copies it into a variable of the lambda's own.
        sweep(place.remove, [&, code = code](int status, bool failed) {
          EXPECT_EQ(status, failed ? code : ANN_SUCCESS);
          const std::string now = FileContents(kFile);
          EXPECT_EQ(now == place.before, failed);
          if (!failed) {
            // The start is 0 for the plain file and 100 for the region, which skips the prefix.
            // Page 2 must be gone and its neighbours still in order.
            EXPECT_EQ(PageTags(now.substr(place.before.size() - data.size())), (std::vector<uint32_t>{1, 3}));
          }
          SetFileContents(kFile, place.before);
        });
      }
    }
  }
}

}  // namespace
}  // namespace zkann::test
