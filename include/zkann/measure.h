/* Reading what rulers, cross-products, protractors and polyrulers measure, and calibrating rulers. */
#ifndef ZKANN_MEASURE_H
#define ZKANN_MEASURE_H

#include "types.h"

#pragma pack(push, 4)
typedef struct AnnDistanceRecord {
  uint32_t Size;
  double Value;         /* In DisplayUnit. */
  uint32_t Unit;        /* ANNUNIT_: the object's. */
  uint32_t DisplayUnit; /* The same; for a smart unit, the plain unit that suits the length. */
} AnnDistanceRecord;
#pragma pack(pop)

/* The lengths of an object's lines and their sum: one line for a ruler, two for a cross-product or a
 * protractor, and one for each segment of a polyruler. A line whose points are not set yet has length 0.
 * Each output may be NULL, but `distances` needs `count`, and must have room for as many records as a call
 * without it gives there. `size` is sizeof(AnnDistanceRecord), else ANN_ERR_STRUCT_SIZE; it is ignored when
 * only the count is asked for.
 * ANN_ERR_NOT_SUPPORTED for an object of another type; ANN_ERR_INVALID_PARAMETER when a length that is asked
 * for is no finite number. A failure writes nothing. */
ZKANN_API int ZKANN_CALL K_AnnGetDistance2(AnnHandle object, uint32_t* count, AnnDistanceRecord* distances,
                                           AnnDistanceRecord* total, uint32_t size);

/* The values of the first two of those lengths, each in its own display unit, or 0 for a line that the object
 * does not have. Either output may be NULL. Fails as K_AnnGetDistance2 does. */
ZKANN_API int ZKANN_CALL K_AnnGetDistance(AnnHandle object, double* first, double* second);

/* Sets the ruler's bitmap resolution so that it measures `length` in `unit` (ANNUNIT_INCHES to
 * ANNUNIT_METERS), and keeps this measurement for K_AnnCalibrateRulerSuccessive. `ratio` is the X resolution
 * divided by the Y resolution, from 0.01 to 100.
 * ANN_ERR_INVALID_PARAMETER for an object that is no ruler, a length that is not positive, and a ruler
 * shorter than a pixel; ANN_ERR_NO_POINTS for a ruler without its two points. A failure changes nothing. */
ZKANN_API int ZKANN_CALL K_AnnCalibrateRuler(AnnHandle ruler, double length, uint32_t unit, double ratio);

/* Finds both resolutions from the kept measurement and this second one, made in another direction. A level or
 * upright ruler sets only the resolution along it. Without a kept measurement this is K_AnnCalibrateRuler
 * with a ratio of 1. Fails as that does, and with ANN_ERR_INVALID_PARAMETER when no resolution fits both. */
ZKANN_API int ZKANN_CALL K_AnnCalibrateRulerSuccessive(AnnHandle ruler, double length, uint32_t unit);

#endif
