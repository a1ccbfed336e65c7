// The host's side of each input. A call may refuse the data in any way, but never fail inside the library.
#include "fuzz/exercise.h"

#include <algorithm>
#include <array>
#include <vector>

#include "support/system_metafile.h"

namespace zkann::fuzz {
namespace {

// Puts one input through the library calls a host would make and gathers what went wrong as lines
// of text in faults_. Run clears the last result, then LoadPages tries the bytes as annotations
// and, if asked, as pictures, and UseMetafile tries them as a metafile. Trees from either path go
// through UseTree. Drawing and painting share one memory DC that lives as long as the Exerciser,
// while trees, bitmaps and saved blocks are freed by small owner classes at the end of their
// scope.
constexpr int kScreenWidth = 640, kScreenHeight = 480;
constexpr int kBurnWidth = 240, kBurnHeight = 180;
constexpr int kMostPages = 3;
constexpr int kMostImagePages = 2;
constexpr size_t kMostMeasured = 64;
// One name whichever writer is used, so a long run leaves at most one such file.
constexpr wchar_t kImageOutput[] = L"fuzz output.img";
constexpr uint32_t kWriters[] = {ANN_FORMAT_XML, ANN_FORMAT_WMF, ANN_FORMAT_EMF, ANN_FORMAT_WANG,
                                 ANN_FORMAT_WANG_PLAIN};
constexpr int32_t kImageWriters[] = {ANN_IMAGE_TIFF, ANN_IMAGE_BMP, ANN_IMAGE_PNG, ANN_IMAGE_JPEG};

class OwnedBlock {
 public:
  OwnedBlock() = default;
  ~OwnedBlock() { GlobalFree(handle_); }
  OwnedBlock(const OwnedBlock&) = delete;
  OwnedBlock& operator=(const OwnedBlock&) = delete;

  // Hands the handle's own address to K_AnnSaveMemory to fill. A handle already held is not freed
  // here, so a block serves one save.
  HGLOBAL* operator&() { return &handle_; }
  std::string Contents(uint32_t size) const {
    if (!handle_) return {};
    // GlobalSize may be larger than what was asked for, and the reported size is not relied on to
    // fit the block, so the smaller of the two is copied.
    std::string contents(static_cast<const char*>(GlobalLock(handle_)),
                         std::min<SIZE_T>(size, GlobalSize(handle_)));
    GlobalUnlock(handle_);
    return contents;
  }

 private:
  HGLOBAL handle_ = nullptr;
};

class OwnedTree {
 public:
  explicit OwnedTree(AnnHandle tree) : tree_(tree) {}
  ~OwnedTree() {
    if (tree_) K_AnnDestroy(tree_, ANN_FLAG_NO_NOTIFY);
  }
  OwnedTree(const OwnedTree&) = delete;
  OwnedTree& operator=(const OwnedTree&) = delete;

 private:
  AnnHandle tree_;
};

class OwnedBitmap {
 public:
  OwnedBitmap() = default;
  ~OwnedBitmap() { K_BitmapFree(&Record); }
  OwnedBitmap(const OwnedBitmap&) = delete;
  OwnedBitmap& operator=(const OwnedBitmap&) = delete;

