// One page: Object elements, each container's followed by a Block with its children.
#pragma once

#include <pugixml.hpp>
#include <string_view>

#include "io/save_request.h"
#include "io/xml/writer.h"

namespace zkann::xml {

inline constexpr std::string_view kPageName = "Page";

// Whether the subtree holds an object that is no container; with `selectedOnly`, one of a selected subtree.
// Below the top of a page, a container is written only then.
bool AnnTreeHasObjects(const AnnObjectRecord& top, bool selectedOnly);

void AnnXmlWritePage(Writer& out, const AnnObjectRecord& object, const SaveRequest& request);

// All of the page or nothing; only objects of unknown types are left out.
Status AnnXmlLoadPage(pugi::xml_node page, UINT codePage, ObjectPtr& root);

}  // namespace zkann::xml
