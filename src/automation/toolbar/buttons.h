// The tool bar's buttons: its own copies of what the host describes, and the library's default set.
#pragma once

#include <string>
#include <vector>

#include "platform/kernel/bitmap.h"
#include "platform/kernel/status.h"
#include "zkann/toolbar.h"

namespace zkann {

enum class ToolBarStyle { Classic = 1, Flat = 2 };

struct SubTool {
  uint32_t Tool = 0;
  int32_t TextRow = -1;
  std::wstring Text;
};

struct ToolButton {
  bool IsGroup() const { return Flags & ANN_BUTTON_SUBTOOLS; }
  bool Has(uint32_t flag) const { return Flags & flag; }
  bool Carries(uint32_t tool) const;
  // The picture that the state shows.
  const Bitmap& Picture() const;

  uint32_t Flags = 0;
  uint32_t Tool = 0;
  std::vector<SubTool> SubTools;
  Bitmap Image;
  Bitmap ActiveImage;  // The same pixels as Image when there is no picture of its own.
  int32_t TipRow = -1;
  std::wstring TipText;
};

using ToolButtons = std::vector<ToolButton>;

// The texts of a row, or the given text for a negative row.
std::wstring ToolBarText(int32_t row, const std::wstring& own);

// One for each tool, and one for all the rubber stamps.
inline constexpr uint32_t kDefaultToolButtonCount = 30;
ToolButtons AnnDefaultToolButtons(ToolBarStyle style);

// Checks the host's records and copies them, with the default picture of each position that has none.
// ANN_ERR_STRUCT_SIZE, ANN_ERR_INVALID_PARAMETER for a bad record, a tool that K_AnnSetTool refuses or a
// position past the pictures.
Status AnnCopyToolButtons(ToolBarStyle style, const AnnToolBarButton* buttons, uint32_t count,
                          ToolButtons& copies);

// Into records that the host frees with K_AnnFreeToolBarButtons. On failure none is left to free.
Status AnnExportToolButtons(const ToolButtons& buttons, AnnToolBarButton* records);
void AnnFreeToolButtonRecords(AnnToolBarButton* records, uint32_t count) noexcept;

// -1 when no button has the tool.
int AnnFindToolButton(const ToolButtons& buttons, uint32_t tool);

}  // namespace zkann
