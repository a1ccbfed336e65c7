/* Pastes the clipboard's annotations in a process of its own. Exits with the number of objects in the pasted
 * container, or 0 unless a picture is on offer as well. */
#include <zkann/zkann.h>

static int ZKANN_CALL Count(AnnHandle object, void* count) {
  (void)object;
  ++*(int*)count;
  return ANN_SUCCESS;
}

int main(void) {
  AnnHandle pasted = NULL;
  int count = 0;
  if (!IsClipboardFormatAvailable(CF_ENHMETAFILE) || K_AnnCopyFromClipboard(NULL, &pasted) != ANN_SUCCESS)
    return 0;
  K_AnnEnumerate(pasted, Count, &count, ANN_FLAG_CHILDREN, NULL);
  K_AnnDestroy(pasted, 0);
  return count;
}
