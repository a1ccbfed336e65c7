// Matches the objects of two trees, and compares the properties whose change the host is told of.
#include "automation/page_difference.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_set>

#include "core/settings.h"
#include "zkann/events.h"

namespace zkann {
namespace {

using Object = const AnnObjectRecord&;

auto State(Object o) {
  return std::tie(o.Type, o.Visible, o.IsSelected(), o.Version, o.Rare().LockKey, o.ShowLockedIcon,
                  o.ShowRotateHandles, o.RotateHandlesStale, o.ShowNodes, o.NodeGap,
                  o.Name().HyperlinkMenuEnable);
}

auto Style(Object o) {
  return std::tie(o.LineWidth, o.LineStyle, o.FillPattern, o.FillMode, o.Alpha, o.PolyFillMode, o.ForeColor,
                  o.BackColor, o.Rop2, o.Pictures().Transparent, o.Pictures().TransparentColor,
                  o.Point().AutoPointTransparent, o.Point().AutoPointTransparentColor);
}

auto Lettering(Object o) {
  return std::tie(o.TextPart().Text, o.TextPart().FontName, o.FontSize, o.TextPart().FontBold,
                  o.TextPart().FontItalic, o.TextPart().FontStrikeThrough, o.TextPart().FontUnderline,
                  o.TextPart().TextColor, o.Rtf().RtfTextColor, o.Rtf().RtfBackColor, o.Rare().TextWpfOptions,
                  o.Name().ShowName, o.Name().NameText, o.Rare().NameWpfOptions);
}

auto Placement(Object o) {
  return std::tie(o.RectPoints, o.Geometry().ArrowSegment, o.ScalarX, o.ScalarY, o.OffsetX, o.OffsetY);
}

auto Scale(Object o) {
  return std::tie(o.Pictures().BitmapDpiX, o.Pictures().BitmapDpiY, o.MeasureOptions().GaugeLength,
                  o.MeasureOptions().TicMarkLength, o.MeasureOptions().ShowFlags);
}

auto PictureSize(Object o) {
  return std::tuple{o.Pictures().Bitmap.Width(), o.Pictures().Bitmap.Height(),
                    o.Pictures().Bitmap.BitsPerPixel()};
}

auto Measurements(Object o) {
  const MeasureArea& area = o.Measure();
  return std::tie(area.Arm1.Length.Value, area.Arm1.Length.DisplayUnit, area.Arm2.Length.Value,
                  area.Arm2.Length.DisplayUnit, area.Angle);
}

bool SamePoints(Object a, Object b) {
  return a.Points.data() == b.Points.data() || std::ranges::equal(a.Points, b.Points);
}

// The record is packed, and so has no padding.
bool SameExtendedProperties(Object a, Object b) {
  return std::memcmp(&a.Rare().ExtendedProperties, &b.Rare().ExtendedProperties,
                     sizeof a.Rare().ExtendedProperties) == 0;
}

bool LookAlike(Object a, Object b) {
  const auto agree = [&](auto... aspects) { return ((aspects(a) == aspects(b)) && ...); };
  return agree(State, Style, Lettering, Placement, Scale, PictureSize, HyperlinkOf, UnitOf, ProtractorOf) &&
         SamePoints(a, b) && SameExtendedProperties(a, b) &&
         (!kMeasuringTypes.Has(a.Type) || agree(Measurements));
}

// Gives each object of a snapshot away once only: a copy that the host made has its original's number.
class Counterparts {
 public:
  explicit Counterparts(Object snapshot) {
    for (auto* object = snapshot.FirstChild; object; object = NextInSubtree(*object, snapshot)) {
      free_.emplace(object->ObjectNumber, object);
    }
  }

  const AnnObjectRecord* Claim(uint32_t number) {
    const auto found = free_.lower_bound(number);
    if (found == free_.end() || found->first != number) return nullptr;
    return *claimed_.insert(free_.extract(found).mapped()).first;
  }

  bool IsClaimed(Object object) const { return claimed_.contains(&object); }

 private:
  std::multimap<uint32_t, const AnnObjectRecord*> free_;
  std::unordered_set<const AnnObjectRecord*> claimed_;
};

}  // namespace

std::vector<Difference> AnnDiffContainers(Object live, Object snapshot) {
  std::vector<Difference> differences;
  Counterparts counterparts{snapshot};
  for (auto* object = live.FirstChild; object; object = NextInSubtree(*object, live)) {
    const AnnObjectRecord* earlier = counterparts.Claim(object->ObjectNumber);
    if (earlier && LookAlike(*object, *earlier)) continue;
    differences.push_back({object, earlier ? ANN_NOTIFY_OBJECT_CHANGED : ANN_NOTIFY_REMOVED});
  }
  for (auto* object = snapshot.FirstChild; object; object = NextInSubtree(*object, snapshot)) {
    if (!counterparts.IsClaimed(*object)) differences.push_back({object, ANN_NOTIFY_INSERTED});
  }
  return differences;
}

}  // namespace zkann
