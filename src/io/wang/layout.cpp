// The attribute record, field by field, in both layouts.
#include "io/wang/layout.h"

namespace zkann::wang {
namespace {

// Moves the attribute record between bytes and MarkAttributes: one reader for each layout, and a
// writer that puts out the 32-bit one in the order in which ReadAttributes32 takes it.
constexpr size_t kReservedSize = 40;

bool ReadFontBytes(FieldReader& in, StoredFont& font) {
  return in.Get(font.Italic) && in.Get(font.Underline) && in.Get(font.StrikeOut) && in.Get(font.CharSet) &&
         in.Get(font.OutPrecision) && in.Get(font.ClipPrecision) && in.Get(font.Quality) &&
         in.Get(font.PitchAndFamily) && in.Get(font.Face);
}

}  // namespace

// The sizes add up to kAttributesSize32: type and box 20, colours 8, five words 20, font numbers
// 20, font bytes 40, last four fields 16, reserved 40, so 164.
bool ReadAttributes32(FieldReader& in, MarkAttributes& a) {
  StoredFont& f = a.Font;
  in.Get(a.Type) && in.Get(a.Left) && in.Get(a.Top) && in.Get(a.Right) && in.Get(a.Bottom) &&
      in.Get(a.Color1) && in.Get(a.Color2) && in.Get(a.Highlighting) && in.Get(a.Transparent) &&
      in.Get(a.LineSize) && in.Get(a.StartPoint) && in.Get(a.EndPoint) && in.Get(f.Height) &&
      in.Get(f.Width) && in.Get(f.Escapement) && in.Get(f.Orientation) && in.Get(f.Weight) &&
      ReadFontBytes(in, f) && in.Get(a.Minimizable) && in.Get(a.Time) && in.Get(a.Visible) &&
      in.Get(a.Permissions) && in.Skip(kReservedSize);
  // The && chain stops at the first short read, and its value is dropped because the reader
  // remembers the failure.
  return in.ok();
}

// Thirteen fields take 2 bytes instead of 4, so 164 - 26 = 138, kAttributesSize16; box, colours,
// time and permissions keep their width.
bool ReadAttributes16(FieldReader& in, MarkAttributes& a) {
  StoredFont& f = a.Font;
  in.GetNarrow(a.Type) && in.Get(a.Left) && in.Get(a.Top) && in.Get(a.Right) && in.Get(a.Bottom) &&
      in.Get(a.Color1) && in.Get(a.Color2) && in.GetNarrow(a.Highlighting) && in.GetNarrow(a.Transparent) &&
      in.GetNarrow(a.LineSize) && in.GetNarrow(a.StartPoint) && in.GetNarrow(a.EndPoint) &&
      in.GetNarrow(f.Height) && in.GetNarrow(f.Width) && in.GetNarrow(f.Escapement) &&
      in.GetNarrow(f.Orientation) && in.GetNarrow(f.Weight) && ReadFontBytes(in, f) &&
      in.GetNarrow(a.Minimizable) && in.Get(a.Time) && in.GetNarrow(a.Visible) && in.Get(a.Permissions) &&
      in.Skip(kReservedSize);
  return in.ok();
}

void WriteAttributes(FieldWriter& out, const MarkAttributes& a) {
  const StoredFont& f = a.Font;
  out.Put(a.Type).Put(a.Left).Put(a.Top).Put(a.Right).Put(a.Bottom);
  // The explicit ByteView picks the byte overload; a bare array would match the integer template
  // and fail its assertion.
  out.Put(ByteView{a.Color1}).Put(ByteView{a.Color2});
  out.Put(a.Highlighting).Put(a.Transparent).Put(a.LineSize).Put(a.StartPoint).Put(a.EndPoint);
  out.Put(f.Height).Put(f.Width).Put(f.Escapement).Put(f.Orientation).Put(f.Weight);
  out.Put(f.Italic).Put(f.Underline).Put(f.StrikeOut).Put(f.CharSet).Put(f.OutPrecision).Put(f.ClipPrecision);
  out.Put(f.Quality).Put(f.PitchAndFamily);
  out.Put(ByteView{reinterpret_cast<const uint8_t*>(f.Face.data()), f.Face.size()});
  out.Put(a.Minimizable).Put(a.Time).Put(a.Visible).Put(a.Permissions).Zeros(kReservedSize);
}

}  // namespace zkann::wang
