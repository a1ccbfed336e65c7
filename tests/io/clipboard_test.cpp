// Copy, cut and paste.
#include <atomic>
#include <thread>

#include "io/samples.h"
#include "support/clips.h"
#include "support/nested_rtf.h"
#include "support/run_program.h"

namespace zkann::test {
namespace {

using testing::ElementsAre;

// Builds a page that the tests know by its tags: 1 and 2 lie directly on it, and group 3 holds 4
// and 5. Objects that a test adds take tags from 6 up, so an expected list tells exactly what was
// copied, cut or left.
class Clipboard : public PageTest {
 protected:
  static uint32_t Ready() {
    // Starts as neither 0 nor 1, so a call that reports success without writing its answer cannot
    // pass.
    uint32_t ready = 9;
    EXPECT_EQ(K_AnnClipboardReady(&ready), ANN_SUCCESS);
    return ready;
  }

  // The tags of all that a paste gives, but for its root.
  std::vector<uint32_t> PastedTags() {
    AnnHandle pasted = nullptr;
    EXPECT_EQ(K_AnnCopyFromClipboard(host.get(), &pasted), ANN_SUCCESS);
    return TagsBelow(Owned(pasted));
  }

  // Lists a container before its members and leaves out the container it was given. The fixture's
  // page gives 1, 2, 3, 4, 5.
  static std::vector<uint32_t> TagsBelow(AnnHandle container) {
    std::vector<uint32_t> tags;
    for (const AnnHandle child : ChildrenOf(container)) {
      tags.push_back(Get(K_AnnGetTag, child));
      std::ranges::copy(TagsBelow(child), std::back_inserter(tags));
    }
    return tags;
  }

  static void Forbid(AnnHandle object, AnnTextId item) {
    EXPECT_EQ(K_AnnSetAutoMenuItemEnable(object, ANN_OWN_MENU, item, ANN_MENU_STATE_DISABLED, 0, nullptr),
              ANN_SUCCESS);
  }

  static void Select(AnnHandle object) { K_AnnSetSelected(object, TRUE, ANN_FLAG_KEEP_MATRIX); }

