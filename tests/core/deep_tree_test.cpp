// Trees as deep as the formats hold: every way of making one deeper is refused, and everything survives one.
#include <functional>

#include "support/canvas.h"
#include "support/stored_data.h"

namespace zkann::test {
namespace {

using DeepTree = PageTest;

constexpr AnnRectD kWhole{0, 0, 400, 300};
constexpr AnnRectD kBox{10, 20, 110, 70};
constexpr AnnRectD kAside{200, 150, 300, 250};

// The containers of a chain from `root` down, `levels` of them below it, each over the whole page so that
// nothing shifts.
Handles ChainBelow(AnnHandle root, int levels) {
  Handles chain{root};
  for (int level = 0; level < levels; ++level)
    chain.push_back(AddBox(chain.back(), ANNOBJECT_CONTAINER, kWhole));
  return chain;
}

int ZKANN_CALL CountOne(AnnHandle, void* count) {
  ++*static_cast<int*>(count);
  return ANN_SUCCESS;
}

// The object and all below it.
int CountIn(AnnHandle root) {
  int count = 0;
  EXPECT_EQ(K_AnnEnumerate(root, CountOne, &count, ANN_FLAG_RECURSE, nullptr), ANN_SUCCESS);
  return count;
}

DWORD WINAPI RunWork(void* work) {
  (*static_cast<std::function<void()>*>(work))();
  return 0;
}

// A host's thread has a stack of 1 MB; the test program's own may be larger.
void OnHostThread(std::function<void()> work) {
  constexpr SIZE_T kHostStack = SIZE_T{1} << 20;
  const HANDLE thread =
      CreateThread(nullptr, kHostStack, RunWork, &work, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  ASSERT_TRUE(thread);
  // The work's events come to the host window, which this thread serves.
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  CloseHandle(thread);
}

TEST_F(DeepTree, NothingMakesATreeDeeperThanTheFormatsHold) {
  const Handles chain = ChainBelow(page, ANN_MAX_NESTING);
  const AnnHandle deepest = chain.back(), aboveIt = chain[chain.size() - 2];
  AnnHandle created = page;
  EXPECT_EQ(K_AnnCreateItem(deepest, ANNOBJECT_RECT, TRUE, &created), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(created, nullptr);

  const Owned loose = Create(ANNOBJECT_RECT), group = CreateContainer(kWhole);
  AddBox(group, ANNOBJECT_RECT);
  EXPECT_EQ(K_AnnInsert(deepest, loose, FALSE), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnInsert(aboveIt, group, FALSE), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnInsert(deepest, group, TRUE), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(ChildrenOf(group).size(), 1u);
  const Owned above = CreateContainer(kWhole);
  EXPECT_EQ(K_AnnInsert(above, page, FALSE), ANN_ERR_INVALID_PARAMETER);
  EXPECT_TRUE(ChildrenOf(above).empty());
  EXPECT_TRUE(ChildrenOf(deepest).empty() && ChildrenOf(aboveIt) == Handles{deepest});

  // A group is one more level for what it gathers, wherever that lies.
  for (const AnnHandle container : {aboveIt, chain[1], page.operator AnnHandle()}) {
    EXPECT_EQ(K_AnnGroup(container, 0, nullptr), ANN_ERR_INVALID_PARAMETER);
  }
  EXPECT_EQ(K_AnnGroup(page, ANN_FLAG_RECURSE, nullptr), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(ChildrenOf(page), Handles{chain[1]}) << "nothing moved";
  EXPECT_EQ(ChildrenOf(aboveIt), Handles{deepest});

  // What fits still goes in: a container's children may fill the last level.
  EXPECT_EQ(K_AnnInsert(aboveIt, group, TRUE), ANN_SUCCESS);
  EXPECT_EQ(ChildrenOf(aboveIt).size(), 2u);
  const AnnHandle box = AddBox(page, ANNOBJECT_RECT);
  K_AnnSetSelected(box, TRUE, 0);
  EXPECT_EQ(K_AnnGroup(page, ANN_FLAG_SELECTED, nullptr), ANN_SUCCESS);
  EXPECT_EQ(ChildrenOf(ChildrenOf(page).back()), Handles{box});
}

TEST_F(DeepTree, UndoDoesNotBringBackATreeThatNoLongerFits) {
  const Owned root = CreateContainer(kWhole, host.get());
  const Handles chain = ChainBelow(root, ANN_MAX_NESTING);
  ASSERT_EQ(K_AnnSetAutoContainer(automation, root), ANN_SUCCESS);
  ASSERT_EQ(K_AnnSetUndoDepth(automation, 2), ANN_SUCCESS);
  ASSERT_EQ(K_AnnAddUndoNode(automation), ANN_SUCCESS);
  ASSERT_EQ(K_AnnDestroy(chain[1], 0), ANN_SUCCESS);
  const AnnHandle box = AddBox(root, ANNOBJECT_RECT);
  ASSERT_EQ(K_AnnInsert(page, root, FALSE), ANN_SUCCESS);

  EXPECT_EQ(K_AnnUndo(automation), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(ChildrenOf(root), Handles{box});
  uint32_t used = 0, depth = 0;
  EXPECT_EQ(K_AnnGetUndoDepth(automation, &used, &depth), ANN_SUCCESS);
  EXPECT_EQ(used, 1u) << "the step is kept";
  ASSERT_EQ(K_AnnRemove(root), ANN_SUCCESS);
  EXPECT_EQ(K_AnnUndo(automation), ANN_SUCCESS);
  EXPECT_EQ(CountIn(root), ANN_MAX_NESTING + 1);
}

TEST_F(DeepTree, TheDeepestTreeSurvivesAllThatAHostDoesWithIt) {
  OnHostThread([&] {
    const Owned root = CreateContainer(kWhole, host.get());
    // Boxes on every level, the last one at the deepest, and there alone where the hit test looks.
    const Handles chain = ChainBelow(root, ANN_MAX_NESTING - 1);
    for (const AnnHandle level : chain) AddBox(level, ANNOBJECT_RECT, kAside);
    const AnnHandle deepest = AddBox(chain.back(), ANNOBJECT_RECT, kBox);
    const int count = CountIn(root);

    const Owned copy = CopyOf(root);
    EXPECT_EQ(CountIn(copy), count);
    Canvas canvas;
    EXPECT_EQ(K_AnnDraw(canvas.dc(), nullptr, root), ANN_SUCCESS);
    const RECT destination = canvas.Bounds();
    EXPECT_EQ(K_AnnPrint(canvas.dc(), &destination, root), ANN_SUCCESS);
    EXPECT_GT(canvas.InkCount(), 0);
    AnnBitmapRecord picture{};
    ASSERT_EQ(
        K_BitmapCreate(&picture, sizeof picture, 400, 300, 24, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
        ANN_SUCCESS);
    EXPECT_EQ(K_AnnRealize(&picture, nullptr, copy, FALSE), ANN_SUCCESS);
    K_BitmapFree(&picture);
    POINT onOutline{10, 45};  // An unfilled box is hit on its outline.
    uint32_t code = 0;
    AnnHandle hit = nullptr;
    EXPECT_EQ(K_AnnHitTest(root, &onOutline, &code, &hit, nullptr, 0), ANN_SUCCESS);
    EXPECT_EQ(hit, deepest);

    for (const uint32_t format :
         {ANN_FORMAT_XML, ANN_FORMAT_WANG, ANN_FORMAT_WANG_PLAIN, ANN_FORMAT_WMF, ANN_FORMAT_EMF}) {
      const std::string saved = Saved(root, format);
      if (format == ANN_FORMAT_XML || format == ANN_FORMAT_WANG) {
        EXPECT_EQ(CountIn(Loaded(saved)), count) << format;
      }
    }
    EXPECT_EQ(K_AnnDestroy(copy, 0), ANN_SUCCESS);

    // A full stack of one step copies the page over its snapshot.
    const Owned undoing = Create(ANNOBJECT_AUTOMATION);
    ASSERT_EQ(K_AnnSetAutoContainer(undoing, root), ANN_SUCCESS);
    ASSERT_EQ(K_AnnSetUndoDepth(undoing, 1), ANN_SUCCESS);
    for (int step = 0; step < 2; ++step) EXPECT_EQ(K_AnnAddUndoNode(undoing), ANN_SUCCESS);
    EXPECT_EQ(K_AnnUndo(undoing), ANN_SUCCESS);
    EXPECT_EQ(CountIn(root), count);
  });
}

}  // namespace
}  // namespace zkann::test
