// Editing a page that the host shows zoomed and scrolled, through the container's scalars and offsets.
#include "support/automation.h"

namespace zkann::test {
namespace {

class ZoomedPage : public AutomationTest {
 protected:
  // A client point p shows the page's point (p - kOrigin) / kZoom.
  static constexpr double kZoom = 0.75;
  static constexpr POINT kOrigin{40, 30};

  ZoomedPage() {
    K_AnnSetScalarX(page, kZoom, 0);
    K_AnnSetScalarY(page, kZoom, 0);
    K_AnnSetOffsetX(page, kOrigin.x, 0);
    K_AnnSetOffsetY(page, kOrigin.y, 0);
  }

  static AnnRectD OnPage(RECT client) {
    return {(client.left - kOrigin.x) / kZoom, (client.top - kOrigin.y) / kZoom,
            (client.right - kOrigin.x) / kZoom, (client.bottom - kOrigin.y) / kZoom};
  }
};

TEST_F(ZoomedPage, ANewBoxLiesWhereItWasDrawn) {
  UseTool(ANN_TOOL_RECT);
  Drag({100, 90}, {250, 165});
  const AnnHandle box = Newest();
  EXPECT_EQ(RectOf(box), OnPage({100, 90, 250, 165}));
}

TEST_F(ZoomedPage, ADragMovesByTheDistanceOnTheScreen) {
  const AnnHandle box = AddRect(OnPage({100, 90, 250, 165}));
  Drag({175, 128}, {205, 158});
  EXPECT_EQ(RectOf(box), OnPage({130, 120, 280, 195}));
}

}  // namespace
}  // namespace zkann::test
