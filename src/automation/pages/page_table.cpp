// Which page each of the menu's property commands opens.
#include "automation/command_ids.h"
#include "automation/pages/pages.h"

namespace zkann {

std::unique_ptr<PropertyPage> AnnMakePropertyPage(AnnObjectRecord& automation, int command) {
  switch (command) {
    case ANN_CMD_LINE: return AnnMakeLinePage(automation);
    case ANN_CMD_FILL: return AnnMakeFillPage(automation);
    case ANN_CMD_ROP2: return AnnMakeRop2Page(automation);
    case ANN_CMD_NODES: return AnnMakeNodesPage(automation);
    case ANN_CMD_PROTRACTOR: return AnnMakeProtractorPage(automation);
    case ANN_CMD_FIXED: return AnnMakeFixedPage(automation);
    case ANN_CMD_NAME: return AnnMakeNamePage(automation);
    case ANN_CMD_ENCRYPT: return AnnMakeEncryptPage(automation);
    case ANN_CMD_POINT: return AnnMakePointPage(automation);
    case ANN_CMD_TEXT: return AnnMakeTextPage(automation);
    case ANN_CMD_RULER: return AnnMakeRulerPage(automation);
    default: return nullptr;
  }
}

}  // namespace zkann
