// One object as an Object element: its type's name, then an element for each property of that type.
#pragma once

#include <pugixml.hpp>
#include <string_view>

#include "io/xml/writer.h"
#include "model/object.h"
#include "platform/kernel/function_ref.h"

namespace zkann::xml {

inline constexpr std::string_view kObjectName = "Object";

// Unless they are kept, the object's extended properties are left out, and without ANN_OPTION_TEXT_OPTIONS
// the extended pen and text colour written follow the plain properties. The object stays as it was.
void AnnXmlWriteObject(Writer& out, const AnnObjectRecord& object, bool keepExtended, uint32_t father = 0);

// ANN_ERR_UNKNOWN_TYPE when the element names no type. `codePage` is that of the document's bytes.
Status AnnXmlCreateObject(pugi::xml_node element, UINT codePage, bool inBlock, ObjectPtr& object);

// The element alone, as Wang data keeps it with a mark. `father` is the index of the container's mark.
Status AnnXmlWriteObjectStream(const AnnObjectRecord& object, bool keepExtended, uint32_t father,
                               Bytes& result);
// Into an object that exists, after `setType` has given it the element's type.
Status AnnXmlReadObjectStream(ByteView data, AnnObjectRecord& object,
                              FunctionRef<void(AnnObjectType)> setType, uint32_t& father);

}  // namespace zkann::xml
