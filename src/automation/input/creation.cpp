// From the press that makes a hidden object, through the define steps that give it its points, to the
// finish that shows it, selects it and tells the host.
#include "automation/input/creation.h"

#include <string>

#include "automation/defaults.h"
#include "automation/define/define.h"
#include "automation/define/new_object.h"
#include "automation/editors/rich_text_editor.h"
#include "automation/editors/text_editor.h"
#include "automation/gesture.h"
#include "automation/input/tools.h"
#include "automation/target.h"
#include "automation/unanswered.h"
#include "automation/undo.h"
#include "core/create.h"
#include "core/destroy.h"
#include "core/insert.h"
#include "core/option_records.h"
#include "core/properties.h"
#include "core/rich_text.h"
#include "core/selection.h"
#include "core/styles.h"
#include "geometry/update.h"
#include "media/activation.h"
#include "model/events.h"
#include "richtext/rich_edit.h"

namespace zkann {
namespace {

// Defaults reach the object while it is inserted, which is while this stands.
class Creating {
 public:
  explicit Creating(AnnObjectRecord& automation) : automation_(automation) {
    automation.Automation().Creating = true;
  }
  ~Creating() {
    if (automation_.IsAlive()) automation_.Automation().Creating = false;
  }
  Creating(const Creating&) = delete;
  Creating& operator=(const Creating&) = delete;

 private:
  AnnObjectRecord& automation_;
};

// A closing double-click, or a click back on the first vertex, would leave a vertex twice.
void DropRepeatedVertex(AnnObjectRecord& object) {
  const auto& points = object.Points;
  const size_t count = points.size();
  if (count <= 2 || (points[count - 1] != points[0] && points[count - 1] != points[count - 2])) return;
  object.Points.Resize(object.Points.size() - 1);
  AnnUpdateAndInvalidate(object, Redraw::Object);
}

void GiveNameOptions(const AnnObjectRecord& automation, AnnObjectRecord& object) {
  std::wstring name = AnnAutoText(&automation, ANN_TEXT_DEFAULT_NAME);
  const AnnNameOptions options{.Size = sizeof(AnnNameOptions),
                               .Flags = ANN_NAME_SHOW | ANN_NAME_TEXT | ANN_NAME_OFFSET | ANN_NAME_RESTRICT,
                               .ShowName = automation.Name().ShowName,
                               .Text = name.data(),
                               .OffsetX = automation.Name().NameOffset.x,
                               .OffsetY = automation.Name().NameOffset.y,
                               .Restrict = automation.Name().NameRestrict};
  Ignore(AnnSetNameOptions(object, options, 0), kDefaultsStopAtNothing);
}

void GiveDefaultText(const AnnObjectRecord& automation, AnnObjectRecord& object) {
  if (!kText.AppliesTo(object)) return;
  Ignore(AnnSetProperty(object, kText, std::wstring(AnnAutoText(&automation, ANN_TEXT_DEFAULT_TEXT)), 0),
         kDefaultsStopAtNothing);
}

void GiveRichText(AnnObjectRecord& automation, AnnObjectRecord& object) {
  Ignore(AnnSetRtfText(object, kRtfFormatRtf, AnnAutoText(&automation, ANN_TEXT_DEFAULT_RICH_TEXT), 0),
         kDefaultsStopAtNothing);
  if (automation.IsAlive() && object.IsAlive()) AnnGiveRtfDefaults(automation, object);
}

class Creation final : public Gesture {
 public:
  Creation(AnnObjectRecord& automation, HWND window, POINT point)
      : Gesture(automation, window, point), kind_(AnnToolOf(tool_)) {}

  POINT Constrain(POINT point) const override { return AnnConstrainToolPoint(tool_, LastPoint, point); }

  void OnPress(const MouseInput& mouse) override {
    AnnObjectRecord* object = object_.get();
    if (!object) return End(mouse.Point);
    if (kind_.Group == ToolGroup::Vertices) {
      if (mouse.DoubleClick) return End(mouse.Point);
      Ignore(AnnDefine(*object, mouse.Point, ANN_DEFINE_APPEND), kUnansweredGesture);
      LastPoint = mouse.Keys & MK_SHIFT ? Constrain(mouse.Point) : mouse.Point;
    } else if (object->Type == ANNOBJECT_PROTRACTOR) {
      if (object->Points.size() > 2) return End(mouse.Point);
      Ignore(AnnDefine(*object, mouse.Point, ANN_DEFINE_APPEND), kUnansweredGesture);
    } else if (object->Type == ANNOBJECT_TEXTPOINTER &&
               AnnGetTextPointerPhase(*object) == TextPointerPhase::Tip) {
      AnnSetTextPointerPhase(*object, TextPointerPhase::Complete);
      End(mouse.Point);
    }
  }

  Input OnMove(const MouseInput& mouse) override {
    AnnObjectRecord* object = object_.get();
    // The host chose another tool meanwhile, or Escape cancelled.
    if (!object || AnnToolOf(automation_.Automation().Tool).Type != object->Type || IsCancelled()) {
      End(mouse.Point);
      return Input::Passed;
    }
    const bool multiClick = kind_.Group == ToolGroup::Vertices || kind_.Group == ToolGroup::OwnEnd;
    Ignore(AnnDefine(*object, mouse.Point, multiClick ? ANN_DEFINE_UPDATE : ANN_DEFINE_APPEND),
           kUnansweredGesture);
    if (automation_.IsAlive()) automation_.Automation().XorFeedbackValid = true;
    return Input::Used;
  }

