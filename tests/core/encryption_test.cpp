// Scrambling and restoring an image with encrypt objects.
#include <numeric>

#include "support/failure_sweep.h"
#include "support/objects.h"

namespace zkann::test {
namespace {

constexpr int kSide = 64;
using Pixels = std::vector<uint32_t>;

class EncryptionTest : public PageTest {
 protected:
  EncryptionTest() {
    // Each pixel holds its own index, 0 to 4095, so all values differ and a changed or misplaced
    // pixel shows.
    std::iota(clear.begin(), clear.end(), 0);
    K_BitmapCreate(&image, sizeof image, kSide, kSide, 32, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr);
    K_BitmapPutRows(&image, 0, kSide, clear.data(), clear.size() * sizeof(uint32_t));
  }
  ~EncryptionTest() override { K_BitmapFree(&image); }

  // Encrypting turns an object into a decryptor and clears its key, so a test has to call this
  // again before it decrypts.
  static void Arm(AnnHandle object, uint32_t key, AnnBitmapRecord* bitmap) {
    const AnnEncryptOptions options{.Size = sizeof(AnnEncryptOptions),
                                    .Flags = ANN_ENCRYPT_KEY | ANN_ENCRYPT_BITMAP,
                                    .Key = key,
                                    .Bitmap = bitmap};
    ASSERT_EQ(K_AnnSetEncryptOptions(object, &options, 0), ANN_SUCCESS);
  }

  AnnHandle AddEncryptor(const AnnRectD& area, uint32_t key) {
    const AnnHandle object = AddBox(page, ANNOBJECT_ENCRYPT, area);
    Arm(object, key, &image);
    return object;
  }

  static AnnEncryptOptions OptionsOf(AnnHandle object) {
    AnnEncryptOptions options{.Size = sizeof(AnnEncryptOptions),
                              .Flags = ANN_ENCRYPT_ENCRYPTOR | ANN_ENCRYPT_KEY | ANN_ENCRYPT_NEVER_ENCRYPTED |
                                       ANN_ENCRYPT_VIEW_PERSPECTIVE};
    EXPECT_EQ(K_AnnGetEncryptOptions(object, &options), ANN_SUCCESS);
    return options;
  }

  // Encryptor, key and never-encrypted.
  using State = std::tuple<uint32_t, uint32_t, uint32_t>;
  static State StateOf(AnnHandle object) {
    const AnnEncryptOptions options = OptionsOf(object);
    // The unary plus passes a value, so that the tuple's constructor takes no reference to a field
    // of the record.
    return State(+options.Encryptor, +options.Key, +options.NeverEncrypted);
  }

  Pixels Now() const {
    Pixels pixels(clear.size());
    EXPECT_EQ(K_BitmapGetRows(&image, 0, kSide, pixels.data(), pixels.size() * sizeof(uint32_t)),
              ANN_SUCCESS);
    return pixels;
  }

  // Demands that exactly the pixels in the union of the areas differ from the clear image; an
  // empty list therefore demands full restoration. Index 650 is the point (10, 10), and PtInRect
  // leaves out an area's right and bottom edges.
  void ExpectHidden(std::initializer_list<RECT> areas) const {
    const Pixels now = Now();
    int wrong = 0;
    for (int i = 0; i < kSide * kSide; ++i) {
      const auto holds = [&](const RECT& area) { return PtInRect(&area, {i % kSide, i / kSide}) != 0; };
      wrong += (now[i] != clear[i]) != std::ranges::any_of(areas, holds);
    }
    EXPECT_EQ(wrong, 0);
  }

  int Encrypt() { return K_AnnEncryptApply(page, ANN_ENCRYPT_APPLY_ENCRYPT, ANN_FLAG_RECURSE); }
  int Decrypt() { return K_AnnEncryptApply(page, ANN_ENCRYPT_APPLY_DECRYPT, ANN_FLAG_RECURSE); }

