// How a point is drawn: a bitmap, or a circle with its radius, border and fill.
#include "automation/pages/file_choosers.h"
#include "automation/pages/pages.h"
#include "automation/unanswered.h"
#include "automation/undo.h"
#include "core/option_records.h"
#include "page_dialog_ids.h"
#include "ui/file_chooser.h"

namespace zkann {
namespace {

constexpr uint32_t kBitmapOptions =
    ANN_POINT_USE_BITMAP | ANN_POINT_BITMAP | ANN_POINT_TRANSPARENT | ANN_POINT_TRANSPARENT_COLOR;
constexpr int kSmallestRadius = 3;
constexpr int kLongestRadius = 2;

constexpr int kBitmapControls[]{IDC_POINT_BITMAP_GROUP, IDC_POINT_BITMAP, IDC_POINT_TRANSPARENT,
                                IDC_POINT_TRANSPARENT_COLOR};
constexpr int kDrawnControls[]{IDC_POINT_DRAWN_GROUP,  IDC_POINT_RADIUS_LABEL,     IDC_POINT_RADIUS,
                               IDC_POINT_BORDER_LABEL, IDC_POINT_BORDER_COLOR,     IDC_POINT_FILL_LABEL,
                               IDC_POINT_FILL_COLOR,   IDC_POINT_TRANSPARENT_FILL, IDC_POINT_FIXED_SIZE};

class PointPage final : public PropertyPage {
 public:
  explicit PointPage(AnnObjectRecord& automation)
      : PropertyPage(automation, {IDD_POINT, IDD_POINT_TAB}, ANN_TEXT_POINT_TITLE) {}

 private:
  static constexpr ControlText kTexts[]{{kCaption, ANN_TEXT_POINT_TITLE},
                                        {IDC_POINT_USE_BITMAP, ANN_TEXT_POINT_USE_BITMAP},
                                        {IDC_POINT_NO_BITMAP, ANN_TEXT_POINT_NO_BITMAP},
                                        {IDC_POINT_BITMAP, ANN_TEXT_POINT_BITMAP},
                                        {IDC_POINT_TRANSPARENT, ANN_TEXT_POINT_TRANSPARENT_COLOR},
                                        {IDC_POINT_RADIUS_LABEL, ANN_TEXT_POINT_RADIUS},
                                        {IDC_POINT_BORDER_LABEL, ANN_TEXT_POINT_BORDER_COLOR},
                                        {IDC_POINT_FILL_LABEL, ANN_TEXT_POINT_FILL_COLOR},
                                        {IDC_POINT_TRANSPARENT_FILL, ANN_TEXT_POINT_TRANSPARENT},
                                        {IDC_POINT_FIXED_SIZE, ANN_TEXT_POINT_FIXED_SIZE},
                                        {IDOK, ANN_TEXT_ENCRYPT_OK},
                                        {IDCANCEL, ANN_TEXT_ENCRYPT_CANCEL},
                                        {IDC_APPLY, ANN_TEXT_TEXT_APPLY}};

  std::span<const ControlText> Texts() const override { return kTexts; }

  static AnnPointOptions OptionsOf(const AnnObjectRecord& object) {
    AnnPointOptions options{.Size = sizeof options, .Flags = kAllPointOptions & ~ANN_POINT_BITMAP};
    AnnGetPointOptions(object, options);
    return options;
  }

  void ShowValues(AnnObjectRecord& current) override {
    const AnnPointOptions options = OptionsOf(current);
    options_ = options;
    chosen_.reset();
    Send(IDC_POINT_RADIUS, EM_LIMITTEXT, kLongestRadius);
    SetUnsigned(IDC_POINT_RADIUS, static_cast<uint32_t>(std::max(options.Radius, 0)));
    Keep(IDC_POINT_RADIUS, options.Radius);
    Check(IDC_POINT_USE_BITMAP, options.UseBitmap);
    Check(IDC_POINT_NO_BITMAP, !options.UseBitmap);
    EnableFor(options.UseBitmap);
    Check(IDC_POINT_TRANSPARENT_FILL, options.TransparentFill);
    Check(IDC_POINT_FIXED_SIZE, options.FixedSize);
    Check(IDC_POINT_TRANSPARENT, options.Transparent);
  }

