// Reports where a test crashed or hung.
#include "support/crash_report.h"

#include <windows.h>

#include <shlwapi.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "support/tested_module.h"

namespace zkann::test {
namespace {

// Ends the process with a printed reason and stack when a test crashes, aborts or hangs.
// InstallCrashReports sets up the handlers and starts Watch on a thread of its own. Faults come in
// through OnFirstChance or OnUnhandledException, aborts through OnAbort and timeouts through
// Watch, and each of these reports through Die. The globals are filled before the thread starts,
// because Watch reads them without a lock.
constexpr int kMostFrames = 24;
constexpr UINT kCrashStatus = 3;

HANDLE g_TestThread = nullptr;
HANDLE g_TestStarted = nullptr;
DWORD g_TimeLimitMs = 0;

HMODULE ModuleAt(const void* address) {
  HMODULE module = nullptr;
  // The reference count stays as it is, so there is nothing to release. An address in no module
  // leaves the handle null.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     static_cast<const wchar_t*>(address), &module);
  return module;
}

CodeLine DescribeCode(uintptr_t address) {
  char path[MAX_PATH] = "unknown";
  const HMODULE module = ModuleAt(reinterpret_cast<const void*>(address));
  if (module) GetModuleFileNameA(module, path, MAX_PATH);
  CodeLine line;
  // The name is cut at 80 characters so that the line fits its 128: 7 before it, 3 for the prefix
  // of the offset, up to 16 digits, the line break and the final zero make 107 at most with the
  // name, and one more to end the string. Without a module the offset is the address itself.
  std::snprintf(line.data(), line.size(), "    at %.80s+0x%zx\n", PathFindFileNameA(path),
                address - reinterpret_cast<uintptr_t>(module));
  return line;
}

#ifdef _WIN64
// Takes the context by value, since unwinding overwrites it.
void PrintStack(CONTEXT context) {
  for (int frame = 0; frame < kMostFrames && context.Rip != 0; ++frame) {
    // Past the first frame, Rip is a return address and points behind the call. One byte back lies
    // inside the call, which gives the line of the caller, even when the call ends its function.
    std::fputs(DescribeCode(frame == 0 ? context.Rip : context.Rip - 1).data(), stdout);
    DWORD64 base = 0;
    DWORD64 establisher = 0;
    void* handlerData = nullptr;
    RUNTIME_FUNCTION* function = RtlLookupFunctionEntry(context.Rip, &base, nullptr);
    if (!function) break;
    // Turns the context into that of the caller, which is what moves the loop on.
    RtlVirtualUnwind(UNW_FLAG_NHANDLER, base, context.Rip, function, &context, &handlerData, &establisher,
                     nullptr);
  }
}
#else
// Optimised 32-bit code has no frame chain to follow.
void PrintStack(const CONTEXT& context) { std::fputs(DescribeCode(context.Eip).data(), stdout); }
#endif

[[noreturn]] void Die(const char* reason, const CONTEXT& context) {
  std::printf("%s\n", reason);
  PrintStack(context);
  std::fflush(stdout);
  // Runs no destructors or exit handlers, which could hang or crash again in a broken process.
  // That is why the output is flushed by hand above.
  TerminateProcess(GetCurrentProcess(), kCrashStatus);
  __builtin_unreachable();
}

const char* FaultName(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION: return "Crash: access violation";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return "Crash: trap (in the checked build, undefined behaviour)";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return "Crash: division by zero";
    case EXCEPTION_STACK_OVERFLOW: return "Crash: stack overflow";
    default: return nullptr;
  }
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* exception) {
  const char* name = FaultName(exception->ExceptionRecord->ExceptionCode);
  Die(name ? name : "Crash: unhandled exception", *exception->ContextRecord);
}

// The system may swallow a fault inside a window procedure, so those in our own code end the program at once.
// Faults in system code are left to it: some of its functions probe their arguments that way.
LONG WINAPI OnFirstChance(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
  // Other codes, such as that of a C++ throw, go on to their usual handlers.
  if (!FaultName(record.ExceptionCode)) return EXCEPTION_CONTINUE_SEARCH;
  const HMODULE module = ModuleAt(record.ExceptionAddress);
  if (module != TestedModule() && module != GetModuleHandleW(nullptr)) return EXCEPTION_CONTINUE_SEARCH;
  return OnUnhandledException(exception);
}

void OnAbort(int) {
  // An abort brings no exception record, so the registers are taken here and the trace starts in
  // this handler.
  CONTEXT context{};
  RtlCaptureContext(&context);
  Die("Crash: abort", context);
}

DWORD WINAPI Watch(void*) {
  // Each signal ends one wait and starts another of full length. Under a debugger a timeout does
  // the same, so that a test can stand at a breakpoint.
  while (WaitForSingleObject(g_TestStarted, g_TimeLimitMs) == WAIT_OBJECT_0 || IsDebuggerPresent()) {
  }
  CONTEXT context{};
  context.ContextFlags = CONTEXT_FULL;
  // The thread must stand still while its registers are read, and ContextFlags must already say
  // which ones are wanted.
  SuspendThread(g_TestThread);
  GetThreadContext(g_TestThread, &context);
  Die("Hang: the test ran out of time", context);
}

}  // namespace

void InstallCrashReports(DWORD timeLimitMs) {
  g_TimeLimitMs = timeLimitMs;
  // A dialog box would hold up an unattended run until somebody closed it.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  _set_error_mode(_OUT_TO_STDERR);
  // Leaves room to report a stack overflow.
  ULONG reserve = 64 << 10;
  SetThreadStackGuarantee(&reserve);
  AddVectoredExceptionHandler(TRUE, OnFirstChance);
  SetUnhandledExceptionFilter(OnUnhandledException);
  std::signal(SIGABRT, OnAbort);

  // A real handle, because the one from GetCurrentThread would mean Watch itself when used there.
  // This function must therefore be called on the thread that runs the tests.
  g_TestThread = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, GetCurrentThreadId());
  // Resets itself when a wait ends, so one call of RestartWatchdog gives one new period.
  g_TestStarted = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  CloseHandle(CreateThread(nullptr, 0, Watch, nullptr, 0, nullptr));
}

void RestartWatchdog() { SetEvent(g_TestStarted); }

CodeLine DescribeCall(const void* returnAddress) {
  return DescribeCode(reinterpret_cast<uintptr_t>(returnAddress) - 1);
}

}  // namespace zkann::test
