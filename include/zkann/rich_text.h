/* The content of rich-text objects (ANNOBJECT_RTF), which is always kept as RTF. */
#ifndef ZKANN_RICH_TEXT_H
#define ZKANN_RICH_TEXT_H

#include "types.h"

#define ANN_RTF_FORMAT_TEXT 1u /* Plain text, as UTF-16 characters. */
#define ANN_RTF_FORMAT_RTF 2u  /* RTF, as 8-bit bytes. */

/* Groups within groups of RTF, the document's own included. Rich Edit cannot read deeper RTF safely, so it is
 * refused wherever it would enter. */
#define ANN_MAX_RTF_NESTING 24

/* Sent to a rich-text editor's window to have it write its text back and close. */
#define ANN_MSG_RICH_CLOSE (WM_USER + 0x206)

/* `size` is only written: pass no buffer first to learn it, then a buffer that large, with room for one
 * character more in ANN_RTF_FORMAT_TEXT, which ends the text with a NUL. ANN_RTF_FORMAT_RTF copies exactly
 * the stored bytes and adds nothing. `size` receives 0 when the call fails. Answers ANN_FAILURE for the plain
 * text of an object without content, ANN_ERR_INVALID_PARAMETER for a bad handle or format,
 * ANN_ERR_NOT_SUPPORTED for another type or a system without Rich Edit. K_AnnGetText and K_AnnGetTextLen give
 * the plain text too, whose length has no terminator. */
ZKANN_API int ZKANN_CALL K_AnnGetTextRTF(AnnHandle handle, uint32_t format, void* buffer, uint32_t* size);

/* For each rich-text object of the walk. ANN_RTF_FORMAT_RTF takes RTF as one byte to a character; the object
 * stores it as Rich Edit rewrites it. Answers ANN_ERR_NO_MEMORY for no text, ANN_ERR_INVALID_PARAMETER for a
 * bad handle or format, for text that is not RTF and for RTF that nests deeper than ANN_MAX_RTF_NESTING,
 * ANN_ERR_NOT_SUPPORTED for another type or a system without Rich Edit; a failure leaves the old content.
 * K_AnnSetText sets plain text. */
ZKANN_API int ZKANN_CALL K_AnnSetTextRTF(AnnHandle handle, uint32_t format, const wchar_t* text,
                                         uint32_t flags);

#endif
