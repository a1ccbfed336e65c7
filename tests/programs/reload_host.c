/* Loads and unloads the DLL many times, and fails if the process holds more afterwards. It measures from
 * outside, so it also sees what the tracker cannot: the C++ run-time, and untracked GDI objects. */
#include <stdio.h>
#include <windows.h>

enum { kWarmUps = 3, kRounds = 100, kMostHeaps = 64, kLastGdiIndex = 0xFFFF };

static long CountHeapBlocks(void) {
  HANDLE heaps[kMostHeaps];
  const DWORD count = GetProcessHeaps(kMostHeaps, heaps);
  long blocks = 0;
  for (DWORD i = 0; i < count && i < kMostHeaps; ++i) {
    PROCESS_HEAP_ENTRY entry = {0};
    HeapLock(heaps[i]);
    while (HeapWalk(heaps[i], &entry)) blocks += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0;
    HeapUnlock(heaps[i]);
  }
  return blocks;
}

/* Wine keeps no count, but takes a bare index into its table for a handle. */
static long CountGdiObjects(void) {
  long objects = (long)GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (objects != 0) return objects;
  for (UINT_PTR index = 1; index <= kLastGdiIndex; ++index) objects += GetObjectType((HGDIOBJ)index) != 0;
  return objects;
}

/* The lowest free index rises when earlier ones are lost. */
static long FirstFreeTlsIndex(void) {
  const DWORD index = TlsAlloc();
  TlsFree(index);
  return (long)index;
}

static BOOL Reload(int times) {
  for (int i = 0; i < times; ++i) {
    const HMODULE library = LoadLibraryW(L"zkann.dll");
    if (!library || !FreeLibrary(library) || GetModuleHandleW(L"zkann.dll")) {
      printf("Round %d: the library did not load, or did not unload.\n", i);
      return FALSE;
    }
  }
  return TRUE;
}

/* Windows' own libraries lose memory when they are reloaded; that is not ours to answer for. */
static void KeepSystemLibrariesLoaded(void) {
  const HMODULE library = LoadLibraryW(L"zkann.dll");
  if (!library) return;
  const char* base = (const char*)library;
  const IMAGE_NT_HEADERS* headers = (const void*)(base + ((const IMAGE_DOS_HEADER*)base)->e_lfanew);
  const IMAGE_IMPORT_DESCRIPTOR* entry =
      (const void*)(base +
                    headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress);
  for (; entry->Name; ++entry) LoadLibraryA(base + entry->Name);
  FreeLibrary(library);
}

int main(void) {
  KeepSystemLibrariesLoaded();
  if (!Reload(kWarmUps)) return 1;
  const long blocks = CountHeapBlocks();
  const long objects = CountGdiObjects();
  const long slot = FirstFreeTlsIndex();
  if (!Reload(kRounds)) return 1;

  const long lostBlocks = CountHeapBlocks() - blocks;
  const long lostObjects = CountGdiObjects() - objects;
  const long lostSlots = FirstFreeTlsIndex() - slot;
  printf("Of %ld heap blocks and %ld GDI objects, grew by %ld and %ld; lost %ld thread-local slots.\n",
         blocks, objects, lostBlocks, lostObjects, lostSlots);
  return lostBlocks > 0 || lostObjects > 0 || lostSlots > 0;
}
