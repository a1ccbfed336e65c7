// The line width, in points, and the line style.
#include <cmath>
#include <cwchar>

#include "automation/pages/pages.h"
#include "automation/unanswered.h"
#include "core/properties.h"
#include "page_dialog_ids.h"

namespace zkann {
namespace {

constexpr double kPointsPerInch = 72;
constexpr double kWidestLine = 100;  // Points; itself refused.

// Widths that came from a whole number of points show as one.
double SnapToWhole(double points) {
  constexpr double kNear = 1e-6;
  if (std::fabs(points - std::ceil(points)) < kNear) return std::ceil(points);
  if (std::fabs(points - std::floor(points)) < kNear) return std::floor(points);
  return points;
}

class LinePage final : public PropertyPage {
 public:
  explicit LinePage(AnnObjectRecord& automation)
      : PropertyPage(automation, {IDD_LINE, IDD_LINE_TAB}, ANN_TEXT_LINE_TITLE) {}

 private:
  static constexpr ControlText kTexts[]{{kCaption, ANN_TEXT_LINE_TITLE},
                                        {IDC_LINE_WIDTH_LABEL, ANN_TEXT_LINE_WIDTH},
                                        {IDC_LINE_STYLE_LABEL, ANN_TEXT_LINE_STYLE},
                                        {IDOK, ANN_TEXT_LINE_OK},
                                        {IDCANCEL, ANN_TEXT_LINE_CANCEL},
                                        {IDC_APPLY, ANN_TEXT_LINE_APPLY}};

  std::span<const ControlText> Texts() const override { return kTexts; }

  // Image pixels per point.
  double Scale() const {
    const AnnAutomationArea& area = Automation().Automation();
    return std::sqrt(area.EffectiveDpiX() * area.EffectiveDpiY()) / kPointsPerInch;
  }

  void ShowValues(AnnObjectRecord& current) override {
    wchar_t width[40];
    std::swprintf(width, std::size(width), L"%.9G", SnapToWhole(current.LineWidth / Scale()));
    SetText(IDC_LINE_WIDTH, width);
    Keep(IDC_LINE_WIDTH, current.LineWidth);
    AddItems(IDC_LINE_STYLE, {ANN_TEXT_LINE_SOLID, ANN_TEXT_LINE_DASH, ANN_TEXT_LINE_DOT,
                              ANN_TEXT_LINE_DASH_DOT, ANN_TEXT_LINE_DASH_DOT_DOT, ANN_TEXT_LINE_NULL});
    Send(IDC_LINE_STYLE, CB_SETCURSEL, current.LineStyle);
  }

  bool ReadEntries() override {
    if (const std::optional<double> kept = Untouched(IDC_LINE_WIDTH)) {
      width_ = *kept;
    } else {
      const std::optional<double> points = ReadDecimal(IDC_LINE_WIDTH);
      if (!points || *points <= 0 || *points >= kWidestLine) return Refuse(IDC_LINE_WIDTH);
      width_ = *points * Scale();
    }
    style_ = SelectedIndex(IDC_LINE_STYLE);
    return true;
  }

  void WriteValues() override {
    Both([&](AnnObjectRecord& target, uint32_t flags) {
      Ignore(AnnSetProperty(target, kLineWidth, width_, flags), kUnansweredEdit);
    });
    if (style_) {
      Both([&](AnnObjectRecord& target, uint32_t flags) {
        Ignore(AnnSetProperty(target, kLineStyle, *style_, flags), kUnansweredEdit);
      });
    }
  }

  double width_ = 0;
  std::optional<uint32_t> style_;
};

}  // namespace

std::unique_ptr<PropertyPage> AnnMakeLinePage(AnnObjectRecord& automation) {
  return std::make_unique<LinePage>(automation);
}

}  // namespace zkann
