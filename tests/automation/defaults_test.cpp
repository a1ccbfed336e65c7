// What an automation gives the objects that it creates, or that the host hands it.
#include "support/automation.h"

namespace zkann::test {
namespace {

class Defaults : public AutomationTest {};

TEST_F(Defaults, EachTypeTakesItsOwnDefaultsButTheContainerStays) {
  const AnnHandle note = AddBox(page, ANNOBJECT_NOTE);
  const AnnHandle pushpin = AddBox(page, ANNOBJECT_PUSHPIN);
  const AnnHandle hilite = AddBox(page, ANNOBJECT_HILITE);
  const AnnHandle button = AddBox(page, ANNOBJECT_BUTTON);
  const AnnHandle rect = AddRect();
  K_AnnSetFontName(button, L"Arial", 0);
  EXPECT_EQ(K_AnnSetAutoBackColor(automation, ANNOBJECT_NOTE, 0xFF0000), ANN_SUCCESS);
  EXPECT_EQ(K_AnnSetAutoDefaults(automation, page, ANN_FLAG_CHILDREN | ANN_FLAG_RECURSE), ANN_SUCCESS);
  EXPECT_EQ(Get(K_AnnGetBackColor, note), 0xFF0000u);
  EXPECT_EQ(Get(K_AnnGetBackColor, pushpin), 0xFF0000u);
  EXPECT_EQ(Get(K_AnnGetBackColor, hilite), 0x00FFFFu);
  std::wstring face(64, L'\0');
  uint32_t size = static_cast<uint32_t>(face.size());
  EXPECT_EQ(K_AnnGetFontName(button, face.data(), &size), ANN_SUCCESS);
  EXPECT_STREQ(face.c_str(), L"MS Sans Serif");
  EXPECT_EQ(Get(K_AnnGetForeColor, rect), 0x0000FFu);
  EXPECT_EQ(Get(K_AnnGetForeColor, page), 0u);
}

TEST_F(Defaults, RefusesWhatIsNoAutomationOrNoObject) {
  EXPECT_EQ(K_AnnSetAutoDefaults(page, page, 0), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnSetAutoDefaults(automation, nullptr, 0), ANN_ERR_INVALID_PARAMETER);
}

TEST_F(Defaults, OnlyObjectsMadeWithAToolGetThemOnInsertion) {
  K_AnnSetForeColor(automation, 0x00FF00, 0);
  const AnnHandle inserted = AddRect();
  EXPECT_NE(Get(K_AnnGetForeColor, inserted), 0x00FF00u);
  UseTool(ANN_TOOL_RECT);
  Drag({20, 20}, {60, 60});
  EXPECT_EQ(Get(K_AnnGetForeColor, Newest()), 0x00FF00u);
}

}  // namespace
}  // namespace zkann::test
