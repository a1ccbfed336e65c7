// Burning objects into a bitmap, and taking redactions back.
#include <random>

#include "draw/drawing_fixture.h"
#include "support/failure_sweep.h"

namespace zkann::test {
namespace {

// An upright picture of 800 by 600 random pixels.
class Noise {
 public:
  // Perspectives from ANN_VIEW_LEFT_TOP on are turned by a quarter, so they are stored as 600 by
  // 800 to appear as 800 by 600. The generator keeps its default seed, so two objects of one
  // format hold the same bytes, and Changed relies on that to build its reference.
  explicit Noise(int bitsPerPixel = 24, uint32_t perspective = ANN_VIEW_TOP_LEFT,
                 uint32_t order = ANN_ORDER_BGR) {
    const bool turned = perspective >= ANN_VIEW_LEFT_TOP;
    EXPECT_EQ(K_BitmapCreate(&record_, sizeof record_, turned ? 600 : 800, turned ? 800 : 600, bitsPerPixel,
                             order, perspective, nullptr),
              ANN_SUCCESS);
    original_.resize(size_t{record_.BytesPerLine} * record_.Height);
    std::minstd_rand random;
    for (char& byte : original_) byte = static_cast<char>(random() >> 8);
    K_BitmapPutRows(&record_, 0, record_.Height, original_.data(), original_.size());
  }
  ~Noise() { K_BitmapFree(&record_); }
  // A copy would share the pixels of the record, and both destructors would free them.
  Noise(const Noise&) = delete;

  // Lets a Noise stand directly where the library takes a bitmap record.
  operator AnnBitmapRecord*() { return &record_; }

  // Compares the stored rows and not the painted colours, so a change too small to show on a
  // canvas is still found.
  bool IsIntact() const {
    std::string bytes(original_.size(), '\0');
    K_BitmapGetRows(&record_, 0, record_.Height, bytes.data(), bytes.size());
    return bytes == original_;
  }

  void ShowOn(const Canvas& canvas) const {
    const RECT whole = canvas.Bounds();
    EXPECT_EQ(K_BitmapPaint(canvas.dc(), &record_, &whole, nullptr), ANN_SUCCESS);
  }

 private:
  AnnBitmapRecord record_{};
  std::string original_;
};

class Realize : public DrawingTest {
 protected:
  // The bounds of the pixels in which the image differs from a fresh one of 24 bits.
  RECT Changed(const Noise& image) {
    // The fresh picture and the image are combined by exclusive or: equal pixels cancel to black
    // and whatever is left is the change. The reference is of the default format, so `image` must
    // be too. The image stays on `canvas`, where callers go on to count its pixels.
    const Canvas difference{800, 600, kInk};
    Noise{}.ShowOn(difference);
    image.ShowOn(canvas);
    BitBlt(difference.dc(), 0, 0, 800, 600, canvas.dc(), 0, 0, SRCINVERT);
    return difference.InkBounds();
  }

  // A burnt redaction keeps the pixels it covered as its bitmap, so fetching that bitmap succeeds
  // only while there is something to restore.
  static bool HoldsPixels(AnnHandle redaction) {
    AnnBitmapRecord saved;
    return K_AnnGetBitmap(redaction, &saved, sizeof saved) == ANN_SUCCESS;
  }

