// Creating, inserting, walking, copying, destroying and grouping.
#include <functional>
#include <tuple>
#include <vector>

#include "support/leak_check.h"
#include "support/objects.h"
#include "support/stored_data.h"

namespace zkann::test {
namespace {

using Tree = PageTest;
using Visit = std::function<int(AnnHandle)>;

// The enumeration's callback carries one opaque pointer, so the visitor travels as the address of
// a Visit and is cast back here. What the visitor returns goes straight back to the walk as the
// callback's result.
int ZKANN_CALL CallVisit(AnnHandle object, void* visit) { return (*static_cast<Visit*>(visit))(object); }

// Taking `visit` by value lets a lambda convert to Visit at the call and keeps it alive until
// K_AnnEnumerate returns, so the pointer handed over is good for that one walk and must not be
// kept longer.
int Enumerate(AnnHandle start, uint32_t flags, Visit visit, const wchar_t* users = nullptr) {
  return K_AnnEnumerate(start, CallVisit, &visit, flags, users);
}

// Collects the objects in the order the walk reaches them and checks the walk's own result on the
// way. A walk cut short thus shows in both: an error code in `expected` and a list that stops
// early.
Handles Visited(AnnHandle start, uint32_t flags, int expected, const wchar_t* users = nullptr) {
  Handles visited;
  // The visitor agrees to every object, so an early end or an odd result comes from the walk
  // itself and not from here.
  const auto note = [&](AnnHandle object) {
    visited.push_back(object);
    return ANN_SUCCESS;
  };
  EXPECT_EQ(Enumerate(start, flags, note, users), expected);
  return visited;
}

TEST_F(Tree, AStaleOrForeignHandleNeverReachesAnotherObject) {
  AnnHandle stale = nullptr;
  ASSERT_EQ(K_AnnCreate(ANNOBJECT_RECT, &stale), ANN_SUCCESS);
  ASSERT_EQ(K_AnnDestroy(stale, 0), ANN_SUCCESS);
  // Each round makes a new object and lets it go again, which gives the library ten thousand
  // chances to put a newcomer where the destroyed rectangle was. The old handle must be refused
  // each time and not tag the line.
  for (int i = 0; i < 10'000; ++i) {
    const Owned other = Create(ANNOBJECT_LINE);
    ASSERT_EQ(K_AnnSetTag(stale, 1, 0), ANN_ERR_INVALID_PARAMETER);
  }
  // Three values that no creation returned: null, a small number, and the address of a local
  // variable, which is readable memory but no object.
  EXPECT_FALSE(Exists(nullptr));
  EXPECT_FALSE(Exists(reinterpret_cast<AnnHandle>(1)));
  EXPECT_FALSE(Exists(reinterpret_cast<AnnHandle>(&stale)));
  EXPECT_EQ(K_AnnCreate(ANNOBJECT_COUNT, &stale), ANN_ERR_INVALID_PARAMETER);
  // `stale` is the container and the output at once. The failed call has to clear the output,
  // which the next line checks.
  EXPECT_EQ(K_AnnCreateItem(stale, ANNOBJECT_RECT, TRUE, &stale), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(stale, nullptr);
}

TEST_F(Tree, FiltersEndAFlatWalkButOnlySkipInARecursiveOne) {
  const AnnHandle p = AddBox(page, ANNOBJECT_RECT), q = AddBox(page, ANNOBJECT_RECT),
                  r = AddBox(page, ANNOBJECT_RECT);
  K_AnnSetSelected(p, TRUE, 0);
  K_AnnSetSelected(r, TRUE, 0);
  // Of p, q and r only q is unselected. The flat walk takes p, meets q and ends there with an
  // error, so r is not reached although it would pass the filter.
  EXPECT_EQ(Visited(page, ANN_FLAG_CHILDREN | ANN_FLAG_SELECTED, ANN_ERR_NOT_SUPPORTED), Handles{p});
  // With recursion the same filter merely passes over q, goes on to r, and the walk ends with 1
  // and no error.
  EXPECT_EQ(Visited(page, ANN_FLAG_CHILDREN | ANN_FLAG_SELECTED | ANN_FLAG_RECURSE, 1), (Handles{p, r}));

  K_AnnSetUser(p, nullptr, L"ann", 0);
  K_AnnSetUser(q, nullptr, L"bob", 0);
  constexpr uint32_t kByUser = ANN_FLAG_CHILDREN | ANN_FLAG_RECURSE | ANN_FLAG_USER;
  // The list is cut at commas and whole names are compared: "anna" does not take p, whose user is
  // "ann", while "bob" takes q.
  EXPECT_EQ(Visited(page, kByUser, 1, L"anna,bob"), Handles{q});
  // "joann" ends in "ann" without matching it; the second entry is what finds p. The blank after
  // the last comma counts as part of the name, so " bob" does not find q.
  EXPECT_EQ(Visited(page, kByUser, 1, L"joann,ann, bob"), Handles{p});
  // A null list with the user flag asks for objects that have no user, which leaves r alone.
  EXPECT_EQ(Visited(page, kByUser, 1, nullptr), Handles{r});

  AnnHandle found = nullptr;
  K_AnnSetTag(r, 7, 0);
  // The tag sits on a child of the page, so the search finds it only with the recursive flag.
  // Without it the search fails and also clears `found`, which still held r from the successful
  // call.
  EXPECT_EQ(K_AnnGetObjectFromTag(page, ANN_FLAG_RECURSE, 7, &found), ANN_SUCCESS);
  EXPECT_EQ(found, r);
  EXPECT_EQ(K_AnnGetObjectFromTag(page, 0, 7, &found), ANN_ERR_TAG_NOT_FOUND);
  EXPECT_EQ(found, nullptr);
}

TEST_F(Tree, AWalkThatLosesItsPlaceEnds) {
  AddBox(AddBox(page, ANNOBJECT_CONTAINER), ANNOBJECT_RECT);
  AddBox(page, ANNOBJECT_RECT);
  int visits = 0;
  // The third visit destroys the page, and with it everything the walk could go on to. As the
  // visitor returns the result of K_AnnDestroy, a success there does not ask the walk to stop; it
  // has to notice by itself that its place is gone.
  const auto destroyPage = [&](AnnHandle) { return ++visits == 3 ? K_AnnDestroy(page, 0) : ANN_SUCCESS; };
  EXPECT_EQ(Enumerate(page, ANN_FLAG_RECURSE, destroyPage), ANN_SUCCESS);
  // The page, the container and the two rectangles make four objects, so a count of three proves
  // that nothing was visited after the destruction.
  EXPECT_EQ(visits, 3);
}

TEST_F(Tree, RestackingAlsoMovesTheEnclosingContainers) {
  const AnnHandle group = AddBox(page, ANNOBJECT_CONTAINER), other = AddBox(page, ANNOBJECT_RECT);
  const AnnHandle p = AddBox(group, ANNOBJECT_RECT), q = AddBox(group, ANNOBJECT_RECT),
                  r = AddBox(group, ANNOBJECT_RECT);
  // Children are listed from back to front. Bringing p forward puts it last in its group, {q, r,
  // p}, and also puts the group last on the page, past `other`.
  EXPECT_EQ(K_AnnBringToFront(p), ANN_SUCCESS);
  EXPECT_EQ(ChildrenOf(group), (Handles{q, r, p}));
  EXPECT_EQ(ChildrenOf(page), (Handles{other, group}));
  // The opposite direction: r becomes first in the group and the group first on the page, while q
  // and p keep their order.
  EXPECT_EQ(K_AnnSendToBack(r), ANN_SUCCESS);
  EXPECT_EQ(ChildrenOf(group), (Handles{r, q, p}));
  EXPECT_EQ(ChildrenOf(page), (Handles{group, other}));
  EXPECT_EQ(K_AnnSendToBack(page), ANN_ERR_NOT_SUPPORTED);
}

TEST_F(Tree, InsertMovesStripsAndRefusesCycles) {
  const AnnHandle inner = AddBox(page, ANNOBJECT_CONTAINER), rect = AddBox(page, ANNOBJECT_RECT);
  // `inner` already lies on the page, so putting the page into it would close a loop in the tree.
  EXPECT_EQ(K_AnnInsert(inner, page, FALSE), ANN_ERR_INVALID_PARAMETER);
  // A rectangle cannot take children.
  EXPECT_EQ(K_AnnInsert(rect, inner, FALSE), ANN_ERR_INVALID_PARAMETER);

  // Forgetting what was told so far leaves only the notifications of the next call to compare.
  host.Forget();
  // The strip argument changes nothing for an object that is no container: the rectangle itself
  // moves, and the host hears of the removal before the insertion.
  EXPECT_EQ(K_AnnInsert(inner, rect, TRUE), ANN_SUCCESS);
  EXPECT_EQ(ChildrenOf(inner), Handles{rect});
  EXPECT_EQ(host.Codes(), (std::vector{ANN_NOTIFY_REMOVED, ANN_NOTIFY_INSERTED}));

  const Owned loaded = CreateContainer();
  const AnnHandle a = AddBox(loaded, ANNOBJECT_RECT), b = AddBox(loaded, ANNOBJECT_RECT);
  // The mode is set before the insertion, so that the newcomers can be seen to take it over from
  // the page.
  K_AnnSetUserMode(page, ANN_USER_RUN);
  host.Forget();
  // Stripping inserts the children and not the container. a and b follow `inner` in their old
  // order, and the emptied `loaded` ceases to exist.
  EXPECT_EQ(K_AnnInsert(page, loaded, TRUE), ANN_SUCCESS);
  EXPECT_EQ(ChildrenOf(page), (Handles{inner, a, b}));
  EXPECT_FALSE(Exists(loaded));
  // Only the two insertions are told; leaving `loaded` brings no notification of a removal.
  EXPECT_EQ(host.Notifications,
            (std::vector<Notification>{{ANN_NOTIFY_INSERTED, a}, {ANN_NOTIFY_INSERTED, b}}));
  // b was made in another container, so its window and user mode must now come from the page it
  // has joined.
  EXPECT_EQ(Get(K_AnnGetWnd, b), host.get());
  EXPECT_EQ(Get(K_AnnGetUserMode, b), ANN_USER_RUN);

  Cancel(ANN_EVENT_INSERT);
  // A host that cancels the event is no error: the call still succeeds, but the rectangle stays in
  // `inner`.
  EXPECT_EQ(K_AnnInsert(page, rect, FALSE), ANN_SUCCESS);
  EXPECT_EQ(Get(K_AnnGetContainer, rect), inner);
}

TEST_F(Tree, DestroyHonoursFiltersAndTheHostUnlessForced) {
  const AnnHandle a = AddBox(page, ANNOBJECT_RECT), b = AddBox(page, ANNOBJECT_RECT),
                  c = AddBox(page, ANNOBJECT_RECT);
  K_AnnSetSelected(c, TRUE, 0);
  host.Forget();
  // Only c is selected, so with the children flag it alone goes. The host gets two destroy events
  // for it but a single notification.
  EXPECT_EQ(K_AnnDestroy(page, ANN_FLAG_CHILDREN | ANN_FLAG_SELECTED), ANN_SUCCESS);
  EXPECT_EQ(host.EventsOf(ANN_EVENT_DESTROY).size(), 2u);
  EXPECT_EQ(host.Notifications, (std::vector<Notification>{{ANN_NOTIFY_REMOVED, c}}));

  Cancel(ANN_EVENT_DESTROY, a);
  // One refusal for a single child is enough to fail the destruction of the whole page, and b, for
  // which nothing was cancelled, stays as well.
  EXPECT_EQ(K_AnnDestroy(page, 0), ANN_FAILURE);
  EXPECT_EQ(ChildrenOf(page), (Handles{a, b}));

  host.Forget();
  // Without notifications the host has no say, although the cancellation for a still stands. The
  // selection filter does not spare the unselected a either: it goes with its page.
  EXPECT_EQ(K_AnnDestroy(page, ANN_FLAG_SELECTED | ANN_FLAG_NO_NOTIFY), ANN_SUCCESS);
  EXPECT_FALSE(Exists(a));
  EXPECT_TRUE(host.Notifications.empty());
  // The automation must let go of a container that is destroyed and not hand out its old handle.
  EXPECT_EQ(Get(K_AnnGetAutoContainer, automation), nullptr);
}

TEST_F(Tree, ACopyOutlivesItsSourceAndChangesAlone) {
  const AnnHandle line = AddPoints(page, ANNOBJECT_POLYLINE, {{1, 2}, {3, 4}});
  K_AnnSetText(AddBox(page, ANNOBJECT_NOTE), L"a text too long to be kept in place", 0);
  // The order of the steps matters: the copy is taken first, then the source's points change, then
  // the source goes. Whatever the copy still borrowed from it would show as changed or lost below.
  const Owned copy = CopyOf(page);
  const AnnPointD others[] = {{5, 6}, {7, 8}};
  K_AnnSetPoints(line, others, 2);
  K_AnnDestroy(page, 0);

  const Handles children = ChildrenOf(copy);
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(Get(K_AnnGetContainer, children[0]), copy);
  // The points at the time of the copy were (1, 2) and (3, 4), which gives this rectangle; the
  // later points would give {5, 6, 7, 8}.
  EXPECT_EQ(RectOf(children[0]), (AnnRectD{1, 2, 3, 4}));
  EXPECT_EQ(TextOf(children[1]), L"a text too long to be kept in place");
}

// What a copy of the page costs an object. A first copy, freed, leaves its records for the measured one, so
// that only what the copy does not share is counted.
double BytesOfCopyPerObject(AnnHandle page) {
  CopyOf(page);
  const size_t before = BytesInUse();
  const Owned copy = CopyOf(page);
  // The sum is worked out while `copy` is still alive, since it goes only when the function
  // returns. The copied container's own cost is spread over the children, which is little with 500
  // of them.
  return static_cast<double>(BytesInUse() - before) / static_cast<double>(ChildrenOf(page).size());
}

// As an undo step does, a copy shares each object's texts, rare values and what the update derived; only a
// write makes an object's part its own, and only that object's.
TEST_F(Tree, ACopySharesWhatNeitherChanges) {
  constexpr int kObjects = 500;
  const Owned notes = CreateContainer();
  for (int i = 0; i < kObjects; ++i) {
    AddBox(page, ANNOBJECT_RECT);
    const AnnHandle note = AddBox(notes, ANNOBJECT_NOTE);
    K_AnnSetText(note, L"a text too long to be kept in place", 0);
    K_AnnSetHyperlink(note, ANN_LINK_WEBPAGE, 0, 0, L"http://example.com/a/b", 0);
  }
  // The plain rectangles measure what any object costs to copy, so the difference is what the text
  // and the link add. The text has 35 characters, 70 bytes, so a single copy of it would already
  // break the limit of 16.
  EXPECT_LT(BytesOfCopyPerObject(notes) - BytesOfCopyPerObject(page), 16);

  const Owned copy = CopyOf(notes);
  const AnnHandle source = ChildrenOf(notes).front(), copied = ChildrenOf(copy).front();
  // Converting a fixed point to window pixels makes the object's derived scaling visible, so a
  // value that leaked from one tree to the other would show as another pixel.
  const auto toWindow = [](AnnHandle object) {
    AnnPointD point{10, 10};
    POINT pixel{};
    EXPECT_EQ(K_AnnConvert(object, &pixel, &point, 1, ANN_CONVERT_TO_WINDOW), ANN_SUCCESS);
    return pixel;
  };
  const POINT before = toWindow(copied);
  // Only the source tree is stretched, to twice its width. Its pixel has to change, while the copy
  // must go on giving the one taken before.
  ASSERT_EQ(K_AnnSetScalarX(notes, 2, ANN_FLAG_RECURSE), ANN_SUCCESS);
  K_AnnSetText(source, L"another text, as long as the first", 0);
  EXPECT_NE(toWindow(source), before);
  EXPECT_EQ(toWindow(copied), before);
  EXPECT_EQ(TextOf(copied), L"a text too long to be kept in place");
  // Now the other way round: a write to the copy must not reach the source.
  K_AnnSetText(copied, L"the copy's own", 0);
  EXPECT_EQ(TextOf(source), L"another text, as long as the first");

  // Turning the source turns its rotation handles, which the copy shared, and saves with.
  const std::string saved = Saved(copy);
  ASSERT_EQ(K_AnnRotate(source, 30, nullptr, 0), ANN_SUCCESS);
  EXPECT_EQ(Saved(copy), saved);
}

using HandlePlaces = std::vector<std::tuple<uint32_t, LONG, LONG>>;

// Keeps the group and the window pixel, so two lists are equal only when the same handles come in
// the same order at the same places.
int ZKANN_CALL NotePlace(AnnHandle, AnnEnumHandleRecord* record, void* places) {
  static_cast<HandlePlaces*>(places)->emplace_back(record->Group, record->WindowPoint.x,
                                                   record->WindowPoint.y);
  return ANN_ENUM_KEEP;
}

// The window places of all an object's handles, own, the host's and rotation handles, in the order they come.
HandlePlaces HandlePlacesOf(AnnHandle object) {
  HandlePlaces places;
  EXPECT_EQ(K_AnnEnumerateHandles(object, NotePlace, &places), ANN_SUCCESS);
  return places;
}

// A copy shares the places of the handles with its source; the one that moves or gains a handle places its
// own, and the other's stay where they were.
TEST_F(Tree, ACopyKeepsItsHandlesWhereTheyWereWhenTheSourceMoves) {
  // The cases are a moved rectangle, a moved polyline, and a polyline that goes from three points
  // to four and so gains a handle.
  const struct {
    AnnObjectType Type;
    std::vector<AnnPointD> Points;  // Given after the copy; none for a plain move.
  } kCases[] = {{ANNOBJECT_RECT, {}},
                {ANNOBJECT_POLYLINE, {}},
                {ANNOBJECT_POLYLINE, {{10, 10}, {50, 10}, {50, 50}, {10, 70}}}};
  for (const auto& [type, points] : kCases) {
    SCOPED_TRACE(type);
    const AnnHandle source = type == ANNOBJECT_POLYLINE
                                 ? AddPoints(page, type, {{10, 10}, {60, 20}, {30, 60}})
                                 : AddBox(page, type);
    const Owned copy = CopyOf(source);
    // The copy joins the source's page, so both have the same surroundings and their window places
    // can be compared directly.
    ASSERT_EQ(K_AnnInsert(page, copy, FALSE), ANN_SUCCESS);
    const auto before = HandlePlacesOf(source);
    ASSERT_FALSE(before.empty());
    // Both lists are read before the change, while they can still be shared. If they differed
    // already, the comparisons at the end would prove nothing.
    ASSERT_EQ(HandlePlacesOf(copy), before);
    if (points.empty()) {
      ASSERT_EQ(K_AnnMove(source, 5, 7, 0), ANN_SUCCESS);
    } else {
      ASSERT_EQ(K_AnnSetPoints(source, points.data(), static_cast<uint32_t>(points.size())), ANN_SUCCESS);
    }
    EXPECT_NE(HandlePlacesOf(source), before);
    EXPECT_EQ(HandlePlacesOf(copy), before);
  }
}

// Where each of the host's handles lies and what it is called.
std::vector<std::tuple<uint32_t, double, double>> UserHandlesOf(AnnHandle object) {
  uint32_t count = 0;
  // The first call has no buffer and only asks for the count; the second fills a buffer of that
  // size. With no handles there is nothing to fetch, and the second call is left out.
  EXPECT_EQ(K_AnnGetUserHandles(object, nullptr, &count), ANN_SUCCESS);
  std::vector<AnnUserHandle> read(count);
  if (count) {
    EXPECT_EQ(K_AnnGetUserHandles(object, read.data(), nullptr), ANN_SUCCESS);
  }
  std::vector<std::tuple<uint32_t, double, double>> places;
  for (const AnnUserHandle& handle : read)
    places.emplace_back(handle.Id, handle.ObjectPoint.x, handle.ObjectPoint.y);
  return places;
}

// The host's handles too: a copy costs no list of its own, and a change, an addition or a deletion makes the
// list of only the object that it reaches its own.
TEST_F(Tree, ACopySharesUserHandlesUntilOneChangesThem) {
  constexpr int kObjects = 500;
  const Owned marked = CreateContainer();
  // Without the flag for object coordinates the place is given by WindowPoint. The handle used
  // further down sets that flag and gives ObjectPoint instead.
  AnnUserHandle handle{.WindowPoint = {40, 60}, .Flags = ANN_HANDLE_FLAG_ID | ANN_HANDLE_FLAG_POINT};
  for (int i = 0; i < kObjects; ++i) {
    AddBox(page, ANNOBJECT_RECT);
    const AnnHandle rect = AddBox(marked, ANNOBJECT_RECT);
    // The loop counts in the handle's own Id, so each rectangle gets the handles 1 and 2.
    for (handle.Id = 1; handle.Id <= 2; ++handle.Id)
      ASSERT_EQ(K_AnnAddUserHandle(rect, &handle), ANN_SUCCESS);
  }
  EXPECT_LT(BytesOfCopyPerObject(marked) - BytesOfCopyPerObject(page), 16);

  const Owned copy = CopyOf(marked);
  const AnnHandle source = ChildrenOf(marked).front(), copied = ChildrenOf(copy).front();
  const auto before = UserHandlesOf(source);
  ASSERT_EQ(before.size(), 2u);
  handle = {.Id = 7,
            .ObjectPoint = {5, 6},
            .Flags = ANN_HANDLE_FLAG_ID | ANN_HANDLE_FLAG_POINT | ANN_HANDLE_FLAG_OBJECT_COORDS};
  // The copy's list goes from {1, 2} to {7, 2}, then to {7} as index 1 is deleted, then to {7, 7},
  // which is why the same entry is expected twice.
  ASSERT_EQ(K_AnnChangeUserHandle(copied, 0, &handle), ANN_SUCCESS);
  ASSERT_EQ(K_AnnDeleteUserHandle(copied, 1), ANN_SUCCESS);
  ASSERT_EQ(K_AnnAddUserHandle(copied, &handle), ANN_SUCCESS);
  EXPECT_EQ(UserHandlesOf(copied), (std::vector<std::tuple<uint32_t, double, double>>{{7, 5, 6}, {7, 5, 6}}));
  EXPECT_EQ(UserHandlesOf(source), before);
  // The last pair was not touched, so the writes to the first copied object must not show there.
  EXPECT_EQ(UserHandlesOf(ChildrenOf(copy).back()), UserHandlesOf(ChildrenOf(marked).back()));

  // Turning the source turns its handles, and not those that the copy still shares with it.
  const auto shared = UserHandlesOf(ChildrenOf(copy)[1]);
  // The second pair is used because the lists of the first pair have already parted.
  ASSERT_EQ(K_AnnRotate(ChildrenOf(marked)[1], 30, nullptr, 0), ANN_SUCCESS);
  EXPECT_NE(UserHandlesOf(ChildrenOf(marked)[1]), shared);
  EXPECT_EQ(UserHandlesOf(ChildrenOf(copy)[1]), shared);
}

TEST_F(Tree, GroupingAndUngroupingMoveNothingOnTheScreen) {
  constexpr uint32_t kSelection = ANN_FLAG_SELECTED | ANN_FLAG_RECURSE | ANN_FLAG_CHECK_MENU;
  const AnnRectD shifted{100, 50, 500, 400};
  // The page is moved away from the origin and stretched, so its coordinates differ from the
  // window's. A group that mixed up the two would visibly shift its members.
  K_AnnSetRect(page, &shifted);
  K_AnnSetScalarX(page, 2, 0);
  const AnnHandle a = AddBox(page, ANNOBJECT_RECT), b = AddBox(page, ANNOBJECT_NOTE),
                  c = AddBox(page, ANNOBJECT_RECT);
  K_AnnSetSelected(a, TRUE, 0);
  K_AnnSetSelected(b, TRUE, 0);
  const RECT before = BoundsOf(a);

  ASSERT_EQ(K_AnnGroup(page, kSelection, nullptr), ANN_SUCCESS);
  // The new group goes to the end of the page's children, so back() finds it; a and b have left
  // the list and only c stands before it.
  const AnnHandle group = ChildrenOf(page).back();
  EXPECT_EQ(ChildrenOf(page), (Handles{c, group}));
  EXPECT_EQ(ChildrenOf(group), (Handles{a, b}));
  EXPECT_TRUE(Get(K_AnnGetGrouping, group));
  EXPECT_EQ(BoundsOf(a), before);

  K_AnnSetSelected(a, FALSE, 0);
  // Grouped objects share their selection: deselecting a deselects b too.
  EXPECT_FALSE(Get(K_AnnGetSelected, b));
  K_AnnSetSelected(b, TRUE, 0);
  // Shifting and stretching the group changes where its members appear. Ungrouping has to carry
  // that into a and b, or they would jump back when the group goes.
  K_AnnSetOffsetY(group, 30, 0);
  K_AnnSetScalarY(group, 3, 0);
  const RECT changed = BoundsOf(a);
  ASSERT_EQ(K_AnnUngroup(page, kSelection, nullptr), ANN_SUCCESS);
  // The members return to the end of the list, where the group was, in their old order.
  EXPECT_EQ(ChildrenOf(page), (Handles{c, a, b}));
  EXPECT_EQ(BoundsOf(a), changed);
}

TEST_F(Tree, GroupingByUserTakesOnlyThatUsersObjects) {
  const AnnHandle mine = AddBox(page, ANNOBJECT_RECT), theirs = AddBox(page, ANNOBJECT_RECT);
  K_AnnSetUser(mine, nullptr, L"me", 0);
  // Nobody's objects match, so no empty group may appear and the page keeps its list.
  K_AnnGroup(page, ANN_FLAG_USER, L"nobody");
  EXPECT_EQ(ChildrenOf(page), (Handles{mine, theirs}));
  K_AnnGroup(page, ANN_FLAG_USER, L"me");
  EXPECT_EQ(ChildrenOf(ChildrenOf(page).back()), Handles{mine});
}

// Each event of an operation in turn has the host destroy the page, or the object that the event is about.
TEST_F(Tree, TheHostMayDestroyAnythingWhileAnOperationTellsIt) {
  const std::pair<const char*, std::function<int(AnnHandle)>> operations[] = {
      {"group", [](AnnHandle p) { return K_AnnGroup(p, 0, nullptr); }},
      {"ungroup", [](AnnHandle p) { return K_AnnUngroup(p, 0, nullptr); }},
      {"destroy", [](AnnHandle p) { return K_AnnDestroy(p, ANN_FLAG_CHILDREN | ANN_FLAG_RECURSE); }},
      {"set", [](AnnHandle p) { return K_AnnSetForeColor(p, 0xFF, ANN_FLAG_RECURSE); }},
      {"select", [](AnnHandle p) { return K_AnnSetSelected(p, TRUE, ANN_FLAG_RECURSE); }},
      {"move", [](AnnHandle p) { return K_AnnMove(p, 5, 5, ANN_FLAG_CHILDREN | ANN_FLAG_RECURSE); }},
      {"strip", [](AnnHandle p) {
         const AnnHandle group = ChildrenOf(p).front();
         return K_AnnInsert(ChildrenOf(p).back(), group, TRUE);
       }}};
  for (const auto& [name, operation] : operations) {
    for (const bool pageGoes : {true, false}) {
      // There is no fixed end, because the number of events depends on the operation. With three
      // events, rounds 1 to 3 each strike at one of them, and round 4 finds no fourth event and
      // ends the loop.
      for (int victim = 1;; ++victim) {
        AnnHandle made = nullptr;
        const AnnRectD area{0, 0, 400, 300};
        // Each round needs a new tree, since the one before may have been destroyed halfway.
        // Making it the automation's container draws the automation into the destruction too.
        ASSERT_EQ(K_AnnCreateContainer(host.get(), &area, TRUE, &made), ANN_SUCCESS);
        ASSERT_EQ(K_AnnSetAutoContainer(automation, made), ANN_SUCCESS);
        const AnnHandle group = AddBox(made, ANNOBJECT_CONTAINER, area);
        AddBox(group, ANNOBJECT_RECT);
        AddBox(group, ANNOBJECT_ELLIPSE);
        AddBox(made, ANNOBJECT_CONTAINER, area);
        AddBox(made, ANNOBJECT_NOTE);
        int events = 0;
        host.OnEvent = [&](AnnEventRecord& event) {
          // The count goes up with every event but equals `victim` once, so the host strikes a
          // single time, even though its own destruction may raise further events.
          if (++events == victim) K_AnnDestroy(pageGoes ? made : event.Object, 0);
        };
        // The result is not checked, as it may depend on what was destroyed; the point is that the
        // call returns.
        operation(made);
        // The handler refers to variables of this round and must be gone before they are.
        host.OnEvent = nullptr;
        K_AnnDestroy(made, ANN_FLAG_NO_NOTIFY);
        if (events < victim) break;
        // Stops an operation that would go on raising events without end, and names it.
        ASSERT_LT(victim, 100) << name;
      }
    }
  }
}

TEST(LargeTree, OneContainerHoldsAHundredThousandObjects) {
  constexpr size_t kCount = 100'000;
  const Owned page = CreateContainer();
  for (size_t i = 0; i < kCount; ++i) AddBox(page, ANNOBJECT_RECT);
  ASSERT_EQ(K_AnnGroup(page, 0, nullptr), ANN_SUCCESS);
  // Leaving out containers selects the rectangles but not their group, on which the last two
  // checks depend.
  ASSERT_EQ(K_AnnSetSelected(page, TRUE, ANN_FLAG_RECURSE | ANN_FLAG_NO_CONTAINERS), ANN_SUCCESS);
  const Owned copy = CopyOf(page);
  EXPECT_EQ(ChildrenOf(ChildrenOf(copy).front()).size(), kCount);
  // Destroys the hundred thousand selected rectangles and leaves the page and the unselected
  // group, which the next line finds empty.
  EXPECT_EQ(K_AnnDestroy(page, ANN_FLAG_SELECTED | ANN_FLAG_RECURSE), ANN_SUCCESS);
  EXPECT_TRUE(ChildrenOf(ChildrenOf(page).front()).empty());
}

}  // namespace
}  // namespace zkann::test
