// The README's smallest host, run as a user runs it.
#include "support/objects.h"
#include "support/run_program.h"

namespace zkann::test {
namespace {

// Runs the host program, then reads the two files it leaves through the library: the annotation
// page must hold a single note, and the picture must show that note's back colour.
TEST(FirstHost, SavesItsNoteAndBurnsItIntoThePicture) {
  ASSERT_EQ(RunProgram(L"first_host.exe"), 0);

  AnnHandle loaded = nullptr;
  ASSERT_EQ(K_AnnLoad(L"page.xml", &loaded, nullptr), ANN_SUCCESS);
  const Owned page(loaded);
  const Handles children = ChildrenOf(page);
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(Get(K_AnnGetType, children[0]), uint32_t{ANNOBJECT_NOTE});
  EXPECT_EQ(TextOf(children[0]), L"Checked and approved");
  EXPECT_EQ(RectOf(children[0]), (AnnRectD{40, 40, 280, 120}));

  AnnBitmapRecord image{};
  ASSERT_EQ(K_BitmapLoad(L"page.png", &image, sizeof image, nullptr), ANN_SUCCESS);
  COLORREF inside = CLR_INVALID, outside = CLR_INVALID;
  // The first point lies within the note's 40 to 280 by 40 to 120; the second is left of it and
  // below it.
  EXPECT_EQ(K_BitmapGetPixel(&image, 200, 100, &inside), ANN_SUCCESS);
  EXPECT_EQ(K_BitmapGetPixel(&image, 20, 160, &outside), ANN_SUCCESS);
  K_BitmapFree(&image);
  EXPECT_EQ(inside, Get(K_AnnGetBackColor, children[0]));
  EXPECT_EQ(outside, RGB(0, 0, 0));
}

}  // namespace
}  // namespace zkann::test
