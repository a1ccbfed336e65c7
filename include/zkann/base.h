/* What every public header needs: the calling convention, the handle type and the status codes. */
#ifndef ZKANN_BASE_H
#define ZKANN_BASE_H

#include <stdint.h>
#include <windows.h>

#define ZKANN_CALL __stdcall

#ifdef __cplusplus
#define ZKANN_LINKAGE extern "C"
#else
#define ZKANN_LINKAGE extern
#endif

#ifdef ZKANN_INTERNAL
#define ZKANN_API ZKANN_LINKAGE
#else
#define ZKANN_API ZKANN_LINKAGE __declspec(dllimport)
#endif

/* An annotation object. Opaque; a null, destroyed or foreign handle is refused with
 * ANN_ERR_INVALID_PARAMETER by every function that takes one. */
typedef struct AnnOpaqueHandle* AnnHandle;

/* What the functions answer: ANN_SUCCESS or a negative code, unless their own comment says otherwise. */
#define ANN_SUCCESS 1
#define ANN_FAILURE 0 /* Nothing was done. */
#define ANN_ERR_NO_MEMORY (-1)
#define ANN_ERR_NO_DATA (-2)
#define ANN_ERR_FILE_SEEK (-4)
#define ANN_ERR_FILE_WRITE (-5)
#define ANN_ERR_FILE_FORMAT (-7)
#define ANN_ERR_MEDIA_FILE (-8) /* The player refuses the file. */
#define ANN_ERR_FILE_READ (-9)
#define ANN_ERR_AUDIO (-10)
#define ANN_ERR_INVALID_PARAMETER (-13)
#define ANN_ERR_FILE_OPEN (-14)
#define ANN_ERR_NOT_SUPPORTED (-16) /* Usually: not for an object of this type. */
#define ANN_ERR_WRONG_KEY (-148)
#define ANN_ERR_NO_DEFAULT_METAFILE (-200)
#define ANN_ERR_LIBRARY_FAULT (-201)
#define ANN_ERR_NO_MULTIMEDIA (-258)
#define ANN_ERR_PAGE_NOT_FOUND (-310)
#define ANN_ERR_PAGE_DELETE (-311) /* The only page cannot be deleted. */
#define ANN_ERR_UNDO_EMPTY (-316)
#define ANN_ERR_UNKNOWN_TYPE (-390)
#define ANN_ERR_NO_UNDO_STACK (-406)
#define ANN_ERR_UNDO_DISABLED (-407)
#define ANN_ERR_NO_AUTOMATION (-690)
#define ANN_ERR_STRUCT_SIZE (-789) /* A record's size field is not the size of the record. */
#define ANN_ERR_TAG_NOT_FOUND (-900)
#define ANN_ERR_NO_POINTS (-901)

#endif
