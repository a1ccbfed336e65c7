// The automation's own fields are the defaults; each one reaches the object as if the host had set it.
#include "automation/defaults.h"

#include "core/fixed_state.h"
#include "core/option_records.h"
#include "core/properties.h"
#include "core/rotate_options.h"
#include "core/settings.h"
#include "core/styles.h"

namespace zkann {
namespace {

// Stops at nothing: the object keeps whatever its type does not take.
class Defaults {
 public:
  Defaults(const AnnObjectRecord& automation, AnnObjectRecord& object) : from_(automation), to_(object) {}

  template <typename... T>
  void Copy(const Property<T>&... properties) {
    (Set(properties, properties.Of(from_)), ...);
  }

  template <typename T>
  void Set(const Property<T>& property, std::type_identity_t<T> value) {
    Take(property.AppliesTo(to_) ? AnnSetProperty(to_, property, std::move(value), 0)
                                 : Status{ANN_ERR_NOT_SUPPORTED});
  }

  void Take(Status status) {
    if (to_.IsAlive()) status_ = status;
  }

  bool Alive() const { return to_.IsAlive() && from_.IsAlive(); }
  Status Result() const { return status_; }

 private:
  const AnnObjectRecord& from_;
  AnnObjectRecord& to_;
  Status status_ = ANN_SUCCESS;
};

void GiveLookDefaults(const AnnObjectRecord& automation, AnnObjectRecord& object, Defaults& defaults) {
  defaults.Set(kBackColor, AnnGetAutoBackColor(automation, object.Type));
  if (defaults.Alive()) defaults.Take(AnnSetFillMode(object, automation.FillMode, automation.Alpha, 0));
  defaults.Copy(kFillPattern, kFontBold, kFontItalic);
  if (!defaults.Alive()) return;
  defaults.Set(kFontName, object.Type == ANNOBJECT_BUTTON ? automation.Automation().ButtonFontName
                                                          : automation.TextPart().FontName);
  defaults.Copy(kFontSize, kFontStrikeThrough, kFontUnderline, kForeColor);
  if (defaults.Alive() && !object.IsContainer()) defaults.Copy(kLineStyle, kLineWidth);
  defaults.Copy(kPolyFillMode);
  if (defaults.Alive()) defaults.Take(AnnSetRop2(object, automation.Rop2, 0));
  if (!defaults.Alive()) return;
  if (object.Type == ANNOBJECT_POINT) {
    defaults.Set(kTransparent, automation.Point().AutoPointTransparent);
    defaults.Set(kTransparentColor, automation.Point().AutoPointTransparentColor);
  } else {
    defaults.Copy(kTransparent, kTransparentColor);
  }
  defaults.Copy(kShowLockedIcon);
}

void GiveMeasureDefaults(const AnnObjectRecord& automation, AnnObjectRecord& object, Defaults& defaults) {
  if (defaults.Alive()) defaults.Take(AnnSetHyperlink(object, HyperlinkOf(automation), 0));
  defaults.Copy(kBitmapDpiX, kBitmapDpiY);
  if (defaults.Alive()) defaults.Take(AnnSetUnit(object, UnitOf(automation), 0));
  defaults.Copy(kGaugeLength, kTicMarkLength);
  if (defaults.Alive()) defaults.Take(AnnSetNodes(object, automation.ShowNodes, automation.NodeGap, 0));
  if (defaults.Alive()) defaults.Take(AnnSetProtractorOptions(object, ProtractorOf(automation), 0));
  if (!defaults.Alive()) return;
  constexpr uint32_t kAllEncryptOptions = 0x3FF;
  AnnEncryptOptions encrypt{.Size = sizeof(AnnEncryptOptions), .Flags = kAllEncryptOptions};
  AnnGetEncryptOptions(automation, encrypt);
  defaults.Take(AnnSetEncryptOptions(object, encrypt, 0));
  if (!defaults.Alive()) return;
  // A point took its transparency with the point defaults, which the options must not undo.
  AnnPointOptions point{
      .Size = sizeof(AnnPointOptions),
      .Flags = object.Type == ANNOBJECT_POINT
                   ? kAllPointOptions & ~(ANN_POINT_TRANSPARENT | ANN_POINT_TRANSPARENT_COLOR)
                   : kAllPointOptions};
  AnnGetPointOptions(automation, point);
  defaults.Take(AnnSetPointOptions(object, point, AnnPointBitmap(automation), 0));
}

void GiveTextDefaults(const AnnObjectRecord& automation, AnnObjectRecord& object, Defaults& defaults) {
  if (!defaults.Alive()) return;
  constexpr uint32_t kAllButText = 0x3FFF & ~ANN_NAME_TEXT;
  AnnNameOptions name{.Size = sizeof(AnnNameOptions), .Flags = kAllButText};
  AnnGetNameOptions(automation, name);
  defaults.Take(AnnSetNameOptions(object, name, 0));
  if (defaults.Alive()) {
    const AnnRotateOptions rotate{.Size = sizeof(AnnRotateOptions),
                                  .Flags = ANN_ROTATE_SHOW_HANDLES,
                                  .ShowHandles = automation.ShowRotateHandles};
    defaults.Take(AnnApplyRotateOptions(object, rotate, 0));
  }
  defaults.Copy(kTextAlign, kTextRotate, kPointerFixed, kTextExpandTokens);
  if (defaults.Alive() && HasOption(ANN_OPTION_TEXT_OPTIONS)) {
    // Rich text takes the same colour and switches, into its own text.
    AnnTextOptions text{.Size = sizeof(AnnTextOptions),
                        .Flags = ANN_TEXTOPTION_SHOW_TEXT | ANN_TEXTOPTION_SHOW_BORDER |
                                 ANN_TEXTOPTION_COLOR | ANN_TEXTOPTION_RICH_TEXT};
    AnnGetTextOptions(automation, text);
    defaults.Take(AnnSetTextOptions(object, text, 0));
  }
  defaults.Copy(kTextFixedSize, kLineFixedWidth, kShowStampBorder);
  if (defaults.Alive()) {
    defaults.Set(kShowFlags, object.Type == ANNOBJECT_PROTRACTOR ? automation.Automation().ProtractorShowFlags
                                                                 : automation.MeasureOptions().ShowFlags);
  }
}

void GivePictureDefaults(const AnnObjectRecord& automation, AnnObjectRecord& object, Defaults& defaults) {
  if (!defaults.Alive()) return;
  const AnnAutomationArea& area = automation.Automation();
  if (object.Type == ANNOBJECT_HOTSPOT || object.Type == ANNOBJECT_FREEHANDHOTSPOT) {
    if (!area.HotspotMetafile.empty()) defaults.Take(AnnSetMetafile(object, area.HotspotMetafile, false, 0));
  } else if (object.Type == ANNOBJECT_ENCRYPT) {
    if (!area.EncryptMetafile.empty()) defaults.Take(AnnSetMetafile(object, area.EncryptMetafile, false, 0));
    if (defaults.Alive() && !area.DecryptMetafile.empty()) {
      defaults.Take(AnnSetMetafile(object, area.DecryptMetafile, true, 0));
    }
  }
  if (defaults.Alive()) defaults.Take(AnnSetFixed(object, automation.Fixed, false, 0));
  if (!defaults.Alive()) return;
  const AnnMenuBits row = area.TypeMenus[object.Type];
  defaults.Take(AnnSetMenuState(object, static_cast<int32_t>(object.Type), row.MenuState.data(),
                                row.MenuFlags.data(), ANN_MENU_ITEM_COUNT, 0));
}

}  // namespace

Status AnnApplyAutoDefaults(const AnnObjectRecord& automation, AnnObjectRecord& object) {
  Defaults defaults{automation, object};
  GiveLookDefaults(automation, object, defaults);
  GiveMeasureDefaults(automation, object, defaults);
  GiveTextDefaults(automation, object, defaults);
  GivePictureDefaults(automation, object, defaults);
  return defaults.Result();
}

}  // namespace zkann
