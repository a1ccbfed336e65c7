// The Nodes page: whether a point list shows its nodes, and the gap between them.
#include "automation/page_fixture.h"

namespace zkann::test {
namespace {

constexpr int kShow = 26271;
constexpr int kGap = 26250;

struct Nodes {
  uint32_t Show = 0;
  uint32_t Gap = 0;

  bool operator==(const Nodes&) const = default;
};

Nodes NodesOf(AnnHandle object) {
  Nodes nodes;
  EXPECT_EQ(K_AnnGetNodes(object, &nodes.Show, &nodes.Gap), ANN_SUCCESS);
  return nodes;
}

class NodesPage : public PageDialogTest {
 protected:
  NodesPage() {
    K_AnnSetNodes(polygon, TRUE, 3, 0);
    K_AnnSetSelected(polygon, TRUE, 0);
  }

  AnnHandle polygon = AddPoints(page, ANNOBJECT_POLYGON, {{100, 100}, {300, 100}, {200, 250}});
};

TEST_F(NodesPage, AGapThatIsNoNumberIsRefusedOnlyWhileTheNodesShow) {
  RunCommand({200, 100}, 131, [&](DialogDriver& dialog) {
    ASSERT_TRUE(dialog.IsChecked(kShow));
    EXPECT_EQ(dialog.Text(kGap), L"3");
    dialog.Type(kGap, L"");
    dialog.Click(IDOK);
    EXPECT_TRUE(IsOpen(dialog));
    EXPECT_EQ(GetFocus(), dialog.Item(kGap));
    EXPECT_EQ(UndoSteps(), 0u);

    // Hidden nodes keep their gap for when they show again.
    dialog.Click(kShow);
    EXPECT_FALSE(dialog.IsEnabled(kGap));
    dialog.Click(IDOK);
    EXPECT_FALSE(IsOpen(dialog));
  });
  EXPECT_EQ(NodesOf(polygon), (Nodes{0, 3}));
  EXPECT_EQ(NodesOf(automation).Show, 0u);
  EXPECT_EQ(UndoSteps(), 1u);
}

}  // namespace
}  // namespace zkann::test
