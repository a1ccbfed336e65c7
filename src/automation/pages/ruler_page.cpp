// What a measuring object shows and in which unit, and the calibration of the image's resolution from a
// ruler.
#include <cmath>
#include <cstdio>
#include <numeric>

#include "automation/pages/pages.h"
#include "automation/unanswered.h"
#include "core/calibration.h"
#include "core/properties.h"
#include "core/settings.h"
#include "geometry/measurement.h"
#include "geometry/units.h"
#include "model/library.h"
#include "model/unit_names.h"
#include "model/walk.h"
#include "page_dialog_ids.h"

namespace zkann {
namespace {

// Shows and writes the settings of a measuring object, and works out a new image resolution from
// one selected ruler. ShowValues fills the controls and prepares the calibration, ReadEntries
// checks the entries into members, and WriteValues sends those members to the current object and
// then to the selection or the defaults. The Calibrate button opens a second, modal dialog on a
// copy of the calibration held by the automation. Its OK only replaces that copy and sets a flag;
// the resolution is computed and spread when the page itself is written.
constexpr double kShortestCalibratedRuler = 10;  // Image pixels.
constexpr double kDefaultTrueLength = 150;

// What the user last typed in the Calibrate dialog, kept with the automation for the next time.
struct Calibration {
  // Doubles as the entry to select in the dialog's unit list, so it must stay below the size of
  // kLengthUnits.
  uint32_t Unit = ANNUNIT_INCHES;
  bool ApplyToNew = true;
  bool ApplyToExisting = true;
  double Length = 0;
  // A ratio part of 0 means nothing has been prepared yet, and Calibrated() then gives no
  // resolution.
  double RatioX = 0;
  double RatioY = 0;
  bool Replace = false;

  // Calibrate() compares the dialog's copy with the kept one through this, so a field added here
  // counts as an edit without further code.
  bool operator==(const Calibration&) const = default;
};

// Lives in the automation's Attachments and is found there by its type, so it outlasts the page
// that filled it.
struct CalibrationState : Attachment {
  Calibration Kept;
};

// The position of a text is the number of its unit, 0 for inches up to 6 for meters, in the same
// order as those numbers in kUnitValues. Reordering the rows would change the meaning of
// Calibration::Unit.
constexpr AnnTextId kLengthUnits[]{
    ANN_TEXT_UNIT_INCHES,      ANN_TEXT_UNIT_FEET,        ANN_TEXT_UNIT_YARDS, ANN_TEXT_UNIT_MICROMETERS,
    ANN_TEXT_UNIT_MILLIMETERS, ANN_TEXT_UNIT_CENTIMETERS, ANN_TEXT_UNIT_METERS};

std::wstring Formatted(const wchar_t* format, double value) {
  wchar_t text[64];
  std::swprintf(text, std::size(text), format, value);
  return text;
}

// 1:1 without a resolution; whole numbers by their greatest common divisor; otherwise the smaller is 1.
std::pair<double, double> NormalizedRatio(double x, double y) {
  // A missing resolution in one direction is enough to give 1:1, which also keeps the divisions
  // below away from 0.
  if (x == 0 || y == 0) return {1, 1};
  // The bound of 1e9 keeps the casts to int64_t in range. A resolution of 300 by 200 has the
  // divisor 100 and becomes 3:2.
  if (x == std::trunc(x) && y == std::trunc(y) && x < 1e9 && y < 1e9) {
    const auto divisor = static_cast<double>(std::gcd(static_cast<int64_t>(x), static_cast<int64_t>(y)));
    return {x / divisor, y / divisor};
  }
  // With a fraction involved, 96.5 by 193 becomes 1:2, and 193 by 96.5 becomes 2:1.
  return x < y ? std::pair{1.0, y / x} : std::pair{x / y, 1.0};
}

double PixelLength(const AnnObjectRecord& ruler) {
  // Returning 0 for a ruler without two points puts it below kShortestCalibratedRuler, so callers
  // that test the length may then index both points.
  if (ruler.Points.size() < 2) return 0;
  // An offset of 6 by 8 pixels gives 10, just long enough to calibrate.
  const AnnPointD offset = AnnImageOffset(ruler, ruler.Points[0], ruler.Points[1]);
  return std::hypot(offset.x, offset.y);
}

// Edits its own copy of the calibration, so Cancel leaves the kept one alone. The caller reads
// Working() after RunModal ended with IDOK; the ruler is held by reference and must outlive the
// dialog.
class CalibrateDialog final : public Dialog {
 public:
  CalibrateDialog(AnnObjectRecord& automation, const AnnObjectRecord& ruler, Calibration working)
      : Dialog(&automation), ruler_{ruler}, working_{working} {}

