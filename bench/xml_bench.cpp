// Loading and saving 10,000 objects, against what the XML library alone needs for the same document: parsing
// the same bytes with the library's own options, and writing the same document in the same layout.
#include <pugixml.hpp>
#include <string>

#include "harness.h"
#include "io/xml/parsed_text.h"
#include "zkann/zkann.h"

namespace zkann::bench {
namespace {

// Makes a page of 10,000 objects of five types and keeps its XML text, then times the library
// against pugixml on that same text. Loading is set against parsing the text into a document, and
// saving against writing such a document to memory. What exceeds 1 in the quotient is the
// library's work beyond the XML itself.
constexpr int kObjects = 10000;

void AddObject(AnnHandle page, int index) {
  constexpr AnnObjectType kTypes[] = {ANNOBJECT_RECT, ANNOBJECT_TEXT, ANNOBJECT_POLYLINE, ANNOBJECT_HILITE,
                                      ANNOBJECT_LINE};
  const AnnObjectType type = kTypes[index % std::size(kTypes)];
  // A hundred objects to a row: object 205 lies at x = 5 * 40.37 = 201.85 and y = 2 * 30.91 =
  // 61.82. The last one ends near 4032 and 3085, inside the page of 4100 by 3200, and the
  // fractions give the text decimals to write and read.
  const double x = index % 100 * 40.37, y = index / 100 * 30.91;
  const AnnRectD rect{x, y, x + 35, y + 25};
  const AnnPointD points[] = {{x, y}, {x + 9, y + 20}, {x + 20, y + 3}, {x + 30, y + 25}};
  AnnHandle object = nullptr;
  K_AnnCreateItem(page, type, TRUE, &object);
  const int placed = type == ANNOBJECT_POLYLINE ? K_AnnSetPoints(object, points, std::size(points))
                                                : K_AnnSetRect(object, &rect);
  Require(placed == ANN_SUCCESS, "placing an object");
  // The ampersand must be escaped in XML, so every object's text exercises that too.
  K_AnnSetText(object, L"Checked & approved", 0);
}

class SavedPage {
 public:
  SavedPage() {
    const AnnRectD rect{0, 0, 4100, 3200};
    K_AnnCreateContainer(nullptr, &rect, TRUE, &page_);
    for (int i = 0; i < kObjects; ++i) AddObject(page_, i);
    const HGLOBAL block = Save();
    text_.assign(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
  }
  ~SavedPage() { K_AnnDestroy(page_, 0); }

  // The caller owns the block and must release it with GlobalFree.
  HGLOBAL Save() const {
    HGLOBAL block = nullptr;
    Require(K_AnnSaveMemory(page_, ANN_FORMAT_XML, 0, &block, nullptr, nullptr) == ANN_SUCCESS, "saving");
    return block;
  }

  const std::string& Text() const { return text_; }

  void Parse(pugi::xml_document& document) const {
    // load_buffer works on a copy of its own, so the text stays intact and can be parsed in every
    // run.
    Require(document.load_buffer(text_.data(), text_.size(), xml::kParseOptions, pugi::encoding_utf8),
            "parsing");
  }

 private:
  AnnHandle page_ = nullptr;
  std::string text_;
};

// Gathers the output in memory, so that no file access is timed. pugixml hands over its output in
// pieces, hence the appending.
struct StringWriter : pugi::xml_writer {
  void write(const void* data, size_t size) override { Text.append(static_cast<const char*>(data), size); }

  std::string Text;
};

Comparison LoadToParse() {
  const SavedPage page;
  AnnHandle loaded = nullptr;
  const double load = Seconds(
      [&] {
        const auto size = static_cast<uint32_t>(page.Text().size());
        Require(K_AnnLoadMemory(page.Text().data(), size, &loaded, nullptr) == ANN_SUCCESS, "loading");
      },
      [&] { K_AnnDestroy(loaded, 0); });
  K_AnnDestroy(loaded, 0);
  const double parse = Seconds([&] {
    // Local to the run, so freeing the parsed document is part of the measured time.
    pugi::xml_document document;
    page.Parse(document);
  });
  return {load, parse};
}

Comparison SaveToWrite() {
  const SavedPage page;
  pugi::xml_document document;
  page.Parse(document);
  // The block is freed within the run, as each save allocates a new one.
  const double save = Seconds([&] { GlobalFree(page.Save()); });
  const double write = Seconds([&] {
    StringWriter writer;
    // Values are still escaped as they were read, so they are written as they are.
    document.save(writer, "\t", pugi::format_indent | pugi::format_write_bom | pugi::format_no_escapes);
  });
  return {save, write};
}

const Benchmark kLoad{"XML load of 10,000 objects / pugixml parsing the same bytes", 1.5, LoadToParse};
const Benchmark kSave{"XML save of 10,000 objects / pugixml writing the same document", 1.5, SaveToWrite};

}  // namespace
}  // namespace zkann::bench
