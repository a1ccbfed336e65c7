/* The smallest host: marks a page with a note, saves the annotations, and burns them into the picture. */
#include <stdio.h>
#include <zkann/zkann.h>

int main(void) {
  const AnnRectD page = {0, 0, 320, 200}, place = {40, 40, 280, 120};
  AnnBitmapRecord image = {0};
  AnnHandle container = NULL, note = NULL;
  int status = K_BitmapCreate(&image, sizeof image, 320, 200, 24, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, NULL);
  if (status == ANN_SUCCESS) status = K_AnnCreateContainer(NULL, &page, TRUE, &container);
  if (status == ANN_SUCCESS) status = K_AnnCreateItem(container, ANNOBJECT_NOTE, TRUE, &note);
  if (status == ANN_SUCCESS) status = K_AnnSetRect(note, &place);
  if (status == ANN_SUCCESS) status = K_AnnSetText(note, L"Checked and approved", 0);
  if (status == ANN_SUCCESS) status = K_AnnSave(L"page.xml", container, ANN_FORMAT_XML, 0, NULL);
  if (status == ANN_SUCCESS) status = K_AnnRealize(&image, NULL, container, FALSE);
  if (status == ANN_SUCCESS) status = K_BitmapSave(L"page.png", &image, ANN_IMAGE_PNG, NULL);
  if (container) K_AnnDestroy(container, 0); /* The container owns the note. */
  K_BitmapFree(&image);
  printf("%s (%d)\n", status == ANN_SUCCESS ? "Wrote page.xml and page.png" : "Failed", status);
  return status == ANN_SUCCESS ? 0 : 1;
}
