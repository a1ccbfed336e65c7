// Describes leaks; in the checked build, with the place where each item was made.
#include "support/leak_check.h"

#include <array>
#include <span>
#include <sstream>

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

}  // namespace

LeakCheck::LeakCheck()
    : blocks_(Tracking().LiveBlocks), objects_(Tracking().LiveObjects), firstSerial_(Tracking().NextSerial) {}

std::string LeakCheck::Report() const {
  const intptr_t blocks = Tracking().LiveBlocks - blocks_;
  const intptr_t objects = Tracking().LiveObjects - objects_;
  if (blocks == 0 && objects == 0) return {};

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
