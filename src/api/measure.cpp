// The exports that read distances and calibrate rulers.
#include "zkann/measure.h"

#include <cmath>

#include "api/boundary.h"
#include "core/calibration.h"
#include "geometry/measurement.h"
#include "geometry/update.h"

using namespace zkann;

namespace {

AnnDistanceRecord ToRecord(const Distance& distance) {
  return {sizeof(AnnDistanceRecord), distance.Value, distance.Unit, distance.DisplayUnit};
}

Status MeasureAfresh(AnnObjectRecord& object, bool valuesWanted) {
  if (!kMeasuringTypes.Has(object.Type)) return ANN_ERR_NOT_SUPPORTED;
  AnnUpdateObject(object);
  // No length is negative, so a finite sum vouches for them all.
  return !valuesWanted || std::isfinite(object.Measure().Total.Value) ? ANN_SUCCESS
                                                                      : ANN_ERR_INVALID_PARAMETER;
}

}  // namespace

int ZKANN_CALL K_AnnGetDistance2(AnnHandle handle, uint32_t* count, AnnDistanceRecord* distances,
                                 AnnDistanceRecord* total, uint32_t size) {
  const bool valuesWanted = distances || total;
  if (distances && !count) return ANN_ERR_INVALID_PARAMETER;
  if (valuesWanted && size != sizeof(AnnDistanceRecord)) return ANN_ERR_STRUCT_SIZE;
  return WithObject(handle, [&](AnnObjectRecord& object) -> Status {
    if (const Status status = MeasureAfresh(object, valuesWanted); Failed(status)) return status;
    const MeasureArea& measured = object.Measure();
    if (distances) std::ranges::transform(measured.Segments, distances, ToRecord);
    StoreIfAsked(count, static_cast<uint32_t>(measured.Segments.size()));
    StoreIfAsked(total, ToRecord(measured.Total));
    return ANN_SUCCESS;
  });
}

int ZKANN_CALL K_AnnGetDistance(AnnHandle handle, double* first, double* second) {
  return WithObject(handle, [&](AnnObjectRecord& object) -> Status {
    if (const Status status = MeasureAfresh(object, true); Failed(status)) return status;
    const SharedVector<Distance>& lengths = object.Measure().Segments;
    StoreIfAsked(first, lengths.size() > 0 ? lengths[0].Value : 0.0);
    StoreIfAsked(second, lengths.size() > 1 ? lengths[1].Value : 0.0);
    return ANN_SUCCESS;
  });
}

int ZKANN_CALL K_AnnCalibrateRuler(AnnHandle handle, double length, uint32_t unit, double ratio) {
  return WithObjectOf({ANNOBJECT_RULER}, handle, [&](AnnObjectRecord& ruler) {
    Resolution dpi;
    const Status status = AnnCalibrateRulerDpi(ruler, {length, unit}, ratio, dpi);
    return Failed(status) ? status : AnnSetResolution(ruler, dpi, 0);
  });
}

int ZKANN_CALL K_AnnCalibrateRulerSuccessive(AnnHandle handle, double length, uint32_t unit) {
  return WithObjectOf({ANNOBJECT_RULER}, handle, [&](AnnObjectRecord& ruler) {
    Resolution dpi;
    const Status status = AnnCalibrateRulerSuccessiveDpi(ruler, {length, unit}, dpi);
    return Failed(status) ? status : AnnSetResolution(ruler, dpi, 0);
  });
}