  AnnBitmapRecord Record{};
};

// The 64th object is still kept but answered with ANN_FAILURE; the 63 before it get ANN_SUCCESS.
int ZKANN_CALL Collect(AnnHandle object, void* objects) {
  auto& kept = *static_cast<std::vector<AnnHandle>*>(objects);
  kept.push_back(object);
  return kept.size() < kMostMeasured ? ANN_SUCCESS : ANN_FAILURE;
}

}  // namespace

// Shaped like the screen, as a host's back buffer is.
Exerciser::Exerciser() {
  const HDC screen = GetDC(nullptr);
  dc_ = CreateCompatibleDC(screen);
  // Made from the screen's DC, not from dc_: a new memory DC holds a monochrome bitmap, and one
  // compatible with it would be monochrome too.
  screen_ = CreateCompatibleBitmap(screen, kScreenWidth, kScreenHeight);
  ReleaseDC(nullptr, screen);
  original_ = SelectObject(dc_, screen_);
}

Exerciser::~Exerciser() {
  // GDI does not delete a bitmap while it is selected into a DC, so the original goes back first.
  SelectObject(dc_, original_);
  DeleteObject(screen_);
  DeleteDC(dc_);
}

std::string Exerciser::Run(std::string_view data, bool image, bool metafile, uint64_t number) {
  faults_.clear();
  loaded_ = false;
  LoadPages(data, image, number);
  if (metafile) UseMetafile(data);
  return faults_;
}

// A refusal with another status adds nothing; callers pass on each status without sorting it.
void Exerciser::Check(const char* call, int status) {
  if (status == ANN_ERR_LIBRARY_FAULT) faults_ += std::string(call) + " failed inside the library\n";
}

void Exerciser::LoadPages(std::string_view data, bool image, uint64_t number) {
  // A copy of its own, so that reading past the end is not hidden by what follows in memory.
  const std::vector<char> bytes(data.begin(), data.end());
  // An empty vector may give a null pointer, so no bytes are passed as a valid pointer with size
  // 0.
  const void* start = bytes.empty() ? "" : bytes.data();
  const auto size = static_cast<uint32_t>(bytes.size());
  AnnFileInfo info{};
  Check("K_AnnFileInfoMemory", K_AnnFileInfoMemory(start, size, &info, sizeof info));
  // The page count comes from the input, so it is bounded: 0 still gives one attempt, and 500
  // gives three.
  const int pages = std::clamp(static_cast<int>(info.Pages), 1, kMostPages);
  // An image gets at least two rounds. With one annotation page, round 2 skips K_AnnLoadMemory,
  // counts as ANN_FAILURE and only tries picture page 2.
  for (int page = 1; page <= std::max(pages, image ? kMostImagePages : 1); ++page) {
    const FileLibLoadOptions options{.Size = sizeof options, .PageNumber = page};
    AnnHandle tree = nullptr;
    const int status = page <= pages ? K_AnnLoadMemory(start, size, &tree, &options) : ANN_FAILURE;
    Check("K_AnnLoadMemory", status);
    if (status == ANN_SUCCESS && page == 1) loaded_ = true;
    // Declared ahead of the uses below, so the tree outlives UsePicture and is destroyed before
    // the next page loads.
    const OwnedTree owner(status == ANN_SUCCESS ? tree : nullptr);
    if (status == ANN_SUCCESS && tree) UseTree(tree);
    if (image) UsePicture(data, page, status == ANN_SUCCESS ? tree : nullptr, number);
  }
}

void Exerciser::UseTree(AnnHandle tree) {
  Draw(tree);
  BurnIn(tree);
  HitTest(tree);
  MeasureObjects(tree);
  // Last, so that what is saved is the tree as drawing, burning in and selecting have left it.
  Save(tree);
}

void Exerciser::Draw(AnnHandle tree) {
  const RECT clip{0, 0, kScreenWidth, kScreenHeight};
  Check("K_AnnDraw", K_AnnDraw(dc_, &clip, tree));
  // From 160, 120 to 320, 240, so that objects can also be cut by the edges of the clip.
  const RECT part{kScreenWidth / 4, kScreenHeight / 4, kScreenWidth / 2, kScreenHeight / 2};
  Check("K_AnnDraw", K_AnnDraw(dc_, &part, tree));
  Check("K_AnnPrint", K_AnnPrint(dc_, &part, tree));
}

// Burns everything into one bitmap; into another only the redactions, which keep their pixels to give back.
void Exerciser::BurnIn(AnnHandle tree) {
  for (const uint32_t redactOnly : {FALSE, TRUE}) {
    OwnedBitmap burnt;
    if (K_BitmapCreate(&burnt.Record, sizeof burnt.Record, kBurnWidth, kBurnHeight, 24, ANN_ORDER_BGR,
                       ANN_VIEW_TOP_LEFT, nullptr) != ANN_SUCCESS) {
      continue;
    }
    Check("K_AnnRealize", K_AnnRealize(&burnt.Record, nullptr, tree, redactOnly));
    // Needs the bitmap and tree that K_AnnRealize has just worked on, hence the same round of the
    // loop.
    if (redactOnly) Check("K_AnnUnrealize", K_AnnUnrealize(&burnt.Record, nullptr, tree, FALSE));
  }
}

void Exerciser::HitTest(AnnHandle tree) {
  // Includes a point beyond the 640 by 480 screen bitmap and one with negative coordinates.
  constexpr std::array<POINT, 6> kPoints{{{0, 0}, {50, 60}, {120, 90}, {300, 200}, {799, 599}, {-5, -5}}};
  for (POINT point : kPoints) {
    uint32_t code = 0;
    AnnHandle hit = nullptr;
    AnnHitTestInfo info{.Size = sizeof info};
    Check("K_AnnHitTest", K_AnnHitTest(tree, &point, &code, &hit, &info, sizeof info));
  }
  POINT selected = kPoints[1];
  Check("K_AnnSelectPoint", K_AnnSelectPoint(tree, &selected));
  RECT frame{};
  Check("K_AnnGetSelectRect", K_AnnGetSelectRect(tree, &frame));
}

void Exerciser::MeasureObjects(AnnHandle tree) {
  std::vector<AnnHandle> objects;
  // Handles are gathered first and measured afterwards, so no measuring call runs inside the
  // enumeration.
  K_AnnEnumerate(tree, Collect, &objects, ANN_FLAG_CHILDREN | ANN_FLAG_RECURSE, nullptr);
  for (const AnnHandle object : objects) {
    uint32_t pixels = 0;
    Check("K_AnnGetArea", K_AnnGetArea(object, &pixels));
    HRGN region = nullptr;
    const int status = K_AnnGetRgnHandle(object, nullptr, &region);
    Check("K_AnnGetRgnHandle", status);
    // The region is the caller's to delete. Left alone, it would show up as a GDI object leaked by
    // the input.
    if (status == ANN_SUCCESS) DeleteObject(region);
  }
}

void Exerciser::Save(AnnHandle tree) {
  for (const uint32_t format : kWriters) {
    // A new block for each format, so each saved handle is freed before the next save.
    OwnedBlock block;
    uint32_t size = 0;
    const int status = K_AnnSaveMemory(tree, format, 0, &block, &size, nullptr);
    Check("K_AnnSaveMemory", status);
    if (status == ANN_SUCCESS && format == ANN_FORMAT_XML) CheckXmlRoundTrip(block.Contents(size));
  }
}

// What the library saved, it must load again.
void Exerciser::CheckXmlRoundTrip(const std::string& saved) {
  AnnHandle reloaded = nullptr;
  const int status = K_AnnLoadMemory(saved.data(), static_cast<uint32_t>(saved.size()), &reloaded, nullptr);
  const OwnedTree owner(status == ANN_SUCCESS ? reloaded : nullptr);
  // Stricter than Check: here any status but success is a fault, a plain refusal included.
  if (status != ANN_SUCCESS) faults_ += "saved XML did not load again: " + std::to_string(status) + "\n";
}

void Exerciser::UsePicture(std::string_view data, int page, AnnHandle tree, uint64_t number) {
  OwnedBitmap picture;
  const FileLibLoadOptions options{.Size = sizeof options, .PageNumber = page};
  const int status =
      K_BitmapLoadMemory(data.data(), data.size(), &picture.Record, sizeof picture.Record, &options);
  Check("K_BitmapLoadMemory", status);
  if (status != ANN_SUCCESS) return;
  const RECT destination{0, 0, kScreenWidth / 2, kScreenHeight / 2};
  Check("K_BitmapPaint", K_BitmapPaint(dc_, &picture.Record, &destination, nullptr));
  COLORREF color = 0;
  Check("K_BitmapGetPixel", K_BitmapGetPixel(&picture.Record, 0, 0, &color));
  // Burnt in after the paint and the pixel read, so those see the picture as loaded and the save
  // below writes it with its annotations.
  if (tree) Check("K_AnnRealize", K_AnnRealize(&picture.Record, nullptr, tree, FALSE));
  // The same number picks the same writer again: 6 % 4 is 2, which is ANN_IMAGE_PNG.
  const int32_t writer = kImageWriters[number % std::size(kImageWriters)];
  Check("K_BitmapSave", K_BitmapSave(kImageOutput, &picture.Record, writer, nullptr));
}

// As the picture of each type that shows one, on a page that is then used as a loaded one is.
void Exerciser::UseMetafile(std::string_view data) {
  // A copy of its own, so that reading past the end is not hidden by what follows in memory.
  const std::vector<BYTE> bytes(data.begin(), data.end());
  const test::SystemMetafile metafile{bytes};
  if (!metafile) return;
  const AnnRectD whole{0, 0, kScreenWidth, kScreenHeight}, place{20, 20, 300, 220};
  AnnHandle page = nullptr;
  if (K_AnnCreateContainer(nullptr, &whole, TRUE, &page) == ANN_SUCCESS) {
    const OwnedTree owner(page);
    for (const AnnObjectType type : {ANNOBJECT_STAMP, ANNOBJECT_HOTSPOT, ANNOBJECT_ENCRYPT}) {
      AnnHandle object = nullptr;
      // A type that cannot be created is left out; the page is still used with the others.
      if (K_AnnCreateItem(page, type, TRUE, &object) != ANN_SUCCESS) continue;
      K_AnnSetRect(object, &place);
      Check("K_AnnSetMetafile", K_AnnSetMetafile(object, metafile.get(), ANN_METAFILE_PRIMARY, 0));
    }
    UseTree(page);
  }
}

}  // namespace zkann::fuzz
