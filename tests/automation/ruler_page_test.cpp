// The Ruler page and the Calibrate dialog that it opens.
#include <clocale>
#include <cmath>

#include "automation/page_fixture.h"

namespace zkann::test {
namespace {

// Drives two nested modal dialogs through their control identifiers and then reads the rulers'
// resolution, precision and events back through the API. The fixture draws two horizontal rulers
// and selects one; RunCommand opens the page at a point, and Calibrate opens the second dialog
// from within it. A calibration passes through two stages: OK in the inner dialog leaves it
// pending in the page, and OK in the page applies it. Scripts therefore close the inner dialog
// before the outer one, and resolutions are compared after RunCommand has returned.
constexpr int kPrecision = 26253;
constexpr int kGauge = 26254;
constexpr int kTicMark = 26671;
constexpr int kShowGauge = 26272;
constexpr int kShowLength = 26271;
constexpr int kShowTicMarks = 26674;
constexpr int kCalibrate = 28018;
constexpr int kLength = 28005;
constexpr int kRatioX = 28014;
constexpr int kRatioY = 28015;
constexpr int kReplace = 28019;
constexpr int kAdd = 28020;

// The selected ruler is 300 units long at 150 dpi and so measures 2 inches. The other is
// unselected and starts at 200 dpi, so a calibration that spreads to it shows as a changed number.
class RulerPage : public PageDialogTest {
 protected:
  RulerPage() {
    uint32_t options = 0;
    K_AnnGetOptions(&options);
    // Adds the one flag to the options already in force instead of replacing them.
    K_AnnSetOptions(nullptr, options | ANN_OPTION_CALIBRATE);
    K_AnnSetBitmapDpiX(other, 200, 0);
    K_AnnSetBitmapDpiY(other, 200, 0);
    K_AnnSetSelected(ruler, TRUE, 0);
  }

  // Opens the Calibrate dialog from the page and works it.
  void Calibrate(const DialogDriver& page, const std::function<void(DialogDriver&)>& script) {
    // A failed ASSERT leaves just this function: the script does not run, and the caller's own
    // script goes on with the page.
    ASSERT_TRUE(page.IsEnabled(kCalibrate));
    // The click does not return while the modal dialog is open, so the script has to run from the
    // second callback and must close the dialog itself.
    WithModalDialog([&] { page.Click(kCalibrate); },
                    [&](HWND dialog) {
                      DialogDriver driver{dialog};
                      script(driver);
                    });
  }

