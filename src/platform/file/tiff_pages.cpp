// Copies TIFF pages directory by directory. libtiff can only append, which leaves a replaced page in the
// file.
#include "platform/file/tiff_pages.h"

#include <tiffio.h>

#include <algorithm>
#include <map>
#include <set>

#include "zkann/imaging.h"

namespace zkann {
namespace {

// Works on the bytes of classic TIFF files directly, taking little more than constants and type
// widths from libtiff. Input reads numbers, entries and links with bounds checks; Output copies a
// directory after everything that it points at, and writes the new offsets into the copy. Splice
// joins the two: the kept pages before the place, the new page, and the kept pages after it. Plain
// values are copied byte for byte, so both files must have one byte order. What cannot be copied
// is thrown as a Refusal, which SpliceTiffPage turns into a status.
constexpr uint32_t kShort = 2;
constexpr uint32_t kLong = 4;
constexpr uint32_t kFirstLinkAt = 4;
constexpr uint32_t kHeaderBytes = 8;
constexpr uint32_t kEntryBytes = 12;
// A page has depth 0 and a directory that it names depth 1; the limit bounds the recursion when
// directories name each other.
constexpr int kMaxDirectoryDepth = 4;
// Directories that a directory tag names may go on in a chain, as pages do.
constexpr size_t kMaxChainLength = 256;

// Tags that point at runs of bytes, each with the tag that gives their lengths.
constexpr std::pair<uint16_t, uint16_t> kRunTags[] = {{TIFFTAG_STRIPOFFSETS, TIFFTAG_STRIPBYTECOUNTS},
                                                      {TIFFTAG_TILEOFFSETS, TIFFTAG_TILEBYTECOUNTS},
                                                      {TIFFTAG_FREEOFFSETS, TIFFTAG_FREEBYTECOUNTS},
                                                      {TIFFTAG_JPEGIFOFFSET, TIFFTAG_JPEGIFBYTECOUNT}};
constexpr uint16_t kDirectoryTags[] = {TIFFTAG_SUBIFD, TIFFTAG_EXIFIFD, TIFFTAG_GPSIFD,
                                       TIFFTAG_INTEROPERABILITYIFD, TIFFTAG_GLOBALPARAMETERSIFD};
// These point at data whose length the file does not state.
constexpr uint16_t kImmovableTags[] = {TIFFTAG_JPEGQTABLES, TIFFTAG_JPEGDCTABLES, TIFFTAG_JPEGACTABLES};

// Ends the copy from any depth; it does not leave this file.
struct Refusal {
  Status Code;
};

// `Value` is a view into the input file, wherever the value lies there, and so must not outlive
// it. It holds Count values in the file's byte order.
struct Entry {
  uint16_t Tag;
  uint16_t Type;
  uint32_t Count;
  ByteView Value;
};

class Input {
 public:
  explicit Input(ByteView file) : file_{file}, bigEndian_{IsBigEndianTiff(file)} {}

  // The file's bytes are reached through here, and offset and length are compared as 64-bit
  // numbers before they are narrowed.
  ByteView Run(uint64_t offset, uint64_t length) const {
    if (!FitsWithin(offset, length, file_.size())) throw Refusal{ANN_ERR_FILE_FORMAT};
    return file_.subspan(static_cast<size_t>(offset), static_cast<size_t>(length));
  }

  std::vector<uint32_t> Pages() const {
    // An empty file has no pages and no header to check, which lets Splice start a new file.
    if (file_.empty()) return {};
    const uint32_t mark = NumberAt(0, kShort);
    const uint32_t version = NumberAt(kShort, kShort);
    if (mark != TIFF_BIGENDIAN && mark != TIFF_LITTLEENDIAN) throw Refusal{ANN_ERR_FILE_FORMAT};
    if (version != TIFF_VERSION_CLASSIC)
      throw Refusal{version == TIFF_VERSION_BIG ? ANN_ERR_NOT_SUPPORTED : ANN_ERR_FILE_FORMAT};
    std::vector<uint32_t> pages;
    std::set<uint32_t> seen;
    for (uint32_t at = NumberAt(kFirstLinkAt, kLong); at != 0; at = NextDirectory(at)) {
      // An offset met before means that the links form a loop, which would otherwise not end.
      if (!seen.insert(at).second) throw Refusal{ANN_ERR_FILE_FORMAT};
      pages.push_back(at);
    }
    return pages;
  }

  // The link follows the last entry: a directory at 8 with 10 entries has it at 8 + 2 + 120 = 130.
  uint32_t NextDirectory(uint32_t directory) const {
    return NumberAt(EntryAt(directory, NumberAt(directory, kShort)), kLong);
  }

  std::vector<Entry> Entries(uint32_t directory) const {
    std::vector<Entry> entries(NumberAt(directory, kShort));
    for (uint32_t i = 0; i < entries.size(); ++i) entries[i] = ReadEntry(EntryAt(directory, i));
    return entries;
  }

