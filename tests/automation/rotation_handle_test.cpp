// Turning objects, and the selection's frame, by their rotation handles with the mouse.
#include "support/automation.h"
#include "support/stored_data.h"

namespace zkann::test {
namespace {

class RotationHandle : public AutomationTest {
 protected:
  struct Hit {
    uint32_t Code = ANN_HIT_NONE;
    uint32_t Id = 0;
    AnnHandle Object = nullptr;
  };

  Hit HitAt(POINT point) {
    Hit hit;
    AnnHitTestInfo info{};
    EXPECT_EQ(K_AnnHitTest(page, &point, &hit.Code, &hit.Object, &info, sizeof info), ANN_SUCCESS);
    hit.Id = info.HandleId;
    return hit;
  }

  // As a user draws it: the new rectangle is the one selected.
  AnnHandle DrawRect() {
    UseTool(ANN_TOOL_RECT);
    Drag({100, 100}, {200, 150});
    UseTool(ANN_TOOL_SELECT);
    return Newest();
  }
};

TEST_F(RotationHandle, TheCenterMovesWithItsGripAndTheGripTurnsAboutIt) {
  const AnnHandle rect = DrawRect();
  ASSERT_EQ(RectOf(rect), (AnnRectD{100, 100, 200, 150}));
  const Hit grip = HitAt({150, 70});
  EXPECT_EQ(grip.Code, ANN_HIT_ROTATE_HANDLE);
  EXPECT_EQ(grip.Id, ANN_HANDLE_ID_ROTATE_GRIP);
  EXPECT_EQ(grip.Object, rect);

  Drag({150, 125}, {100, 100});
  EXPECT_EQ(RectOf(rect), (AnnRectD{100, 100, 200, 150}));
  const Hit moved = HitAt({100, 45});
  EXPECT_EQ(std::pair(moved.Code, moved.Id), std::pair(ANN_HIT_ROTATE_HANDLE, ANN_HANDLE_ID_ROTATE_GRIP));

  Drag({100, 45}, {155, 100});
  EXPECT_EQ(RectOf(rect), (AnnRectD{50, 100, 100, 200}));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(UndoSteps(), 3u);
}

TEST_F(RotationHandle, TheFramesGripTurnsTheWholeSelection) {
  const AnnHandle left = AddRect({100, 100, 150, 150});
  const AnnHandle right = AddRect({250, 100, 300, 150});
  K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN);
  const Hit grip = HitAt({200, 70});
  ASSERT_EQ(std::pair(grip.Code, grip.Id), std::pair(ANN_HIT_MULTISELECT_ROTATE_HANDLE, 101u));
  host.Forget();
  Drag({200, 70}, {230, 125});
  EXPECT_EQ(RectOf(left), (AnnRectD{175, 25, 225, 75}));
  EXPECT_EQ(RectOf(right), (AnnRectD{175, 175, 225, 225}));
  const std::vector<AnnEventRecord> turns = host.EventsOf(ANN_EVENT_ROTATE_SELECTED);
  ASSERT_EQ(turns.size(), 2u);
  EXPECT_EQ(turns.back().When, ANN_EVENT_AFTER);
}

// All that the host can give a rotation handle, and where it lies.
struct RotateHandleLook {
  uint32_t Id = 0;
  double ObjectX = 0;
  double ObjectY = 0;
  uint32_t Visible = 0;
  COLORREF PenColor = 0;
  COLORREF FillColor = 0;
  uint32_t Shape = 0;
  uint32_t Value = 0;

