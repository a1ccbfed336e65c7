// Annotation data in any stored format: what it is, how many pages it has, and the way to each of them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "io/save_request.h"
#include "model/lifetime.h"
#include "platform/kernel/bytes.h"
#include "platform/kernel/status.h"

namespace zkann {

inline constexpr uint32_t kVersionWithoutPages = 12;
inline constexpr uint32_t kVersionWithPages = 13;

struct LoadRequest {
  int Page = 1;
  // Of the TIFF page that holds the data; 0 when unknown. Only Wang data uses them.
  uint32_t ImageWidth = 0;
  uint32_t ImageHeight = 0;
  double ImageResolution = 0;
  // Of the 8-bit texts of the older formats: the TIFF's language, else the ANSI code page.
  UINT CodePage = CP_ACP;
};

// One for each format. It may refer to the bytes that it was opened on.
class StoredDocument {
 public:
  virtual ~StoredDocument() = default;

  virtual uint32_t Format() const = 0;
  virtual uint32_t Version() const = 0;
  virtual uint32_t PageCount() const = 0;

  bool CountsPage(int page) const { return page >= 1 && static_cast<uint32_t>(page) <= PageCount(); }
  // Whether a load may ask for the page.
  virtual bool HasPage(int page) const;

  // Both are called only for a page that exists. A page without objects leaves `root` empty.
  virtual Status LoadPage(const LoadRequest& request, ObjectPtr& root) const = 0;
  virtual Status WithoutPage(uint32_t page, Bytes& result) const = 0;

  // The data with the object saved as the request's page. ANN_ERR_INVALID_PARAMETER unless it is XML.
  virtual Status WithPage(AnnObjectRecord& object, const SaveRequest& request, Bytes& result) const;
};

using DocumentPtr = std::unique_ptr<const StoredDocument>;

bool IsAnnotationData(ByteView data);
// ANN_ERR_FILE_FORMAT for bytes that are no annotation data.
Status OpenDocument(ByteView data, DocumentPtr& document);

}  // namespace zkann
