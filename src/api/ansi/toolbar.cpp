// The 8-bit twins of the tool bar's exports that take or give buttons.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "api/ansi/toolbar_buttons.h"

using namespace zkann;

namespace {

static_assert(sizeof(AnnToolBarButtonA) == sizeof(AnnToolBarButton), "the record size means either form");

// `call` takes the wide form of the host's buttons, null for none.
template <typename Call>
Status WithWideButtons(const AnnToolBarButtonA* buttons, uint32_t count, Call&& call) noexcept {
  if (!buttons) return call(nullptr);
  return Guarded([&]() -> Status {
    WideButtons wide;
    if (const Status status = wide.Convert(buttons, count); Failed(status)) return status;
    return call(wide.data());
  });
}

// Allocated here and freed by FreeNarrowStrings, so that the host needs nothing of this library's heap.
char* NewNarrow(const wchar_t* text) {
  if (!text) return nullptr;
  const std::string narrow = ToNarrow(text);
  auto copy = std::make_unique<char[]>(narrow.size() + 1);
  std::memcpy(copy.get(), narrow.c_str(), narrow.size() + 1);
  return copy.release();
}

void FreeNarrowStrings(AnnToolBarButtonA& button) noexcept {
  AnnToolBarSubToolA* subTools = std::exchange(button.SubTools, nullptr);
  for (uint32_t i = 0; subTools && i < button.SubToolCount; ++i) delete[] subTools[i].Text;
  delete[] subTools;
  button.SubToolCount = 0;
  delete[] std::exchange(button.TipText, nullptr);
}

// Everything but the pictures; on failure `to` holds what it was given so far.
void NarrowButton(const AnnToolBarButton& from, AnnToolBarButtonA& to) {
  to = {.Size = sizeof(AnnToolBarButtonA),
        .Flags = from.Flags,
        .Tool = from.Tool,
        .ImageRecordSize = from.ImageRecordSize,
        .TipRow = from.TipRow};
  to.TipText = NewNarrow(from.TipText);
  if (!from.SubTools || from.SubToolCount == 0) return;
  to.SubTools = new AnnToolBarSubToolA[from.SubToolCount]{};
  to.SubToolCount = from.SubToolCount;
  for (uint32_t i = 0; i < from.SubToolCount; ++i) {
    const AnnToolBarSubTool& sub = from.SubTools[i];
    to.SubTools[i] = {sizeof(AnnToolBarSubToolA), sub.Tool, sub.TextRow, NewNarrow(sub.Text)};
  }
}

// What the wide getter gave, freed whole when this goes, but for the pictures that were handed on.
class GivenButtons {
 public:
  explicit GivenButtons(uint32_t count) : records_(count, AnnToolBarButton{}) {}
  GivenButtons(const GivenButtons&) = delete;
  GivenButtons& operator=(const GivenButtons&) = delete;
  ~GivenButtons() { K_AnnFreeToolBarButtons(records_.data(), Count()); }

  AnnToolBarButton* data() { return records_.data(); }
  uint32_t Count() const { return static_cast<uint32_t>(records_.size()); }

  // Converts every button, and then moves the pictures into the 8-bit ones: either all or none are given.
  void GiveInto(AnnToolBarButtonA* buttons) {
    std::vector<AnnToolBarButtonA> narrow(records_.size(), AnnToolBarButtonA{});
    try {
      for (size_t i = 0; i < records_.size(); ++i) NarrowButton(records_[i], narrow[i]);
    } catch (...) {
      for (AnnToolBarButtonA& button : narrow) FreeNarrowStrings(button);
      throw;
    }
    for (size_t i = 0; i < records_.size(); ++i) {
      narrow[i].Image = std::exchange(records_[i].Image, nullptr);
      narrow[i].ActiveImage = std::exchange(records_[i].ActiveImage, nullptr);
    }
    std::copy(narrow.begin(), narrow.end(), buttons);
  }

 private:
  std::vector<AnnToolBarButton> records_;
};

Status GetNarrowButtons(HWND toolBar, AnnToolBarButtonA* buttons, uint32_t recordSize) {
  uint32_t count = 0;
  if (const Status status = K_AnnGetToolBarButtons(toolBar, nullptr, recordSize, &count); Failed(status))
    return status;
  GivenButtons wide(count);
  if (const Status status = K_AnnGetToolBarButtons(toolBar, wide.data(), recordSize, &count); Failed(status))
    return status;
  wide.GiveInto(buttons);
  return ANN_SUCCESS;
}

}  // namespace

int ZKANN_CALL K_AnnCreateToolBarA(HWND owner, const POINT* position, uint32_t alignment, uint32_t show,
                                   HWND* toolBar, uint32_t count, const AnnToolBarButtonA* buttons) {
  return WithWideButtons(buttons, count, [&](const AnnToolBarButton* wide) {
    return K_AnnCreateToolBar(owner, position, alignment, show, toolBar, count, wide);
  });
}

int ZKANN_CALL K_AnnSetToolBarButtonsA(HWND toolBar, const AnnToolBarButtonA* buttons, uint32_t count) {
  return WithWideButtons(buttons, count, [&](const AnnToolBarButton* wide) {
    return K_AnnSetToolBarButtons(toolBar, wide, count);
  });
}

// The count is written only without an array, which is how the host learns it.
int ZKANN_CALL K_AnnGetToolBarButtonsA(HWND toolBar, AnnToolBarButtonA* buttons, uint32_t recordSize,
                                       uint32_t* count) {
  if (!buttons) return K_AnnGetToolBarButtons(toolBar, nullptr, recordSize, count);
  return Guarded([&] { return GetNarrowButtons(toolBar, buttons, recordSize); });
}

// The pictures are the tool bar's records, which only the wide function frees.
int ZKANN_CALL K_AnnFreeToolBarButtonsA(AnnToolBarButtonA* buttons, uint32_t count) {
  if (!buttons) return K_AnnFreeToolBarButtons(nullptr, count);
  for (uint32_t i = 0; i < count; ++i) {
    AnnToolBarButton pictures{.Size = sizeof(AnnToolBarButton),
                              .Image = std::exchange(buttons[i].Image, nullptr),
                              .ActiveImage = std::exchange(buttons[i].ActiveImage, nullptr)};
    K_AnnFreeToolBarButtons(&pictures, 1);
    FreeNarrowStrings(buttons[i]);
  }
  return ANN_SUCCESS;
}