  AnnHandle ruler = AddPoints(page, ANNOBJECT_RULER, {{50, 100}, {350, 100}});
  AnnHandle other = AddPoints(page, ANNOBJECT_RULER, {{50, 200}, {150, 200}});
};

TEST_F(RulerPage, AnotherEditDoesNotCalibrate) {
  RunCommand({200, 100}, 124, [&](DialogDriver& dialog) {
    dialog.Type(kPrecision, L"3");
    dialog.Click(IDOK);
    EXPECT_FALSE(IsOpen(dialog));
  });
  // The selected ruler has 150 dpi, so an OK that calibrated without being asked would have
  // changed this 200.
  EXPECT_EQ(Get(K_AnnGetBitmapDpiX, other), 200.0);
  uint32_t unit = 0, precision = 0;
  EXPECT_EQ(K_AnnGetUnit(ruler, &unit, nullptr, nullptr, &precision), ANN_SUCCESS);
  EXPECT_EQ(precision, 3u);
}

TEST_F(RulerPage, ACalibrationReachesTheRulersAndTheDefaultsOnlyAfterOk) {
  RunCommand({200, 100}, 124, [&](DialogDriver& dialog) {
    Calibrate(dialog, [&](DialogDriver& calibrate) {
      EXPECT_EQ(calibrate.Text(kLength), L"2.000");
      // 300 units that now count as 3 inches give 300 / 3 = 100 dpi, down from 150.
      calibrate.Type(kLength, L"3");
      calibrate.Click(IDOK);
      EXPECT_FALSE(IsOpen(calibrate));
    });
    // The inner dialog is closed, but its result is still pending: the ruler keeps 150 until the
    // page's own OK.
    EXPECT_EQ(Get(K_AnnGetBitmapDpiX, ruler), 150.0);
    dialog.Click(IDOK);
  });
  // The automation stands for the defaults here. The cast gives the list a single element type,
  // since automation is an owning wrapper and not a plain handle.
  for (const AnnHandle object : {ruler, other, static_cast<AnnHandle>(automation)}) {
    EXPECT_EQ(Get(K_AnnGetBitmapDpiX, object), 100.0);
  }

  // A later page, with the ruler gone, calibrates nothing.
  K_AnnDestroy(ruler, ANN_FLAG_NO_NOTIFY);
  // The point lies on neither ruler and nothing is selected any more, so there is no ruler to
  // calibrate. The OK must not apply the earlier calibration a second time either.
  RunCommand({10, 10}, 124, [&](DialogDriver& dialog) {
    EXPECT_FALSE(dialog.IsEnabled(kCalibrate));
    dialog.Type(kPrecision, L"4");
    dialog.Click(IDOK);
  });
  EXPECT_EQ(Get(K_AnnGetBitmapDpiX, other), 100.0);
  EXPECT_EQ(Get(K_AnnGetBitmapDpiX, automation), 100.0);
}

// The dialog shows the length and the ratio rounded, and may not allow the ratio it shows; OK on what it
// showed calibrates to the resolution the ruler already has.
TEST_F(RulerPage, ACalibrationLeftAsShownKeepsTheResolution) {
  // At 70 dpi the length is 300 / 70 = 4.2857..., and calibrating to a rounded 4.286 would give
  // 69.995 dpi, far outside the tolerance below. The second pair has a ratio of 1 to 300, beyond
  // the 1 to 200 that the dialog refuses when typed.
  const struct { double X, Y; } kResolutions[]{{70, 93.5}, {1, 300}};
  for (const auto& dpi : kResolutions) {
    K_AnnSetBitmapDpiX(ruler, dpi.X, 0);
    K_AnnSetBitmapDpiY(ruler, dpi.Y, 0);
    RunCommand({200, 100}, 124, [&](DialogDriver& dialog) {
      Calibrate(dialog, [&](DialogDriver& calibrate) {
        calibrate.Click(IDOK);
        EXPECT_FALSE(IsOpen(calibrate)) << dpi.X;
      });
      dialog.Click(IDOK);
    });
    EXPECT_NEAR(Get(K_AnnGetBitmapDpiX, ruler), dpi.X, 1e-9 * dpi.X);
    EXPECT_NEAR(Get(K_AnnGetBitmapDpiY, ruler), dpi.Y, 1e-9 * dpi.Y);
  }
}

// A second measurement along the first one cannot tell X from Y, so it alone decides, in the present ratio.
TEST_F(RulerPage, AddingAMeasurementThatSettlesNothingCalibratesAnewInTheRatio) {
  // The ruler now spans 300 across and 400 down, so both resolutions enter into its length. The
  // ratio of 2 makes X twice Y.
  const AnnPointD slanted[] = {{50, 100}, {350, 500}};
  ASSERT_EQ(K_AnnSetPoints(ruler, slanted, 2), ANN_SUCCESS);
  ASSERT_EQ(K_AnnCalibrateRuler(ruler, 5, ANNUNIT_INCHES, 2), ANN_SUCCESS);
  // This is the middle of the slanted ruler, where the page has to be opened now.
  RunCommand({200, 300}, 124, [&](DialogDriver& dialog) {
    Calibrate(dialog, [&](DialogDriver& calibrate) {
      calibrate.Click(kAdd);
      EXPECT_FALSE(calibrate.IsChecked(kReplace));
      // While a measurement is being added, the ratio cannot be typed.
      EXPECT_FALSE(calibrate.IsEnabled(kRatioX));
      calibrate.Type(kLength, L"10");
      calibrate.Click(IDOK);
      EXPECT_FALSE(IsOpen(calibrate));
    });
    dialog.Click(IDOK);
  });
  // With X = 2y the length is hypot(300 / 2y, 400 / y) = hypot(150, 400) / y. Setting that to 10
  // gives y = 42.72 and X = 85.44, half of what the 5 inches gave before.
  const double y = std::hypot(300 / 2.0, 400) / 10;
  for (const AnnHandle object : {ruler, other}) {
    EXPECT_NEAR(Get(K_AnnGetBitmapDpiX, object), 2 * y, 1e-9);
    EXPECT_NEAR(Get(K_AnnGetBitmapDpiY, object), y, 1e-9);
  }
}

TEST_F(RulerPage, TheCalibrateDialogTakesBackTheNumbersItShowsInACommaLocale) {
  // The locale belongs to the whole process, so the destructor puts "C" back even when an
  // assertion ends the test early. It has to be set before the page opens, as the dialogs format
  // their numbers then.
  struct CommaLocale {
    CommaLocale() { EXPECT_NE(setlocale(LC_NUMERIC, "German_Germany.1252"), nullptr); }
    ~CommaLocale() { setlocale(LC_NUMERIC, "C"); }
  } comma;
  RunCommand({200, 100}, 124, [&](DialogDriver& dialog) {
    Calibrate(dialog, [&](DialogDriver& calibrate) {
      EXPECT_EQ(calibrate.Text(kLength), L"2,000");
      calibrate.Type(kLength, L"1,5");
      calibrate.Click(IDOK);
      EXPECT_FALSE(IsOpen(calibrate));
    });
    dialog.Click(IDOK);
  });
  // 300 / 1.5 = 200. Reading that stopped at the comma would take the length as 1 and give 300.
  EXPECT_EQ(Get(K_AnnGetBitmapDpiX, ruler), 200.0);
}

// The selection hears of the lengths and the unit before the show flags, which the single object hears of
// first.
TEST_F(RulerPage, EachTargetHearsOfTheValuesInItsOwnOrder) {
  const auto orderOf = [&](AnnHandle object) {
    std::vector<uint32_t> order;
    for (const AnnEventRecord& event : host.Events) {
      if (event.Object == object && event.When == ANN_EVENT_AFTER &&
          (event.Event == ANN_EVENT_SHOW_FLAGS || event.Event == ANN_EVENT_GAUGE_LENGTH ||
           event.Event == ANN_EVENT_UNIT || event.Event == ANN_EVENT_TICMARK_LENGTH)) {
        order.push_back(event.Event);
      }
    }
    return order;
  };
  // Setters that change nothing tell nothing, so every value changes.
  const auto changeAll = [&](const wchar_t* length, int box) {
    RunCommand({200, 100}, 124, [&](DialogDriver& dialog) {
      // A length can be typed only while its field is enabled, so the box that governs it is
      // ticked first where needed.
      if (!dialog.IsEnabled(kGauge)) dialog.Click(kShowGauge);
      if (!dialog.IsEnabled(kTicMark)) dialog.Click(kShowTicMarks);
      dialog.Type(kPrecision, length);
      dialog.Type(kGauge, length);
      dialog.Type(kTicMark, length);
      // Toggling one more box makes sure that the show flags differ at OK.
      dialog.Click(box);
      dialog.Click(IDOK);
    });
  };
  K_AnnSetSelected(other, TRUE, 0);
  host.Events.clear();
  // The box clicked here was ticked to enable its field, so it ends up cleared. The next run finds
  // that field disabled and ticks it again.
  changeAll(L"3", kShowTicMarks);
  const std::vector<uint32_t> backwards{ANN_EVENT_TICMARK_LENGTH, ANN_EVENT_GAUGE_LENGTH, ANN_EVENT_UNIT,
                                        ANN_EVENT_SHOW_FLAGS};
  EXPECT_EQ(orderOf(ruler), backwards);
  EXPECT_EQ(orderOf(other), backwards);

  K_AnnSetSelected(other, FALSE, 0);
  host.Events.clear();
  // The lengths move on from 3 to 4 and another box is toggled, so all four values change for the
  // single ruler too.
  changeAll(L"4", kShowLength);
  EXPECT_EQ(orderOf(ruler), (std::vector<uint32_t>{ANN_EVENT_SHOW_FLAGS, ANN_EVENT_GAUGE_LENGTH,
                                                   ANN_EVENT_UNIT, ANN_EVENT_TICMARK_LENGTH}));
}

TEST_F(RulerPage, TheCalibrateDialogRefusesRatiosOutOfRangeAndNumbersThatAreNone) {
  RunCommand({200, 100}, 124, [&](DialogDriver& dialog) {
    Calibrate(dialog, [&](DialogDriver& calibrate) {
      struct Case {
        const wchar_t* Length;
        const wchar_t* X;
        const wchar_t* Y;
        int Focused;
      };
      // Each case names the field that must receive the focus. A ratio out of range sends it to X,
      // while text that is no finite number sends it to the field that holds it.
      for (const Case& refused : {Case{L"0", L"1", L"1", kLength}, Case{L"inf", L"1", L"1", kLength},
                                  Case{L"2", L"1", L"200", kRatioX}, Case{L"2", L"1", L"nan", kRatioY}}) {
        calibrate.Type(kLength, refused.Length);
        calibrate.Type(kRatioX, refused.X);
        calibrate.Type(kRatioY, refused.Y);
        calibrate.Click(IDOK);
        EXPECT_TRUE(IsOpen(calibrate));
        EXPECT_EQ(GetFocus(), calibrate.Item(refused.Focused));
      }
      // The fields still hold the last case, length 2 and X 1, so this alone makes the input
      // valid: 1 to 100 is accepted.
      calibrate.Type(kRatioY, L"100");
      calibrate.Click(IDOK);
      EXPECT_FALSE(IsOpen(calibrate));
    });
    // The inner dialog accepted its values, but cancelling the page discards them, and the ruler
    // stays at 150.
    dialog.Click(IDCANCEL);
  });
  EXPECT_EQ(Get(K_AnnGetBitmapDpiX, ruler), 150.0);
}

}  // namespace
}  // namespace zkann::test
