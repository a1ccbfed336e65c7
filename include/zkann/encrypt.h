/* Scrambling and restoring the parts of an image that encrypt objects mark. */
#ifndef ZKANN_ENCRYPT_H
#define ZKANN_ENCRYPT_H

#include "types.h"

#define ANN_ENCRYPT_APPLY_ENCRYPT 0x1u /* Encryptors scramble their area and become decryptors. */
#define ANN_ENCRYPT_APPLY_DECRYPT 0x2u /* Decryptors restore their area and become encryptors. */

/* Applies the encrypt objects that `flags` reach (only ANN_FLAG_SELECTED and ANN_FLAG_RECURSE count), each
 * with its own key to the bitmap that K_AnnSetEncryptOptions gave it; one without a bitmap is passed over.
 * They are applied back to front, but front to back when only decrypting, which undoes overlapping areas. An
 * object that fails keeps its role and leaves its pixels; the others are still applied, and the first failure
 * is the answer. ANN_ERR_INVALID_PARAMETER when `actions` holds neither ANN_ENCRYPT_APPLY_ flag. A wrong key
 * is not detected. A key of 32 bits hides an area from view, and is no protection against an attacker. */
ZKANN_API int ZKANN_CALL K_AnnEncryptApply(AnnHandle object, uint32_t actions, uint32_t flags);

#endif
