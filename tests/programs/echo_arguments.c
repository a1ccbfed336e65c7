/* Stands for a web browser: writes each argument that it gets on a line of arguments.txt. */
#include <stdio.h>
#include <wchar.h>
#include <windows.h>

int wmain(int count, wchar_t** arguments) {
  FILE* out = _wfopen(L"arguments.tmp", L"w");
  if (!out) return 1;
  for (int i = 1; i < count; ++i) fwprintf(out, L"%ls\n", arguments[i]);
  fclose(out);
  /* Renamed when whole, so that the test never reads half of it. */
  return MoveFileExW(L"arguments.tmp", L"arguments.txt", MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
