// One traversal behind all walks: a loop over siblings that recurses only into children.
#include "model/walk.h"

#include "model/object.h"

namespace zkann {
namespace {

// A false from either visiting method unwinds all levels at once. The result is the last visitor's
// answer, so it is still ANN_SUCCESS when the walk merely lost its place.
class Traversal {
 public:
  Traversal(const Walk& walk, Visitor visit) : walk_(walk), visit_(visit) {}

  Status Run(AnnObjectRecord& start) {
    if (walk_.Has(ANN_FLAG_CHILDREN)) {
      VisitChildren(start);
    } else if (start.IsAlive()) {
      VisitSubtree(start);
    }
    return result_;
  }

 private:
  bool VisitChildren(AnnObjectRecord& container) {
    for (AnnObjectRecord* child = container.FirstChild; child; child = child->NextSibling) {
      // NextSibling is followed only while the child is still in this container; elsewhere it
      // would lead into another list. A child moved within the container passes, and the walk goes
      // on from its new place.
      if (!VisitSubtree(*child) || child->Parent != &container) return false;
    }
    return true;
  }

  bool VisitSubtree(AnnObjectRecord& object) {
    result_ = visit_(object);
    if (result_ != ANN_SUCCESS) return false;
    return !walk_.Has(ANN_FLAG_RECURSE) || VisitChildren(object);
  }

  const Walk& walk_;
  Visitor visit_;
  Status result_ = ANN_SUCCESS;
};

Status WalkFiltered(AnnObjectRecord& start, const Walk& walk, Visitor visit, Status whenRefused) {
  // Refusal concerns the object alone. When it answers ANN_SUCCESS, a recursive walk still goes
  // down to the children, so ANN_FLAG_NO_CONTAINERS skips a container but visits what it holds.
  const auto filtered = [&](AnnObjectRecord& object) {
    return walk.Passes(object) ? visit(object) : whenRefused;
  };
  return Traversal(walk, filtered).Run(start);
}

}  // namespace

bool Walk::Passes(const AnnObjectRecord& object) const {
  if (Has(ANN_FLAG_SELECTED) && !object.IsSelected()) return false;
  if (Has(ANN_FLAG_NO_CONTAINERS) && object.IsContainer()) return false;
  // Without an item there is nothing to look up, and the flag has no effect.
  if (Has(ANN_FLAG_CHECK_MENU) && Item && !AnnIsMenuItemEnabled(object, *Item)) return false;
  return !Has(ANN_FLAG_USER) || AnnUserListContains(object.Rare().UserNames, Users);
}

Status AnnForEachObject(AnnObjectRecord& start, const Walk& walk, Visitor visit) {
  return WalkFiltered(start, walk, visit, ANN_SUCCESS);
}

Status AnnWalkObjects(AnnObjectRecord& start, const Walk& walk, Visitor visit) {
  return WalkFiltered(start, walk, visit, walk.Has(ANN_FLAG_RECURSE) ? ANN_SUCCESS : ANN_ERR_NOT_SUPPORTED);
}

AnnObjectRecord* AnnFindObject(AnnObjectRecord& start, const Walk& walk,
                               FunctionRef<bool(const AnnObjectRecord&)> matches) {
  AnnObjectRecord* found = nullptr;
  Ignore(AnnForEachObject(start, walk,
                          [&](AnnObjectRecord& object) {
                            if (matches(object)) found = &object;
                            // Stops at the first match. kStopWalk is a failure code, which is why
                            // the walk's status is ignored and the pointer is the answer.
                            return found ? kStopWalk : Status{ANN_SUCCESS};
                          }),
         "the answer is what the walk found");
  return found;
}

std::vector<AnnObjectRecord*> AnnCollectObjects(AnnObjectRecord& start, const Walk& walk) {
  std::vector<AnnObjectRecord*> objects;
  Ignore(AnnForEachObject(start, walk,
                          [&](AnnObjectRecord& object) {
                            objects.push_back(&object);
                            return ANN_SUCCESS;
                          }),
         kVisitorNeverFails);
  return objects;
}

bool AnnUserListContains(std::wstring_view name, std::wstring_view list) {
  // Handled apart, because the search below would find an empty name after the comma of "a,".
  if (name.empty()) return list.empty();
  // A hit inside a longer name must not end the search. For "ed" in "red,ed" the hit at 1 follows
  // an "r" and fails; the next, at 4, follows a comma and ends the list.
  for (size_t at = list.find(name); at != list.npos; at = list.find(name, at + 1)) {
    const size_t end = at + name.size();
    if ((at == 0 || list[at - 1] == L',') && (end == list.size() || list[end] == L',')) return true;
  }
  return false;
}

}  // namespace zkann
