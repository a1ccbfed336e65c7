// The raster operation that an object is drawn with.
#include "automation/pages/pages.h"
#include "automation/unanswered.h"
#include "core/styles.h"
#include "page_dialog_ids.h"

namespace zkann {
namespace {

class Rop2Page final : public PropertyPage {
 public:
  explicit Rop2Page(AnnObjectRecord& automation)
      : PropertyPage(automation, {IDD_ROP2, IDD_ROP2_TAB}, ANN_TEXT_ROP2_TITLE) {}

 private:
  static constexpr ControlText kTexts[]{{kCaption, ANN_TEXT_ROP2_TITLE},
                                        {IDC_ROP2_LABEL, ANN_TEXT_ROP2_LABEL},
                                        {IDOK, ANN_TEXT_ROP2_OK},
                                        {IDCANCEL, ANN_TEXT_ROP2_CANCEL},
                                        {IDC_APPLY, ANN_TEXT_ROP2_APPLY}};

  std::span<const ControlText> Texts() const override { return kTexts; }

  void ShowValues(AnnObjectRecord& current) override {
    AddItems(IDC_ROP2, {ANN_TEXT_ROP2_COPY, ANN_TEXT_ROP2_AND, ANN_TEXT_ROP2_XOR});
    Send(IDC_ROP2, CB_SETCURSEL, current.Rop2);
  }

  bool IsEdit(int, int code) const override { return code == CBN_SELCHANGE; }

  bool ReadEntries() override {
    rop2_ = SelectedIndex(IDC_ROP2);
    return true;
  }

  void WriteValues() override {
    if (rop2_)
      Both([&](AnnObjectRecord& target, uint32_t flags) {
        Ignore(AnnSetRop2(target, *rop2_, flags), kUnansweredEdit);
      });
  }

  // The raster operation can change the fill.
  void Applied() override { RefreshTab(IDD_FILL_TAB); }

  void OnRefresh() override {
    if (const AnnObjectRecord* current = Current()) Send(IDC_ROP2, CB_SETCURSEL, current->Rop2);
  }

  std::optional<uint32_t> rop2_;
};

}  // namespace

std::unique_ptr<PropertyPage> AnnMakeRop2Page(AnnObjectRecord& automation) {
  return std::make_unique<Rop2Page>(automation);
}

}  // namespace zkann