  std::vector<uint32_t> Numbers(const Entry& entry) const {
    if (entry.Type != TIFF_SHORT && entry.Type != TIFF_LONG && entry.Type != TIFF_IFD)
      throw Refusal{ANN_ERR_FILE_FORMAT};
    const size_t width = entry.Type == TIFF_SHORT ? kShort : kLong;
    // The count cannot ask for more memory than the file accounts for, since ReadEntry has already
    // found that many values in it.
    std::vector<uint32_t> numbers(entry.Count);
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = Decode(entry.Value.subspan(i * width, width));
    return numbers;
  }

 private:
  // Computed in 64 bits, so an offset near 4 GiB does not wrap round to the start of the file and
  // Run can refuse it.
  static uint64_t EntryAt(uint64_t directory, uint64_t index) {
    return directory + kShort + index * kEntryBytes;
  }

  // Takes the most significant byte first: the bytes 34 12 of a little-endian file give 0x1234.
  uint32_t Decode(ByteView bytes) const {
    uint32_t value = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
      value = value << 8 | bytes[bigEndian_ ? i : bytes.size() - 1 - i];
    return value;
  }

  uint32_t NumberAt(uint64_t offset, uint32_t width) const { return Decode(Run(offset, width)); }

  Entry ReadEntry(uint64_t at) const {
    Entry entry{static_cast<uint16_t>(NumberAt(at, kShort)),
                static_cast<uint16_t>(NumberAt(at + kShort, kShort)),
                NumberAt(at + 2 * kShort, kLong),
                {}};
    if (entry.Type > TIFF_IFD) throw Refusal{ANN_ERR_NOT_SUPPORTED};
    const uint64_t length = uint64_t{entry.Count} * TIFFDataWidth(static_cast<TIFFDataType>(entry.Type));
    const uint64_t valueAt = at + kEntryBytes - kLong;
    // The last four bytes of an entry hold the value itself if it fits, and its offset otherwise.
    // Two SHORTs take 4 bytes and lie in the entry; three take 6 and lie elsewhere.
    entry.Value = Run(length <= kLong ? valueAt : NumberAt(valueAt, kLong), length);
    return entry;
  }

  ByteView file_;
  bool bigEndian_;
};

// Starts with a copied header whose link still has its old value until the first AddPage
// overwrites it, so at least one page must be added before Take.
class Output {
 public:
  // `limit` stops a file that names the same bytes over and over from growing without end.
  Output(ByteView header, uint64_t limit)
      : file_(header.begin(), header.end()),
        bigEndian_{IsBigEndianTiff(header)},
        limit_{std::min<uint64_t>(limit, INT32_MAX)} {}

  void AddPage(const Input& input, uint32_t directory) {
    Bytes link;
    Encode(link, CopyDirectory(input, directory, 0), kLong);
    std::ranges::copy(link, file_.begin() + lastLinkAt_);
    // CopyDirectory places the page's directory last, and a directory ends with its link, so the
    // link is now the last four bytes of the file.
    lastLinkAt_ = file_.size() - kLong;
  }

  Bytes Take() { return std::move(file_); }

 private:
  void Encode(Bytes& bytes, size_t value, uint32_t width) const {
    for (uint32_t i = 0; i < width; ++i)
      bytes.push_back(static_cast<uint8_t>(value >> 8 * (bigEndian_ ? width - 1 - i : i)));
  }

  uint32_t Place(ByteView bytes) {
    // Keeps what is placed at even offsets, as TIFF asks.
    if (file_.size() % kShort != 0) file_.push_back(0);
    if (!FitsWithin(file_.size(), bytes.size(), limit_)) throw Refusal{ANN_ERR_NOT_SUPPORTED};
    const uint32_t at = static_cast<uint32_t>(file_.size());
    Append(file_, bytes);
    return at;
  }

  // Pages may share a palette or a colour profile, and go on doing so.
  uint32_t PlaceOnce(ByteView original) {
    // The key is the address and length in the input, not the contents, so the input bytes must
    // stay where they are while pages are added. Two pages that name the same run get the same new
    // offset.
    const auto [place, isNew] = placed_.try_emplace({original.data(), original.size()});
    if (isNew) place->second = Place(original);
    return place->second;
  }

  // The new offsets of what an entry points at; nothing for an entry that holds plain values.
  std::optional<Bytes> CopyTargets(const Input& input, const std::vector<Entry>& all, const Entry& entry,
                                   int depth) {
    if (std::ranges::count(kImmovableTags, entry.Tag) != 0) throw Refusal{ANN_ERR_NOT_SUPPORTED};
    Bytes offsets;
    if (entry.Type == TIFF_IFD || std::ranges::count(kDirectoryTags, entry.Tag) != 0) {
      for (const uint32_t at : input.Numbers(entry)) {
        // Begins anew for each directory named, so two entries may lead to the same one; only a
        // repeat within a chain is refused.
        std::set<uint32_t> chain;
        Encode(offsets, at == 0 ? 0 : CopyDirectory(input, at, depth + 1, &chain), kLong);
      }
      return offsets;
    }
    const auto* runTags = std::ranges::find(kRunTags, entry.Tag, &std::pair<uint16_t, uint16_t>::first);
    if (runTags == std::end(kRunTags)) return std::nullopt;
    const auto lengthEntry = std::ranges::find(all, runTags->second, &Entry::Tag);
    // Without one length for each offset, the number of bytes to copy is unknown.
    if (lengthEntry == all.end() || lengthEntry->Count != entry.Count) throw Refusal{ANN_ERR_NOT_SUPPORTED};
    const std::vector<uint32_t> starts = input.Numbers(entry);
    const std::vector<uint32_t> lengths = input.Numbers(*lengthEntry);
    for (size_t i = 0; i < starts.size(); ++i)
      Encode(offsets, PlaceOnce(input.Run(starts[i], lengths[i])), kLong);
    return offsets;
  }

