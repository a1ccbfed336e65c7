// The library's own pictures as the host reads and replaces them.
#include <set>
#include <string>

#include "draw/drawing_fixture.h"

namespace zkann::test {
namespace {

using PredefinedPictures = DrawingTest;

// Reads the metafile in two calls: the first, with no buffer, returns the size, and the second
// fills a string of that size. Two pictures can then be compared by content instead of by handle.
// `enhanced` has to match the real kind of the handle, since the two kinds have separate GDI
// functions.
std::string BytesOf(HANDLE metafile, uint32_t enhanced) {
  std::string bytes;
  if (enhanced) {
    bytes.resize(GetEnhMetaFileBits(static_cast<HENHMETAFILE>(metafile), 0, nullptr));
    GetEnhMetaFileBits(static_cast<HENHMETAFILE>(metafile), static_cast<UINT>(bytes.size()),
                       reinterpret_cast<BYTE*>(bytes.data()));
  } else {
    bytes.resize(GetMetaFileBitsEx(static_cast<HMETAFILE>(metafile), 0, nullptr));
    GetMetaFileBitsEx(static_cast<HMETAFILE>(metafile), static_cast<UINT>(bytes.size()), bytes.data());
  }
  return bytes;
}

// The same flag picks the deleting function, because an enhanced metafile and a Windows metafile
// are freed by different calls.
void Delete(HANDLE metafile, uint32_t enhanced) {
  if (enhanced) {
    DeleteEnhMetaFile(static_cast<HENHMETAFILE>(metafile));
  } else {
    DeleteMetaFile(static_cast<HMETAFILE>(metafile));
  }
}

// The bytes of the picture, or nothing when the library refuses it.
std::string PictureBytes(uint32_t index, uint32_t* kind = nullptr) {
  HANDLE metafile = nullptr;
  // Starts at 2, which is neither kind, so the check for at most 1 fails if the call leaves the
  // flag unwritten.
  uint32_t enhanced = 2;
  if (K_AnnGetPredefinedMetafile(index, &metafile, &enhanced) != ANN_SUCCESS) return {};
  EXPECT_NE(metafile, nullptr);
  EXPECT_LE(enhanced, 1u);
  if (kind) *kind = enhanced;
  std::string bytes = BytesOf(metafile, enhanced);
  // The handle is deleted after each reading, and the tests read the same index again afterwards,
  // so the library must hand out a copy and not its own handle.
  Delete(metafile, enhanced);
  return bytes;
}

TEST_F(PredefinedPictures, EachIndexHasAPictureOfItsOwnInEitherStampSet) {
  K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT);
  // Equal pictures collapse into one entry, so the size reaches the count only when no two indexes
  // share the same bytes. A refused index would give an empty string and fail the size check
  // first.
  std::set<std::string> pictures;
  for (uint32_t index = 0; index < ANN_PICTURE_COUNT; ++index) {
    const std::string bytes = PictureBytes(index);
    EXPECT_GT(bytes.size(), 100u) << index;
    pictures.insert(bytes);
  }
  EXPECT_EQ(pictures.size(), ANN_PICTURE_COUNT);

  HANDLE metafile = nullptr;
  uint32_t enhanced = 0;
  // The count itself is the first index past the end, so it is the nearest one that must be
  // refused.
  EXPECT_EQ(K_AnnGetPredefinedMetafile(ANN_PICTURE_COUNT, &metafile, &enhanced), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnGetPredefinedMetafile(0, nullptr, &enhanced), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnSetPredefinedMetafile(ANN_PICTURE_COUNT, nullptr), ANN_ERR_INVALID_PARAMETER);

  const std::string second = PictureBytes(ANN_PICTURE_APPROVED);
  K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT & ~ANN_OPTION_STAMP_SET2);
  const std::string first = PictureBytes(ANN_PICTURE_APPROVED);
  EXPECT_NE(first, second);
  // The stamp from the other set must differ from all the pictures collected above, not just from
  // its counterpart at the same index.
  EXPECT_EQ(pictures.count(first), 0u);
}