  // Fields are initialised in the order they are declared, so group has to come before the two
  // objects added to it.
  AnnHandle first = AddTagged(page, ANNOBJECT_RECT, 1);
  AnnHandle second = AddTagged(page, ANNOBJECT_ELLIPSE, 2);
  AnnHandle group = AddTagged(page, ANNOBJECT_CONTAINER, 3);
  AnnHandle member = AddTagged(group, ANNOBJECT_RECT, 4);
  AnnHandle otherMember = AddTagged(group, ANNOBJECT_RECT, 5);
};

TEST_F(Clipboard, AnotherProcessSeesBothFormats) {
  const Owned windowless = CopyOf(page);
  K_AnnSetWnd(windowless, nullptr);
  ASSERT_EQ(K_AnnCopyToClipboard(windowless, ANN_FORMAT_XML, 0, TRUE, FALSE), ANN_SUCCESS);
  // A fourth argument of FALSE adds the picture to what is already there. TRUE would empty the
  // clipboard first, and Ready would then answer 0.
  ASSERT_EQ(K_AnnCopyToClipboard(windowless, ANN_FORMAT_WMF, 0, FALSE, FALSE), ANN_SUCCESS);
  EXPECT_EQ(Ready(), 1u);
  EXPECT_EQ(RunProgram(L"paste_host.exe"), 3);
}

TEST_F(Clipboard, APictureOrARefusedFormatLeavesNothingToPaste) {
  for (const uint32_t format : {ANN_FORMAT_EMF, ANN_FORMAT_TEXT, ANN_FORMAT_WANG, ANN_FORMAT_CODED, 7u}) {
    // Fresh annotations go in each round, so a Ready of 0 shows that the second call emptied the
    // clipboard, even where it refuses the format.
    ASSERT_EQ(K_AnnCopyToClipboard(page, ANN_FORMAT_XML, 0, TRUE, FALSE), ANN_SUCCESS);
    EXPECT_EQ(K_AnnCopyToClipboard(page, format, 0, TRUE, FALSE),
              format == ANN_FORMAT_EMF ? ANN_SUCCESS : ANN_ERR_NOT_SUPPORTED);
    AnnHandle pasted = nullptr;
    EXPECT_EQ(Ready(), 0u);
    EXPECT_EQ(K_AnnCopyFromClipboard(nullptr, &pasted), ANN_ERR_NOT_SUPPORTED);
  }
}

// What another program left in the annotations' own format is outside data like any file.
TEST_F(Clipboard, APasteOfRichTextThatRichEditCouldNotReadFails) {
  ASSERT_EQ(K_AnnCopyToClipboard(page, ANN_FORMAT_XML, 0, TRUE, FALSE), ANN_SUCCESS);
  const std::string hostile = ObjectWith(
      ANNOBJECT_RTF, "<RtfOptions><Data Version='16'>" + NestedRtf(100'000) + "</Data></RtfOptions>");
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The copy above served to learn the format's number, which has to be read before the clipboard
  // is emptied.
  const UINT format = EnumClipboardFormats(0);
  EmptyClipboard();
  const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, hostile.size());
  std::ranges::copy(hostile, static_cast<char*>(GlobalLock(data)));
  GlobalUnlock(data);
  SetClipboardData(format, data);
  CloseClipboard();
  AnnHandle pasted = nullptr;
  EXPECT_EQ(K_AnnCopyFromClipboard(host.get(), &pasted), ANN_ERR_FILE_FORMAT);
  EXPECT_EQ(pasted, nullptr);
}

TEST_F(Clipboard, TheNewestFormatIsPasted) {
  ASSERT_TRUE(OpenClipboard(host.get()));
  EmptyClipboard();
  // The older format goes in first, so a paste that took the first format it met would give tag 1,
  // not 2.
  for (const auto& [name, object] :
       {std::pair{L"ZORVKIT 9.0 Annotation", first}, {L"ZORVKIT 10.0 Annotation", second}}) {
    Block data(Saved(object));
    // Takes the handle out of the Block, since the clipboard owns it from here on.
    SetClipboardData(RegisterClipboardFormatW(name), std::exchange(data.Handle, nullptr));
  }
  CloseClipboard();
  EXPECT_EQ(Ready(), 1u);
  EXPECT_THAT(PastedTags(), ElementsAre(2));
}

TEST_F(Clipboard, AnotherProgramsDocumentNeedNotMarkItsUtf8) {
  const AnnHandle text = AddTagged(page, ANNOBJECT_TEXT, 8);
  K_AnnSetText(text, L"\u65E5", 0);
  const std::string saved = Saved(text);
  // The first variant has the byte-order mark and the declaration, declared has lost the mark,
  // unmarked has lost both. The character is E6 97 A5 in UTF-8, so reading it as 8-bit text would
  // not give it back.
  const std::string declared = saved.substr(saved.find("<?xml")),
                    unmarked = saved.substr(saved.find("<ZKANN"));
  for (const std::string& document : {saved, declared, unmarked}) {
    ASSERT_TRUE(OpenClipboard(host.get()));
    EmptyClipboard();
    Block data(document);
    SetClipboardData(RegisterClipboardFormatW(L"ZORVKIT XML Annotation"),
                     std::exchange(data.Handle, nullptr));
    CloseClipboard();
    AnnHandle pasted = nullptr;
    ASSERT_EQ(K_AnnCopyFromClipboard(host.get(), &pasted), ANN_SUCCESS) << document;
    EXPECT_EQ(TextOf(ChildrenOf(Owned(pasted)).at(0)), L"\u65E5");
  }
}

TEST_F(Clipboard, ACopyAsksTheMenuOnlyOnRequest) {
  Forbid(second, ANN_TEXT_MENU_COPY);
  // The last argument says whether the menu is asked: with TRUE the forbidden 2 is left out, with
  // FALSE it is copied like the rest.
  ASSERT_EQ(K_AnnCopyToClipboard(page, ANN_FORMAT_XML, 0, TRUE, TRUE), ANN_SUCCESS);
  EXPECT_THAT(PastedTags(), ElementsAre(1, 3, 4, 5));
  ASSERT_EQ(K_AnnCopyToClipboard(page, ANN_FORMAT_XML, 0, TRUE, FALSE), ANN_SUCCESS);
  EXPECT_THAT(PastedTags(), ElementsAre(1, 2, 3, 4, 5));
}

TEST_F(Clipboard, ACutTakesOnlyWhatIsSelectedAndPermitted) {
  // A selected container that holds no objects is not put, so it stays.
  const AnnHandle outer = AddTagged(page, ANNOBJECT_CONTAINER, 6);
  // Container 6 does hold container 7, but nothing that is not itself a container, so both count
  // as empty and stay.
  Select(AddTagged(outer, ANNOBJECT_CONTAINER, 7));
  Select(outer);
  Select(first);
  Select(second);
  Forbid(second, ANN_TEXT_MENU_CUT);
  ASSERT_EQ(K_AnnCutToClipboard(page, ANN_FORMAT_XML, 1, TRUE, TRUE), ANN_SUCCESS);
  EXPECT_THAT(PastedTags(), ElementsAre(1));
  EXPECT_THAT(TagsBelow(page), ElementsAre(2, 3, 4, 5, 6, 7));
}

TEST_F(Clipboard, ACutGroupGoesWithItsMembersButNotWithoutThem) {
  Select(group);
  Forbid(member, ANN_TEXT_MENU_CUT);
  ASSERT_EQ(K_AnnCutToClipboard(page, ANN_FORMAT_XML, 1, TRUE, TRUE), ANN_SUCCESS);
  // Selecting the group is enough to take its members. The forbidden 4 stays, and so does a group
  // 3 to hold it, while the paste gets a 3 with 5 alone.
  EXPECT_THAT(PastedTags(), ElementsAre(3, 5));
  EXPECT_THAT(TagsBelow(page), ElementsAre(1, 2, 3, 4));

  K_AnnSetAutoMenuItemEnable(member, ANN_OWN_MENU, ANN_TEXT_MENU_CUT, ANN_MENU_STATE_ENABLED, 0, nullptr);
  ASSERT_EQ(K_AnnCutToClipboard(page, ANN_FORMAT_XML, 1, TRUE, TRUE), ANN_SUCCESS);
  EXPECT_THAT(PastedTags(), ElementsAre(3, 4));
  EXPECT_THAT(TagsBelow(page), ElementsAre(1, 2));
}

TEST_F(Clipboard, NothingIsCutWhileAnotherHoldsTheClipboard) {
  // These are declared before the thread, so it is joined before the flags it uses go out of
  // scope.
  std::atomic<bool> held = false, done = false, closed = false;
  // The clipboard may send to this thread's windows while the other holds it, so this thread waits taking
  // messages.
  std::jthread holder([&] {
    const HWND window =
        CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    EXPECT_TRUE(OpenClipboard(window));
    held = true;
    while (!done) Sleep(1);
    CloseClipboard();
    DestroyWindow(window);
    closed = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return held.load(); }));
  AnnHandle pasted = nullptr;
  EXPECT_EQ(K_AnnCutToClipboard(first, ANN_FORMAT_XML, 0, TRUE, FALSE), ANN_FAILURE);
  EXPECT_EQ(K_AnnCopyFromClipboard(host.get(), &pasted), ANN_FAILURE);
  done = true;
  EXPECT_TRUE(PumpUntil([&] { return closed.load(); }));
  EXPECT_TRUE(Exists(first));
}

TEST_F(Clipboard, NothingIsCutWhenWindowsRefusesTheData) {
  // The owner that loses the clipboard closes it behind the cut's back, so Windows takes nothing.
  bool refuse = false;
  int losses = 0;
  host.OnMessage = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // The count is raised only while refuse is set, and it is never 0 after that, so it does not
    // affect the condition.
    if (message == WM_DESTROYCLIPBOARD && refuse && ++losses) CloseClipboard();
    return std::nullopt;
  };
  for (const uint32_t format : {ANN_FORMAT_XML, ANN_FORMAT_EMF}) {
    SCOPED_TRACE(format);
    // This copy makes the host's window the owner, so the cut's emptying sends it
    // WM_DESTROYCLIPBOARD. The flag must still be false here, because in the second round this
    // copy sends that message too.
    ASSERT_EQ(K_AnnCopyToClipboard(second, ANN_FORMAT_XML, 0, TRUE, FALSE), ANN_SUCCESS);
    refuse = true;
    EXPECT_EQ(K_AnnCutToClipboard(first, format, 0, TRUE, FALSE), ANN_FAILURE);
    refuse = false;
    EXPECT_EQ(losses, 1);
    losses = 0;
    EXPECT_TRUE(Exists(first));
    EXPECT_THAT(PastedTags(), ElementsAre(2));  // Windows could not empty it either.
  }
}

TEST_F(Clipboard, TheHostMayDestroyTheObjectWhenItLosesTheClipboard) {
  ASSERT_EQ(K_AnnCopyToClipboard(page, ANN_FORMAT_XML, 0, TRUE, FALSE), ANN_SUCCESS);
  host.OnMessage = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_DESTROYCLIPBOARD) K_AnnDestroy(group, 0);
    return std::nullopt;
  };
  // Emptying the clipboard sends the message in the middle of the cut, and the handler destroys
  // the very object being cut. The cut has to find that out and report the handle as invalid.
  EXPECT_EQ(K_AnnCutToClipboard(group, ANN_FORMAT_XML, 0, TRUE, FALSE), ANN_ERR_INVALID_PARAMETER);
}

}  // namespace
}  // namespace zkann::test
