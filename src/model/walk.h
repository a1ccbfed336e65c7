// The walks over an object, its children or its subtree that the ANN_FLAG_ flags describe.
//
// Depth first, each object before its children, siblings back to front. A visitor answers ANN_SUCCESS to go
// on; any other answer ends the walk and is its result. A visitor may call the host: when the object at hand
// has been destroyed or moved to another container afterwards, the walk has lost its place and ends with
// ANN_SUCCESS.
#pragma once

#include <string_view>
#include <vector>

#include "model/object_fwd.h"
#include "model/texts.h"
#include "platform/kernel/function_ref.h"
#include "platform/kernel/status.h"

namespace zkann {

using Visitor = FunctionRef<Status(AnnObjectRecord&)>;

struct Walk {
  bool Has(uint32_t flag) const { return (Flags & flag) != 0; }
  bool Passes(const AnnObjectRecord& object) const;

  uint32_t Flags = 0;
  MenuItem Item = kNoMenuItem;   // For ANN_FLAG_CHECK_MENU.
  std::wstring_view Users = {};  // For ANN_FLAG_USER.
};

// Passes over the objects that the filters refuse.
Status AnnForEachObject(AnnObjectRecord& start, const Walk& walk, Visitor visit);

// Without ANN_FLAG_RECURSE, an object that the filters refuse ends the walk with ANN_ERR_NOT_SUPPORTED.
Status AnnWalkObjects(AnnObjectRecord& start, const Walk& walk, Visitor visit);

// The first object of the walk that matches.
AnnObjectRecord* AnnFindObject(AnnObjectRecord& start, const Walk& walk,
                               FunctionRef<bool(const AnnObjectRecord&)> matches);

// For work that changes the tree. After calling the host, skip those that are no longer alive.
std::vector<AnnObjectRecord*> AnnCollectObjects(AnnObjectRecord& start, const Walk& walk);

// Whether the name is a whole item of the comma-separated list. No name matches only no list.
bool AnnUserListContains(std::wstring_view name, std::wstring_view list);

// What a visitor answers to end a walk that has not failed, and the walk's result without it.
inline constexpr Status kStopWalk = ANN_FAILURE;
// Why the walk of a visitor that always answers ANN_SUCCESS has nothing to say.
inline constexpr char kVisitorNeverFails[] = "the visitor never fails";
inline Status IgnoreStop(Status status) { return status == kStopWalk ? Status{ANN_SUCCESS} : status; }

}  // namespace zkann
