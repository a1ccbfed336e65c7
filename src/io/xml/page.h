// One page: Object elements, each container's followed by a Block with its children.
#pragma once

#include <pugixml.hpp>
#include <string_view>

#include "io/save_request.h"
#include "io/xml/writer.h"

namespace zkann::xml {

inline constexpr std::string_view kPageName = "Page";

void AnnXmlWritePage(Writer& out, AnnObjectRecord& object, const SaveRequest& request);

// All of the page or nothing; only objects of unknown types are left out.
Status AnnXmlLoadPage(pugi::xml_node page, UINT codePage, ObjectPtr& root);

}  // namespace zkann::xml
