// The page of the geometry tests: no rotation handles, which would count in all bounds, and one rectangle.
#pragma once

#include "support/objects.h"

namespace zkann::test {

// Gives a test a page with one rectangle, and helpers to zoom the page, name objects and read
// points and handles. The options are set without an object and would outlast the test, so the
// destructor puts the defaults back whatever the test has set.
class GeometryPage : public PageTest {
 protected:
  GeometryPage() {
    K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT & ~ANN_OPTION_ROTATE_HANDLES);
    rect = AddBox(page, ANNOBJECT_RECT);
  }
  ~GeometryPage() override { K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT); }

  void Zoom(double factor) {
    K_AnnSetScalarX(page, factor, 0);
    K_AnnSetScalarY(page, factor, 0);
  }

  static void Name(AnnHandle object, std::wstring name, AnnPointD offset = {}) {
    // Text points into the by-value parameter, which lives until the call is over.
    const AnnNameOptions options{.Size = sizeof options,
                                 .Flags = ANN_NAME_TEXT | ANN_NAME_OFFSET,
                                 .Text = name.data(),
                                 .OffsetX = offset.x,
                                 .OffsetY = offset.y};
    EXPECT_EQ(K_AnnSetNameOptions(object, &options, 0), ANN_SUCCESS);
  }

  static Points PointsOf(AnnHandle object) {
    // The count must come first, as K_AnnGetPoints is given no size for the array it fills.
    Points points(Get(K_AnnGetPointCount, object));
    EXPECT_EQ(K_AnnGetPoints(object, points.data()), ANN_SUCCESS);
    return points;
  }

  // The window points of one group of handles.
  static std::vector<POINT> HandlesOf(AnnHandle object, uint32_t group) {
    std::vector<AnnEnumHandleRecord> all;
    K_AnnEnumerateHandles(object, Collect, &all);
    std::vector<POINT> places;
    for (const AnnEnumHandleRecord& record : all) {
      if (record.Group == group) places.push_back(record.WindowPoint);
    }
    return places;
  }

  AnnHandle rect = nullptr;

 private:
  // `all` is the vector that HandlesOf passes along with this callback; the record is copied into
  // it.
  static int ZKANN_CALL Collect(AnnHandle, AnnEnumHandleRecord* record, void* all) {
    static_cast<std::vector<AnnEnumHandleRecord>*>(all)->push_back(*record);
    return ANN_SUCCESS;
  }
};

}  // namespace zkann::test
