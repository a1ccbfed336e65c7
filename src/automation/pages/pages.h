// The property pages, each made for one automation and one showing.
#pragma once

#include <memory>

#include "automation/pages/property_page.h"

namespace zkann {

// Null for a command that opens no page.
std::unique_ptr<PropertyPage> AnnMakePropertyPage(AnnObjectRecord& automation, int command);

std::unique_ptr<PropertyPage> AnnMakeLinePage(AnnObjectRecord& automation);
std::unique_ptr<PropertyPage> AnnMakeFillPage(AnnObjectRecord& automation);
std::unique_ptr<PropertyPage> AnnMakeRop2Page(AnnObjectRecord& automation);
std::unique_ptr<PropertyPage> AnnMakeEncryptPage(AnnObjectRecord& automation);
std::unique_ptr<PropertyPage> AnnMakeRulerPage(AnnObjectRecord& automation);
std::unique_ptr<PropertyPage> AnnMakeProtractorPage(AnnObjectRecord& automation);
std::unique_ptr<PropertyPage> AnnMakeNodesPage(AnnObjectRecord& automation);
std::unique_ptr<PropertyPage> AnnMakeFixedPage(AnnObjectRecord& automation);
std::unique_ptr<PropertyPage> AnnMakeTextPage(AnnObjectRecord& automation);
std::unique_ptr<PropertyPage> AnnMakePointPage(AnnObjectRecord& automation);
std::unique_ptr<PropertyPage> AnnMakeNamePage(AnnObjectRecord& automation);

}  // namespace zkann