TEST_F(PredefinedPictures, AReplacementIsACopyUntilTheLibrarysOwnComesBack) {
  const std::string own = PictureBytes(ANN_PICTURE_DRAFT);
  const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  Rectangle(recorder, 0, 0, 40, 30);
  const HENHMETAFILE mine = CloseEnhMetaFile(recorder);
  // The bytes are taken now because the handle is deleted before the library's copy is read back.
  const std::string mineBytes = BytesOf(mine, TRUE);
  ASSERT_EQ(K_AnnSetPredefinedMetafile(ANN_PICTURE_DRAFT, mine), ANN_SUCCESS);
  // Deleting the test's handle here proves the copy: had the library kept the handle itself, the
  // reading below would fail.
  DeleteEnhMetaFile(mine);

  uint32_t enhanced = 0;
  EXPECT_EQ(PictureBytes(ANN_PICTURE_DRAFT, &enhanced), mineBytes);
  EXPECT_EQ(enhanced, 1u);
  ASSERT_EQ(K_AnnSetPredefinedMetafile(ANN_PICTURE_DRAFT, nullptr), ANN_SUCCESS);
  // Null brings back the library's own picture, and the kind goes back with it: 1 for the enhanced
  // replacement, 0 for the original draft.
  EXPECT_EQ(PictureBytes(ANN_PICTURE_DRAFT, &enhanced), own);
  EXPECT_EQ(enhanced, 0u);

  const std::string hotspot = PictureBytes(ANN_PICTURE_HOTSPOT);
  // A value that is no metafile handle has to be refused before the present picture is given up.
  EXPECT_EQ(K_AnnSetPredefinedMetafile(ANN_PICTURE_HOTSPOT, reinterpret_cast<HANDLE>(0x1234)),
            ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(PictureBytes(ANN_PICTURE_HOTSPOT), hotspot) << "a refused handle leaves the picture";
}

// An index in place of a metafile gives the object a copy of that picture; its type's own default is not kept
// as a copy, and a decryptor keeps its picture second.
TEST_F(PredefinedPictures, AnIndexGivesAnObjectThatPicture) {
  // Reads the picture that the object itself holds. These getters succeed with a null handle when
  // it has none, which becomes an empty string here. They report no kind, so GetObjectType
  // supplies it.
  const auto ownBytes = [](AnnHandle object, bool secondary) {
    HANDLE metafile = nullptr;
    EXPECT_EQ((secondary ? K_AnnGetSecondaryMetafileNoDefault : K_AnnGetMetafileNoDefault)(object, &metafile),
              ANN_SUCCESS);
    return metafile ? BytesOf(metafile, GetObjectType(metafile) == OBJ_ENHMETAFILE) : std::string{};
  };
  // One object type serves both roles: `encrypts` TRUE makes an encryptor and FALSE a decryptor.
  const auto encryptor = [&](uint32_t encrypts) {
    const AnnHandle object = AddBox(page, ANNOBJECT_ENCRYPT);
    const AnnEncryptOptions options{
        .Size = sizeof options, .Flags = ANN_ENCRYPT_ENCRYPTOR, .Encryptor = encrypts};
    EXPECT_EQ(K_AnnSetEncryptOptions(object, &options, 0), ANN_SUCCESS);
    return object;
  };
  // Made ahead of the table because its first picture is looked at again after the loop.
  const AnnHandle decryptor = encryptor(FALSE);
  // `Secondary` tells which of the two pictures to read back, and `Kept` is false where the index
  // names the type's own default. The two hotspot rows show the difference: with the draft picture
  // it holds a copy, with the hotspot picture it holds nothing.
  const struct {
    AnnHandle Object;
    uint32_t Picture;
    bool Secondary;
    bool Kept;
  } kCases[] = {
      {AddBox(page, ANNOBJECT_STAMP), ANN_PICTURE_PAID, false, true},
      {AddBox(page, ANNOBJECT_HOTSPOT), ANN_PICTURE_DRAFT, false, true},
      {AddBox(page, ANNOBJECT_HOTSPOT), ANN_PICTURE_HOTSPOT, false, false},
      {encryptor(TRUE), ANN_PICTURE_DECRYPT, false, true},
      {decryptor, ANN_PICTURE_ENCRYPT, true, true},
  };
  for (const auto& each : kCases) {
    ASSERT_EQ(K_AnnSetMetafile(each.Object, nullptr, each.Picture, 0), ANN_SUCCESS) << each.Picture;
    EXPECT_EQ(ownBytes(each.Object, each.Secondary), each.Kept ? PictureBytes(each.Picture) : std::string{})
        << each.Picture;
  }
  // The index went to the decryptor's second picture, so the first one must still be empty.
  EXPECT_EQ(ownBytes(decryptor, false), std::string{});
  EXPECT_EQ(K_AnnSetMetafile(kCases[0].Object, nullptr, ANN_PICTURE_COUNT, 0), ANN_ERR_INVALID_PARAMETER);
  // The index is valid here; it is the rectangle, a type that takes no metafile, that makes the
  // call fail.
  EXPECT_EQ(K_AnnSetMetafile(AddBox(page, ANNOBJECT_RECT), nullptr, ANN_PICTURE_PAID, 0),
            ANN_ERR_NOT_SUPPORTED);
}

TEST_F(PredefinedPictures, ThePointPictureIsLentAsACopyAndCanBeReplaced) {
  AnnBitmapRecord own{};
  ASSERT_EQ(K_AnnGetPredefinedBitmap(ANN_BITMAP_POINT, &own, sizeof own), ANN_SUCCESS);
  // Wider than the 3 pixels of the replacement below, so the width alone tells which of the two
  // pictures came back.
  EXPECT_GT(own.Width, 4);
  AnnBitmapRecord mine{};
  ASSERT_EQ(K_BitmapCreate(&mine, sizeof mine, 3, 2, 24, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
            ANN_SUCCESS);
  ASSERT_EQ(K_AnnSetPredefinedBitmap(ANN_BITMAP_POINT, &mine), ANN_SUCCESS);
  // Freed before the picture is read back, so the library must have copied the pixels and not just
  // the record.
  K_BitmapFree(&mine);
  AnnBitmapRecord copy{};
  ASSERT_EQ(K_AnnGetPredefinedBitmap(ANN_BITMAP_POINT, &copy, sizeof copy), ANN_SUCCESS);
  EXPECT_EQ(copy.Width, 3);
  K_BitmapFree(&copy);
  {
    const Owned point{AddPoints(page, ANNOBJECT_POINT, {{50, 50}})};
    // This bitmap is lent by the object and is not freed here, unlike the records from
    // K_AnnGetPredefinedBitmap, which the test frees itself.
    AnnBitmapRecord lent{};
    ASSERT_EQ(K_AnnGetBitmap(point, &lent, sizeof lent), ANN_SUCCESS);
    EXPECT_EQ(lent.Width, 3) << "a new point takes the replacement";
  }

  EXPECT_EQ(K_AnnSetPredefinedBitmap(1, nullptr), ANN_ERR_INVALID_PARAMETER);
  // An all-zero record differs from a null pointer: null asks for the library's picture, while a
  // record without pixels is an error.
  const AnnBitmapRecord unallocated{};
  EXPECT_EQ(K_AnnSetPredefinedBitmap(ANN_BITMAP_POINT, &unallocated), ANN_ERR_INVALID_PARAMETER)
      << "a record without pixels does not restore the library's picture";
  EXPECT_EQ(K_AnnGetPredefinedBitmap(ANN_BITMAP_POINT, nullptr, sizeof copy), ANN_ERR_INVALID_PARAMETER);
  ASSERT_EQ(K_AnnSetPredefinedBitmap(ANN_BITMAP_POINT, nullptr), ANN_SUCCESS);
  ASSERT_EQ(K_AnnGetPredefinedBitmap(ANN_BITMAP_POINT, &copy, sizeof copy), ANN_SUCCESS);
  EXPECT_EQ(copy.Width, own.Width);
  K_BitmapFree(&copy);
  K_BitmapFree(&own);
}

}  // namespace
}  // namespace zkann::test
