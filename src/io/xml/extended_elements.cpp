// The extended pen, brush and location, and the colour and line elements that also fill them.
#include "io/xml/elements.h"

namespace zkann::xml {
namespace {

using Object = AnnObjectRecord;

// Makes one element of two members: the colour as the text and the alpha as its Alpha attribute.
// ReadColor checks both before either member is set, so a bad value leaves the pair as it was.
template <auto kColor, auto kAlpha>
constexpr auto ColorWithAlpha(std::string_view name) {
  using Owner = decltype(OwnerOf(kColor));
  return Field<Owner>{name,
                      [](Writer& out, const Owner& owner) {
                        WriteColor(out, {owner.*kColor, owner.*kAlpha});
                      },
                      [](const Input& in, Owner& owner) {
                        const std::optional<Color> color = ReadColor(in);
                        if (!color) return false;
                        owner.*kColor = color->Value;
                        // A missing Alpha keeps the member's own alpha. ReadForeColor differs:
                        // there a missing one counts as ANN_MAX_ALPHA.
                        owner.*kAlpha = color->Alpha.value_or(owner.*kAlpha);
                        return true;
                      }};
}

// Goes through a local because Read takes a reference, which cannot safely point at the width
// inside the packed pen. That is also why the width has a row of its own instead of a Member row.
bool ReadPenWidth(const Input& in, AnnDotnetPen& pen) {
  double width = 0;
  if (!Read(in, width)) return false;
  pen.Width = width;
  return true;
}

// The width, the colour and the dash style are named constants because ReadPen also looks them up
// by name to see which of them the element holds.
constexpr Field<AnnDotnetPen> kPenWidth{
    "Width", [](Writer& out, const AnnDotnetPen& pen) { out.Value(pen.Width); }, ReadPenWidth};
constexpr auto kPenColor = ColorWithAlpha<&AnnDotnetPen::PenColor, &AnnDotnetPen::PenAlpha>("PenColor");
constexpr auto kDashStyle = Member<&AnnDotnetPen::DashStyle>("DashStyle");

constexpr Field<AnnDotnetPen> kPenFields[] = {
    Member<&AnnDotnetPen::UsePen, Form::Flag>("UsePen"),
    kPenWidth,
    Member<&AnnDotnetPen::Unit>("Unit"),
    kPenColor,
    kDashStyle,
};

// Records which values the Pen element gives, so that plain elements read after it leave these
// alone. Values that it lacks keep what plain elements have put there: LineWidth 3 followed by a
// Pen without a Width leaves a pen 3 wide.
bool ReadPen(const Input& in, Object& object) {
  object.EditRare().ExtendedProperties.Mask |= ANN_DOTNET_PEN;
  if (FindChild(in.Node, kPenWidth.Name)) in.State.PenHasWidth = true;
  if (FindChild(in.Node, kPenColor.Name)) in.State.PenHasColor = true;
  if (FindChild(in.Node, kDashStyle.Name)) in.State.PenHasDashStyle = true;
  return ReadElements(in, kPenFields, object.EditRare().ExtendedProperties.Pen);
}

// Limits writing only. A BackColor or HatchStyle found in the file is read even into a solid
// brush.
bool IsHatched(const AnnDotnetBrush& brush) { return !brush.Solid; }

constexpr Field<AnnDotnetBrush> kBrushFields[] = {
    Member<&AnnDotnetBrush::UseBrush, Form::Flag>("UseBrush"),
    Member<&AnnDotnetBrush::Solid, Form::Flag>("Solid"),
    ColorWithAlpha<&AnnDotnetBrush::ForeColor, &AnnDotnetBrush::ForeAlpha>("ForeColor"),
    ColorWithAlpha<&AnnDotnetBrush::BackColor, &AnnDotnetBrush::BackAlpha>("BackColor").If(IsHatched),
    Member<&AnnDotnetBrush::HatchStyle>("HatchStyle").If(IsHatched),
};

// The brush has no flags in ReadState as the pen has, so between this element and a BackColor with
// an alpha the later one in the file wins. The object table therefore writes BackColor first.
bool ReadBrush(const Input& in, Object& object) {
  object.EditRare().ExtendedProperties.Mask |= ANN_DOTNET_BRUSH;
  return ReadElements(in, kBrushFields, object.EditRare().ExtendedProperties.Brush);
}

// Without text options the pen is only a copy of the plain properties, which have no alpha.
void WriteForeColor(Writer& out, const Object& object) {
  // Outside the pen's group the colour has no alpha at all, and WriteColor then leaves out the
  // attribute.
  const Color color =
      ExtendedColor<ANN_DOTNET_PEN>(object, object.ForeColor, object.Rare().ExtendedProperties.Pen.PenAlpha);
  WriteColor(out, HasOption(ANN_OPTION_TEXT_OPTIONS) ? color : Color{color.Value});
}

// Puts the extended pen in force for each object that has this element, even without an alpha. A
// ForeColor of xff with no Alpha gives ForeColor 0xff and PenAlpha ANN_MAX_ALPHA, and PenColor
// 0xff too unless a Pen element has already given its colour.
bool ReadForeColor(const Input& in, Object& object) {
  const std::optional<Color> color = ReadColor(in);
  if (!color) return false;
  AnnDotnetProperties& extended = object.EditRare().ExtendedProperties;
  object.ForeColor = color->Value;
  extended.Mask |= ANN_DOTNET_PEN;
  extended.Pen.PenAlpha = color->Alpha.value_or(ANN_MAX_ALPHA);
  if (!in.State.PenHasColor) extended.Pen.PenColor = color->Value;
  return true;
}

void WriteBackColor(Writer& out, const Object& object) {
  WriteColor(out, ExtendedColor<ANN_DOTNET_BRUSH>(object, object.BackColor,
                                                  object.Rare().ExtendedProperties.Brush.ForeAlpha));
}

bool ReadBackColor(const Input& in, Object& object) {
  const std::optional<Color> color = ReadColor(in);
  if (!color) return false;
  object.BackColor = color->Value;
  // Only an alpha needs the extended brush, so a plain colour does not put it in force. A solid
  // brush keeps its colour in ForeColor, so the object's back colour goes there, and
  // WriteBackColor takes the alpha from ForeAlpha again.
  if (color->Alpha) {
    AnnDotnetProperties& extended = object.EditRare().ExtendedProperties;
    extended.Mask |= ANN_DOTNET_BRUSH;
    extended.Brush.Solid = TRUE;
    extended.Brush.ForeColor = color->Value;
    extended.Brush.ForeAlpha = *color->Alpha;
  }
  return true;
}

// The pen follows the plain values, but only a value that it does not hold already makes the rare part. Its
// members are packed, so each is compared as a copy: a reference to the width would be misaligned.
bool ReadLineWidth(const Input& in, Object& object) {
  if (!ReadProperty(in, object, kLineWidth)) return false;
  const double penWidth = object.Rare().ExtendedProperties.Pen.Width;
  // The pen gets the width as the object holds it after loading, not the number from the text. The
  // group's mask bit is left alone: this value alone does not make the object write a Pen element.
  if (!in.State.PenHasWidth && !StoresNothingNew(penWidth, object.LineWidth)) {
    object.EditRare().ExtendedProperties.Pen.Width = object.LineWidth;
  }
  return true;
}

bool ReadLineStyle(const Input& in, Object& object) {
  if (!ReadProperty(in, object, kLineStyle)) return false;
  const uint32_t penDashStyle = object.Rare().ExtendedProperties.Pen.DashStyle;
  // Works as the width does: a DashStyle from the Pen element stays, and the mask is not touched.
  if (!in.State.PenHasDashStyle && !StoresNothingNew(penDashStyle, object.LineStyle)) {
    object.EditRare().ExtendedProperties.Pen.DashStyle = object.LineStyle;
  }
  return true;
}

constexpr Field<AnnRectD> kRectangleFields[] = {
    Member<&AnnRectD::left>("Left"),
    Member<&AnnRectD::top>("Top"),
    Member<&AnnRectD::right>("Right"),
    Member<&AnnRectD::bottom>("Bottom"),
};

// E0 to E3 are the matrix row by row, E4 and E5 the shift.
constexpr Field<AnnMatrix> kTransformFields[] = {
    Member<&AnnMatrix::m11>("E0"), Member<&AnnMatrix::m12>("E1"), Member<&AnnMatrix::m21>("E2"),
    Member<&AnnMatrix::m22>("E3"), Member<&AnnMatrix::dx>("E4"),  Member<&AnnMatrix::dy>("E5"),
};

// Keeps what it could read, and never fails the object.
bool ReadLocation(const Input& in, Object& object) {
  AnnDotnetLocation& location = object.EditRare().ExtendedProperties.Location;
  AnnRectD rectangle = location.Rectangle;
  AnnMatrix transform = location.Transform;
  // A Rectangle that is absent has no attributes and counts as read, so Transform is still tried.
  // One that fails stops at the bad value: with a good Left and a bad Top, the new left is kept,
  // the attributes after Top are not read, and Transform is skipped.
  if (ReadAttributes(ElementInput(FindChild(in.Node, "Rectangle"), in.State), kRectangleFields, rectangle)) {
    ReadAttributes(ElementInput(FindChild(in.Node, "Transform"), in.State), kTransformFields, transform);
  }
  location.Rectangle = rectangle;
  location.Transform = transform;
  object.EditRare().ExtendedProperties.Mask |= ANN_DOTNET_LOCATION;
  return true;
}

}  // namespace

// The object table copies these rows while the program starts, and the order in which source files
// initialize is not fixed. Being constexpr, they have their values before that.
constexpr ObjectField kForeColorElement =
    ObjectField{"ForeColor", WriteForeColor, ReadForeColor}.For(kForeColorTypes);
constexpr ObjectField kBackColorElement =
    ObjectField{"BackColor", WriteBackColor, ReadBackColor}.For(kBackColorTypes);
// Keeps the name, the writer and the types of the property's row; only the reader is replaced, so
// that the pen follows.
constexpr ObjectField kLineWidthElement = ElementOf<kLineWidth>().ReadBy(ReadLineWidth);
constexpr ObjectField kLineStyleElement = ElementOf<kLineStyle>().ReadBy(ReadLineStyle);

constexpr ObjectField kPenElement{"Pen",
                                  [](Writer& out, const Object& object) {
                                    WriteElements(out, kPenFields, object.Rare().ExtendedProperties.Pen);
                                  },
                                  ReadPen, HasExtended<ANN_DOTNET_PEN>};

constexpr ObjectField kBrushElement{"Brush",
                                    [](Writer& out, const Object& object) {
                                      WriteElements(out, kBrushFields,
                                                    object.Rare().ExtendedProperties.Brush);
                                    },
                                    ReadBrush, HasExtended<ANN_DOTNET_BRUSH>};

// Without a writer IsWritten is false, so a location that was read stays in the object and is not
// written to XML.
constexpr ObjectField kLocationElement{"Location", nullptr, ReadLocation};

}  // namespace zkann::xml
