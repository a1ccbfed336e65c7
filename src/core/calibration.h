// Finds an image's resolution from a ruler that lies along something of known length.
#pragma once

#include "geometry/units.h"
#include "model/object_fwd.h"
#include "platform/kernel/status.h"

namespace zkann {

struct TrueLength {
  double Value = 0;
  uint32_t Unit = ANNUNIT_INCHES;  // Inches to metres.
};

// Of the X to the Y resolution.
bool AnnIsCalibrationRatioValid(double ratio);
bool AnnRulerHasNoSample(const AnnObjectRecord& ruler);

// These only find the resolution, which the caller then sets. A failure changes nothing.

// Also keeps the measurement as the ruler's sample.
Status AnnCalibrateRulerDpi(AnnObjectRecord& ruler, TrueLength length, double ratio, Resolution& dpi);
// From the sample and this measurement together; without a sample, as above with a ratio of 1.
Status AnnCalibrateRulerSuccessiveDpi(AnnObjectRecord& ruler, TrueLength length, Resolution& dpi);
// As the one above, but where the two measurements cannot tell the resolutions apart, this one alone decides
// them in the ratio, and becomes the sample.
Status AnnCalibrateRulerAuto(AnnObjectRecord& ruler, TrueLength length, double ratio, Resolution& dpi);

// X and then Y, each with its events.
Status AnnSetResolution(AnnObjectRecord& start, Resolution dpi, uint32_t flags);

}  // namespace zkann
