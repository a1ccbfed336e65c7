// Pages of the older forms, and the loop that links their objects into a tree.
#include "io/legacy/document.h"

#include <unordered_set>
#include <vector>

#include "core/create.h"
#include "io/legacy/keys.h"
#include "io/legacy/object_reader.h"
#include "io/stored_text.h"
#include "io/tree_builder.h"

namespace zkann::legacy {
namespace {

constexpr std::string_view kTextHeader = "ZKANNBEGIN";
constexpr std::string_view kCodedHeader = "ZKANNBEGINCODED";
constexpr std::string_view kEndLine = "ZKANNEND";
constexpr std::string_view kBeginObjectLine = "BEGINOBJECT";
constexpr std::string_view kBlockBeginLine = "BLOCKBEGIN";
constexpr size_t kLinkSize = 6;  // A coded key: two bytes of code, four of value.
constexpr size_t kLinkValueOffset = 2;

std::string_view FirstToken(ByteView data) {
  std::string_view rest = AsText(data);
  return AnnStreamReadToken(rest);
}

// Where the header line ends, with its line end.
size_t AfterHeader(ByteView data) {
  std::string_view rest = AsText(data);
  AnnStreamReadToken(rest);
  return data.size() - rest.size();
}

// Reads keys up to the end of the page. A failure frees what was read.
Status AnnLoadObjects(KeyReader& in, ObjectPtr& root) {
  TreeBuilder tree;
  bool any = false;
  for (;;) {
    Key key;
    if (const Status status = in.ReadKey(key); Failed(status)) return status;
    switch (key.Code) {
      case key::kBeginObject: {
        ObjectPtr object;
        Placement placement;
        if (const Status status = AnnReadObject(in, object, placement); Failed(status)) return status;
        if (!placement.GroupingRead) object->Grouping = tree.InBlock();
        if (!any && !object->IsContainer()) return ANN_ERR_FILE_FORMAT;
        any = true;
        tree.Add(std::move(object));
        break;
      }
      case key::kBlockBegin:
        if (!tree.OpenBlock()) return ANN_ERR_FILE_FORMAT;
        break;
      case key::kBlockEnd:
        if (!any) return ANN_ERR_FILE_FORMAT;
        if (!tree.InBlock()) {
          root = std::move(tree).Finish();
          return ANN_SUCCESS;
        }
        tree.CloseBlock();
        break;
      case key::kEnd:
        if (tree.InBlock()) return ANN_ERR_FILE_FORMAT;
        if (!any) return AnnCreateObject(ANNOBJECT_CONTAINER, root);
        root = std::move(tree).Finish();
        return ANN_SUCCESS;
      default: return ANN_ERR_FILE_FORMAT;
    }
  }
}

// A page of the text form: from its first object to the end of its ZKANNEND line.
struct TextPage {
  size_t Start = 0;
  size_t Length = 0;
};

class TextDocument final : public StoredDocument {
 public:
  explicit TextDocument(ByteView data) : data_{data} { FindPages(); }

  uint32_t Format() const override { return ANN_FORMAT_TEXT; }
  uint32_t Version() const override { return kVersionWithPages; }
  uint32_t PageCount() const override { return static_cast<uint32_t>(pages_.size()); }

  Status LoadPage(const LoadRequest& request, ObjectPtr& root) const override {
    KeyReader in{data_, Form::Text, request.CodePage};
    in.SetPosition(pages_[request.Page - 1].Start);
    return AnnLoadObjects(in, root);
  }

  Status WithoutPage(uint32_t page, Bytes& result) const override {
    const TextPage& cut = pages_[page - 1];
    result.assign(data_.begin(), data_.begin() + cut.Start);
    result.insert(result.end(), data_.begin() + cut.Start + cut.Length, data_.begin() + TotalLength());
    return ANN_SUCCESS;
  }

 private:
  size_t TotalLength() const {
    return pages_.empty() ? AfterHeader(data_) : pages_.back().Start + pages_.back().Length;
  }

