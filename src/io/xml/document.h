// The XML document: a root that holds one element for each page.
#pragma once

#include "io/save_request.h"
#include "io/stored_document.h"

namespace zkann::xml {

// Whether lines with a declaration or a comment lead to one that opens the root.
bool IsDocument(ByteView data);
// Whether the root's start tag is anywhere in the data.
bool MentionsRoot(ByteView data);

// A document that does not parse has no pages, and takes none.
Status Open(ByteView data, DocumentPtr& document);

// A new document of one page.
Status WriteDocument(AnnObjectRecord& object, const SaveRequest& request, Bytes& result);
// The same, straight into the block that is handed out, of which the first `size` bytes are the document.
Status WriteDocument(AnnObjectRecord& object, const SaveRequest& request, GlobalBlock& result, size_t& size);

}  // namespace zkann::xml
