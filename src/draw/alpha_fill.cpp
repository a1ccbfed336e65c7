// The fill of ANN_FILLMODE_ALPHA: the back colour, blended over a shape at a constant opacity.
#include "draw/alpha_fill.h"

#include <new>

#include "draw/far_shapes.h"
#include "draw/object_dc.h"
#include "draw/paint_session.h"
#include "geometry/points.h"
#include "platform/kernel/pixels.h"

namespace zkann {
namespace {

// One pixel, which AlphaBlend stretches over a shape of any size.
class ColorSource : Pinned {
 public:
  explicit ColorSource(COLORREF color) : dc_{CreateCompatibleDC(nullptr)} {
    BITMAPINFO info{};
    info.bmiHeader = {
        .biSize = sizeof info.bmiHeader, .biWidth = 1, .biHeight = 1, .biPlanes = 1, .biBitCount = 32};
    RGBQUAD* pixel = nullptr;
    surface_.reset(
        CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixel), nullptr, 0));
    if (!dc_ || !surface_) throw std::bad_alloc{};
    *pixel = EntryOfColor(color);
    SelectObject(dc_.get(), surface_.get());
  }

  HDC get() const { return dc_.get(); }

 private:
  GdiBitmap surface_;  // Declared before the context, so that it is no longer selected when it is deleted.
  MemoryDC dc_;
};

void Blend(HDC dc, const RECT& shape, const AnnObjectRecord& object) {
  const RECT box = Intersection(shape, Inflate(VisibleArea(dc), 1));
  if (IsEmpty(box)) return;
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(object.Alpha), 0};
  const auto blendFrom = [&](HDC source) {
    AlphaBlend(dc, box.left, box.top, Saturate(Width(box)), Saturate(Height(box)), source, 0, 0, 1, 1, blend);
  };
  PaintSession* session = PaintSession::Of(dc);
  if (const HDC kept = session ? session->ColorSource(object.BackColor) : nullptr) return blendFrom(kept);
  const ColorSource source{object.BackColor};
  blendFrom(source.get());
}

// Within a paint session only the clip is put back, which costs a small part of saving the whole context.
class ClipKept : Pinned {
 public:
  explicit ClipKept(HDC dc) : dc_{dc}, clip_{CreateRectRgn(0, 0, 0, 0)} {
    if (!clip_) throw std::bad_alloc{};
    if (GetClipRgn(dc, clip_.get()) != 1) clip_.reset();
  }
  ~ClipKept() { SelectClipRgn(dc_, clip_.get()); }

 private:
  HDC dc_;
  Region clip_;  // Empty when the context had no clip.
};

// Answers whether a path is left, as it is when it cannot be ended or be made the clip.
template <typename Trace>
bool TraceAndBlend(HDC dc, const RECT& bounds, const AnnObjectRecord& object, Trace trace) {
  if (!BeginPath(dc)) return false;
  trace();
  if (!EndPath(dc) || !SelectClipPath(dc, RGN_AND)) return true;
  Blend(dc, bounds, object);
  return false;
}

// `trace` draws the shape's outline, which lies within `bounds`.
template <typename Trace>
void BlendInside(HDC dc, const RECT& bounds, const AnnObjectRecord& object, Trace trace) {
  if (PaintSession::Of(dc)) {
    const ClipKept kept{dc};
    // Putting back a saved context would drop it too.
    if (TraceAndBlend(dc, bounds, object, trace)) AbortPath(dc);
    return;
  }
  const SavedDC saved{dc};
  TraceAndBlend(dc, bounds, object, trace);
}

}  // namespace

void AlphaFillRectangle(HDC dc, const RECT& rect, const AnnObjectRecord* object) {
  if (HasAlphaFill(object)) Blend(dc, WithoutFarEdges(rect), *object);
}

void AlphaFillEllipse(HDC dc, const RECT& rect, const AnnObjectRecord* object) {
  if (!HasAlphaFill(object)) return;
  BlendInside(dc, rect, *object, [&] { FarEllipse(dc, rect); });
}

void AlphaFillPolygon(HDC dc, std::span<const POINT> points, const AnnObjectRecord* object) {
  if (!HasAlphaFill(object)) return;
  BlendInside(dc, BoundsOf(points), *object, [&] { FarPolygon(dc, points); });
}

void AlphaFillPolyBezier(HDC dc, std::span<const POINT> points, const AnnObjectRecord* object) {
  if (!HasAlphaFill(object)) return;
  BlendInside(dc, BoundsOf(points), *object, [&] { FarPolyBezierFigure(dc, points); });
}

}  // namespace zkann
