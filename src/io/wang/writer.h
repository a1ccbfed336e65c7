// Objects as annotation marks, with or without a private block that gives each object back whole.
#pragma once

#include <cstdint>
#include <string_view>

#include "io/save_request.h"
#include "platform/kernel/bytes.h"
#include "platform/kernel/status.h"

namespace zkann::wang {

// Names, as UTF-16 text, the language of the 8-bit texts in the annotation tag.
inline constexpr uint16_t kLanguageTag = 32933;

// ANN_FORMAT_WANG or ANN_FORMAT_WANG_PLAIN. Leaves `result` empty when no mark would be written.
Status AnnWangWriteList(AnnObjectRecord& object, const SaveRequest& request, Bytes& result);

// "Japanese" or "Arabic" when a text of the tree needs that language's code page; else empty.
std::string_view AnnGetObjectsLanguage(const AnnObjectRecord& object);

// Of the language that a TIFF names; CP_ACP for none.
UINT CodePageOfLanguageName(std::string_view language);

}  // namespace zkann::wang