  // The page of 400 by 300 units fills 800 by 600 pixels, so the default box from 10, 20 to 110,
  // 70 is doubled to this rectangle.
  static constexpr RECT kBurnt{20, 40, 220, 140};
  // The base class is built first, so `page` is there when this runs, and each test starts with
  // one redaction on it.
  AnnHandle redaction = AddBox(page, ANNOBJECT_REDACT);
};

TEST_F(Realize, RedactionsBurnExactlyAndComeBackOnceUnlocked) {
  AddPoints(page, ANNOBJECT_LINE, {{200, 200}, {300, 250}});
  // The line and the selection must leave no trace: with TRUE as the last argument only redactions
  // are burnt, and the changed area has to be exactly the box.
  K_AnnSetSelected(page, TRUE, 0);
  Noise image;
  ASSERT_EQ(K_AnnRealize(image, nullptr, page, TRUE), ANN_SUCCESS);
  EXPECT_EQ(Changed(image), kBurnt);
  // Changed has left the image on the canvas. All 200 by 100 pixels must be ink, so the burn has
  // no gaps.
  EXPECT_EQ(canvas.Count(kInk, kBurnt), 200 * 100);
  // Burning again must not save the painted pixels over the original ones, or the image could not
  // be intact at the end.
  ASSERT_EQ(K_AnnRealize(image, nullptr, page, TRUE), ANN_SUCCESS);

  K_AnnLock(redaction, L"key", 0);
  // While the redaction is locked the restoring is refused and the burnt area stays as it was.
  EXPECT_EQ(K_AnnUnrealize(image, nullptr, page, FALSE), ANN_ERR_WRONG_KEY);
  EXPECT_EQ(Changed(image), kBurnt);

  K_AnnUnlock(redaction, L"key", 0);
  EXPECT_EQ(K_AnnUnrealize(image, nullptr, page, FALSE), ANN_SUCCESS);
  EXPECT_TRUE(image.IsIntact());
  // Once restored, the saved pixels are dropped, so the redaction counts as not burnt.
  EXPECT_FALSE(HoldsPixels(redaction));
}

TEST_F(Realize, EveryByteReturnsAtAnyDepthAndPerspective) {
  // Crosses the left and bottom edges at fractions of a pixel. It covers -40.6 to 80.9 across and
  // 501.2 to 660 down, of which the image holds the part up to row 600; the count below takes the
  // whole pixels in it, 80 by 98.
  AddBox(page, ANNOBJECT_REDACT, {-20.3, 250.6, 40.45, 330});
  // Lies wholly outside the page of 400 by 300, so it has no pixels to burn or save, and this must
  // not make either call fail.
  AddBox(page, ANNOBJECT_REDACT, {500, 500, 600, 600});
  K_AnnRotate(AddBox(page, ANNOBJECT_REDACT, {200.2, 100.7, 300.4, 150.1}), 30, nullptr, 0);
  // At one bit, eight pixels share a byte and the burnt box starts at pixel 20, in the middle of
  // the third byte. Its neighbours in that byte must survive both the burn and the restoring.
  const std::pair<int, uint32_t> formats[] = {{1, ANN_VIEW_BOTTOM_LEFT},
                                              {4, ANN_VIEW_TOP_LEFT},
                                              {8, ANN_VIEW_RIGHT_TOP},
                                              {16, ANN_VIEW_TOP_RIGHT},
                                              {32, ANN_VIEW_BOTTOM_LEFT}};
  for (const auto& [bits, perspective] : formats) {
    SCOPED_TRACE(bits);
    Noise image{bits, perspective};
    ASSERT_EQ(K_AnnRealize(image, nullptr, page, TRUE), ANN_SUCCESS);
    image.ShowOn(canvas);
    EXPECT_EQ(canvas.Count(kInk, kBurnt), 200 * 100);
    EXPECT_EQ(canvas.Count(kInk, {0, 502, 80, 600}), 80 * 98);
    ASSERT_EQ(K_AnnUnrealize(image, nullptr, page, FALSE), ANN_SUCCESS);
    EXPECT_TRUE(image.IsIntact());
  }
}

TEST_F(Realize, OverlappingRedactionsBurntOneAfterTheOtherComeBack) {
  Noise image;
  K_AnnRealize(image, nullptr, page, TRUE);
  // In pixels this is 100 to 300 both ways, so it saves some that the first redaction has already
  // painted, 100 to 220 by 100 to 140. Were the first restored before the second, that ink would
  // come back over the picture.
  AddBox(page, ANNOBJECT_REDACT, {50, 50, 150, 150});
  K_AnnRealize(image, nullptr, page, TRUE);
  EXPECT_EQ(K_AnnUnrealize(image, nullptr, page, FALSE), ANN_SUCCESS);
  EXPECT_TRUE(image.IsIntact());
}

TEST_F(Realize, TheOthersAreRestoredBesideALockedOrUnselectedRedaction) {
  const AnnHandle other = AddBox(page, ANNOBJECT_REDACT, {200, 200, 300, 250});
  Noise image;
  K_AnnRealize(image, nullptr, page, TRUE);
  K_AnnSetSelected(other, TRUE, 0);
  // TRUE as the last argument here limits the restoring to selected objects, so the redaction of
  // the fixture stays burnt.
  EXPECT_EQ(K_AnnUnrealize(image, nullptr, page, TRUE), ANN_SUCCESS);
  EXPECT_EQ(Changed(image), kBurnt);

  K_AnnRealize(image, nullptr, page, TRUE);
  K_AnnLock(other, L"key", 0);
  // The locked redaction makes the call report the wrong key, yet the unlocked one is restored all
  // the same.
  EXPECT_EQ(K_AnnUnrealize(image, nullptr, page, FALSE), ANN_ERR_WRONG_KEY);
  // The box of `other`, 200, 200 to 300, 250, doubled to pixels.
  EXPECT_EQ(Changed(image), (RECT{400, 400, 600, 500}));
}

TEST_F(Realize, ThePaddingOfATurnedRedactionIsNotPainted) {
  const AnnHandle turned = AddBox(page, ANNOBJECT_REDACT, {150, 100, 250, 200});
  Noise image;
  // The object is passed in place of the page, so the redaction of the fixture is not burnt.
  K_AnnRealize(image, nullptr, turned, TRUE);
  // Turned after the burn, so the saved picture has to turn with it. The square of 200 pixels
  // around 400, 300 then spans about 259 to 541 across and 159 to 441 down, and the corners of
  // that larger square hold no saved pixels.
  ASSERT_EQ(K_AnnRotate(turned, 45, nullptr, 0), ANN_SUCCESS);
  ASSERT_EQ(K_AnnUnrealize(image, nullptr, turned, FALSE), ANN_SUCCESS);
  image.ShowOn(canvas);
  EXPECT_EQ(canvas.Count(kInk, {260, 160, 295, 195}), 0) << "a corner of the turned picture";
  EXPECT_EQ(canvas.Count(kInk, {350, 250, 450, 350}), 0) << "its middle";
}

// A highlighter masks the colours beneath it, so it shows whether the bitmap's own are what it was drawn
// over.
TEST_F(Realize, AHighlighterMasksTheColoursOfEveryOrderAndDepth) {
  // Takes the redaction off the page so that the highlighter is all that gets burnt.
  K_AnnDestroy(redaction, ANN_FLAG_NO_NOTIFY);
  ASSERT_EQ(K_AnnSetBackColor(AddBox(page, ANNOBJECT_HILITE, {0, 0, 400, 300}), RGB(255, 255, 0), 0),
            ANN_SUCCESS);
  const std::pair<int, uint32_t> formats[] = {
      {24, ANN_ORDER_BGR}, {24, ANN_ORDER_RGB}, {32, ANN_ORDER_BGR}, {32, ANN_ORDER_RGB}};
  for (const auto& [bits, order] : formats) {
    SCOPED_TRACE(testing::Message() << bits << " bits, order " << order);
    Noise image{bits, ANN_VIEW_BOTTOM_LEFT, order};
    // Includes the first and the last pixel of the image, where an error in row order or stride
    // would show.
    constexpr POINT kPoints[] = {{0, 0}, {150, 120}, {799, 599}, {400, 3}};
    std::vector<COLORREF> before;
    // emplace_back returns the new element, whose address is used just for this call, so a later
    // growth of the vector does no harm.
    for (const POINT point : kPoints) K_BitmapGetPixel(image, point.x, point.y, &before.emplace_back());
    ASSERT_EQ(K_AnnRealize(image, nullptr, page, FALSE), ANN_SUCCESS);
    for (size_t i = 0; i < std::size(kPoints); ++i) {
      COLORREF after = 0;
      K_BitmapGetPixel(image, kPoints[i].x, kPoints[i].y, &after);
      // The mask keeps red and green and clears blue: 200, 100, 50 becomes 200, 100, 0. With red
      // and blue mixed up, the wrong channel would be cleared.
      EXPECT_EQ(after, before[i] & RGB(255, 255, 0));
    }
  }
}

TEST_F(Realize, AFullBurnKeepsNothingAndLeavesEncryptorsOut) {
  AddBox(page, ANNOBJECT_ENCRYPT, {200, 150, 390, 290});
  Fill(AddBox(page, ANNOBJECT_RECT, {120, 20, 150, 60}), kRedInk);
  Noise image;
  ASSERT_EQ(K_AnnRealize(image, nullptr, page, FALSE), ANN_SUCCESS);
  // The rectangle ends at 150 units, pixel 300, plus its far edge. The encryptor reaches to pixel
  // 780, so burning it would push this bound far to the right.
  EXPECT_NEAR(Changed(image).right, 301, 1);
  EXPECT_EQ(canvas.At(270, 80), kRedInk);
  // A burn of everything, with FALSE, saves no pixels, so this redaction cannot be taken back.
  EXPECT_FALSE(HoldsPixels(redaction));

  Draw();
  // The encryptor does show when drawn, so its absence from the bitmap is not for want of anything
  // to draw.
  EXPECT_GT(canvas.InkCount({200, 150, 390, 290}), 0);
}

TEST_F(Realize, OneObjectLandsWhereItLiesInTheBounds) {
  AddBox(page, ANNOBJECT_REDACT, {200, 200, 300, 250});
  Noise image;
  // These bounds are 400 by 300 pixels, one for each unit of the page, so the box at 10, 20 moves
  // to 410, 320. The second redaction is not part of the call and must not appear.
  const RECT bounds{400, 300, 800, 600};
  ASSERT_EQ(K_AnnRealize(image, &bounds, redaction, TRUE), ANN_SUCCESS);
  EXPECT_EQ(Changed(image), (RECT{410, 320, 510, 370}));
  // The same bounds are given again, so that the object maps to the pixels it was burnt over.
  ASSERT_EQ(K_AnnUnrealize(image, &bounds, redaction, FALSE), ANN_SUCCESS);
  EXPECT_TRUE(image.IsIntact());
}

TEST_F(Realize, ARefusalChangesNothing) {
  AnnBitmapRecord empty{};
  // Grey of 16 bits can be created but not burnt into.
  Noise deepGrey{16, ANN_VIEW_TOP_LEFT, ANN_ORDER_GRAY};
  Noise image;
  const RECT backwards{800, 0, 0, 600};
  // Both functions share one signature, so a single loop holds them to the same refusals.
  for (const auto call : {K_AnnRealize, K_AnnUnrealize}) {
    EXPECT_EQ(call(nullptr, nullptr, page, TRUE), ANN_ERR_INVALID_PARAMETER);
    EXPECT_EQ(call(&empty, nullptr, page, TRUE), ANN_ERR_INVALID_PARAMETER);
    EXPECT_EQ(call(deepGrey, nullptr, page, TRUE), ANN_ERR_INVALID_PARAMETER);
    EXPECT_EQ(call(image, &backwards, page, TRUE), ANN_ERR_INVALID_PARAMETER);
    EXPECT_EQ(call(image, nullptr, nullptr, TRUE), ANN_ERR_INVALID_PARAMETER);
  }
  EXPECT_TRUE(image.IsIntact() && deepGrey.IsIntact());
  // A refused burn must not leave saved pixels behind, or the redaction would pass for a burnt
  // one.
  EXPECT_FALSE(HoldsPixels(redaction));
}

TEST_F(Realize, NoPixelIsLostWhenMemoryRunsOut) {
  const AnnHandle other = AddBox(page, ANNOBJECT_REDACT, {200, 200, 300, 250});
  Noise image{8};
  SweepAllocations([&] { return K_AnnRealize(image, nullptr, page, TRUE); },
                   [&](int status, bool failed) {
                     EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
                     // A burn is all or nothing here: when an allocation fails, the image is
                     // untouched and neither redaction holds pixels, even if one of them could
                     // have been saved.
                     EXPECT_EQ(image.IsIntact(), failed);
                     EXPECT_EQ(HoldsPixels(redaction) || HoldsPixels(other), !failed);
                   });
  SweepAllocations([&] { return K_AnnUnrealize(image, nullptr, page, FALSE); },
                   [&](int status, bool failed) {
                     EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
                     // A failed restoring must keep the saved pixels, since they are the sole copy
                     // of what lies beneath and the next try needs them.
                     EXPECT_EQ(HoldsPixels(redaction), failed);
                   });
  EXPECT_TRUE(image.IsIntact());
}

}  // namespace
}  // namespace zkann::test
