// Draws trees of objects away from their window: scaled onto any context, or into a metafile.
#include "draw/render.h"

#include <utility>

#include "draw/paint_session.h"
#include "draw/painter.h"
#include "geometry/bounds.h"
#include "geometry/points.h"

namespace zkann {
namespace {

constexpr int kHundredthsPerMillimetre = 100;

void ForEachVisible(AnnObjectRecord& object, FunctionRef<void(AnnObjectRecord&)> visit) {
  if (!object.Visible) return;
  visit(object);
  for (AnnObjectRecord* child = object.FirstChild; child; child = child->NextSibling)
    ForEachVisible(*child, visit);
}

// Selecting a container widens its bounds for the handles, which must not move what lies in it.
RECT ReferenceRect(const AnnObjectRecord& frame) {
  return frame.IsContainer() && frame.IsSelected() ? AnnGetDeviceRect(frame, frame.Derived().ObjectToClient)
                                                   : frame.DeviceBounds;
}

// From pixels to the hundredths of a millimetre in which a metafile states its frame.
RECT MetafileFrame(HDC screen, const RECT& pixels) {
  const auto convert = [screen](int64_t value, int millimetres, int resolution) {
    return Saturate(value * GetDeviceCaps(screen, millimetres) * kHundredthsPerMillimetre /
                    GetDeviceCaps(screen, resolution));
  };
  return {convert(pixels.left, HORZSIZE, HORZRES), convert(pixels.top, VERTSIZE, VERTRES),
          convert(pixels.right, HORZSIZE, HORZRES), convert(pixels.bottom, VERTSIZE, VERTRES)};
}

// A metafile that is being recorded; dropped unless it is finished.
class EmfRecorder : Pinned {
 public:
  explicit EmfRecorder(const RECT& pixels) {
    const ScreenDC screen;
    if (!screen) return;
    const RECT frame = MetafileFrame(screen.get(), pixels);
    dc_ = CreateEnhMetaFileW(screen.get(), nullptr, &frame, nullptr);
  }
  ~EmfRecorder() { Finish(); }

  HDC get() const { return dc_; }
  EnhMetafile Finish() { return EnhMetafile{dc_ ? CloseEnhMetaFile(std::exchange(dc_, nullptr)) : nullptr}; }

 private:
  HDC dc_ = nullptr;
};

}  // namespace

void ForEachRenderedObject(AnnObjectRecord& start, FunctionRef<void(AnnObjectRecord&)> visit) {
  const AnnObjectRecord* const end = start.IsContainer() ? nullptr : start.NextSibling;
  for (AnnObjectRecord* object = &start; object != end; object = object->NextSibling)
    ForEachVisible(*object, visit);
}

AnnMatrix Placement::ToDevice(const AnnObjectRecord& object) const {
  return AnnMatrixMultiply(object.Derived().ObjectToClient, Mapping);
}

Status PlaceOnto(const AnnObjectRecord& frame, RECT destination, Placement& placement) {
  if (destination.top > destination.bottom) std::swap(destination.top, destination.bottom);
  const std::optional<AnnMatrix> mapping = AnnRectToRectMatrix(ReferenceRect(frame), destination);
  if (!mapping || IsEmpty(destination)) return ANN_ERR_INVALID_PARAMETER;
  placement = {*mapping, destination};
  return ANN_SUCCESS;
}

void AnnRenderObjects(HDC dc, AnnObjectRecord& start, const Placement& placement,
                      FunctionRef<bool(const AnnObjectRecord&)> wanted) {
  const PaintSession session{dc};
  ForEachRenderedObject(start, [&](AnnObjectRecord& object) {
    if (wanted(object)) AnnDrawObject(dc, placement.Clip, object, placement.ToDevice(object));
  });
}

Status AnnPrint(HDC dc, const RECT* destination, AnnObjectRecord& object) {
  Placement placement;
  const Status status = PlaceOnto(object, destination ? *destination : ReferenceRect(object), placement);
  if (!Failed(status)) AnnRenderObjects(dc, object, placement, [](const AnnObjectRecord&) { return true; });
  return status;
}

EnhMetafile AnnRenderToEmf(AnnObjectRecord& object, bool selectedOnly, MenuItem item) {
  // The frame alone says where the picture starts: a window origin as well would shift it twice.
  EmfRecorder recorder{AnnGetRoot(object).DeviceBounds};
  if (!recorder.get()) return {};
  AnnRenderObjects(recorder.get(), object, {.Clip = object.DeviceBounds}, [&](const AnnObjectRecord& each) {
    return (!selectedOnly || each.IsSelected()) && (!item || AnnIsMenuItemEnabled(each, *item));
  });
  return recorder.Finish();
}

}  // namespace zkann
