// The two older forms, which are read and never written: lines of text, and coded keys.
#pragma once

#include "io/stored_document.h"

namespace zkann::legacy {

bool IsText(ByteView data);
bool IsCoded(ByteView data);

Status OpenText(ByteView data, DocumentPtr& document);
Status OpenCoded(ByteView data, DocumentPtr& document);

}  // namespace zkann::legacy