  Pixels clear = Pixels(kSide * kSide);
  AnnBitmapRecord image{};
};

TEST_F(EncryptionTest, HidesAndRestoresOverlappingAreas) {
  // Fractions are cut off, so this covers pixels 10 to 19 each way; the third object is cropped to
  // x 55 to 63 and y 0 to 4.
  const AnnHandle back = AddEncryptor({10.7, 10.7, 20.2, 20.2}, 11);
  const AnnHandle front = AddEncryptor({15, 15, 40, 40}, 22);
  const AnnHandle overTheEdge = AddEncryptor({55, -9, 900, 5}, 33);
  // An encryptor without an image is passed over without an error and keeps its role.
  const AnnHandle withoutImage = AddBox(page, ANNOBJECT_ENCRYPT, {0, 50, 10, 60});

  ASSERT_EQ(Encrypt(), ANN_SUCCESS);
  ExpectHidden({{10, 10, 20, 20}, {15, 15, 40, 40}, {55, 0, kSide, 5}});
  EXPECT_EQ(StateOf(back), State(FALSE, 0, FALSE));
  EXPECT_EQ(+OptionsOf(back).ViewPerspective, uint32_t{ANN_VIEW_TOP_LEFT});
  EXPECT_EQ(StateOf(withoutImage), State(TRUE, 0, TRUE));

  const Pixels hidden = Now();
  // The three objects with an image are decryptors by now, so a second pass must not scramble
  // their pixels again.
  ASSERT_EQ(Encrypt(), ANN_SUCCESS);
  EXPECT_EQ(Now(), hidden);

  Arm(back, 11, &image);
  Arm(front, 22, &image);
  Arm(overTheEdge, 33, &image);
  ASSERT_EQ(Decrypt(), ANN_SUCCESS);
  ExpectHidden({});
  EXPECT_EQ(StateOf(back), State(TRUE, 11, TRUE));
}

TEST_F(EncryptionTest, FlagsChooseTheObjectsAndTheirRolesTheAction) {
  const AnnHandle first = AddEncryptor({0, 0, 10, 10}, 11);
  AddEncryptor({20, 20, 30, 30}, 22);
  for (const uint32_t actions : {0u, 4u}) {
    EXPECT_EQ(K_AnnEncryptApply(page, actions, ANN_FLAG_RECURSE), ANN_ERR_INVALID_PARAMETER);
  }
  EXPECT_EQ(K_AnnEncryptApply(page, ANN_ENCRYPT_APPLY_ENCRYPT, ANN_FLAG_CHILDREN), ANN_SUCCESS);
  EXPECT_EQ(K_AnnEncryptApply(first, ANN_ENCRYPT_APPLY_ENCRYPT, ANN_FLAG_SELECTED), ANN_SUCCESS);
  // None of the three calls fails, yet no pixel changes: the children flag alone does not get them
  // encrypted, the first object is not selected, and Decrypt passes over encryptors.
  EXPECT_EQ(Decrypt(), ANN_SUCCESS);
  ExpectHidden({});

  K_AnnSetSelected(first, TRUE, 0);
  EXPECT_EQ(K_AnnEncryptApply(page, ANN_ENCRYPT_APPLY_ENCRYPT, ANN_FLAG_SELECTED | ANN_FLAG_RECURSE),
            ANN_SUCCESS);
  ExpectHidden({{0, 0, 10, 10}});

  Arm(first, 11, &image);
  // Each object takes the action of its role once: the first, a decryptor, is restored and not
  // scrambled again, while the other is still an encryptor.
  EXPECT_EQ(K_AnnEncryptApply(page, ANN_ENCRYPT_APPLY_ENCRYPT | ANN_ENCRYPT_APPLY_DECRYPT, ANN_FLAG_RECURSE),
            ANN_SUCCESS);
  ExpectHidden({{20, 20, 30, 30}});
}

TEST_F(EncryptionTest, TheAreaDoesNotDependOnZoomOrScroll) {
  const AnnHandle object = AddEncryptor({10, 13, 29, 41}, 11);
  // 31 zooms from 7 to 397 percent, each with its own scroll; an edge rounded differently at one
  // of them would add or miss a row of pixels.
  for (int percent = 7; percent < 400; percent += 13) {
    SCOPED_TRACE(percent);
    K_AnnSetScalarX(page, percent / 100.0, 0);
    K_AnnSetScalarY(page, percent / 100.0, 0);
    K_AnnSetOffsetX(page, -percent / 3.0, 0);
    ASSERT_EQ(Encrypt(), ANN_SUCCESS);
    ExpectHidden({{10, 13, 29, 41}});
    Arm(object, 11, &image);
    ASSERT_EQ(Decrypt(), ANN_SUCCESS);
  }
}

TEST_F(EncryptionTest, GroupingDoesNotMoveTheArea) {
  const AnnRectD awayFromOrigin{7, 5, 400, 300};
  K_AnnSetRect(page, &awayFromOrigin);
  const AnnHandle object = AddEncryptor({10, 10, 20, 20}, 11);
  AddBox(page, ANNOBJECT_RECT);
  ASSERT_EQ(Encrypt(), ANN_SUCCESS);
  // The page starts at (7, 5), so the object's own (10, 10) is the image's (17, 15).
  ExpectHidden({{17, 15, 27, 25}});

  K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN);
  ASSERT_EQ(K_AnnGroup(page, ANN_FLAG_SELECTED | ANN_FLAG_RECURSE, nullptr), ANN_SUCCESS);
  ASSERT_EQ(ChildrenOf(page).size(), 1u);
  // The object now lies in the group, and decrypting restores the image only if its area still
  // means the same pixels.
  Arm(object, 11, &image);
  ASSERT_EQ(Decrypt(), ANN_SUCCESS);
  ExpectHidden({});
}

TEST_F(EncryptionTest, AFailureIsAnsweredAndTheOthersAreStillApplied) {
  AnnBitmapRecord withoutPixels{.Size = sizeof(AnnBitmapRecord)};
  const AnnHandle failing = AddEncryptor({0, 0, 10, 10}, 11);
  // The record has a size but no pixels, so this object fails while the other one is still
  // encrypted.
  Arm(failing, 11, &withoutPixels);
  AddEncryptor({20, 20, 30, 30}, 22);

  EXPECT_EQ(Encrypt(), ANN_ERR_INVALID_PARAMETER);
  ExpectHidden({{20, 20, 30, 30}});
  EXPECT_EQ(StateOf(failing), State(TRUE, 11, TRUE));
}

TEST_F(EncryptionTest, TheHostMayDestroyObjectsFromTheirEvents) {
  const AnnHandle first = AddEncryptor({0, 0, 10, 10}, 11);
  const AnnHandle second = AddEncryptor({20, 20, 30, 30}, 22);
  AddEncryptor({40, 40, 50, 50}, 33);
  host.OnEvent = [&](AnnEventRecord& event) {
    if (event.Event != ANN_EVENT_ENCRYPTOR) return;
    // The first such event takes away two of the three objects in the middle of the walk, which
    // still has to reach the last one; only the second object's area stays clear.
    K_AnnDestroy(first, ANN_FLAG_NO_NOTIFY);
    K_AnnDestroy(second, ANN_FLAG_NO_NOTIFY);
  };
  EXPECT_EQ(Encrypt(), ANN_SUCCESS);
  ExpectHidden({{0, 0, 10, 10}, {40, 40, 50, 50}});
  // The handler refers to locals of this test, while the host lives on until the fixture is torn
  // down.
  host.OnEvent = nullptr;
}

TEST_F(EncryptionTest, RoleAndPixelsAgreeWhenMemoryRunsOut) {
  const AnnHandle object = AddEncryptor({0, 0, 10, 10}, 11);
  SweepAllocations([&] { return Encrypt(); },
                   [&](int status, bool) {
                     EXPECT_EQ(Now() != clear, status == ANN_SUCCESS);
                     EXPECT_EQ(StateOf(object),
                               status == ANN_SUCCESS ? State(FALSE, 0, FALSE) : State(TRUE, 11, TRUE));
                     // Brings each round back to the start: a success is decrypted, and after a
                     // failure the object is still an encryptor, which Decrypt leaves alone.
                     Arm(object, 11, &image);
                     Decrypt();
                   });
  ExpectHidden({});
}

}  // namespace
}  // namespace zkann::test
