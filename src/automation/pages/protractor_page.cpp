// How a protractor shows its angle: acute or not, the unit with its abbreviation and precision, the arc.
#include <cmath>

#include "automation/pages/pages.h"
#include "automation/unanswered.h"
#include "core/properties.h"
#include "core/settings.h"
#include "model/unit_names.h"
#include "model/walk.h"
#include "page_dialog_ids.h"

namespace zkann {
namespace {

class ProtractorPage final : public PropertyPage {
 public:
  explicit ProtractorPage(AnnObjectRecord& automation)
      : PropertyPage(automation, {IDD_PROTRACTOR, IDD_PROTRACTOR_TAB}, ANN_TEXT_PROTRACTOR_TITLE) {}

 private:
  static constexpr ControlText kTexts[]{
      {kCaption, ANN_TEXT_PROTRACTOR_TITLE},
      {IDC_PROTRACTOR_ACUTE, ANN_TEXT_PROTRACTOR_ACUTE},
      {IDC_PROTRACTOR_UNIT_LABEL, ANN_TEXT_PROTRACTOR_MEASUREMENT_UNITS},
      {IDC_PROTRACTOR_ABBREVIATION_LABEL, ANN_TEXT_PROTRACTOR_UNIT_ABBREVIATION},
      {IDC_PROTRACTOR_PRECISION_LABEL, ANN_TEXT_PROTRACTOR_PRECISION},
      {IDC_PROTRACTOR_RADIUS_LABEL, ANN_TEXT_PROTRACTOR_ARC_RADIUS},
      {IDOK, ANN_TEXT_PROTRACTOR_OK},
      {IDCANCEL, ANN_TEXT_PROTRACTOR_CANCEL},
      {IDC_APPLY, ANN_TEXT_PROTRACTOR_APPLY}};

  std::span<const ControlText> Texts() const override { return kTexts; }

  void ShowValues(AnnObjectRecord& current) override {
    AddItems(IDC_PROTRACTOR_UNIT, {ANN_TEXT_PROTRACTOR_DEGREES, ANN_TEXT_PROTRACTOR_RADIANS});
    ProtractorSetting shown{true, ANN_ANGLE_DEGREES, DefaultAngleAbbreviation(ANN_ANGLE_DEGREES),
                            kDefaultAnglePrecision, kDefaultProtractorRadius};
    if (kProtractorOptionTypes.Has(current.Type)) shown = ProtractorOf(current);
    if (shown.Abbreviation.empty()) shown.Abbreviation = DefaultAngleAbbreviation(shown.AngleUnit);
    Check(IDC_PROTRACTOR_ACUTE, shown.Acute);
    Send(IDC_PROTRACTOR_UNIT, CB_SETCURSEL, shown.AngleUnit);
    SetText(IDC_PROTRACTOR_ABBREVIATION, shown.Abbreviation);
    SetUnsigned(IDC_PROTRACTOR_PRECISION, shown.Precision);
    SetUnsigned(IDC_PROTRACTOR_RADIUS, static_cast<uint32_t>(std::lround(std::max(shown.Radius, 0.0))));
    Keep(IDC_PROTRACTOR_RADIUS, shown.Radius);
  }

  bool IsEdit(int id, int code) const override {
    return PropertyPage::IsEdit(id, code) || (id == IDC_PROTRACTOR_ACUTE && code == BN_CLICKED) ||
           (id == IDC_PROTRACTOR_UNIT && code == CBN_SELENDOK);
  }

  void OnControl(int id, int code) override {
    if (id != IDC_PROTRACTOR_UNIT || code != CBN_SELENDOK) return;
    if (const std::optional<uint32_t> unit = SelectedIndex(IDC_PROTRACTOR_UNIT)) {
      SetText(IDC_PROTRACTOR_ABBREVIATION, DefaultAngleAbbreviation(*unit));
    }
  }

  bool ReadEntries() override {
    const std::optional<uint32_t> precision = Unsigned(IDC_PROTRACTOR_PRECISION);
    if (!precision || *precision > ANN_MAX_PRECISION) return Refuse(IDC_PROTRACTOR_PRECISION, false);
    std::optional<double> radius = Untouched(IDC_PROTRACTOR_RADIUS);
    if (!radius) {
      radius = ReadDecimal(IDC_PROTRACTOR_RADIUS);
      if (!radius || *radius < 0) return Refuse(IDC_PROTRACTOR_RADIUS, false);
    }
    std::wstring abbreviation = Text(IDC_PROTRACTOR_ABBREVIATION);
    if (abbreviation.size() > kLongestAbbreviation) abbreviation.resize(kLongestAbbreviation);
    setting_ = {IsChecked(IDC_PROTRACTOR_ACUTE), SelectedIndex(IDC_PROTRACTOR_UNIT).value_or(~0u),
                std::move(abbreviation), *precision, *radius};
    return true;
  }

  // The defaults follow only a change made for the selection, never one made for a single protractor.
  void WriteValues() override {
    if (AnnObjectRecord* current = Current(); current && IsPermitted(*current)) {
      Ignore(AnnSetProtractorOptions(*current, setting_, 0), kUnansweredEdit);
    }
    AnnObjectRecord* container = AnnContainerOf(Automation());
    if (!IsAutomationCurrent() || !container) return;
    for (AnnObjectRecord* object : AnnCollectObjects(*container, Walk{kSelectionFlags})) {
      if (object->IsAlive() && IsPermitted(*object))
        Ignore(AnnSetProtractorOptions(*object, setting_, 0), kUnansweredEdit);
    }
  }

  static bool IsPermitted(const AnnObjectRecord& object) {
    return AnnIsMenuItemEnabled(object, ANN_TEXT_MENU_PROTRACTOR);
  }

  ProtractorSetting setting_{};
};

}  // namespace

std::unique_ptr<PropertyPage> AnnMakeProtractorPage(AnnObjectRecord& automation) {
  return std::make_unique<ProtractorPage>(automation);
}

}  // namespace zkann
