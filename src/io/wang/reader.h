// Annotation marks as imaging programs keep them in a TIFF tag, read into objects.
#pragma once

#include "io/stored_document.h"

namespace zkann::wang {

// By the layout word that follows the first four bytes.
bool IsData(ByteView data);
Status Open(ByteView data, DocumentPtr& document);

}  // namespace zkann::wang
