// Numbers that are not finite, and changes whose results leave the doubles, are refused and change nothing.
#include <functional>
#include <limits>
#include <string>

#include "support/objects.h"
#include "support/stored_data.h"

namespace zkann::test {
namespace {

// Feeds numbers that are not finite, and finite ones whose results overflow, to the exports that
// take them. A test wraps each call in a closure, and the fixture runs it between two snapshots of
// the page and the automation, so a refusal that changed something fails as surely as a call that
// was accepted. The last two tests mark the other side of the limit: extreme but usable geometry
// must be accepted, saved and loaded again. The fixture's objects are built anew for each test,
// but within a test the calls share them.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double kLargest = std::numeric_limits<double>::max();
// NaN answers false to every ordering comparison, so a check such as value < 0 lets it through.
// The two infinities catch checks that guard only one side.
constexpr double kBadNumbers[] = {kNotANumber, kInfinity, -kInfinity};
// A hit here must find the fixture's rect, which shows that its edge is still in place.
constexpr POINT kOnRectsEdge{10, 45};

// A call still waiting for its number, so that one row serves for every bad value. It returns the
// status.
struct Row {
  const char* What;
  std::function<int(double)> Call;
};

// A call with its arguments already bound, and the name to report if it fails.
struct Change {
  std::string What;
  std::function<int()> Call;
};

// The objects are made by the member initialisers, in their order of declaration and before the
// constructor's body, so the line exists when the body adds a handle to it. That handle is the
// line's handle 0, which a later row changes.
class NonFiniteInput : public PageTest {
 protected:
  NonFiniteInput() {
    AnnUserHandle handle{.Size = sizeof(AnnUserHandle), .Flags = ANN_HANDLE_FLAG_POINT};
    handle.WindowPoint = {300, 250};
    // ASSERT macros return from their function, which a constructor does not allow, so this is an
    // EXPECT.
    EXPECT_EQ(K_AnnAddUserHandle(line, &handle), ANN_SUCCESS);
  }

  // All that a refused call could have changed: the saved page, and the automation's own numbers.
  std::string State() {
    // Everything becomes one string, so a single comparison covers it all and a mismatch prints
    // both states.
    return Saved(page) + std::to_string(Get(K_AnnGetDpiX, automation)) + ' ' +
           std::to_string(Get(K_AnnGetDpiY, automation));
  }

  // The result stays null if the hit test finds nothing, so a caller's comparison with an object
  // fails.
  AnnHandle HitAt(POINT point) {
    uint32_t code = ANN_HIT_NONE;
    AnnHandle hit = nullptr;
    EXPECT_EQ(K_AnnHitTest(page, &point, &code, &hit, nullptr, 0), ANN_SUCCESS);
    return hit;
  }

  // The call must answer ANN_ERR_INVALID_PARAMETER and leave the page as it was, savable and in place.
  void ExpectRefused(const Change& change) {
    SCOPED_TRACE(change.What);
    // Taken afresh for each call, so changes made by the test beforehand count as the starting
    // state.
    const std::string before = State();
    EXPECT_EQ(change.Call(), ANN_ERR_INVALID_PARAMETER);
    EXPECT_EQ(State(), before);
    // Matching the earlier state is not enough: the saved page must also load and save again.
    EXPECT_FALSE(Saved(Reloaded(page)).empty());
    EXPECT_EQ(HitAt(kOnRectsEdge), rect);
  }