  // Every ZKANNEND line ends a page, even one that is the content of a text; another page follows only when
  // the next line begins an object or a block. Data without any is one page that lacks its end, so that its
  // load tells what is wrong with it.
  void FindPages() {
    KeyReader in{data_, Form::Text, CP_ACP};
    in.Token();
    size_t start = in.Position();
    for (std::string_view token = in.Token(); !token.empty(); token = in.Token()) {
      if (token != kEndLine) continue;
      pages_.push_back({start, in.Position() - start});
      start = in.Position();
      const std::string_view next = in.Token();
      if (next != kBeginObjectLine && next != kBlockBeginLine) return;
      in.SetPosition(start);
    }
    if (pages_.empty()) pages_.push_back({start, in.Position() - start});
  }

  ByteView data_;
  std::vector<TextPage> pages_;
};

class CodedDocument final : public StoredDocument {
 public:
  explicit CodedDocument(ByteView data) : data_{data}, head_{AfterHeader(data)} {
    hasLinks_ = IsLinkAt(head_);
    if (hasLinks_) status_ = WalkLinks();
  }

  uint32_t Format() const override { return ANN_FORMAT_CODED; }
  uint32_t Version() const override { return hasLinks_ ? kVersionWithPages : kVersionWithoutPages; }
  uint32_t PageCount() const override { return hasLinks_ ? static_cast<uint32_t>(links_.size()) : 1; }

  Status LoadPage(const LoadRequest& request, ObjectPtr& root) const override {
    KeyReader in{data_, Form::Coded, request.CodePage};
    // Past the page's own link, or past the header of data without pages.
    in.SetPosition(hasLinks_ ? links_[request.Page - 1] + kLinkSize : head_);
    return AnnLoadObjects(in, root);
  }

  // The page's bytes stay where they were, out of reach of the chain.
  Status WithoutPage(uint32_t page, Bytes& result) const override {
    const size_t before = page == 1 ? head_ : links_[page - 2];
    result.assign(data_.begin(), data_.end());
    std::memcpy(&result[before + kLinkValueOffset], &data_[links_[page - 1] + kLinkValueOffset],
                sizeof(uint32_t));
    return ANN_SUCCESS;
  }

  Status Damage() const { return status_; }

 private:
  bool IsLinkAt(size_t position) const {
    if (!FitsWithin(position, kLinkSize, data_.size())) return false;
    int16_t code = 0;
    std::memcpy(&code, &data_[position], sizeof code);
    return code == key::kNextPage;
  }

  uint32_t LinkValue(size_t position) const {
    uint32_t value = 0;
    std::memcpy(&value, &data_[position + kLinkValueOffset], sizeof value);
    return value;
  }

  // Follows the chain from the head link to the one that holds 0. Links may point backwards, but none may be
  // met twice: that chain would never end.
  Status WalkLinks() {
    std::unordered_set<size_t> met{head_};
    for (size_t link = LinkValue(head_); link != 0;) {
      if (!IsLinkAt(link) || !met.insert(link).second) return ANN_ERR_FILE_FORMAT;
      const uint32_t next = LinkValue(link);
      if (next != 0) links_.push_back(link);
      link = next;
    }
    return ANN_SUCCESS;
  }

  ByteView data_;
  size_t head_;
  bool hasLinks_ = false;
  Status status_ = ANN_SUCCESS;
  std::vector<size_t> links_;  // Of each page; the final link is not among them.
};

}  // namespace

bool IsText(ByteView data) { return FirstToken(data) == kTextHeader; }
bool IsCoded(ByteView data) { return FirstToken(data) == kCodedHeader; }

Status OpenText(ByteView data, DocumentPtr& document) {
  document = std::make_unique<TextDocument>(data);
  return ANN_SUCCESS;
}

Status OpenCoded(ByteView data, DocumentPtr& document) {
  auto coded = std::make_unique<CodedDocument>(data);
  if (const Status status = coded->Damage(); Failed(status)) return status;
  document = std::move(coded);
  return ANN_SUCCESS;
}

}  // namespace zkann::legacy
