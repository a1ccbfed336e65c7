// Runs an object's hyperlink.
#include "media/hyperlink.h"

#include <string_view>

#include "model/events.h"
#include "model/object.h"
#include "platform/kernel/gdi.h"

namespace zkann {
namespace {

void StartProgram(std::wstring commandLine) {
  STARTUPINFOW startUp{.cb = sizeof startUp};
  PROCESS_INFORMATION started{};
  if (commandLine.empty() || !CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                             nullptr, &startUp, &started)) {
    return;
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
}

// Empty when no browser is registered.
std::wstring AnnGetBrowserCommand() {
  const auto read = [](wchar_t* buffer, DWORD& size) {
    return RegGetValueW(HKEY_CLASSES_ROOT, L"http\\shell\\open\\command", nullptr, RRF_RT_REG_SZ, nullptr,
                        buffer, &size) == ERROR_SUCCESS;
  };
  DWORD size = 0;
  if (!read(nullptr, size)) return {};
  std::wstring command(size / sizeof(wchar_t), L'\0');
  return read(command.data(), size) ? command.c_str() : L"";
}

// The address may come from anybody's file, and must stay one argument however the command quotes it.
std::wstring AsOneArgument(std::wstring_view address) {
  std::wstring argument;
  for (const wchar_t& character : address) {
    if (character == L'"') {
      argument += L"%22";
    } else if (character == L' ') {
      argument += L"%20";
    } else if (character == L'\t') {
      argument += L"%09";
    } else if (character == L'\\' && &character == &address.back()) {
      argument += L"%5C";
    } else {
      argument += character;
    }
  }
  return argument;
}

std::wstring AnnBuildBrowserCommand(std::wstring command, const std::wstring& argument) {
  constexpr std::wstring_view kPlaceholder = L"%1";
  size_t place = command.find(kPlaceholder);
  if (place == command.npos) return command + L' ' + argument;
  for (; place != command.npos; place = command.find(kPlaceholder, place + argument.size())) {
    command.replace(place, kPlaceholder.size(), argument);
  }
  return command;
}

void OpenWebPage(const std::wstring& address) {
  const bool looksLikeSwitch = address.starts_with(L'-') || address.starts_with(L'/');
  const std::wstring command = AnnGetBrowserCommand();
  if (looksLikeSwitch || command.empty()) return;
  StartProgram(address.empty() ? command : AnnBuildBrowserCommand(command, AsOneArgument(address)));
}

void SendLinkMessage(HWND window, const AnnObjectRecord& object) {
  const HostCall call;
  SendMessageW(window, object.Rare().HyperlinkMessage, object.Rare().HyperlinkParam,
               reinterpret_cast<LPARAM>(object.Handle));
}

}  // namespace

void AnnRunHyperlink(HWND window, const AnnObjectRecord& object) {
  if (!object.IsAlive()) return;
  switch (object.Rare().HyperlinkType) {
    case ANN_LINK_NOTIFY: return AnnNotifyWindow(window, ANN_NOTIFY_HYPERLINK, object.Handle);
    case ANN_LINK_MESSAGE: return SendLinkMessage(window, object);
    case ANN_LINK_RUN: return StartProgram(object.Rare().HyperlinkText);
    case ANN_LINK_WEBPAGE: return OpenWebPage(object.Rare().HyperlinkText);
  }
}

}  // namespace zkann
