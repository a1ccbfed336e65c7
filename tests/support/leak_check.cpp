// Describes leaks; in the checked build, with the place where each item was made.
#include "support/leak_check.h"

#include <array>
#include <span>
#include <sstream>
#include <string>
#include <tuple>

#include "support/crash_report.h"
#include "support/tested_module.h"

namespace zkann::test {
namespace {

// Of fixed size, because the visitor must not allocate.
struct FirstItems {
  std::array<TrackedItem, 10> Items;
  size_t Count = 0;
};

FirstItems LiveItemsSince(uint64_t serial) {
  FirstItems first;
  const auto keep = [](const TrackedItem& item, void* context) {
    auto& kept = *static_cast<FirstItems*>(context);
    if (kept.Count < kept.Items.size()) kept.Items[kept.Count++] = item;
  };
  if (Tracking().VisitLiveItems) Tracking().VisitLiveItems(serial, keep, &first);
  return first;
}

bool g_WindowsKeepsGdiObjects = false;

const char* NameOfGdiType(size_t type) {
  switch (type) {
    case OBJ_PEN: return "pen";
    case OBJ_EXTPEN: return "extended pen";
    case OBJ_BRUSH: return "brush";
    case OBJ_FONT: return "font";
    case OBJ_PAL: return "palette";
    case OBJ_BITMAP: return "bitmap";
    case OBJ_REGION: return "region";
    case OBJ_MEMDC: return "memory context";
    case OBJ_METADC: return "Windows metafile context";
    case OBJ_METAFILE: return "Windows metafile";
    case OBJ_ENHMETADC: return "enhanced metafile context";
    case OBJ_ENHMETAFILE: return "enhanced metafile";
    default: return "other object";
  }
}

std::string DescribeGrowth(const GdiCounts& before, const GdiCounts& after) {
  std::string grown;
  for (size_t type = 0; type < after.size(); ++type) {
    if (after[type] > before[type])
      grown += "  " + std::to_string(after[type] - before[type]) + " " + NameOfGdiType(type) + "\n";
  }
  return grown.empty() ? grown : "Left behind GDI objects that the library does not track:\n" + grown;
}

}  // namespace

// Windows' own device contexts are left out: it keeps a cache of them that grows as windows draw.
GdiCounts CountGdiObjects() {
  constexpr UINT_PTR kLastIndex = 0xFFFF;
  GdiCounts counts{};
  for (UINT_PTR index = 1; index <= kLastIndex; ++index) {
    const DWORD type = GetObjectType(reinterpret_cast<HGDIOBJ>(index));
    if (type != 0 && type < counts.size() && type != OBJ_DC) ++counts[type];
  }
  return counts;
}

void LetWindowsKeepGdiObjects() { g_WindowsKeepsGdiObjects = true; }

LeakCheck::LeakCheck()
    : blocks_(Tracking().LiveBlocks),
      objects_(Tracking().LiveObjects),
      gdiObjects_(CountGdiObjects()),
      firstSerial_(Tracking().NextSerial) {
  g_WindowsKeepsGdiObjects = false;
}

std::string LeakCheck::Report() const {
  const intptr_t blocks = Tracking().LiveBlocks - blocks_;
  const intptr_t objects = Tracking().LiveObjects - objects_;
  if (blocks == 0 && objects == 0) {
    return g_WindowsKeepsGdiObjects ? std::string{} : DescribeGrowth(gdiObjects_, CountGdiObjects());
  }

  const FirstItems first = LiveItemsSince(firstSerial_);
  std::ostringstream report;
  report << "Left behind: " << blocks << " block(s) of memory and " << objects << " Windows object(s)\n";
  if (objects < 0) report << "  More objects were removed from the tracker than were added to it.\n";
  for (const TrackedItem& item : std::span(first.Items.data(), first.Count)) {
    if (item.File) {
      report << "  " << item.Kind << " made at " << item.File << ':' << item.Line << '\n';
    } else {
      report << "  " << item.Size << " bytes\n" << DescribeCall(item.Caller).data();
    }
  }
  return report.str();
}

}  // namespace zkann::test