  AnnHandle rect = AddBox(page, ANNOBJECT_RECT);
  AnnHandle note = AddBox(page, ANNOBJECT_NOTE, {200, 20, 260, 60});
  AnnHandle line = AddPoints(page, ANNOBJECT_LINE, {{20, 200}, {120, 260}});
  AnnHandle ruler = AddPoints(page, ANNOBJECT_RULER, {{200, 100}, {350, 100}});
  AnnHandle protractor = AddPoints(page, ANNOBJECT_PROTRACTOR, {{200, 200}, {250, 150}, {300, 200}});
};

TEST_F(NonFiniteInput, IsRefusedByEveryExportThatTakesANumber) {
  // The arguments beside the number are ordinary ones, so the number is what has to cause the
  // refusal. Where a call takes a second number, as in a move by 5 and v, applying the good one
  // before checking the other would show in the state.
  const Row rows[] = {
      {"line width", [&](double v) { return K_AnnSetLineWidth(rect, v, 0); }},
      {"font size", [&](double v) { return K_AnnSetFontSize(note, v, 0); }},
      {"scalar x", [&](double v) { return K_AnnSetScalarX(page, v, 0); }},
      {"scalar y", [&](double v) { return K_AnnSetScalarY(rect, v, 0); }},
      {"offset x", [&](double v) { return K_AnnSetOffsetX(page, v, 0); }},
      {"offset y", [&](double v) { return K_AnnSetOffsetY(rect, v, 0); }},
      {"bitmap resolution x", [&](double v) { return K_AnnSetBitmapDpiX(ruler, v, 0); }},
      {"bitmap resolution y", [&](double v) { return K_AnnSetBitmapDpiY(ruler, v, 0); }},
      {"gauge length", [&](double v) { return K_AnnSetGaugeLength(ruler, v, 0); }},
      {"tic mark length", [&](double v) { return K_AnnSetTicMarkLength(ruler, v, 0); }},
      {"a whole tree's line width", [&](double v) { return K_AnnSetLineWidth(page, v, ANN_FLAG_RECURSE); }},
      {"automation's resolution x", [&](double v) { return K_AnnSetDpiX(automation, v, 0); }},
      {"automation's resolution y", [&](double v) { return K_AnnSetDpiY(automation, v, 0); }},
      {"protractor radius",
       [&](double v) { return K_AnnSetProtractorOptions(protractor, 1, 0, nullptr, 2, v, 0); }},
      {"protractor radius, 8-bit",
       [&](double v) { return K_AnnSetProtractorOptionsA(protractor, 1, 0, nullptr, 2, v, 0); }},
      {"name offset, after a name to show",
       [&](double v) {
         // The name and its visibility are valid and come in the same call as the bad offset. The
         // whole structure has to be checked before any of it is stored, or the saved page would
         // gain a name.
         wchar_t name[] = L"name";
         AnnNameOptions options{.Size = sizeof options,
                                .Flags = ANN_NAME_SHOW | ANN_NAME_TEXT | ANN_NAME_OFFSET,
                                .ShowName = 1,
                                .Text = name};
         options.OffsetY = v;
         return K_AnnSetNameOptions(rect, &options, 0);
       }},
      {"name font size, 8-bit",
       [&](double v) {
         char name[] = "name";
         // The 8-bit form has a structure of its own, and must refuse a bad font size just as
         // completely.
         AnnNameOptionsA options{.Size = sizeof options,
                                 .Flags = ANN_NAME_SHOW | ANN_NAME_TEXT | ANN_NAME_FONT_SIZE,
                                 .ShowName = 1,
                                 .Text = name};
         options.Font.FontSize = v;
         return K_AnnSetNameOptionsA(rect, &options, 0);
       }},
      {"extended pen width",
       [&](double v) {
         // The mask names the one group that the call is to change, so the other, zeroed groups
         // play no part.
         AnnDotnetProperties properties{.Size = sizeof properties, .Mask = ANN_DOTNET_PEN};
         properties.Pen.Width = v;
         return K_AnnSetDotnetProperties(rect, &properties, 0);
       }},
      {"extended text margin",
       [&](double v) {
         AnnDotnetProperties properties{.Size = sizeof properties, .Mask = ANN_DOTNET_TEXT};
         properties.Text.EdgeMargin = v;
         return K_AnnSetDotnetProperties(rect, &properties, 0);
       }},
      {"extended location",
       [&](double v) {
         AnnDotnetProperties properties{.Size = sizeof properties, .Mask = ANN_DOTNET_LOCATION};
         properties.Location.Rectangle = {0, 0, v, 10};
         // The identity, so that only the rectangle is at fault.
         properties.Location.Transform = {1, 0, 0, 1, 0, 0};
         return K_AnnSetDotnetProperties(rect, &properties, 0);
       }},
      {"extended transform",
       [&](double v) {
         AnnDotnetProperties properties{.Size = sizeof properties, .Mask = ANN_DOTNET_LOCATION};
         // The identity but for one element, with the rectangle left at zero, so that only the
         // transform is at fault.
         properties.Location.Transform = {1, 0, 0, 1, v, 0};
         return K_AnnSetDotnetProperties(rect, &properties, 0);
       }},
      {"new user handle",
       [&](double v) {
         // The flag makes the object point count. A window point could not carry a bad value, as
         // its coordinates are integers.
         const AnnUserHandle handle{.Size = sizeof handle,
                                    .ObjectPoint = {30, v},
                                    .Flags = ANN_HANDLE_FLAG_POINT | ANN_HANDLE_FLAG_OBJECT_COORDS};
         return K_AnnAddUserHandle(rect, &handle);
       }},
      {"changed user handle",
       [&](double v) {
         const AnnUserHandle handle{.Size = sizeof handle,
                                    .ObjectPoint = {v, 30},
                                    .Flags = ANN_HANDLE_FLAG_POINT | ANN_HANDLE_FLAG_OBJECT_COORDS};
         // Index 0 is the handle that the fixture gave the line.
         return K_AnnChangeUserHandle(line, 0, &handle);
       }},
      {"rectangle",
       [&](double v) {
         const AnnRectD bounds{10, 20, v, 70};
         return K_AnnSetRect(rect, &bounds);
       }},
      {"points",
       [&](double v) {
         // The first point is the one that the line already has, so the second alone is bad.
         const AnnPointD points[]{{20, 200}, {v, 260}};
         return K_AnnSetPoints(line, points, 2);
       }},
      {"move", [&](double v) { return K_AnnMove(page, 5, v, ANN_FLAG_CHILDREN); }},
      {"resize", [&](double v) { return K_AnnResize(rect, v, 1, nullptr, 0); }},
      {"resize about a centre",
       [&](double v) {
         // The factors are valid, so the centre has to be checked as well as the scale.
         const AnnPointD center{v, 0};
         return K_AnnResize(rect, 2, 2, &center, 0);
       }},
      {"rotate", [&](double v) { return K_AnnRotate(note, v, nullptr, 0); }},
      {"rotate about a centre",
       [&](double v) {
         const AnnPointD center{0, v};
         return K_AnnRotate(rect, 90, &center, 0);
       }},
      {"reverse",
       [&](double v) {
         const AnnPointD center{v, 0};
         return K_AnnReverse(rect, &center, 0);
       }},
      {"flip",
       [&](double v) {
         const AnnPointD center{0, v};
         return K_AnnFlip(page, &center, ANN_FLAG_CHILDREN);
       }},
      {"rotation centre of a drag",
       [&](double v) {
         const AnnPointD center{v, 0};
         return K_AnnDefine2(rect, &center, ANN_DEFINE_SET_ROTATE_CENTER);
       }},
      {"point of a drag",
       [&](double v) {
         // A drag must be refused at its start, before the point becomes part of its state.
         const AnnPointD point{10, v};
         return K_AnnDefine2(rect, &point, ANN_DEFINE_BEGIN_MOVE_POINT);
       }},
      {"calibrated length", [&](double v) { return K_AnnCalibrateRuler(ruler, v, ANNUNIT_INCHES, 1); }},
      {"calibration ratio", [&](double v) { return K_AnnCalibrateRuler(ruler, 2, ANNUNIT_INCHES, v); }},
      {"successive calibration",
       [&](double v) { return K_AnnCalibrateRulerSuccessive(ruler, v, ANNUNIT_INCHES); }},
      {"new container",
       [&](double v) {
         const AnnRectD bounds{0, 0, 400, v};
         AnnHandle created = nullptr;
         const int status = K_AnnCreateContainer(nullptr, &bounds, TRUE, &created);
         // Checked here because a container made by mistake is not on the page, so the comparison
         // of states would not show it.
         EXPECT_EQ(created, nullptr);
         return status;
       }},
  };
  for (const Row& row : rows) {
    for (const double value : kBadNumbers) {
      // The closure refers to the loop's variables, which is sound because it is called before
      // this statement ends. The label reads, for instance, "line width of inf".
      ExpectRefused(
          {std::string(row.What) + " of " + std::to_string(value), [&] { return row.Call(value); }});
    }
  }
}

// A stamp whose picture is two rows of different colours, so that a flip shows in the saved page.
void GivePicture(AnnHandle stamp) {
  constexpr int kSide = 2;
  AnnBitmapRecord bitmap{};
  ASSERT_EQ(
      K_BitmapCreate(&bitmap, sizeof bitmap, kSide, kSide, 24, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
      ANN_SUCCESS);
  // The length comes from the record, as a row may be padded beyond the six bytes of its two
  // pixels.
  std::string rows(size_t{bitmap.BytesPerLine} * kSide, '\0');
  // The first row becomes white and the second stays black.
  std::fill_n(rows.begin(), bitmap.BytesPerLine, '\xFF');
  ASSERT_EQ(K_BitmapPutRows(&bitmap, 0, kSide, rows.data(), rows.size()), ANN_SUCCESS);
  ASSERT_EQ(K_AnnSetBitmap(stamp, &bitmap, 0), ANN_SUCCESS);
  K_BitmapFree(&bitmap);
}

// Each value is finite, but what it would make of the stored geometry is not.
TEST_F(NonFiniteInput, ChangesWhoseResultsOverflowAreRefused) {
  const AnnHandle stamp = AddBox(page, ANNOBJECT_STAMP, {320, 220, 360, 260});
  GivePicture(stamp);
  const AnnHandle zoomed = AddBox(page, ANNOBJECT_CONTAINER, {300, 150, 390, 200});
  const AnnHandle magnified = AddBox(zoomed, ANNOBJECT_RECT, {1, 1, 20, 20});
  // The zoom itself is finite, but the rectangle inside reaches to 20, and 20 * 1e307 = 2e308 is
  // beyond the largest double, about 1.8e308. Fixing the rectangle with its look has to carry the
  // zoom into its own numbers.
  ASSERT_EQ(K_AnnSetScalarX(zoomed, 1e307, 0), ANN_SUCCESS);
  const AnnHandle cross =
      AddPoints(page, ANNOBJECT_CROSSPRODUCT, {{300, 0}, {310, 0}, {305, 5}, {305, 0}, {305, 10}});
  // This move must succeed: 20 and 120 vanish beside the largest double, so both ends land exactly
  // on it. Only the second move, in the table below, doubles it to infinity.
  ASSERT_EQ(K_AnnMove(line, kLargest, 0, 0), ANN_SUCCESS);
  // Mirroring x about a centre c gives 2c - x, which overflows here. A quarter turn does the same
  // to one coordinate, whichever way it goes, since both of the centre's coordinates are this
  // large.
  const AnnPointD distant{kLargest, kLargest};
  const Change changes[] = {
      {"second move to the edge", [&] { return K_AnnMove(line, kLargest, 0, 0); }},
      {"resize", [&] { return K_AnnResize(rect, kLargest, kLargest, nullptr, 0); }},
      {"rotate", [&] { return K_AnnRotate(rect, 90, &distant, 0); }},
      {"rotate a box that stays upright", [&] { return K_AnnRotate(note, 90, &distant, 0); }},
      {"reverse", [&] { return K_AnnReverse(rect, &distant, 0); }},
      {"flip a stamp with its picture", [&] { return K_AnnFlip(stamp, &distant, 0); }},
      {"rectangle",
       [&] {
         // Every side is finite, but the width and the height are twice the largest double.
         const AnnRectD bounds{-kLargest, -kLargest, kLargest, kLargest};
         return K_AnnSetRect(rect, &bounds);
       }},
      {"points of a cross-product",
       [&] {
         // The first two points are twice the largest double apart in x, and the last two are as
         // far apart in y, so neither distance can be held.
         const AnnPointD points[]{{-kLargest, 0}, {kLargest, 1}, {0, 0}, {0, -kLargest}, {1, kLargest}};
         return K_AnnSetPoints(cross, points, 5);
       }},
      {"fix with its look under a zoom too great", [&] { return K_AnnSetFixed(magnified, 1, 1, 0); }},
  };
  // The changes run one after another on the same page, which works only because each refusal
  // leaves it as it was.
  for (const Change& change : changes) ExpectRefused(change);
}

// What the library derives from far points, such as the middle of two or a grip beside them, is finite too.
TEST_F(NonFiniteInput, FarButFiniteGeometryIsTakenAndSaved) {
  // The far point is finite, but its square would be 1e600, so a length worked out by plain
  // squaring would overflow.
  const AnnPointD arms[]{{1e300, 0}, {50, 50}, {50, 200}};
  ASSERT_EQ(K_AnnSetPoints(protractor, arms, 3), ANN_SUCCESS);
  // Both ends now have the largest double as x. Their middle is finite, but adding them before
  // halving is not.
  ASSERT_EQ(K_AnnMove(line, kLargest, 0, 0), ANN_SUCCESS);
  // Two rounds, because what the first load derives from the far points must itself be fit to save
  // and load.
  EXPECT_FALSE(Saved(Reloaded(Reloaded(page))).empty());
}

TEST_F(NonFiniteInput, AWindowPointUnderTooSmallAZoomStillHasAPlaceThatASaveCanHold) {
  // Positive and finite, so the zoom is accepted, but dividing a window coordinate of 30 by it
  // gives 3e311, more than a double holds.
  ASSERT_EQ(K_AnnSetScalarX(page, 1e-310, 0), ANN_SUCCESS);
  AnnUserHandle handle{.Size = sizeof(AnnUserHandle), .Flags = ANN_HANDLE_FLAG_POINT};
  handle.WindowPoint = {30, 30};
  // Unlike the refused calls above, this one must succeed, and the place stored for the handle
  // must be one that survives a save and a load.
  ASSERT_EQ(K_AnnAddUserHandle(rect, &handle), ANN_SUCCESS);
  EXPECT_FALSE(Saved(Reloaded(page)).empty());
}

}  // namespace
}  // namespace zkann::test
