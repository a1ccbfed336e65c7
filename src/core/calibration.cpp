// Finds an image's resolution from a ruler that lies along something of known length.
#include "core/calibration.h"

#include <cmath>
#include <optional>

#include "core/properties.h"
#include "geometry/measurement.h"
#include "geometry/vectors.h"

namespace zkann {
namespace {

// The ratio is the X resolution over the Y resolution, and both limits are allowed.
constexpr double kLeastRatio = 0.01;
constexpr double kGreatestRatio = 100;

using Sample = RulerCalibrationSample;

double Square(double value) { return value * value; }

// A ruler says nothing about a direction in which it does not span a pixel.
bool SpansX(const Sample& sample) { return std::abs(sample.Dx) > kNearDistance; }
bool SpansY(const Sample& sample) { return std::abs(sample.Dy) > kNearDistance; }

// The division relies on TakeSample having refused lengths that are not positive. An offset of 300
// by 400 pixels over 2 inches gives 250.
double PixelsPerInch(const Sample& sample) {
  return std::sqrt(Square(sample.Dx) + Square(sample.Dy)) / sample.Inches;
}

// Also catches what SolveTogether's last root yields for samples that contradict each other: NaN
// from a negative divisor, infinity from a zero one.
bool IsUsable(Resolution dpi) {
  return std::isfinite(dpi.X) && std::isfinite(dpi.Y) && dpi.X > 0 && dpi.Y > 0;
}

Status TakeSample(const AnnObjectRecord& ruler, TrueLength length, Sample& sample) {
  const std::optional<double> inches = AnnUnitToInches(length.Value, length.Unit);
  // Written as a negation so that NaN is refused too.
  if (!inches || !(*inches > 0)) return ANN_ERR_INVALID_PARAMETER;
  if (ruler.Points.size() < 2) return ANN_ERR_NO_POINTS;
  const AnnPointD offset = AnnImageOffset(ruler, ruler.Points[0], ruler.Points[1]);
  sample = {*inches, offset.x, offset.y};
  return SpansX(sample) || SpansY(sample) ? ANN_SUCCESS : ANN_ERR_INVALID_PARAMETER;
}

// Relies on the sample spanning at least one direction, which TakeSample ensures.
Resolution SolveWithRatio(const Sample& sample, double ratio) {
  if (!SpansY(sample)) return {PixelsPerInch(sample), PixelsPerInch(sample) / ratio};
  // Dividing Dx by the ratio expresses it in pixels of the Y resolution, so the plain length then
  // gives Y. With 600 by 400 pixels, 1 inch and ratio 2, the offset becomes 300 by 400, hence Y is
  // 500 and X 1000.
  const double y =
      PixelsPerInch(SpansX(sample) ? Sample{sample.Inches, sample.Dx / ratio, sample.Dy} : sample);
  return {y * ratio, y};
}

// Solves (dx / X)^2 + (dy / Y)^2 = inches^2 for both samples. Unusable when they are too alike to tell the
// directions apart, or contradict each other.
Resolution SolveTogether(const Sample& a, const Sample& b) {
  // Eliminating X from the two equations leaves Y squared as a quotient. For 1 inch each, a =
  // (200, 0) and b = (120, 80) give 256000000 / 25600, so Y is 100 and X is 12000 / 60 = 200.
  const double divisor = Square(a.Dx * b.Inches) - Square(b.Dx * a.Inches);
  if (std::abs(divisor) <= kNearDistance) return {};
  const double squaredY = (Square(a.Dx * b.Dy) - Square(b.Dx * a.Dy)) / divisor;
  if (squaredY <= kNearDistance) return {};
  const double y = std::sqrt(squaredY);
  return {std::sqrt(Square(b.Dx * y) / (Square(b.Inches * y) - Square(b.Dy))), y};
}

// A level or upright ruler settles one direction alone, and the other keeps the ruler's present
// resolution. Only a slanting one needs the stored sample, so b.Dx is never near zero in
// SolveTogether.
Resolution SolveSuccessive(const AnnObjectRecord& ruler, const Sample& sample) {
  if (!SpansY(sample)) return {PixelsPerInch(sample), AnnResolutionOf(ruler).Y};
  if (!SpansX(sample)) return {AnnResolutionOf(ruler).X, PixelsPerInch(sample)};
  return SolveTogether(ruler.MeasureOptions().CalibrationSample, sample);
}

// Without a ratio to fall back on, two measurements that leave the resolutions open are refused.
Status CalibrateSuccessively(AnnObjectRecord& ruler, TrueLength length, std::optional<double> fallbackRatio,
                             Resolution& dpi) {
  // The first measurement assumes equal resolutions and stores its sample for later calls to solve
  // against.
  if (AnnRulerHasNoSample(ruler)) return AnnCalibrateRulerDpi(ruler, length, 1, dpi);
  Sample sample;
  if (const Status status = TakeSample(ruler, length, sample); Failed(status)) return status;
  const Resolution solved = SolveSuccessive(ruler, sample);
  if (!IsUsable(solved)) {
    return fallbackRatio ? AnnCalibrateRulerDpi(ruler, length, *fallbackRatio, dpi)
                         : Status{ANN_ERR_INVALID_PARAMETER};
  }
  // The stored sample stays, so a further call is again paired with it; only the fallback replaces
  // it.
  dpi = solved;
  return ANN_SUCCESS;
}

}  // namespace

bool AnnIsCalibrationRatioValid(double ratio) { return ratio >= kLeastRatio && ratio <= kGreatestRatio; }

bool AnnRulerHasNoSample(const AnnObjectRecord& ruler) {
  return ruler.MeasureOptions().CalibrationSample == Sample{};
}

Status AnnCalibrateRulerDpi(AnnObjectRecord& ruler, TrueLength length, double ratio, Resolution& dpi) {
  if (!AnnIsCalibrationRatioValid(ratio)) return ANN_ERR_INVALID_PARAMETER;
  Sample sample;
  if (const Status status = TakeSample(ruler, length, sample); Failed(status)) return status;
  const Resolution solved = SolveWithRatio(sample, ratio);
  if (!IsUsable(solved)) return ANN_ERR_INVALID_PARAMETER;
  // Stored only once the result is usable, so a refused call changes neither the ruler nor dpi.
  ruler.EditMeasureOptions().CalibrationSample = sample;
  dpi = solved;
  return ANN_SUCCESS;
}

Status AnnCalibrateRulerSuccessiveDpi(AnnObjectRecord& ruler, TrueLength length, Resolution& dpi) {
  return CalibrateSuccessively(ruler, length, std::nullopt, dpi);
}

// The ratio is checked only when the fallback uses it.
Status AnnCalibrateRulerAuto(AnnObjectRecord& ruler, TrueLength length, double ratio, Resolution& dpi) {
  return CalibrateSuccessively(ruler, length, ratio, dpi);
}

Status AnnSetResolution(AnnObjectRecord& start, Resolution dpi, uint32_t flags) {
  PropertySequence sequence{start, flags};
  sequence.Set(kBitmapDpiX, dpi.X);
  sequence.Set(kBitmapDpiY, dpi.Y);
  return sequence.Result();
}

}  // namespace zkann
