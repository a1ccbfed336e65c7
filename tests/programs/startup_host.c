/* Loads the DLL as a host does at run time, and checks what its entry procedure and its start and stop leave.
 * Exits with the number of answers that were not as expected, each of them printed. */
#include <locale.h>
#include <stdio.h>
#include <string.h>
#include <zkann/library.h>

typedef int(ZKANN_CALL* InitFunction)(HINSTANCE);
typedef void(ZKANN_CALL* TermFunction)(void);
typedef int(ZKANN_CALL* SetOptionsFunction)(AnnHandle, uint32_t);
typedef int(ZKANN_CALL* GetOptionsFunction)(uint32_t*);
typedef wchar_t*(ZKANN_CALL* SetlocaleFunction)(int, const wchar_t*);

static int g_Mismatches;

static void Expect(const char* what, long long answer, long long expected) {
  if (answer == expected) return;
  printf("%s: %lld, not %lld\n", what, answer, expected);
  ++g_Mismatches;
}

static FARPROC Find(HMODULE library, const char* name) {
  const FARPROC function = GetProcAddress(library, name);
  if (!function) printf("%s is not exported\n", name);
  return function;
}

static long long Options(GetOptionsFunction getOptions) {
  uint32_t options = 0xDEAD;
  const int status = getOptions(&options);
  return status == ANN_SUCCESS ? (long long)options : status;
}

int main(void) {
  const HMODULE library = LoadLibraryW(L"zkann.dll");
  if (!library) return printf("zkann.dll does not load\n"), 100;
  const InitFunction init = (InitFunction)(void*)Find(library, "K_AnnInitLibrary");
  const TermFunction term = (TermFunction)(void*)Find(library, "K_AnnTermLibrary");
  const SetOptionsFunction setOptions = (SetOptionsFunction)(void*)Find(library, "K_AnnSetOptions");
  const GetOptionsFunction getOptions = (GetOptionsFunction)(void*)Find(library, "K_AnnGetOptions");
  const SetlocaleFunction setlocale = (SetlocaleFunction)(void*)Find(library, "K_AnnSetlocale");
  if (!init || !term || !setOptions || !getOptions || !setlocale) return 100;

  Expect("options once loaded", Options(getOptions), ANN_OPTIONS_DEFAULT);
  Expect("locale once loaded", wcscmp(setlocale(LC_ALL, NULL), L"C"), 0);
  Expect("a second start", init(library), ANN_FAILURE);
  Expect("options of an unknown bit", setOptions(NULL, 0x800), ANN_ERR_INVALID_PARAMETER);
  Expect("options after an unknown bit", Options(getOptions), ANN_OPTIONS_DEFAULT);
  Expect("options without a record", getOptions(NULL), ANN_ERR_INVALID_PARAMETER);
  Expect("no options", setOptions(NULL, 0), ANN_SUCCESS);
  Expect("options once cleared", Options(getOptions), 0);

  term();
  term();
  Expect("a start after a stop", init(library), ANN_SUCCESS);
  Expect("options after a restart", Options(getOptions), ANN_OPTIONS_DEFAULT);
  /* The host stopped the library itself: unloading must then stop nothing twice. */
  term();
  if (!FreeLibrary(library) || GetModuleHandleW(L"zkann.dll")) return printf("zkann.dll stays loaded\n"), 100;
  return g_Mismatches;
}
