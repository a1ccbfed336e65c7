/* Loading, saving and burning in a document: a picture with the annotations over it. */
#include <wchar.h>

#include "viewer.h"

/* An image that has no annotations yet gets an empty container of its own size. */
static int MakeEmptyPage(const AnnBitmapRecord* image, AnnHandle* page) {
  const SIZE size = ImageSize(image);
  const AnnRectD rect = {0, 0, size.cx, size.cy};
  return K_AnnCreateContainer(NULL, &rect, TRUE, page);
}

/* Files can hold a single object as well as a container; the view always needs a container. */
static int WrapInContainer(const AnnBitmapRecord* image, AnnHandle loaded, AnnHandle* page) {
  uint32_t type = ANNOBJECT_CONTAINER;
  int result = K_AnnGetType(loaded, &type);
  if (result != ANN_SUCCESS || type == ANNOBJECT_CONTAINER) {
    *page = loaded;
    return result;
  }
  result = MakeEmptyPage(image, page);
  if (result == ANN_SUCCESS) result = K_AnnInsert(*page, loaded, FALSE);
  if (result != ANN_SUCCESS) K_AnnDestroy(loaded, ANN_FLAG_NO_NOTIFY);
  return result;
}

/* A file without annotations loads as null. */
static int LoadPage(const wchar_t* path, const AnnBitmapRecord* image, AnnHandle* page) {
  AnnHandle loaded = NULL;
  const int result = K_AnnLoad(path, &loaded, NULL);
  if (result != ANN_SUCCESS) return result;
  if (!loaded) return MakeEmptyPage(image, page);
  return WrapInContainer(image, loaded, page);
}

static BOOL IsTiff(const wchar_t* path) {
  const wchar_t* dot = wcsrchr(path, L'.');
  return dot && (_wcsicmp(dot, L".tif") == 0 || _wcsicmp(dot, L".tiff") == 0);
}

static void SetName(Document* document, const wchar_t* path) {
  const wchar_t* slash = wcsrchr(path, L'\\');
  const wchar_t* forward = wcsrchr(path, L'/');
  if (forward > slash) slash = forward;
  wcsncpy(document->name, slash ? slash + 1 : path, MAX_PATH - 1);
  document->name[MAX_PATH - 1] = L'\0';
}

/* Only the pictures of view perspectives 5 to 8 lie on their side. */
SIZE ImageSize(const AnnBitmapRecord* image) {
  const BOOL sideways = image->ViewPerspective >= ANN_VIEW_LEFT_TOP;
  const SIZE size = {sideways ? image->Height : image->Width, sideways ? image->Width : image->Height};
  return size;
}

void FreeDocument(Document* document) {
  if (document->page) K_AnnDestroy(document->page, ANN_FLAG_NO_NOTIFY);
  K_BitmapFree(&document->image);
  ZeroMemory(document, sizeof *document);
}

int MakeSamplePage(Document* document) {
  Document made = {0};
  const int result = BuildSamplePage(&made.image, &made.page);
  if (result != ANN_SUCCESS) return result;
  wcscpy(made.name, L"Sample page");
  FreeDocument(document);
  *document = made;
  return ANN_SUCCESS;
}

/* A TIFF may carry its annotations in a tag; any other image starts without. */
int LoadDocument(Document* document, const wchar_t* imagePath) {
  Document loaded = {0};
  int result = K_BitmapLoad(imagePath, &loaded.image, sizeof loaded.image, NULL);
  if (result != ANN_SUCCESS) return result;
  if (IsTiff(imagePath)) {
    result = LoadPage(imagePath, &loaded.image, &loaded.page);
  } else {
    result = MakeEmptyPage(&loaded.image, &loaded.page);
  }
  if (result != ANN_SUCCESS) {
    FreeDocument(&loaded);
    return result;
  }
  SetName(&loaded, imagePath);
  FreeDocument(document);
  *document = loaded;
  return ANN_SUCCESS;
}

/* Replaces the annotations and keeps the image. */
int LoadAnnotations(Document* document, const wchar_t* path) {
  AnnHandle page = NULL;
  const int result = LoadPage(path, &document->image, &page);
  if (result != ANN_SUCCESS) return result;
  if (document->page) K_AnnDestroy(document->page, ANN_FLAG_NO_NOTIFY);
  document->page = page;
  return ANN_SUCCESS;
}

/* A container's scalars and offsets are saved with it, but here they are only this window's zoom and scroll.
 * A copy at the image's own scale keeps them out of the file, and leaves the view alone. */
static int CopyAtImageScale(AnnHandle page, AnnHandle* copy) {
  int result = K_AnnCopy(page, copy);
  if (result != ANN_SUCCESS) return result;
  K_AnnSetWnd(*copy, NULL);
  const uint32_t quietly = ANN_FLAG_NO_REDRAW;
  result = K_AnnSetScalarX(*copy, 1.0, quietly);
  if (result == ANN_SUCCESS) result = K_AnnSetScalarY(*copy, 1.0, quietly);
  if (result == ANN_SUCCESS) result = K_AnnSetOffsetX(*copy, 0.0, quietly);
  if (result == ANN_SUCCESS) result = K_AnnSetOffsetY(*copy, 0.0, quietly);
  if (result != ANN_SUCCESS) K_AnnDestroy(*copy, ANN_FLAG_NO_NOTIFY);
  return result;
}

int SaveAnnotations(const Document* document, const wchar_t* path) {
  AnnHandle copy = NULL;
  int result = CopyAtImageScale(document->page, &copy);
  if (result != ANN_SUCCESS) return result;
  result = K_AnnSave(path, copy, ANN_FORMAT_XML, 0, NULL);
  K_AnnDestroy(copy, ANN_FLAG_NO_NOTIFY);
  return result;
}

/* The tag is queued first, and written with the next TIFF page that the library saves. */
int SaveTiffWithAnnotations(const Document* document, const wchar_t* path) {
  AnnHandle copy = NULL;
  int result = CopyAtImageScale(document->page, &copy);
  if (result != ANN_SUCCESS) return result;
  result = K_AnnSaveTag(copy, ANN_FORMAT_XML, 0);
  K_AnnDestroy(copy, ANN_FLAG_NO_NOTIFY);
  if (result != ANN_SUCCESS) return result;
  return K_BitmapSave(path, &document->image, ANN_IMAGE_TIFF, NULL);
}

/* Burns every annotation into a copy of the image, so the document on show keeps them as objects. */
int RenderBurntIn(const Document* document, const wchar_t* pngPath) {
  const uint32_t everything = 0;
  AnnBitmapRecord burnt = {0};
  AnnHandle copy = NULL;
  int result = K_BitmapCopy(&burnt, sizeof burnt, &document->image);
  if (result == ANN_SUCCESS) result = CopyAtImageScale(document->page, &copy);
  if (result == ANN_SUCCESS) result = K_AnnRealize(&burnt, NULL, copy, everything);
  if (result == ANN_SUCCESS) result = K_BitmapSave(pngPath, &burnt, ANN_IMAGE_PNG, NULL);
  if (copy) K_AnnDestroy(copy, ANN_FLAG_NO_NOTIFY);
  K_BitmapFree(&burnt);
  return result;
}