  void OnRelease(POINT point) override {
    AnnObjectRecord* object = object_.get();
    if (!object || kind_.Group == ToolGroup::OneDrag) return End(point);
    if (object->Type == ANNOBJECT_TEXTPOINTER && AnnGetTextPointerPhase(*object) == TextPointerPhase::Box) {
      Ignore(AnnDefine(*object, point, ANN_DEFINE_UPDATE), kUnansweredGesture);
      if (object_) AnnSetTextPointerPhase(*object_, TextPointerPhase::BoxDone);
    }
    if (IsCancelled()) End(point);
  }

  void OnRightPress(POINT point) override {
    if (kind_.Group == ToolGroup::Vertices) End(point);
  }

 private:
  void Finish(POINT point) override {
    const bool cancelled = IsCancelled();
    if (AnnObjectRecord* object = object_.get())
      Ignore(AnnDefine(*object, point, ANN_DEFINE_END), kUnansweredGesture);
    if (kind_.Group == ToolGroup::Vertices && object_) DropRepeatedVertex(*object_);
    if (object_) Ignore(AnnSetProperty(*object_, kVisible, true, 0), kUnansweredEdit);
    if (object_) Ignore(AnnSetSelected(*object_, true, 0), kSelectionRefusedStays);
    ReleaseMouse();
    if (kind_.TakesDefaultText && object_ && automation_.IsAlive()) GiveDefaultText(automation_, *object_);
    if (object_ && automation_.IsAlive() && object_->Type == ANNOBJECT_RTF)
      GiveRichText(automation_, *object_);
    if (object_ && automation_.IsAlive()) GiveNameOptions(automation_, *object_);
    if (object_) AnnNotify(*object_, ANN_NOTIFY_CREATE_END);
    if (object_) AnnNotifyObjectsChanged(*object_, 0);
    if (automation_.IsAlive()) AnnNotifyContainerChanged(automation_);
    if (cancelled) return Discard();
    if (kind_.EditsText && !IsInterrupted() && object_ && automation_.IsAlive()) EditText();
  }

  void EditText() {
    automation_.Automation().CurrentObject = object_;
    AnnBeginTextEdit(automation_, window_);
  }

  void Discard() {
    if (object_) AnnRemoveObject(*object_, 0);
    if (object_)
      Ignore(AnnDestroyObjects(*object_, 0), "a creation that is given up has no caller to answer");
    if (automation_.IsAlive()) automation_.Automation().CurrentObject = {};
  }

  const Tool kind_;
};

// Answers null when the object could not be made, or the host would not have it inserted.
AnnObjectRecord* Insert(AnnObjectRecord& automation, AnnObjectType type) {
  AnnObjectRecord* container = AnnContainerOf(automation);
  ObjectPtr object;
  if (!container || Failed(AnnCreateObject(type, object))) return nullptr;
  const ObjectRef made{*object};
  {
    const Creating creating{automation};
    if (Failed(AnnInsertIntoContainer(*container, *object, ANN_FLAG_NEW_NUMBER))) return nullptr;
  }
  if (!made || !made->Parent) return nullptr;
  return object.release();
}

void GivePicture(AnnObjectRecord& object, const Tool& kind) {
  if (!kind.Picture) return;
  if (*kind.Picture == ANN_PICTURE_HOTSPOT && !object.Pictures().MetaBitmap.empty()) return;
  Ignore(AnnSetPredefinedPicture(object, *kind.Picture, 0),
         "a picture that a hotspot cannot take leaves it drawn without one");
}

}  // namespace

Input AnnCreationPress(AnnObjectRecord& automation, HWND window, const MouseInput& mouse) {
  const Tool kind = AnnToolOf(automation.Automation().Tool);
  if (!kind.Type) return Input::Passed;
  Ignore(AnnPushUndo(automation), kUndoStepOptional);
  AnnObjectRecord* object = Insert(automation, *kind.Type);
  if (!automation.IsAlive()) return Input::Used;
  automation.Automation().CurrentObject = ObjectRef(object);
  if (!object) {
    if (*kind.Type == ANNOBJECT_VIDEO) AnnShowMultimediaMissing(window, automation);
    if (*kind.Type == ANNOBJECT_RTF && !AnnRichEditReady()) AnnShowRichEditMissing(window, &automation);
    return Input::Used;
  }
  const ObjectRef made{*object};
  GivePicture(*object, kind);
  AnnDeselectAll(automation);
  if (made) AnnNotify(*made, ANN_NOTIFY_CREATE_BEGIN);
  UpdateWindow(window);
  if (!made || !automation.IsAlive()) return Input::Passed;
  auto creation = std::make_shared<Creation>(automation, window, mouse.Point);
  Ignore(AnnDefine(*made, mouse.Point, ANN_DEFINE_BEGIN_SET), kUnansweredGesture);
  Gesture::Begin(std::move(creation));
  return Input::Passed;
}

}  // namespace zkann
