/* Saving and loading annotations, the pages of a file, and the clipboard. docs/xml-format.md has the format.
 */
#ifndef ZKANN_FILES_H
#define ZKANN_FILES_H

#include "imaging.h"

#define ANN_FORMAT_TEXT 0u       /* Only read. */
#define ANN_FORMAT_WMF 1u        /* Only written: a placeable Windows metafile. */
#define ANN_FORMAT_WANG 2u       /* For a TIFF tag; every mark also carries its whole object. */
#define ANN_FORMAT_WANG_PLAIN 3u /* For a TIFF tag; marks alone. */
#define ANN_FORMAT_CODED 4u      /* Only read. */
#define ANN_FORMAT_XML 5u
#define ANN_FORMAT_EMF 6u /* Only written: an enhanced metafile. */

#define ANN_TIFF_TAG_ANNOTATIONS 32932u

/* As the size of K_AnnLoadOffset. */
#define ANN_REST_OF_FILE 0xFFFFFFFFu

typedef struct AnnFileInfo {
  uint32_t Size;
  int32_t Offset;   /* Set by the caller: where the data begins in the file. Never negative. */
  uint32_t Version; /* 12 for data without pages, 13 for text and coded data with pages, XML's own. */
  uint32_t Format;  /* Wang data of either kind is ANN_FORMAT_WANG_PLAIN. */
  uint32_t Pages;   /* 0 for an XML document that is damaged. */
  uint32_t Reserved;
} AnnFileInfo;

/* Every function here answers ANN_ERR_INVALID_PARAMETER for a null pointer that it needs, ANN_ERR_STRUCT_SIZE
 * for options or a `size` of the wrong size, and ANN_ERR_NO_MEMORY; for files ANN_ERR_FILE_OPEN,
 * ANN_ERR_FILE_SEEK, ANN_ERR_FILE_READ and ANN_ERR_FILE_WRITE; and ANN_ERR_FILE_FORMAT for data that is no
 * annotation data. Options may be null. For descriptors, see K_FileOpen. */

/* Loading. The format is detected. `object` receives the options' page as a new tree, normally a container,
 * which has no window and is the host's to insert or destroy; it receives null for a page without objects,
 * and is left alone on failure.
 *
 * ANN_ERR_PAGE_NOT_FOUND for a page that is not there, and so for any page of an XML document that does not
 * parse; ANN_ERR_INVALID_PARAMETER for an XML page with a value that does not. A page is refused whole, with
 * ANN_ERR_FILE_FORMAT where no other code says it, when its tree nests deeper than ANN_MAX_NESTING or its
 * rich text deeper than ANN_MAX_RTF_NESTING. */

/* From a TIFF image, both load the annotation tag of the options' page: null when it has none. */
ZKANN_API int ZKANN_CALL K_AnnLoad(const WCHAR* fileName, AnnHandle* object,
                                   const FileLibLoadOptions* options);
ZKANN_API int ZKANN_CALL K_AnnLoadMemory(const void* bytes, uint32_t byteCount, AnnHandle* object,
                                         const FileLibLoadOptions* options);

/* From `size` bytes at `offset` in an open file. */
ZKANN_API int ZKANN_CALL K_AnnLoadOffset(int descriptor, uint32_t offset, uint32_t size, AnnHandle* object,
                                         const FileLibLoadOptions* options);

/* Saving. Writes the object with its subtree; a single object comes inside a copy of its container. With any
 * `flags` but 0, only the selected objects and the containers that hold them are written. A failure leaves
 * the file or block byte for byte as it was.
 *
 * The options' page flags put an XML page into the document that is there: ANN_ERR_PAGE_NOT_FOUND for a page
 * out of its range, ANN_ERR_INVALID_PARAMETER for annotations in another format, ANN_ERR_FILE_FORMAT for a
 * damaged document. Without ANN_SAVE_EXTENDED_PROPERTIES, the objects' extended properties are left out of
 * what is written. A save changes no object.
 *
 * ANN_ERR_NOT_SUPPORTED for a format that is only read. ANN_ERR_INVALID_PARAMETER for an unknown one, and for
 * a tree that could not be loaded again: containers more than 256 deep, a number that is not finite, a
 * metafile that Windows does not give back. */