  // The directory itself is placed last. A page ends with an empty link, which the next page fills; a
  // directory that another one names keeps the chain that it leads, collected in `chain`.
  uint32_t CopyDirectory(const Input& input, uint32_t directory, int depth,
                         std::set<uint32_t>* chain = nullptr) {
    if (depth > kMaxDirectoryDepth) throw Refusal{ANN_ERR_FILE_FORMAT};
    // Following a chain does not raise the depth, so its length needs a limit of its own.
    if (chain && (!chain->insert(directory).second || chain->size() > kMaxChainLength))
      throw Refusal{ANN_ERR_FILE_FORMAT};
    const std::vector<Entry> entries = input.Entries(directory);
    Bytes copy;
    Encode(copy, entries.size(), kShort);
    for (const Entry& entry : entries) {
      const std::optional<Bytes> offsets = CopyTargets(input, entries, entry, depth);
      const ByteView value = offsets ? ByteView{*offsets} : entry.Value;
      Encode(copy, entry.Tag, kShort);
      // New offsets take four bytes each, so an entry that had them as SHORT becomes LONG with the
      // same count: three strips grow from 6 bytes to 12.
      Encode(copy, offsets && entry.Type == TIFF_SHORT ? uint16_t{TIFF_LONG} : entry.Type, kShort);
      Encode(copy, entry.Count, kLong);
      if (value.size() > kLong) {
        // A list of new offsets lies in a temporary buffer. PlaceOnce would remember its address,
        // and a later buffer at the same address would be taken for it.
        Encode(copy, offsets ? Place(value) : PlaceOnce(value), kLong);
      } else {
        Append(copy, value);
        // A short value stands at the start of the four bytes, with zeros after it.
        copy.resize(copy.size() + kLong - value.size());
      }
    }
    // A page's own link is not followed, as Splice decides which page comes next.
    const uint32_t next = chain ? input.NextDirectory(directory) : 0;
    Encode(copy, next == 0 ? 0 : CopyDirectory(input, next, depth, chain), kLong);
    return Place(copy);
  }

  Bytes file_;
  bool bigEndian_;
  uint64_t limit_;
  size_t lastLinkAt_ = kFirstLinkAt;
  std::map<std::pair<const uint8_t*, size_t>, uint32_t> placed_;
};

Bytes Splice(ByteView file, ByteView newPage, PageEdit edit, int page) {
  const Input old{file};
  const Input added{newPage};
  const std::vector<uint32_t> pages = old.Pages();
  const bool append = page == ANN_PAGE_APPEND && edit == PageEdit::Insert;
  // Pages before `before` and from `after` on are kept. Of three pages, replacing page 2 gives 1
  // and 2, and inserting at 2 gives 1 and 1. Inserting at 4 adds at the end, and 5 is not found.
  // Replacing in an empty file amounts to inserting.
  const size_t before = append ? pages.size() : static_cast<size_t>(std::max(page, 1)) - 1;
  const size_t after = before + (edit == PageEdit::Replace && !pages.empty() ? 1 : 0);
  if ((page < 0 && !append) || after > pages.size()) throw Refusal{ANN_ERR_PAGE_NOT_FOUND};

  // Files of 1000 and 200 bytes may give at most 2400.
  Output output{added.Run(0, kHeaderBytes), 2 * (uint64_t{file.size()} + newPage.size())};
  for (size_t i = 0; i < before; ++i) output.AddPage(old, pages[i]);
  output.AddPage(added, added.Pages().at(0));
  for (size_t i = after; i < pages.size(); ++i) output.AddPage(old, pages[i]);
  return output.Take();
}

}  // namespace

// The mark is one byte twice, so it reads the same in either byte order.
bool IsBigEndianTiff(ByteView file) noexcept { return ReadAt<uint16_t>(file, 0) == TIFF_BIGENDIAN; }

Status SpliceTiffPage(ByteView file, ByteView newPage, PageEdit edit, int page, Bytes& result) {
  try {
    // Assigned only once Splice has returned, so a refusal leaves `result` as it was.
    result = Splice(file, newPage, edit, page);
    return ANN_SUCCESS;
  } catch (const Refusal& refusal) {
    return refusal.Code;
  }
}

}  // namespace zkann
