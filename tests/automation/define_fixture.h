// A shown page, under its active automation, on which a test takes the define steps itself. Nothing paints
// it but their feedback.
#pragma once

#include <initializer_list>

#include "support/canvas.h"
#include "support/objects.h"

namespace zkann::test {

class DefineTest : public PageTest {
 protected:
  static constexpr AnnRectD kBox{100, 100, 200, 150};

  // The automation is active as it would be for a user, but no input reaches it.
  DefineTest() {
    host.Show();
    K_AnnSetAutoSnapCursor(automation, FALSE);
    EXPECT_EQ(K_AnnSetActiveState(automation, ANN_ACTIVE), ANN_SUCCESS);
    host.Forget();
  }
  ~DefineTest() override {
    host.OnEvent = nullptr;
    host.OnNotify = nullptr;
    K_AnnSetActiveState(automation, ANN_INACTIVE);
    K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT);
  }

  static int Define(AnnHandle object, POINT point, uint32_t state) {
    return K_AnnDefine(object, &point, state);
  }

  // The Begin, an Append for each point between, and the End.
  static void Drag(AnnHandle object, uint32_t begin, std::initializer_list<POINT> path) {
    for (const POINT& point : path) {
      const uint32_t state = &point == path.begin()     ? begin
                             : &point == path.end() - 1 ? ANN_DEFINE_END
                                                        : ANN_DEFINE_APPEND;
      EXPECT_EQ(Define(object, point, state), ANN_SUCCESS) << "state " << state;
    }
  }

  static Points PointsOf(AnnHandle object) {
    Points points(Get(K_AnnGetPointCount, object));
    EXPECT_EQ(K_AnnGetPoints(object, points.data()), ANN_SUCCESS);
    return points;
  }

  static void Zoom(AnnHandle container, double scale) {
    K_AnnSetScalarX(container, scale, 0);
    K_AnnSetScalarY(container, scale, 0);
  }

  // With whatever else a type needs, in and around kBox; its first handle is at (100, 100).
  AnnHandle AddSample(AnnObjectType type) {
    switch (type) {
      case ANNOBJECT_POINT: return AddPoints(page, type, {{100, 100}});
      case ANNOBJECT_POINTER:
      case ANNOBJECT_LINE:
      case ANNOBJECT_RULER: return AddPoints(page, type, {{100, 100}, {200, 150}});
      case ANNOBJECT_CROSSPRODUCT:
        return AddPoints(page, type, {{100, 100}, {200, 100}, {150, 100}, {150, 50}, {150, 150}});
      case ANNOBJECT_TEXTPOINTER: return AddPoints(page, type, {{100, 100}, {200, 150}, {260, 200}});
      case ANNOBJECT_PROTRACTOR:
      case ANNOBJECT_FREEHAND:
      case ANNOBJECT_POLYGON:
      case ANNOBJECT_POLYLINE:
      case ANNOBJECT_FREEHANDHOTSPOT:
      case ANNOBJECT_CURVE:
      case ANNOBJECT_CURVECLOSED:
      case ANNOBJECT_POLYRULER: return AddPoints(page, type, {{100, 100}, {150, 150}, {200, 100}});
      default: return AddBox(page, type, kBox);
    }
  }

  const Canvas& Screen() {
    const HDC dc = GetDC(host.get());
    BitBlt(screen_.dc(), 0, 0, screen_.Bounds().right, screen_.Bounds().bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(host.get(), dc);
    return screen_;
  }

 private:
  Canvas screen_;
};

}  // namespace zkann::test
