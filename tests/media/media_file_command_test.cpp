// Giving an audio or video object its file from the context menu, through the system's file dialog.
#include <fstream>

#include "support/automation.h"
#include "support/host_window.h"
#include "support/leak_check.h"
#include "support/modal.h"
#include "support/objects.h"

namespace zkann::test {
namespace {

constexpr int kFileCommand = 112;
constexpr int kFileNameBox = 0x47c;  // The open dialog's file name.

struct MediaKind {
  AnnObjectType Type;
  const wchar_t* Title;
};

class MediaFileCommand : public AutomationTest, public testing::WithParamInterface<MediaKind> {
 protected:
  void SetUp() override {
    AnnHandle object = nullptr;
    if (K_AnnCreate(GetParam().Type, &object) != ANN_SUCCESS) {
      // Only a video may fail to be made, for want of DirectShow. For audio this assertion fails
      // the test instead of letting it be skipped.
      ASSERT_EQ(GetParam().Type, ANNOBJECT_VIDEO);
      GTEST_SKIP() << "this system has no DirectShow";
    }
    K_AnnDestroy(object, ANN_FLAG_NO_NOTIFY);
    // The file dialog keeps GDI objects of its own once used.
    LetWindowsKeepGdiObjects();
    media = AddBox(page, GetParam().Type);
    // Gives Cancel a text to preserve. Setting it here adds no undo step, so the counts in the
    // tests come from the dialog alone.
    K_AnnSetText(media, L"before.wav", 0);
    std::ofstream{"chosen.wav"} << "RIFF";
    wchar_t full[MAX_PATH] = L"";
    // The object's text is compared with the whole path, so the relative name is made absolute
    // first.
    GetFullPathNameW(L"chosen.wav", MAX_PATH, full, nullptr);
    chosen = full;
  }

  // Chooses File... from the object's menu and runs the script in the dialog that it opens.
  void ChooseFile(const std::function<void(HWND)>& script) {
    // The menu's handle comes with the notification, so the item is looked up there, while the
    // menu exists. The dialog is opened by a posted command, because a sent one would not return
    // to the menu's callback until the dialog had closed.
    bool offered = false;
    host.OnNotify = [&](uint32_t code, LPARAM parameter) {
      if (code != ANN_NOTIFY_CONTEXT_MENU) return;
      const HMENU menu = reinterpret_cast<HMENU>(parameter);
      const HMENU properties = GetSubMenu(menu, GetMenuItemCount(menu) - 1);
      // GetMenuState answers -1 for a command that the menu does not have.
      offered = GetMenuState(properties, kFileCommand, MF_BYCOMMAND) != static_cast<UINT>(-1);
    };
    WithModalDialog(
        [&] {
          WithPopupMenu(
              [&] {
                RightPress({60, 45});
              },
              [&](HWND) { PostMessageW(host.get(), WM_COMMAND, kFileCommand, 0); });
          // Drops what the right press and the menu notified, so that an object change found
          // afterwards does not stem from them.
          host.Forget();
          PumpMessages();
        },
        script);
    host.OnNotify = nullptr;
    EXPECT_TRUE(offered) << "the object's menu offers File...";
  }

  static std::wstring Title(HWND dialog) {
    wchar_t title[100] = L"";
    GetWindowTextW(dialog, title, std::size(title));
    return title;
  }

  AnnHandle media = nullptr;
  std::wstring chosen;
};

TEST_P(MediaFileCommand, TheChosenFileBecomesTheObjectsTextAndCanBeUndone) {
  std::wstring title;
  ChooseFile([&](HWND dialog) {
    // The title can only be read while the dialog exists; it is compared after the dialog has
    // closed.
    title = Title(dialog);
    SetDlgItemTextW(dialog, kFileNameBox, chosen.c_str());
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(title, GetParam().Title);
  EXPECT_EQ(TextOf(media), chosen);
  // Searches the list instead of comparing all of it, since other notifications may stand beside
  // this one.
  EXPECT_NE(std::ranges::find(host.Notifications, Notification{ANN_NOTIFY_OBJECT_CHANGED, media}),
            host.Notifications.end());
  EXPECT_EQ(UndoSteps(), 1u);
}

TEST_P(MediaFileCommand, CancelChangesNothing) {
  ChooseFile([](HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
  EXPECT_EQ(TextOf(media), L"before.wav");
  EXPECT_EQ(UndoSteps(), 0u);
  EXPECT_EQ(std::ranges::find(host.Notifications, Notification{ANN_NOTIFY_OBJECT_CHANGED, media}),
            host.Notifications.end());
}

// Runs both tests for both kinds, four in all. The last argument ends each test's name in Audio or
// Video instead of a number.
INSTANTIATE_TEST_SUITE_P(Kinds, MediaFileCommand,
                         testing::Values(MediaKind{ANNOBJECT_AUDIO, L"Audio File"},
                                         MediaKind{ANNOBJECT_VIDEO, L"Video File"}),
                         [](const auto& info) {
                           return info.param.Type == ANNOBJECT_AUDIO ? "Audio" : "Video";
                         });

}  // namespace
}  // namespace zkann::test