/* Creates or replaces the file, by way of a temporary one in its folder. An enhanced metafile gets the size
 * and resolution of the root container. Not for the Wang formats. */
ZKANN_API int ZKANN_CALL K_AnnSave(const WCHAR* fileName, AnnHandle object, uint32_t format, uint32_t flags,
                                   const FileLibSaveOptions* options);

/* Writes at `offset` in a file that is open for reading and writing. After XML, the file ends; after a
 * metafile, what follows is kept. `sizeWritten` may be null. Not for the Wang formats. */
ZKANN_API int ZKANN_CALL K_AnnSaveOffset(int descriptor, uint32_t offset, uint32_t* sizeWritten,
                                         AnnHandle object, uint32_t format, uint32_t flags,
                                         const FileLibSaveOptions* options);

/* `*block` is null for a new block, or an unlocked one whose data is replaced or given a page; its handle may
 * change. The host frees it with GlobalFree. `size` may be null. Wang data without marks succeeds and changes
 * no block. */
ZKANN_API int ZKANN_CALL K_AnnSaveMemory(AnnHandle object, uint32_t format, uint32_t flags, HGLOBAL* block,
                                         uint32_t* size, const FileLibSaveOptions* options);

/* Queues the annotations as the tag of the next TIFF page that K_BitmapSave writes. ANN_ERR_NOT_SUPPORTED for
 * the metafile formats, which K_AnnLoad cannot read back; ANN_ERR_NO_MEMORY also when the format has nothing
 * to write. */
ZKANN_API int ZKANN_CALL K_AnnSaveTag(AnnHandle object, uint32_t format, uint32_t flags);

/* Tell the version, format and pages of annotation data; `size` is the record's. In memory, the data begins
 * at the first byte. */
ZKANN_API int ZKANN_CALL K_AnnFileInfo(const WCHAR* fileName, AnnFileInfo* info, uint32_t size);
ZKANN_API int ZKANN_CALL K_AnnFileInfoOffset(int descriptor, AnnFileInfo* info, uint32_t size);
ZKANN_API int ZKANN_CALL K_AnnFileInfoMemory(const void* bytes, uint32_t byteCount, AnnFileInfo* info,
                                             uint32_t size);

/* Delete a page, counted from 1; a failure changes nothing. ANN_ERR_PAGE_DELETE for the only page and for
 * data without pages, ANN_ERR_PAGE_NOT_FOUND. A block keeps its handle; `size` may be null. */
ZKANN_API int ZKANN_CALL K_AnnDeletePage(const WCHAR* fileName, int32_t page);
ZKANN_API int ZKANN_CALL K_AnnDeletePageOffset(int descriptor, uint32_t offset, int32_t page);
ZKANN_API int ZKANN_CALL K_AnnDeletePageMemory(HGLOBAL block, uint32_t* size, int32_t page);

/* The clipboard. ANN_FAILURE while another program holds it, and when it refuses the data. */

/* Whether there are annotations to paste. */
ZKANN_API int ZKANN_CALL K_AnnClipboardReady(uint32_t* ready);

/* Puts what a save would write: as ANN_FORMAT_XML, or for either metafile format as a CF_ENHMETAFILE picture.
 * Call it twice, the second time without `emptyFirst`, to offer both. `checkMenu` leaves out the objects
 * whose Copy item is disabled. ANN_ERR_NOT_SUPPORTED for other formats. */
ZKANN_API int ZKANN_CALL K_AnnCopyToClipboard(AnnHandle object, uint32_t format, uint32_t flags,
                                              uint32_t emptyFirst, uint32_t checkMenu);

/* The same by the Cut item, and then destroys what was put, `object` included. An object whose Cut item is
 * disabled always stays, and so do the containers that hold it. */
ZKANN_API int ZKANN_CALL K_AnnCutToClipboard(AnnHandle object, uint32_t format, uint32_t flags,
                                             uint32_t emptyFirst, uint32_t checkMenu);

/* Loads the first page of the clipboard's annotations as K_AnnLoadMemory does, the new tree being the host's.
 * `window` opens the clipboard and may be null. ANN_ERR_NOT_SUPPORTED when it has none. */
ZKANN_API int ZKANN_CALL K_AnnCopyFromClipboard(HWND window, AnnHandle* object);

#endif
