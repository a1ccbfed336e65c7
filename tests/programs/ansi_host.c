/* A host that keeps its strings in 8 bits: makes a note, saves it, loads it again and reads its text and
 * name, all through the functions with the suffix A. Exits with 0 when everything came back as it went. */
#include <stdio.h>
#include <string.h>
#include <zkann/zkann.h>

static const char kFile[] = "note \xE9t\xE9.xml";
static const char kText[] = "Caf\xE9 au lait";
static const char kName[] = "R\xE9sum\xE9";

static int Fail(const char* step, int status) {
  printf("%s answered %d.\n", step, status);
  return 1;
}

static int Save(void) {
  AnnHandle page = NULL, note = NULL;
  const AnnRectD rect = {10, 10, 200, 120};
  AnnNameOptionsA name;
  int status;
  memset(&name, 0, sizeof name);
  name.Size = sizeof name;
  name.Flags = ANN_NAME_TEXT | ANN_NAME_SHOW;
  name.ShowName = 1;
  name.Text = (char*)kName;
  if ((status = K_AnnCreateContainer(NULL, &rect, 1, &page)) != ANN_SUCCESS) return Fail("Creating", status);
  K_AnnCreateItem(page, ANNOBJECT_NOTE, 1, &note);
  K_AnnSetRect(note, &rect);
  if ((status = K_AnnSetTextA(note, kText, 0)) != ANN_SUCCESS) return Fail("Setting the text", status);
  if ((status = K_AnnSetNameOptionsA(note, &name, 0)) != ANN_SUCCESS) return Fail("Naming", status);
  status = K_AnnSaveA(kFile, page, ANN_FORMAT_XML, 0, NULL);
  K_AnnDestroy(page, 0);
  return status == ANN_SUCCESS ? 0 : Fail("Saving", status);
}

static int ReadBack(AnnHandle note) {
  char text[64], name[64];
  uint32_t size = 0;
  AnnNameOptionsA options;
  int status = K_AnnGetTextA(note, NULL, &size);
  if (status != ANN_SUCCESS || size != sizeof kText) return Fail("Measuring the text", status);
  if ((status = K_AnnGetTextA(note, text, &size)) != ANN_SUCCESS) return Fail("Reading the text", status);
  memset(name, 'x', sizeof name);
  memset(&options, 0, sizeof options);
  options.Size = sizeof options;
  options.Flags = ANN_NAME_TEXT;
  options.Text = name;
  options.TextSize = sizeof name;
  if ((status = K_AnnGetNameOptionsA(note, &options, sizeof options)) != ANN_SUCCESS)
    return Fail("Reading the name", status);
  if (strcmp(text, kText) != 0 || strcmp(name, kName) != 0) {
    printf("Read \"%s\" named \"%s\".\n", text, name);
    return 1;
  }
  return 0;
}

static int Load(void) {
  AnnHandle page = NULL, note = NULL;
  AnnFileInfo info;
  int status;
  memset(&info, 0, sizeof info);
  info.Size = sizeof info;
  if ((status = K_AnnFileInfoA(kFile, &info, sizeof info)) != ANN_SUCCESS || info.Format != ANN_FORMAT_XML)
    return Fail("Telling the format", status);
  if ((status = K_AnnLoadA(kFile, &page, NULL)) != ANN_SUCCESS) return Fail("Loading", status);
  K_AnnGetItem(page, &note);
  status = note ? ReadBack(note) : Fail("Finding the note", 0);
  K_AnnDestroy(page, 0);
  return status;
}

int main(void) {
  if (Save() != 0 || Load() != 0) return 1;
  return DeleteFileA(kFile) ? 0 : Fail("Deleting the file", 0);
}