  const Calibration& Working() const { return working_; }

 private:
  static constexpr ControlText kTexts[]{
      {kCaption, ANN_TEXT_CALIBRATE_TITLE},
      {IDC_CALIBRATE_HELP, ANN_TEXT_CALIBRATE_HELP},
      {IDC_CALIBRATE_HELP_TEXT, ANN_TEXT_CALIBRATE_HELP_TEXT},
      {IDC_CALIBRATE_LENGTH_LABEL, ANN_TEXT_CALIBRATE_RULER_LENGTH},
      {IDC_CALIBRATE_UNIT_LABEL, ANN_TEXT_CALIBRATE_MEASUREMENT_UNITS},
      {IDC_CALIBRATE_ADVANCED, ANN_TEXT_CALIBRATE_ADVANCED_OPTIONS},
      {IDC_CALIBRATE_CURRENT_LABEL, ANN_TEXT_CALIBRATE_CURRENT_DPI},
      {IDC_CALIBRATE_RATIO_LABEL, ANN_TEXT_CALIBRATE_DPI_RATIO},
      {IDC_CALIBRATE_DPI_X_LABEL, ANN_TEXT_CALIBRATE_DPI_X},
      {IDC_CALIBRATE_DPI_Y_LABEL, ANN_TEXT_CALIBRATE_DPI_Y},
      {IDC_CALIBRATE_APPLY_TO_NEW, ANN_TEXT_CALIBRATE_APPLY_TO_NEW},
      {IDC_CALIBRATE_APPLY_TO_EXISTING, ANN_TEXT_CALIBRATE_APPLY_TO_EXISTING},
      {IDC_CALIBRATE_REPLACE, ANN_TEXT_CALIBRATE_REPLACE},
      {IDC_CALIBRATE_ADD, ANN_TEXT_CALIBRATE_ADD},
      {IDOK, ANN_TEXT_CALIBRATE_OK},
      {IDCANCEL, ANN_TEXT_CALIBRATE_CANCEL}};

  void OnInit() override {
    for (uint32_t unit = 0; unit < std::size(kLengthUnits); ++unit) {
      // The unit number goes in as the entry's value, which is what SelectEntry and SelectedEntry
      // deal in.
      AddEntry(IDC_CALIBRATE_UNIT, AnnAutoText(Automation(), kLengthUnits[unit]), static_cast<int>(unit));
    }
    SelectEntry(IDC_CALIBRATE_UNIT, static_cast<int>(working_.Unit));
    SetText(IDC_CALIBRATE_LENGTH, Formatted(L"%.3f", working_.Length));
    // Remembers the exact value behind the rounded text. A length of 2.0004 shows as 2.000, and
    // Accept() still gets 2.0004 if the user leaves the entry alone.
    Keep(IDC_CALIBRATE_LENGTH, working_.Length);
    Check(IDC_CALIBRATE_APPLY_TO_NEW, working_.ApplyToNew);
    Check(IDC_CALIBRATE_APPLY_TO_EXISTING, working_.ApplyToExisting);
    // Each opening starts in replace mode, whatever was kept. The button must be checked before
    // EnableRatio(), which reads it.
    working_.Replace = true;
    Check(IDC_CALIBRATE_REPLACE, true);
    EnableRatio();
    // Without a sample there is nothing to add to, so both mode buttons are hidden and Replace
    // stays true.
    const bool sampled = !AnnRulerHasNoSample(ruler_);
    ShowWindow(Item(IDC_CALIBRATE_REPLACE), sampled ? SW_SHOW : SW_HIDE);
    ShowWindow(Item(IDC_CALIBRATE_ADD), sampled ? SW_SHOW : SW_HIDE);
    const Resolution dpi = AnnResolutionOf(ruler_);
    SetText(IDC_CALIBRATE_CURRENT_X, Formatted(L"%.2f", dpi.X));
    SetText(IDC_CALIBRATE_CURRENT_Y, Formatted(L"%.2f", dpi.Y));
    SetText(IDC_CALIBRATE_RATIO_X, Formatted(L"%.2f", working_.RatioX));
    Keep(IDC_CALIBRATE_RATIO_X, working_.RatioX);
    SetText(IDC_CALIBRATE_RATIO_Y, Formatted(L"%.2f", working_.RatioY));
    Keep(IDC_CALIBRATE_RATIO_Y, working_.RatioY);
    SetTexts(kTexts);
  }

