// Settings that are more than one field. Objects without the setting are passed over, and a host that cancels
// ends the whole walk, with ANN_SUCCESS.
#pragma once

#include <string>

#include "model/object.h"
#include "platform/kernel/status.h"

namespace zkann {

struct Hyperlink {
  uint32_t Type = ANN_LINK_NONE;
  uint32_t Message = 0;
  uint32_t Param = 0;
  std::wstring Text;

  bool operator==(const Hyperlink&) const = default;
};

struct UnitSetting {
  uint32_t Unit;
  std::wstring Abbreviation;
  uint32_t Precision;

  bool operator==(const UnitSetting&) const = default;
};

struct ProtractorSetting {
  bool Acute;
  uint32_t AngleUnit;
  std::wstring Abbreviation;
  uint32_t Precision;
  double Radius;

  bool operator==(const ProtractorSetting&) const = default;
};

Hyperlink HyperlinkOf(const AnnObjectRecord& object);
UnitSetting UnitOf(const AnnObjectRecord& object);
ProtractorSetting ProtractorOf(const AnnObjectRecord& object);

inline bool LinkHasText(uint32_t type) { return type == ANN_LINK_RUN || type == ANN_LINK_WEBPAGE; }

// Keeps only the parts that the type of link uses.
Status AnnSetHyperlink(AnnObjectRecord& start, Hyperlink link, uint32_t flags);
Status AnnSetUnit(AnnObjectRecord& start, const UnitSetting& unit, uint32_t flags);
// Does not look at ANN_FLAG_CHECK_MENU.
Status AnnSetProtractorOptions(AnnObjectRecord& start, const ProtractorSetting& setting, uint32_t flags);

// A given window is notified of each object that was really locked or unlocked.
Status AnnLockObjects(AnnObjectRecord& start, const std::wstring& key, uint32_t flags, HWND notify = nullptr);
Status AnnUnlockObjects(AnnObjectRecord& start, const std::wstring& key, uint32_t flags,
                        HWND notify = nullptr);

Status AnnSetUser(AnnObjectRecord& start, const std::wstring& oldUser, const std::wstring& newUser,
                  uint32_t flags);
Status AnnSetDotnetProperties(AnnObjectRecord& start, const AnnDotnetProperties& properties, uint32_t flags);

// An automation's row of permissions for `type`, else (ANN_OWN_MENU, or any other object) the object's own.
bool AnnIsMenuType(int32_t type);
AnnMenuBits& AnnMenuBitsOf(AnnObjectRecord& object, int32_t type);
// The same for reading, which gives an object's part no need to be made.
const AnnMenuBits& AnnMenuBitsOf(const AnnObjectRecord& object, int32_t type);
// Copies the first `count` items of both bit sets into the pair that `type` chooses in each object walked.
Status AnnSetMenuState(AnnObjectRecord& start, int32_t type, const uint8_t* state, const uint8_t* decided,
                       uint32_t count, uint32_t flags);

// The filters that the settings without a permission item honour.
inline constexpr uint32_t kPlainWalkFlags =
    ANN_FLAG_SELECTED | ANN_FLAG_NO_CONTAINERS | ANN_FLAG_CHILDREN | ANN_FLAG_RECURSE;

}  // namespace zkann
