// Runs a child process to its end.
#include "support/run_program.h"

#include <windows.h>

namespace zkann::test {
namespace {

// The child may need an answer from this thread's windows, as when it reads the clipboard.
void WaitAnsweringMessages(HANDLE process) {
  MSG message;
  while (MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
  }
}

}  // namespace

int RunProgram(std::wstring commandLine) {
  STARTUPINFOW startup{.cb = sizeof startup};
  PROCESS_INFORMATION child{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &child)) {
    return -1;
  }
  WaitAnsweringMessages(child.hProcess);
  DWORD status = 0;
  GetExitCodeProcess(child.hProcess, &status);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  return static_cast<int>(status);
}

}  // namespace zkann::test
