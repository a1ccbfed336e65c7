// The library's options word, as a host changes it.
#include <gtest/gtest.h>
#include <zkann/zkann.h>

namespace zkann::test {
namespace {

// What K_AnnGetPredefinedMetafile hands out for the picture, by the size of its bits.
UINT PictureSize(uint32_t picture) {
  // Each branch asks for the bits with a zero length and a null buffer, which makes GDI return the
  // byte count and copy nothing. The enhanced flag picks the pair of calls, since the two kinds of
  // metafile have separate size and delete functions. The size has to be read before the delete,
  // which ends the handle.
  HANDLE metafile = nullptr;
  uint32_t enhanced = 0;
  EXPECT_EQ(K_AnnGetPredefinedMetafile(picture, &metafile, &enhanced), ANN_SUCCESS);
  if (!enhanced) {
    const UINT size = GetMetaFileBitsEx(static_cast<HMETAFILE>(metafile), 0, nullptr);
    DeleteMetaFile(static_cast<HMETAFILE>(metafile));
    return size;
  }
  const UINT size = GetEnhMetaFileBits(static_cast<HENHMETAFILE>(metafile), 0, nullptr);
  DeleteEnhMetaFile(static_cast<HENHMETAFILE>(metafile));
  return size;
}

TEST(Options, AnotherSetOfStampsDropsTheHostsPicturesButTheSameSetKeepsThem) {
  const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  Rectangle(recorder, 0, 0, 7, 7);
  const HENHMETAFILE own = CloseEnhMetaFile(recorder);
  const UINT ownSize = GetEnhMetaFileBits(own, 0, nullptr);

  // The steps run in order on one options word, so the result depends on the step before. The
  // first and last rows hold the same value, yet the last expects a drop: the row above it took
  // ANN_OPTION_STAMP_SET2 away, and putting it back is again a change of set.
  const struct {
    uint32_t Options;
    bool Kept;
  } steps[] = {{ANN_OPTIONS_DEFAULT, true},
               {ANN_OPTIONS_DEFAULT & ~ANN_OPTION_ROTATE_HANDLES, true},
               {ANN_OPTIONS_DEFAULT | 0x800, true},
               {ANN_OPTIONS_DEFAULT & ~ANN_OPTION_STAMP_SET2, false},
               {ANN_OPTIONS_DEFAULT, false}};
  for (const auto& [options, kept] : steps) {
    SCOPED_TRACE(options);
    // Set anew on each pass, because a step that drops the picture would leave the next one
    // nothing to lose.
    ASSERT_EQ(K_AnnSetPredefinedMetafile(ANN_PICTURE_DRAFT, own), ANN_SUCCESS);
    K_AnnSetOptions(nullptr, options);
    EXPECT_EQ(PictureSize(ANN_PICTURE_DRAFT) == ownSize, kept);
  }
  DeleteEnhMetaFile(own);
}

}  // namespace
}  // namespace zkann::test