  // The labels between the two radios start groups of their own, so Windows would not clear the other one.
  void ChooseMode(bool replace) {
    Check(IDC_CALIBRATE_REPLACE, replace);
    Check(IDC_CALIBRATE_ADD, !replace);
    working_.Replace = replace;
    EnableRatio();
  }

  // Goes by the button and not by working_, so the button must be set first. The ratio can be
  // typed in replace mode only, yet Accept() reads both entries in either mode.
  void EnableRatio() const {
    const bool replace = IsChecked(IDC_CALIBRATE_REPLACE);
    Enable(IDC_CALIBRATE_RATIO_X, replace);
    Enable(IDC_CALIBRATE_RATIO_Y, replace);
  }

  void OnCommand(int id, int code) override {
    switch (id) {
      case IDC_CALIBRATE_REPLACE:
      // The mode follows from which button sent the command, not from its checked state.
      case IDC_CALIBRATE_ADD: return ChooseMode(id == IDC_CALIBRATE_REPLACE);
      case IDC_CALIBRATE_UNIT:
        if (code == CBN_SELCHANGE) {
          if (const std::optional<int> unit = SelectedEntry(IDC_CALIBRATE_UNIT)) working_.Unit = *unit;
        }
        return;
      case IDOK: return Accept();
      case IDCANCEL: return End(IDCANCEL);
      default: return;
    }
  }

  // More than 0, finite, with nothing after it; or the value shown when the entry was left alone.
  std::optional<double> Positive(int id) const {
    // An untouched entry gives back its exact value without passing the test for more than 0.
    if (const std::optional<double> kept = Untouched(id)) return kept;
    constexpr int kLongestNumber = 63;
    const std::optional<double> value = LocalDecimal(id, kLongestNumber);
    if (value && *value > 0) return value;
    // Beeps, selects the whole entry and moves the focus there, so the user can type over it at
    // once.
    MessageBeep(0);
    Send(id, EM_SETSEL, 0, -1);
    SetFocus(Item(id));
    return std::nullopt;
  }

  // Stops at the first entry that is refused and leaves the dialog open. Fields already stored in
  // working_ do no more than wait for the next attempt, since the caller takes them over only
  // after IDOK.
  void Accept() {
    if (const std::optional<int> unit = SelectedEntry(IDC_CALIBRATE_UNIT)) working_.Unit = *unit;
    working_.ApplyToNew = IsChecked(IDC_CALIBRATE_APPLY_TO_NEW);
    working_.ApplyToExisting = IsChecked(IDC_CALIBRATE_APPLY_TO_EXISTING);
    working_.Replace = IsChecked(IDC_CALIBRATE_REPLACE);
    // Pairs each entry with the member it fills, in the order in which the user is sent back to a
    // bad one: length, ratio X, ratio Y.
    for (const auto& [id, field] : {std::pair{IDC_CALIBRATE_LENGTH, &Calibration::Length},
                                    std::pair{IDC_CALIBRATE_RATIO_X, &Calibration::RatioX},
                                    std::pair{IDC_CALIBRATE_RATIO_Y, &Calibration::RatioY}}) {
      const std::optional<double> value = Positive(id);
      if (!value) return;
      working_.*field = *value;
    }
    // A ratio that came from the image's own resolution is accepted as it is; changing either part
    // puts the quotient to the test. Typing 3 and 2 tests 1.5.
    const bool ratioKept = Untouched(IDC_CALIBRATE_RATIO_X) && Untouched(IDC_CALIBRATE_RATIO_Y);
    if (!ratioKept && !AnnIsCalibrationRatioValid(working_.RatioX / working_.RatioY)) {
      MessageBeep(0);
      Send(IDC_CALIBRATE_RATIO_X, EM_SETSEL, 0, -1);
      SetFocus(Item(IDC_CALIBRATE_RATIO_X));
      return;
    }
    End(IDOK);
  }

