// Which page each of the menu's property commands opens.
#include <algorithm>
#include <iterator>

#include "automation/command_ids.h"
#include "automation/pages/dialog_commands.h"
#include "automation/pages/pages.h"

namespace zkann {
namespace {

using PageMaker = std::unique_ptr<PropertyPage> (*)(AnnObjectRecord& automation);

struct PageRow {
  int Command;
  PageMaker Make;
};

constexpr PageRow kPages[]{
    {ANN_CMD_LINE, AnnMakeLinePage},
    {ANN_CMD_FILL, AnnMakeFillPage},
    {ANN_CMD_ROP2, AnnMakeRop2Page},
    {ANN_CMD_NODES, AnnMakeNodesPage},
    {ANN_CMD_PROTRACTOR, AnnMakeProtractorPage},
    {ANN_CMD_FIXED, AnnMakeFixedPage},
    {ANN_CMD_NAME, AnnMakeNamePage},
    {ANN_CMD_ENCRYPT, AnnMakeEncryptPage},
    {ANN_CMD_POINT, AnnMakePointPage},
    {ANN_CMD_TEXT, AnnMakeTextPage},
    {ANN_CMD_RULER, AnnMakeRulerPage},
};

const PageRow* RowOf(int command) {
  const auto found = std::ranges::find(kPages, command, &PageRow::Command);
  return found == std::end(kPages) ? nullptr : found;
}

}  // namespace

bool AnnOpensPropertyPage(int command) { return RowOf(command) != nullptr; }

std::unique_ptr<PropertyPage> AnnMakePropertyPage(AnnObjectRecord& automation, int command) {
  const PageRow* row = RowOf(command);
  return row ? row->Make(automation) : nullptr;
}

}  // namespace zkann