  void EnableFor(bool useBitmap) const {
    for (const int id : kBitmapControls) Enable(id, useBitmap);
    for (const int id : kDrawnControls) Enable(id, !useBitmap);
  }

  bool IsEdit(int, int code) const override { return code == EN_CHANGE; }

  void OnControl(int id, int code) override {
    switch (id) {
      case IDC_POINT_USE_BITMAP:
      case IDC_POINT_NO_BITMAP: {
        if (code != BN_CLICKED) return;
        const bool use = IsChecked(IDC_POINT_USE_BITMAP);
        EnableFor(use);
        const AnnObjectRecord* current = Current();
        if (current && use != (OptionsOf(*current).UseBitmap != 0)) MarkEdited();
        return;
      }
      case IDC_POINT_BITMAP: return ChooseBitmap();
      case IDC_POINT_TRANSPARENT:
      case IDC_POINT_TRANSPARENT_FILL:
      case IDC_POINT_FIXED_SIZE: return MarkEdited();
      case IDC_POINT_TRANSPARENT_COLOR: PickSwatch(id, options_.TransparentColor); return;
      case IDC_POINT_BORDER_COLOR: PickSwatch(id, options_.BorderColor); return;
      case IDC_POINT_FILL_COLOR: PickSwatch(id, options_.FillColor); return;
      default: return;
    }
  }

  void ChooseBitmap() {
    const std::optional<std::wstring> file =
        ChooseFileToOpen(Window(), AnnAutoText(&Automation(), ANN_TEXT_POINT_FILE_TITLE),
                         AnnAutoText(&Automation(), ANN_TEXT_POINT_FILE_FILTER));
    if (!file || !Automation().IsAlive()) return;
    Ignore(AnnPushUndo(Automation()), kUndoStepOptional);
    std::optional<Bitmap> loaded = AnnLoadBitmapFile(*file, Current());
    if (!loaded) return;
    chosen_ = std::move(loaded);
    MarkEdited();
  }

  INT_PTR OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_DRAWITEM) return FALSE;
    switch (wParam) {
      case IDC_POINT_TRANSPARENT_COLOR: return DrawSwatch(lParam, options_.TransparentColor);
      case IDC_POINT_BORDER_COLOR: return DrawSwatch(lParam, options_.BorderColor);
      case IDC_POINT_FILL_COLOR: return DrawSwatch(lParam, options_.FillColor);
      default: return FALSE;
    }
  }

  bool ReadEntries() override {
    AnnPointOptions& options = options_;
    options.Flags = kAllPointOptions;
    options.UseBitmap = IsChecked(IDC_POINT_USE_BITMAP);
    if (!options.UseBitmap) {
      options.Flags &= ~(ANN_POINT_BITMAP | ANN_POINT_TRANSPARENT | ANN_POINT_TRANSPARENT_COLOR);
      if (const std::optional<double> kept = Untouched(IDC_POINT_RADIUS)) {
        options.Radius = static_cast<int32_t>(*kept);
      } else {
        const std::optional<uint32_t> radius = Unsigned(IDC_POINT_RADIUS);
        if (!radius || *radius < kSmallestRadius) return Refuse(IDC_POINT_RADIUS);
        options.Radius = static_cast<int32_t>(*radius);
      }
      options.TransparentFill = IsChecked(IDC_POINT_TRANSPARENT_FILL);
      options.FixedSize = IsChecked(IDC_POINT_FIXED_SIZE);
    } else {
      options.Flags &= kBitmapOptions;
      options.Transparent = IsChecked(IDC_POINT_TRANSPARENT);
      if (!chosen_) options.Flags &= ~ANN_POINT_BITMAP;
    }
    return true;
  }

  void WriteValues() override {
    const Bitmap bitmap = chosen_.value_or(Bitmap());
    Both([&](AnnObjectRecord& target, uint32_t flags) {
      Ignore(AnnSetPointOptions(target, options_, bitmap, flags), kUnansweredEdit);
    });
  }

  // A chosen bitmap is written once.
  void Applied() override { chosen_.reset(); }
  void OnClose() override { chosen_.reset(); }

  AnnPointOptions options_{};
  std::optional<Bitmap> chosen_;
};

}  // namespace

std::unique_ptr<PropertyPage> AnnMakePointPage(AnnObjectRecord& automation) {
  return std::make_unique<PointPage>(automation);
}

}  // namespace zkann
