/* Handles: the small markers that a selected object shows. The host can add its own, which the object keeps
 * as copies. An index that is not one of its handles, and a missing record, is an invalid parameter. */
#ifndef ZKANN_HANDLES_H
#define ZKANN_HANDLES_H

#include "types.h"

/* Adds a handle with the flagged fields of the record. It then follows the object. */
ZKANN_API int ZKANN_CALL K_AnnAddUserHandle(AnnHandle handle, const AnnUserHandle* userHandle);

/* Changes the flagged fields and the value. The object must be in a container, or be one. */
ZKANN_API int ZKANN_CALL K_AnnChangeUserHandle(AnnHandle handle, int32_t index,
                                               const AnnUserHandle* userHandle);

/* The last handle takes the index of the deleted one. */
#define ANN_ALL_USER_HANDLES (-1)
ZKANN_API int ZKANN_CALL K_AnnDeleteUserHandle(AnnHandle handle, int32_t index);

/* The records come with Flags 0 and, for old hosts' sake, Size 20. The array must have room for all handles;
 * either of its two pointers may be null. */
ZKANN_API int ZKANN_CALL K_AnnGetUserHandle(AnnHandle handle, int32_t index, AnnUserHandle* userHandle);
ZKANN_API int ZKANN_CALL K_AnnGetUserHandles(AnnHandle handle, AnnUserHandle* userHandles, uint32_t* count);

#pragma pack(push, 4)
typedef struct AnnEnumHandleRecord {
  uint32_t Size;
  uint32_t Group; /* The ANN_HIT_ code that a hit on this handle gives. */
  uint32_t Id;
  uint32_t Index; /* Within the group. */
  double ObjectX;
  double ObjectY;
  POINT WindowPoint;
  uint32_t Visible;
  COLORREF PenColor;
  COLORREF FillColor;
  uint32_t Shape;
  uint32_t Value;
  uint32_t Total; /* Own, user and rotation handles. */
  uint32_t Reserved;
} AnnEnumHandleRecord;
#pragma pack(pop)

/* What the callback answers to go on; anything else stops the enumeration. */
#define ANN_ENUM_CHANGE 1 /* Take the record's look, value and (but for rotation handles) identifier. */
#define ANN_ENUM_KEEP 2
typedef int(ZKANN_CALL* AnnHandleCallback)(AnnHandle handle, AnnEnumHandleRecord* record, void* userData);

/* Visits the object's own handles, the user handles, the rotation handles and a container's frame handles.
 * The record is valid during the callback. Answers ANN_SUCCESS, ANN_ENUM_STOPPED when the callback stopped
 * it, and ANN_ERR_INVALID_PARAMETER without a callback. */
#define ANN_ENUM_STOPPED 2
ZKANN_API int ZKANN_CALL K_AnnEnumerateHandles(AnnHandle handle, AnnHandleCallback callback, void* userData);

#endif