  bool operator==(const RotateHandleLook&) const = default;
};
using RotateHandleLooks = std::vector<RotateHandleLook>;

void PrintTo(const RotateHandleLook& look, std::ostream* out) {
  *out << "{" << look.Id << " at " << look.ObjectX << "," << look.ObjectY << " visible " << look.Visible
       << " pen " << look.PenColor << " fill " << look.FillColor << " shape " << look.Shape << " value "
       << look.Value << "}";
}

int ZKANN_CALL NoteRotateHandle(AnnHandle, AnnEnumHandleRecord* record, void* looks) {
  if (record->Group == ANN_HIT_ROTATE_HANDLE) {
    static_cast<RotateHandleLooks*>(looks)->push_back({record->Id, record->ObjectX, record->ObjectY,
                                                       record->Visible, record->PenColor, record->FillColor,
                                                       record->Shape, record->Value});
  }
  return ANN_ENUM_KEEP;
}

RotateHandleLooks RotateHandleLooksOf(AnnHandle object) {
  RotateHandleLooks looks;
  EXPECT_EQ(K_AnnEnumerateHandles(object, NoteRotateHandle, &looks), ANN_SUCCESS);
  return looks;
}

// The centre takes other colours and the cursor that `cursor` points to; the grip is hidden as a square.
int ZKANN_CALL RestyleRotateHandle(AnnHandle, AnnEnumHandleRecord* record, void* cursor) {
  if (record->Group != ANN_HIT_ROTATE_HANDLE) return ANN_ENUM_KEEP;
  if (record->Id == ANN_HANDLE_ID_ROTATE_CENTER) {
    record->PenColor = RGB(200, 0, 0);
    record->FillColor = RGB(0, 0, 200);
    record->Value = *static_cast<const uint32_t*>(cursor);
  } else {
    record->Visible = FALSE;
    record->Shape = ANN_HANDLE_SQUARE;
  }
  return ANN_ENUM_CHANGE;
}

// The look that the host gives the rotation handles stays theirs through whatever moves them or copies the
// object, and the copies' looks stay apart.
TEST_F(RotationHandle, TheHostsLookStaysWithTheHandles) {
  const AnnHandle rect = AddRect();
  const RotateHandleLooks standard = RotateHandleLooksOf(rect);
  ASSERT_EQ(standard.size(), 2u);
  uint32_t cursor = 77;
  ASSERT_EQ(K_AnnEnumerateHandles(rect, RestyleRotateHandle, &cursor), ANN_SUCCESS);
  const RotateHandleLooks restyled = RotateHandleLooksOf(rect);
  ASSERT_NE(restyled, standard);
  // A click finds the handles by their look too: the hidden grip is not there.
  K_AnnSetSelected(rect, TRUE, 0);
  EXPECT_EQ(HitAt({150, 125}).Id, ANN_HANDLE_ID_ROTATE_CENTER);
  EXPECT_NE(HitAt({150, 70}).Code, ANN_HIT_ROTATE_HANDLE);
  K_AnnSetSelected(rect, FALSE, 0);
  const std::string saved = Saved(page);
  K_AnnSetUndoDepth(automation, 2);
  ASSERT_EQ(K_AnnAddUndoNode(automation), ANN_SUCCESS);
  const Owned copy = CopyOf(rect);

  // Where each of them lies after a move by (20, 10).
  RotateHandleLooks moved = restyled;
  for (RotateHandleLook& look : moved) {
    look.ObjectX += 20;
    look.ObjectY += 10;
  }
  ASSERT_EQ(K_AnnMove(rect, 20, 10, 0), ANN_SUCCESS);
  EXPECT_EQ(RotateHandleLooksOf(rect), moved);
  EXPECT_EQ(RotateHandleLooksOf(copy), restyled);
  cursor = 78;
  ASSERT_EQ(K_AnnEnumerateHandles(copy, RestyleRotateHandle, &cursor), ANN_SUCCESS);
  EXPECT_EQ(RotateHandleLooksOf(copy).at(0).Value, cursor);
  EXPECT_EQ(RotateHandleLooksOf(rect), moved);

  // A file keeps the look, but a page read from one places standard handles anew.
  const Owned loaded = Loaded(saved);
  EXPECT_EQ(RotateHandleLooksOf(ChildrenOf(loaded).at(0)), standard);
  EXPECT_NE(Saved(loaded), saved);

  // A turn about the centre leaves the centre where it was.
  const AnnPointD center{moved[0].ObjectX, moved[0].ObjectY};
  ASSERT_EQ(K_AnnRotate(rect, 90, &center, 0), ANN_SUCCESS);
  RotateHandleLooks turned = RotateHandleLooksOf(rect);
  ASSERT_EQ(turned.size(), 2u);
  EXPECT_EQ(turned[0], moved[0]);
  turned[1].ObjectX = moved[1].ObjectX;
  turned[1].ObjectY = moved[1].ObjectY;
  EXPECT_EQ(turned[1], moved[1]);

  host.OnEvent = [](AnnEventRecord& event) { event.Continue = event.Event == ANN_EVENT_UNDO; };
  ASSERT_EQ(K_AnnUndo(automation), ANN_SUCCESS);
  EXPECT_EQ(RotateHandleLooksOf(Newest()), restyled);
  EXPECT_EQ(Saved(page), saved);
}

}  // namespace
}  // namespace zkann::test