  const AnnObjectRecord& ruler_;
  Calibration working_;
};

// Runs parallel to kUnitValues: row 0 is the smart English unit, row 2 is inches with the value 0,
// and row 11 is pixels with the value 9. Add or move entries in both arrays together.
constexpr AnnTextId kUnitRows[]{
    ANN_TEXT_UNIT_SMART_ENGLISH, ANN_TEXT_UNIT_SMART_METRIC, ANN_TEXT_UNIT_INCHES,
    ANN_TEXT_UNIT_FEET,          ANN_TEXT_UNIT_YARDS,        ANN_TEXT_UNIT_MICROMETERS,
    ANN_TEXT_UNIT_MILLIMETERS,   ANN_TEXT_UNIT_CENTIMETERS,  ANN_TEXT_UNIT_METERS,
    ANN_TEXT_UNIT_TWIPS,         ANN_TEXT_UNIT_POINTS,       ANN_TEXT_UNIT_PIXELS};
// The smart units come first in the list but have values of their own, so a row number must not be
// taken for a unit.
constexpr uint32_t kUnitValues[]{ANNUNIT_SMART_ENGLISH, ANNUNIT_SMART_METRIC, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// WriteValues relies on the members that ReadEntries filled, so it may only follow a reading that
// returned true. The calibration takes a separate path through Kept() and calibrate_, and
// Applied() ends it.
class RulerPage final : public PropertyPage {
 public:
  explicit RulerPage(AnnObjectRecord& automation)
      : PropertyPage(automation, {IDD_RULER, IDD_RULER_TAB}, ANN_TEXT_RULER_TITLE) {}

 private:
  static constexpr ControlText kTexts[]{{kCaption, ANN_TEXT_RULER_TITLE},
                                        {IDC_RULER_SHOW_LENGTH, ANN_TEXT_RULER_SHOW_LENGTH},
                                        {IDC_RULER_UNIT_LABEL, ANN_TEXT_RULER_MEASUREMENT_UNITS},
                                        {IDC_RULER_ABBREVIATION_LABEL, ANN_TEXT_RULER_UNIT_ABBREVIATION},
                                        {IDC_RULER_PRECISION_LABEL, ANN_TEXT_RULER_PRECISION},
                                        {IDC_RULER_CALIBRATE, ANN_TEXT_RULER_CALIBRATE},
                                        {IDC_RULER_SHOW_GAUGE, ANN_TEXT_RULER_SHOW_GAUGE},
                                        {IDC_RULER_GAUGE_LABEL, ANN_TEXT_RULER_GAUGE_LENGTH},
                                        {IDC_RULER_SHOW_TIC_MARKS, ANN_TEXT_RULER_SHOW_TIC_MARKS},
                                        {IDC_RULER_TIC_MARK_LABEL, ANN_TEXT_RULER_TIC_MARK_LENGTH},
                                        {IDOK, ANN_TEXT_RULER_OK},
                                        {IDCANCEL, ANN_TEXT_RULER_CANCEL},
                                        {IDC_APPLY, ANN_TEXT_RULER_APPLY}};

  std::span<const ControlText> Texts() const override { return kTexts; }

  // Hands out a changeable reference from a const method, because the state belongs to the
  // automation and not to the page.
  Calibration& Kept() const { return Automation().Attachments.Get<CalibrationState>().Kept; }

  void ShowValues(AnnObjectRecord& current) override {
    for (size_t i = 0; i < std::size(kUnitRows); ++i) {
      AddEntry(IDC_RULER_UNIT, AnnAutoText(&Automation(), kUnitRows[i]), static_cast<int>(kUnitValues[i]));
    }
    const UnitSetting unit = UnitOf(current);
    SelectEntry(IDC_RULER_UNIT, static_cast<int>(unit.Unit));
    SetText(IDC_RULER_ABBREVIATION, unit.Abbreviation);
    SetUnsigned(IDC_RULER_PRECISION, unit.Precision);
    // Shows a whole number of at least 0, since a negative value cannot be cast to unsigned. A
    // gauge of 12.6 shows as 13, while Keep() holds 12.6 for an entry that stays untouched.
    SetUnsigned(IDC_RULER_GAUGE,
                static_cast<uint32_t>(std::lround(std::max(current.MeasureOptions().GaugeLength, 0.0))));
    Keep(IDC_RULER_GAUGE, current.MeasureOptions().GaugeLength);
    SetUnsigned(IDC_RULER_TIC_MARK,
                static_cast<uint32_t>(std::lround(std::max(current.MeasureOptions().TicMarkLength, 0.0))));
    Keep(IDC_RULER_TIC_MARK, current.MeasureOptions().TicMarkLength);
    Check(IDC_RULER_SHOW_LENGTH, current.MeasureOptions().ShowFlags & ANN_SHOW_LENGTH);
    Check(IDC_RULER_SHOW_GAUGE, current.MeasureOptions().ShowFlags & ANN_SHOW_GAUGE);
    Check(IDC_RULER_SHOW_TIC_MARKS, current.MeasureOptions().ShowFlags & ANN_SHOW_TICMARKS);
    // The enabling below reads the check boxes and the selected unit, so it has to come after they
    // are set.
    EnableLength();
    EnableAbbreviation();
    EnableBox(IDC_RULER_SHOW_GAUGE, {IDC_RULER_GAUGE_LABEL, IDC_RULER_GAUGE});
    EnableBox(IDC_RULER_SHOW_TIC_MARKS, {IDC_RULER_TIC_MARK_LABEL, IDC_RULER_TIC_MARK});
    ShowWindow(Item(IDC_RULER_CALIBRATE), HasOption(ANN_OPTION_CALIBRATE) ? SW_SHOW : SW_HIDE);
    PrepareCalibration();
  }

  void EnableBox(int box, std::initializer_list<int> ids) const {
    for (const int id : ids) Enable(id, IsChecked(box));
  }

  // Leaves out the abbreviation, which depends on the unit as well and is handled by
  // EnableAbbreviation().
  void EnableLength() const {
    EnableBox(IDC_RULER_SHOW_LENGTH,
              {IDC_RULER_UNIT_LABEL, IDC_RULER_UNIT, IDC_RULER_PRECISION_LABEL, IDC_RULER_PRECISION});
  }

  // The smart units choose their own abbreviations.
  void EnableAbbreviation() const {
    const std::optional<int> unit = SelectedEntry(IDC_RULER_UNIT);
    // Without a selected unit the abbreviation is disabled too.
    const bool own = unit && *unit != ANNUNIT_SMART_METRIC && *unit != ANNUNIT_SMART_ENGLISH &&
                     IsChecked(IDC_RULER_SHOW_LENGTH);
    Enable(IDC_RULER_ABBREVIATION_LABEL, own);
    Enable(IDC_RULER_ABBREVIATION, own);
  }

  // Runs for a new unit and for a click on the show length box. The unit's default abbreviation
  // takes the place of whatever was typed; without a selected unit the text stays.
  void UnitChanged() const {
    const std::optional<int> unit = SelectedEntry(IDC_RULER_UNIT);
    if (unit) SetText(IDC_RULER_ABBREVIATION, DefaultUnitAbbreviation(*unit));
    EnableAbbreviation();
  }

  // One selected ruler, long enough to measure by, can calibrate; the page remembers which.
  void PrepareCalibration() {
    // Cleared first, so that leaving early makes Calibrate() and Calibrated() find no ruler.
    calibrated_ = {};
    AnnObjectRecord* container = AnnContainerOf(Automation());
    std::vector<AnnObjectRecord*> rulers;
    if (container) {
      Ignore(AnnForEachObject(*container, Walk{kSelectionFlags},
                              [&](AnnObjectRecord& object) {
                                if (object.Type == ANNOBJECT_RULER) rulers.push_back(&object);
                                // Succeeding for every object keeps the walk going, so that a
                                // second ruler is noticed.
                                return ANN_SUCCESS;
                              }),
             kVisitorNeverFails);
    }
    // The count is tested before front() is used. Passing the length test also proves that the
    // ruler has the two points that are indexed below.
    const bool usable = rulers.size() == 1 && PixelLength(*rulers.front()) >= kShortestCalibratedRuler;
    Enable(IDC_RULER_CALIBRATE, usable);
    if (!usable) return;
    const AnnObjectRecord& ruler = *rulers.front();
    Calibration& kept = Kept();
    // Fallback of 150 inches for a measurement that the dialog cannot offer. Unit, length and
    // ratio are set anew each time; the two apply choices keep what the user last chose.
    kept.Unit = ANNUNIT_INCHES;
    kept.Length = kDefaultTrueLength;
    const AnnPointD offset = AnnImageOffset(ruler, ruler.Points[0], ruler.Points[1]);
    // Converts the pixel offset to a length with the ruler's present resolution, then to the unit
    // in which that length is displayed.
    const Distance measured =
        AnnLengthToDistance(AnnPixelsToLength(offset, AnnResolutionOf(ruler), ruler.MeasureOptions().Unit),
                            ruler.MeasureOptions().Unit);
    // The dialog lists units 0 to 6 only. A ruler shown in pixels, unit 9, keeps the fallback, and
    // so does a value that is not finite.
    if (measured.DisplayUnit < std::size(kLengthUnits) && std::isfinite(measured.Value)) {
      kept.Unit = measured.DisplayUnit;
      kept.Length = measured.Value;
    }
    // The ratio comes from the resolution of the bitmap, not from the one in use for the ruler.
    // 300 by 200 suggests 3:2, and a missing one suggests 1:1.
    const Resolution dpi{ruler.Pictures().BitmapDpiX, ruler.Pictures().BitmapDpiY};
    std::tie(kept.RatioX, kept.RatioY) = NormalizedRatio(dpi.X, dpi.Y);
    calibrated_ = ObjectRef(ruler);
  }

  void Calibrate() {
    const AnnObjectRecord* ruler = calibrated_.get();
    if (!ruler) return;
    CalibrateDialog dialog{Automation(), *ruler, Kept()};
    // Messages are handled while the dialog runs, so the automation can be gone by the time it
    // returns and must be tested before Kept() is touched.
    if (dialog.RunModal(Window(), IDD_CALIBRATE) != IDOK || !Automation().IsAlive()) return;
    // Must come before the assignment, after which both sides would be equal. As the dialog starts
    // with Replace on, a plain OK also counts as an edit while the kept Replace is still false.
    if (!(dialog.Working() == Kept())) MarkEdited();
    Kept() = dialog.Working();
    calibrate_ = true;
  }

  // The Calibrate button is not listed, because Calibrate() marks the page itself and only when
  // something changed.
  bool IsEdit(int id, int code) const override {
    return code == EN_CHANGE || (id == IDC_RULER_UNIT && code == CBN_SELENDOK) ||
           (code == BN_CLICKED &&
            (id == IDC_RULER_SHOW_LENGTH || id == IDC_RULER_SHOW_GAUGE || id == IDC_RULER_SHOW_TIC_MARKS));
  }

  void OnControl(int id, int code) override {
    if (id == IDC_RULER_CALIBRATE) return Calibrate();
    if (id == IDC_RULER_UNIT && code == CBN_SELENDOK) return UnitChanged();
    if (code != BN_CLICKED) return;
    if (id == IDC_RULER_SHOW_LENGTH) {
      EnableLength();
      UnitChanged();
    }
    if (id == IDC_RULER_SHOW_GAUGE) EnableBox(id, {IDC_RULER_GAUGE_LABEL, IDC_RULER_GAUGE});
    if (id == IDC_RULER_SHOW_TIC_MARKS) EnableBox(id, {IDC_RULER_TIC_MARK_LABEL, IDC_RULER_TIC_MARK});
  }

  // A length of at least 0, or the one shown when the entry was left alone.
  std::optional<double> Length(int id) const {
    if (const std::optional<double> kept = Untouched(id)) return kept;
    const std::optional<double> typed = ReadDecimal(id);
    // Unlike in the Calibrate dialog 0 is allowed here; -1 or unreadable text gives nothing, and
    // ReadEntries refuses the entry.
    return typed && *typed >= 0 ? typed : std::nullopt;
  }

  // Checks the three numbers before it stores anything, so a refusal leaves the members from the
  // last good reading untouched.
  bool ReadEntries() override {
    const std::optional<uint32_t> precision = Unsigned(IDC_RULER_PRECISION);
    if (!precision || *precision > ANN_MAX_PRECISION) return Refuse(IDC_RULER_PRECISION, false);
    const std::optional<double> gauge = Length(IDC_RULER_GAUGE);
    if (!gauge) return Refuse(IDC_RULER_GAUGE, false);
    const std::optional<double> ticMark = Length(IDC_RULER_TIC_MARK);
    if (!ticMark) return Refuse(IDC_RULER_TIC_MARK, false);
    std::wstring abbreviation = Text(IDC_RULER_ABBREVIATION);
    // An abbreviation that is too long is cut, not refused.
    if (abbreviation.size() > kLongestAbbreviation) abbreviation.resize(kLongestAbbreviation);
    const std::optional<int> unit = SelectedEntry(IDC_RULER_UNIT);
    // Without a selected unit, unit_ stays empty and the unit, abbreviation and precision of the
    // targets are not written.
    unit_ =
        unit ? std::optional(UnitSetting{static_cast<uint32_t>(*unit), std::move(abbreviation), *precision})
             : std::nullopt;
    gauge_ = *gauge;
    ticMark_ = *ticMark;
    show_ = (IsChecked(IDC_RULER_SHOW_LENGTH) ? ANN_SHOW_LENGTH : 0) |
            (IsChecked(IDC_RULER_SHOW_GAUGE) ? ANN_SHOW_GAUGE : 0) |
            (IsChecked(IDC_RULER_SHOW_TIC_MARKS) ? ANN_SHOW_TICMARKS : 0);
    return true;
  }

  // The current object takes the show flags first; the selection and the defaults take them last.
  void WriteLengthsAndUnit(AnnObjectRecord& target, uint32_t flags, bool ticMarkFirst) const {
    // The tic mark is written once in either order; only its place before or after the gauge and
    // the unit changes.
    if (ticMarkFirst) Ignore(AnnSetProperty(target, kTicMarkLength, ticMark_, flags), kUnansweredEdit);
    Ignore(AnnSetProperty(target, kGaugeLength, gauge_, flags), kUnansweredEdit);
    if (unit_) Ignore(AnnSetUnit(target, *unit_, flags), kUnansweredEdit);
    if (!ticMarkFirst) Ignore(AnnSetProperty(target, kTicMarkLength, ticMark_, flags), kUnansweredEdit);
  }

  // Only after the Calibrate dialog ended with OK while this page was open.
  std::optional<Resolution> Calibrated() const {
    AnnObjectRecord* ruler = calibrated_.get();
    const Calibration& kept = Kept();
    // Testing for 0 also protects the division that follows.
    if (!calibrate_ || !ruler || kept.RatioX == 0 || kept.RatioY == 0) return std::nullopt;
    Resolution dpi;
    const TrueLength length{kept.Length, kept.Unit};
    const double ratio = kept.RatioX / kept.RatioY;
    const Status status = kept.Replace ? AnnCalibrateRulerDpi(*ruler, length, ratio, dpi)
                                       : AnnCalibrateRulerAuto(*ruler, length, ratio, dpi);
    // A failed calibration yields no resolution, and the other values of the page are still
    // written.
    return Failed(status) ? std::nullopt : std::optional(dpi);
  }

  void SpreadCalibration(Resolution dpi) const {
    AnnObjectRecord* current = Current();
    if (!current) return;
    Ignore(AnnSetResolution(*current, dpi, 0), kUnansweredEdit);
    // A copy, so it does not depend on the current object during the writes to other objects
    // below.
    const RulerCalibrationSample sample = current->MeasureOptions().CalibrationSample;
    const Calibration& kept = Kept();
    // The two apply choices are independent: this one sets the defaults for new objects, the one
    // further down sets the objects in the container.
    if (kept.ApplyToNew && Automation().IsAlive()) {
      Ignore(AnnSetResolution(Automation(), dpi, 0), kUnansweredEdit);
      Automation().EditMeasureOptions().CalibrationSample = sample;
    }
    AnnObjectRecord* container = AnnContainerOf(Automation());
    if (!kept.ApplyToExisting || !container) return;
    // The resolution goes to the container and everything below it, the sample only to the types
    // in kRulerOptionTypes.
    Ignore(AnnSetResolution(*container, dpi, ANN_FLAG_RECURSE), kUnansweredEdit);
    Ignore(AnnForEachObject(*container, Walk{ANN_FLAG_RECURSE},
                            [&](AnnObjectRecord& object) {
                              if (kRulerOptionTypes.Has(object.Type))
                                object.EditMeasureOptions().CalibrationSample = sample;
                              return ANN_SUCCESS;
                            }),
           kVisitorNeverFails);
  }

  void WriteValues() override {
    AnnObjectRecord* current = Current();
    if (!current) return;
    Ignore(AnnSetProperty(*current, kShowFlags, show_, ANN_FLAG_CHECK_MENU), kUnansweredEdit);
    WriteLengthsAndUnit(*current, ANN_FLAG_CHECK_MENU, false);
    // Comes after the current object has its new unit and lengths, and before the selection or the
    // defaults are written.
    if (const std::optional<Resolution> dpi = Calibrated()) SpreadCalibration(*dpi);
    if (IsAutomationCurrent()) {
      if (AnnObjectRecord* container = AnnContainerOf(Automation())) {
        WriteLengthsAndUnit(*container, kPermittedSelectionFlags, true);
        Ignore(AnnSetProperty(*container, kShowFlags, show_, kPermittedSelectionFlags), kUnansweredEdit);
      }
      return;
    }
    // The writes above may have ended the object or the automation, so both are asked for again.
    if (!(current = Current()) || !Automation().IsAlive()) return;
    // Protractors have default show flags of their own, while the lengths and the unit are shared
    // with the other measuring types.
    const bool protractor = current->Type == ANNOBJECT_PROTRACTOR;
    WriteLengthsAndUnit(Automation(), 0, true);
    (protractor ? Automation().Automation().ProtractorShowFlags
                : Automation().EditMeasureOptions().ShowFlags) = show_;
  }

  // Without this, the next Apply would calibrate again from the same kept values.
  void Applied() override { calibrate_ = false; }
  void OnClose() override { calibrated_ = {}; }

  // Set only while exactly one selected ruler is long enough; empty otherwise and after the page
  // closes.
  ObjectRef calibrated_;
  bool calibrate_ = false;
  std::optional<UnitSetting> unit_;
  double gauge_ = 0;
  double ticMark_ = 0;
  uint32_t show_ = 0;
};

}  // namespace

std::unique_ptr<PropertyPage> AnnMakeRulerPage(AnnObjectRecord& automation) {
  return std::make_unique<RulerPage>(automation);
}

}  // namespace zkann
