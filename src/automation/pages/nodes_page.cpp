// Whether the nodes of a point list are shown, and how many points lie between two shown ones.
#include "automation/pages/pages.h"
#include "automation/unanswered.h"
#include "core/properties.h"
#include "core/styles.h"
#include "page_dialog_ids.h"

namespace zkann {
namespace {

class NodesPage final : public PropertyPage {
 public:
  explicit NodesPage(AnnObjectRecord& automation)
      : PropertyPage(automation, {IDD_NODES, IDD_NODES_TAB}, ANN_TEXT_NODES_TITLE) {}

 private:
  static constexpr ControlText kTexts[]{{kCaption, ANN_TEXT_NODES_TITLE},
                                        {IDC_NODES_SHOW, ANN_TEXT_NODES_DISPLAY_NODES},
                                        {IDC_NODES_GAP_LABEL, ANN_TEXT_NODES_GAP_BETWEEN_NODES},
                                        {IDOK, ANN_TEXT_NODES_OK},
                                        {IDCANCEL, ANN_TEXT_NODES_CANCEL},
                                        {IDC_APPLY, ANN_TEXT_NODES_APPLY}};

  std::span<const ControlText> Texts() const override { return kTexts; }

  void ShowValues(AnnObjectRecord& current) override {
    const bool known = kNodeOptionTypes.Has(current.Type);
    const bool show = !known || current.ShowNodes;
    Check(IDC_NODES_SHOW, show);
    SetUnsigned(IDC_NODES_GAP, known ? current.NodeGap : 0);
    EnableGap();
  }

  void EnableGap() const {
    Enable(IDC_NODES_GAP_LABEL, IsChecked(IDC_NODES_SHOW));
    Enable(IDC_NODES_GAP, IsChecked(IDC_NODES_SHOW));
  }

  bool IsEdit(int id, int code) const override {
    return code == EN_CHANGE || (id == IDC_NODES_SHOW && code == BN_CLICKED);
  }

  void OnControl(int id, int code) override {
    if (id == IDC_NODES_SHOW && code == BN_CLICKED) EnableGap();
  }

  bool ReadEntries() override {
    show_ = IsChecked(IDC_NODES_SHOW);
    gap_ = 0;
    if (!show_) return true;
    const std::optional<uint32_t> gap = Unsigned(IDC_NODES_GAP);
    if (!gap) return Refuse(IDC_NODES_GAP, false);
    gap_ = *gap;
    return true;
  }

  // Hiding the nodes keeps the gap for when they are shown again.
  void WriteValues() override {
    Both([&](AnnObjectRecord& target, uint32_t flags) {
      Ignore(AnnSetNodes(target, show_, gap_, flags), kUnansweredEdit);
    });
  }

  bool show_ = true;
  uint32_t gap_ = 0;
};

}  // namespace

std::unique_ptr<PropertyPage> AnnMakeNodesPage(AnnObjectRecord& automation) {
  return std::make_unique<NodesPage>(automation);
}

}  // namespace zkann
