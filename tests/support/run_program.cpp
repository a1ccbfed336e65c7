// Runs a child process to its end.
#include "support/run_program.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zkann::test {
namespace {

// The child may need an answer from this thread's windows, as when it reads the clipboard.
void WaitAnsweringMessages(HANDLE process) {
  MSG message;
  // With one handle, WAIT_OBJECT_0 means that the process has ended and the next value that a sent
  // message is waiting. Any other result, a failure included, ends the loop too.
  while (MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
    // Looking into the queue is what delivers sent messages. Posted ones stay there for the test.
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
  }
}

}  // namespace

// The command line is taken by value because CreateProcessW may write to it.
int RunProgram(std::wstring commandLine, Output output) {
  STARTUPINFOW startup{.cb = sizeof startup};
  SECURITY_ATTRIBUTES inherited{.nLength = sizeof inherited, .bInheritHandle = TRUE};
  const HANDLE nowhere = output == Output::Silent ? CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE,
                                                                &inherited, OPEN_EXISTING, 0, nullptr)
                                                  : INVALID_HANDLE_VALUE;
  // If NUL could not be opened, the child runs with its output shown.
  if (nowhere != INVALID_HANDLE_VALUE) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = nowhere;
  }
  PROCESS_INFORMATION child{};
  const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &child);
  // The child has inherited a handle of its own, so this one can go at once.
  if (nowhere != INVALID_HANDLE_VALUE) CloseHandle(nowhere);
  if (!started) return -1;
  WaitAnsweringMessages(child.hProcess);
  DWORD status = 0;
  GetExitCodeProcess(child.hProcess, &status);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  // Statuses from 0x80000000 up come out negative: 0xC0000005 is -1073741819.
  return static_cast<int>(status);
}

std::string UnixOutputOf(std::string_view command) {
  // Wine gives no handle to wait on for a Unix process, so the output is moved into place once it is whole.
  const std::filesystem::path output = "unix output.txt";
  // The file's existence is the sign that the command has finished, so one from an earlier run
  // must go first.
  std::filesystem::remove(output);
  // The semicolon lets the move happen even when the command fails, so its error text is returned
  // as well.
  std::wstring line = L"Z:\\bin\\sh -c \"" + std::wstring(command.begin(), command.end()) +
                      L" >'unix output.part' 2>&1; mv 'unix output.part' '" + output.wstring() + L"'\"";
  STARTUPINFOW startup{.cb = sizeof startup};
  PROCESS_INFORMATION child{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child))
    return {};
  if (child.hThread) CloseHandle(child.hThread);
  if (child.hProcess) CloseHandle(child.hProcess);
  constexpr int kPolls = 500, kPollMilliseconds = 20;
  // 500 polls of 20 ms make ten seconds. After that there is no file to open and the text stays
  // empty.
  for (int poll = 0; poll < kPolls && !std::filesystem::exists(output); ++poll) Sleep(kPollMilliseconds);
  std::ifstream file(output, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(file), {}};
  file.close();
  std::filesystem::remove(output);
  return text;
}

}  // namespace zkann::test
