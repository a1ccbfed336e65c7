// The fill mode with its alpha, the fill pattern and the polygon fill mode.
#include "automation/pages/pages.h"
#include "automation/unanswered.h"
#include "core/properties.h"
#include "core/styles.h"
#include "model/library.h"
#include "page_dialog_ids.h"

namespace zkann {
namespace {

constexpr uint32_t kShownAlpha = 128;  // For a mode without an alpha of its own.
constexpr uint32_t kAlphaIndex = ANN_FILLMODE_ALPHA;

class FillPage final : public PropertyPage {
 public:
  explicit FillPage(AnnObjectRecord& automation)
      : PropertyPage(automation, {IDD_FILL, IDD_FILL_TAB}, ANN_TEXT_FILL_TITLE) {}

 private:
  static constexpr ControlText kTexts[]{{kCaption, ANN_TEXT_FILL_TITLE},
                                        {IDC_FILL_MODE_LABEL, ANN_TEXT_FILL_MODE},
                                        {IDC_FILL_ALPHA_LABEL, ANN_TEXT_FILL_ALPHA_LABEL},
                                        {IDC_FILL_PATTERN_LABEL, ANN_TEXT_FILL_PATTERNS},
                                        {IDC_FILL_POLYGON_LABEL, ANN_TEXT_FILL_POLYGON},
                                        {IDOK, ANN_TEXT_FILL_OK},
                                        {IDCANCEL, ANN_TEXT_FILL_CANCEL},
                                        {IDC_APPLY, ANN_TEXT_FILL_APPLY}};

  std::span<const ControlText> Texts() const override { return kTexts; }

  // A text object cannot be translucent, so its list is one shorter.
  static bool IsText(const AnnObjectRecord& object) { return object.Type == ANNOBJECT_TEXT; }

  void ShowValues(AnnObjectRecord& current) override {
    isText_ = IsText(current);
    AddItems(IDC_FILL_MODE, {ANN_TEXT_FILL_TRANSPARENT});
    if (!isText_) AddItems(IDC_FILL_MODE, {ANN_TEXT_FILL_TRANSLUCENT});
    AddItems(IDC_FILL_MODE, {ANN_TEXT_FILL_OPAQUE});
    if (HasOption(ANN_OPTION_ALPHA_FILL) && (SelectedCount() == 0 || IsAnySelected(kAlphaFillTypes))) {
      AddItems(IDC_FILL_MODE, {ANN_TEXT_FILL_ALPHA});
    }
    AddItems(IDC_FILL_PATTERN, {ANN_TEXT_FILL_SOLID, ANN_TEXT_FILL_BACKWARD_DIAGONAL, ANN_TEXT_FILL_CROSS,
                                ANN_TEXT_FILL_DIAGONAL_CROSS, ANN_TEXT_FILL_FORWARD_DIAGONAL,
                                ANN_TEXT_FILL_HORIZONTAL, ANN_TEXT_FILL_VERTICAL});
    AddItems(IDC_FILL_POLYGON, {ANN_TEXT_FILL_WINDING, ANN_TEXT_FILL_ALTERNATE});
    SelectMode(current);
    patterned_ = kPatternedTypes.Has(current.Type);
    if (patterned_) {
      Send(IDC_FILL_PATTERN, CB_SETCURSEL, current.FillPattern);
    } else {
      Enable(IDC_FILL_PATTERN, false);
    }
    const bool alpha = HasOption(ANN_OPTION_ALPHA_FILL);
    ShowWindow(Item(IDC_FILL_ALPHA_LABEL), alpha ? SW_SHOW : SW_HIDE);
    ShowWindow(Item(IDC_FILL_ALPHA), alpha ? SW_SHOW : SW_HIDE);
    SetUnsigned(IDC_FILL_ALPHA, current.FillMode == ANN_FILLMODE_ALPHA ? current.Alpha : kShownAlpha);
    EnableAlpha();
    polygon_ = kPolyFillTypes.Has(current.Type) && (SelectedCount() == 0 || IsAnySelected(kPolyFillTypes));
    Enable(IDC_FILL_POLYGON, polygon_);
    if (polygon_) Send(IDC_FILL_POLYGON, CB_SETCURSEL, current.PolyFillMode);
  }

  void SelectMode(const AnnObjectRecord& current) const {
    const uint32_t mode = current.FillMode;
    Send(IDC_FILL_MODE, CB_SETCURSEL, isText_ ? (mode == ANN_FILLMODE_TRANSPARENT ? 0 : 1) : mode);
  }

  void EnableAlpha() const {
    const bool alpha = SelectedIndex(IDC_FILL_MODE) == kAlphaIndex;
    Enable(IDC_FILL_ALPHA_LABEL, alpha);
    Enable(IDC_FILL_ALPHA, alpha);
  }

  bool IsEdit(int id, int code) const override {
    return code == CBN_SELCHANGE || (id == IDC_FILL_ALPHA && code == EN_CHANGE);
  }

  void OnControl(int id, int code) override {
    if (id == IDC_FILL_MODE && code == CBN_SELCHANGE) EnableAlpha();
  }

  bool ReadEntries() override {
    const std::optional<uint32_t> index = SelectedIndex(IDC_FILL_MODE);
    alpha_ = 0;
    if (index == kAlphaIndex) {
      const std::optional<int32_t> alpha = ReadSigned(IDC_FILL_ALPHA);
      if (!alpha || *alpha < 0 || *alpha > static_cast<int32_t>(ANN_MAX_ALPHA)) return Refuse(IDC_FILL_ALPHA);
      alpha_ = static_cast<uint32_t>(*alpha);
    }
    mode_ = index && isText_ && *index != 0 ? std::optional(*index + 1) : index;
    pattern_ = SelectedIndex(IDC_FILL_PATTERN);
    polygonMode_ = SelectedIndex(IDC_FILL_POLYGON);
    return true;
  }

  void WriteValues() override {
    if (mode_) {
      Both([&](AnnObjectRecord& target, uint32_t flags) {
        Ignore(AnnSetFillMode(target, *mode_, alpha_, flags), kUnansweredEdit);
      });
    }
    if (!isText_ && pattern_) {
      Both([&](AnnObjectRecord& target, uint32_t flags) {
        Ignore(AnnSetProperty(target, kFillPattern, *pattern_, flags), kUnansweredEdit);
      });
    }
    if (polygon_ && polygonMode_) {
      Both([&](AnnObjectRecord& target, uint32_t flags) {
        Ignore(AnnSetProperty(target, kPolyFillMode, *polygonMode_, flags), kUnansweredEdit);
      });
    }
  }

  // Filling an object can change its raster operation.
  void Applied() override { RefreshTab(IDD_ROP2_TAB); }

  void OnRefresh() override {
    if (const AnnObjectRecord* current = Current()) SelectMode(*current);
  }

  bool isText_ = false;
  bool patterned_ = false;
  bool polygon_ = false;
  std::optional<uint32_t> mode_;
  uint32_t alpha_ = 0;
  std::optional<uint32_t> pattern_;
  std::optional<uint32_t> polygonMode_;
};

}  // namespace

std::unique_ptr<PropertyPage> AnnMakeFillPage(AnnObjectRecord& automation) {
  return std::make_unique<FillPage>(automation);
}

}  // namespace zkann
