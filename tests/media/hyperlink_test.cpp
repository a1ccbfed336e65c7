// A run-mode click on an object follows its hyperlink.
#include "support/automation.h"
#include "support/clips.h"

namespace zkann::test {
namespace {

using testing::ElementsAre;

constexpr UINT kHostMessage = 0x8001;
constexpr wchar_t kBrowserKey[] = L"http\\shell\\open\\command";

class HyperlinkTest : public AutomationTest {
 protected:
  HyperlinkTest() { K_AnnSetUserMode(page, ANN_USER_RUN); }
  // Removes the http key with everything below it, also after a test that registered no browser.
  ~HyperlinkTest() override { RegDeleteTreeW(HKEY_CLASSES_ROOT, L"http"); }

  // The stand-in browser writes what it was given.
  static void RegisterBrowser(const std::wstring& command) {
    // Writes the default value of the key and creates the key if needed. A second call in the same
    // test replaces the first command.
    RegSetValueW(HKEY_CLASSES_ROOT, kBrowserKey, REG_SZ, command.c_str(),
                 static_cast<DWORD>(command.size() * sizeof(wchar_t)));
  }

  std::vector<std::wstring> Follow(const wchar_t* address) {
    // The file's appearance is the sign that the browser ran, so an old one must go first. If it
    // never appears, the result is empty.
    DeleteFileW(L"arguments.txt");
    // The link stays on the page. A later call in the same test lays another over it, and the
    // click must reach the newer one.
    const AnnHandle link = AddRect();
    K_AnnSetHyperlink(link, ANN_LINK_WEBPAGE, 0, 0, address, 0);
    Click({150, 125});
    std::vector<std::wstring> arguments;
    if (!PumpUntil([] { return GetFileAttributesW(L"arguments.txt") != INVALID_FILE_ATTRIBUTES; })) {
      return arguments;
    }
    std::wifstream in{"arguments.txt"};
    for (std::wstring line; std::getline(in, line);) arguments.push_back(line);
    return arguments;
  }
};

TEST_F(HyperlinkTest, SendsTheHostsMessageWithTheObject) {
  const AnnHandle link = AddRect();
  K_AnnSetHyperlink(link, ANN_LINK_MESSAGE, kHostMessage, 77, nullptr, 0);
  std::vector<std::pair<WPARAM, LPARAM>> received;
  host.OnMessage = [&](UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == kHostMessage) received.emplace_back(wParam, lParam);
    return std::nullopt;
  };
  Click({150, 125});
  host.OnMessage = nullptr;
  // The number given with the link, 77, comes back as wParam and the object's handle as lParam.
  EXPECT_THAT(received, ElementsAre(std::pair{WPARAM{77}, reinterpret_cast<LPARAM>(link)}));
}

TEST_F(HyperlinkTest, AnAddressReachesTheBrowserAsOneArgument) {
  RegisterBrowser(L"echo_arguments.exe %1");
  // Left as they are, the space would split the address into two arguments and the quote would
  // upset the quoting.
  EXPECT_THAT(Follow(L"http://x/a b\"c"), ElementsAre(L"http://x/a%20b%22c"));
  EXPECT_THAT(Follow(L"http://x/a\\"), ElementsAre(L"http://x/a%5C"));
  RegisterBrowser(L"echo_arguments.exe \"%1\" --new");
  // An unescaped backslash at the end would turn the closing quote after %1 into a literal one and
  // swallow --new into the address.
  EXPECT_THAT(Follow(L"http://x/a\\"), ElementsAre(L"http://x/a%5C", L"--new"));
  // Without a %1 in the command, the address is added at its end.
  RegisterBrowser(L"echo_arguments.exe");
  EXPECT_THAT(Follow(L"http://x/"), ElementsAre(L"http://x/"));
}

TEST_F(HyperlinkTest, AnAddressThatLooksLikeASwitchStartsNothing) {
  RegisterBrowser(L"echo_arguments.exe %1");
  for (const wchar_t* address : {L"-new-window", L"/c"}) {
    DeleteFileW(L"arguments.txt");
    const AnnHandle link = AddRect();
    K_AnnSetHyperlink(link, ANN_LINK_WEBPAGE, 0, 0, address, 0);
    Click({150, 125});
    // Nothing signals that a program did not start, so this waits a fixed time before looking for
    // the file.
    Sleep(300);
    EXPECT_EQ(GetFileAttributesW(L"arguments.txt"), INVALID_FILE_ATTRIBUTES) << address;
    // Leaves the spot free, so that the next click can only meet the next address.
    K_AnnDestroy(link, 0);
  }
}

}  // namespace
}  // namespace zkann::test
