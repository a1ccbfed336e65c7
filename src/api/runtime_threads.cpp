// The few POSIX thread calls that the C++ run-time makes, built on primitives that need no clean-up.
//
// MinGW's own thread library loses a thread-local slot and some memory whenever a DLL that holds it is
// unloaded. With these defined here it is not linked. Start threads with CreateThread: std::thread would
// bring it back.
#include <pthread.h>
#include <windows.h>

#include <atomic>
#include <cerrno>

namespace {

// One lock guards the state of all mutexes, and one condition announces every change.
constinit SRWLOCK g_StateLock = SRWLOCK_INIT;
constinit CONDITION_VARIABLE g_StateChanged = CONDITION_VARIABLE_INIT;

// A mutex is one word: negative when free, else its owner above a count of how often it was entered.
constexpr int kDepthBits = 7;
constexpr pthread_mutex_t kDepthMask = (1 << kDepthBits) - 1;

// Thread identifiers are multiples of four from a table of 2^24 entries, so this fits a 32-bit word.
pthread_mutex_t ThisOwner() { return static_cast<pthread_mutex_t>(GetCurrentThreadId() / 4) << kDepthBits; }

void AwaitChange() { SleepConditionVariableSRW(&g_StateChanged, &g_StateLock, INFINITE, 0); }

void Enter(pthread_mutex_t& mutex) {
  while (mutex >= 0 && (mutex & ~kDepthMask) != ThisOwner()) AwaitChange();
  mutex = (mutex < 0 ? ThisOwner() : mutex) + 1;
}

void Leave(pthread_mutex_t& mutex) {
  if ((--mutex & kDepthMask) == 0) mutex = PTHREAD_MUTEX_INITIALIZER;
  WakeAllConditionVariable(&g_StateChanged);
}

// The run-time keeps all thread-local variables under a single key.
constinit DWORD g_Slot = FLS_OUT_OF_INDEXES;
void (*g_DestroyValue)(void*) = nullptr;

void WINAPI DestroyValue(void* value) {
  if (value && g_DestroyValue) g_DestroyValue(value);
}

// Destroyed after the library's other static objects. Freeing the slot destroys the values of all threads.
struct KeyCleanUp {
  ~KeyCleanUp() {
    if (g_Slot != FLS_OUT_OF_INDEXES) FlsFree(g_Slot);
  }
};
[[gnu::init_priority(101)]] const KeyCleanUp g_KeyCleanUp;

}  // namespace

int pthread_mutex_init(pthread_mutex_t* mutex, const pthread_mutexattr_t*) {
  *mutex = PTHREAD_MUTEX_INITIALIZER;
  return 0;
}

int pthread_mutex_destroy(pthread_mutex_t*) { return 0; }

int pthread_mutex_lock(pthread_mutex_t* mutex) {
  AcquireSRWLockExclusive(&g_StateLock);
  Enter(*mutex);
  ReleaseSRWLockExclusive(&g_StateLock);
  return 0;
}

int pthread_mutex_unlock(pthread_mutex_t* mutex) {
  AcquireSRWLockExclusive(&g_StateLock);
  Leave(*mutex);
  ReleaseSRWLockExclusive(&g_StateLock);
  return 0;
}

// Wakes at any change, which callers must allow for anyway.
int pthread_cond_wait(pthread_cond_t*, pthread_mutex_t* mutex) {
  AcquireSRWLockExclusive(&g_StateLock);
  Leave(*mutex);
  AwaitChange();
  Enter(*mutex);
  ReleaseSRWLockExclusive(&g_StateLock);
  return 0;
}

int pthread_cond_broadcast(pthread_cond_t*) {
  WakeAllConditionVariable(&g_StateChanged);
  return 0;
}

int pthread_once(pthread_once_t* once, void (*initialise)()) {
  static constinit pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
  const std::atomic_ref done(*once);
  if (done) return 0;
  pthread_mutex_lock(&mutex);
  if (!done) initialise();
  done = 1;
  return pthread_mutex_unlock(&mutex);
}

int pthread_key_create(pthread_key_t* key, void (*destroy)(void*)) {
  if (g_Slot != FLS_OUT_OF_INDEXES) return EAGAIN;
  g_DestroyValue = destroy;
  *key = g_Slot = FlsAlloc(DestroyValue);
  return g_Slot == FLS_OUT_OF_INDEXES ? EAGAIN : 0;
}

// Reading a thread-local variable must not disturb the last error.
void* pthread_getspecific(pthread_key_t key) {
  const DWORD error = GetLastError();
  void* value = FlsGetValue(key);
  SetLastError(error);
  return value;
}

int pthread_setspecific(pthread_key_t key, const void* value) {
  return FlsSetValue(key, const_cast<void*>(value)) ? 0 : ENOMEM;
}
