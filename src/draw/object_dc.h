// Sets a device context up with an object's pen, brush, colours and modes, and narrows its clip.
#pragma once

#include <optional>
#include <span>

#include "draw/paint_session.h"
#include "model/object.h"
#include "platform/kernel/gdi.h"

namespace zkann {

// What a painter may change in a context, put back on leaving. A screen or memory context is put back piece
// by piece, which costs a small part of saving the whole context; a metafile context with SaveDC, since it
// cannot be asked for its state.
class PainterState : Pinned {
 public:
  explicit PainterState(HDC dc);
  ~PainterState();

  // Within a paint session, a pen and brush that the session lends may stay selected on leaving, since the
  // next painter selects its own and the session puts the host's back at its end.
  void LeaveSessionSelections() { keepSelections_ = true; }
  // For a painter that leaves the clip as the host had it.
  void LeaveClip() { keepClip_ = true; }
  // Null outside a paint session.
  PaintSession* Session() const { return session_; }

 private:
  HDC dc_;
  int level_ = 0;                    // Of SaveDC, when it was used.
  const HostState* host_ = nullptr;  // A paint session's, or else `own_`.
  PaintSession* session_ = nullptr;
  bool keepSelections_ = false;
  bool keepClip_ = false;
  HostState own_;
};

// What a painter draws, which decides what its context needs.
enum class Drawn : bool {
  Anything,
  // Lines and fills alone: no text and no bitmap, the only ones that show the text colour.
  FiguresOnly,
};

// Every painter starts with one of these. Whatever the painter changes in the context afterwards (clip,
// alignment, colours) is put back too, but what it selects must be deselected before it is deleted.
class ObjectDC : Pinned {
 public:
  // Throws std::bad_alloc when Windows has no pen or brush left. `covered`, where the painter knows it, holds
  // every pixel that the figure covers when it is drawn with a pen of one pixel.
  ObjectDC(HDC dc, const RECT& clip, const AnnObjectRecord& object, const AnnMatrix& toDevice,
           Drawn drawn = Drawn::Anything, const std::optional<RECT>& covered = std::nullopt);

  // What the pen that it selected was made of, which spares asking the context; empty when it selected none.
  const std::optional<LOGPEN>& SelectedPen() const { return selectedPen_; }

 private:
  // Declared first, so that they are no longer selected when they are deleted. Empty where the paint
  // session lends its own.
  Pen pen_;
  Brush brush_;
  PainterState saved_;
  std::optional<LOGPEN> selectedPen_;
};

COLORREF ObjectTextColor(const AnnObjectRecord& object);
void AnnSetObjectROP2(HDC dc, const AnnObjectRecord& object);

// Both narrow the clip, and take logical units: unlike a region they hold under any mapping mode or world
// transform, and scale with an enhanced metafile that records them.
void ClipTo(HDC dc, const RECT& clip);
// By the winding rule. Nothing in a Windows metafile, which has no paths.
void ClipToPolygon(HDC dc, std::span<const POINT> corners);

// Holds all that drawing can reach, in logical units.
RECT VisibleArea(HDC dc);

}  // namespace zkann
