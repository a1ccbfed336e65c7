// The open-file dialog for an object's pictures and sound, and for the automation's default pictures.
#include "automation/pages/file_choosers.h"

#include "automation/command_ids.h"
#include "automation/target.h"
#include "automation/unanswered.h"
#include "automation/undo.h"
#include "core/properties.h"
#include "core/styles.h"
#include "media/media_file_chooser.h"
#include "platform/display/metafile.h"
#include "platform/file/image_file.h"
#include "ui/file_chooser.h"

namespace zkann {
namespace {

// Lets the user pick a picture or media file and stores it in the current object, or a metafile as
// one of the automation's defaults. The object's type and the command together decide the dialog's
// title and filter, and then whether the file is loaded as a metafile or as a bitmap. Objects can
// go away while the dialog is open, so afterwards the automation is checked and the current object
// fetched again. The public choosers return true only when the value was really set.
struct FileRows {
  AnnTextId Title;
  AnnTextId Filter;
};

// Nothing for a type and command that choose no file.
std::optional<FileRows> RowsFor(uint32_t type, int command) {
  // An empty result makes AnnAutoChooseFile return false before any dialog opens, so a new type or
  // command needs a row here first.
  switch (type) {
    case ANNOBJECT_HOTSPOT:
    case ANNOBJECT_FREEHANDHOTSPOT:
      if (command == ANN_CMD_METAFILE)
        return FileRows{ANN_TEXT_HOTSPOT_METAFILE_TITLE, ANN_TEXT_HOTSPOT_METAFILE_FILTER};
      return std::nullopt;
    case ANNOBJECT_STAMP:
      if (command == ANN_CMD_METAFILE)
        return FileRows{ANN_TEXT_STAMP_METAFILE_TITLE, ANN_TEXT_STAMP_METAFILE_FILTER};
      if (command == ANN_CMD_BITMAP) return FileRows{ANN_TEXT_STAMP_FILE_TITLE, ANN_TEXT_STAMP_FILE_FILTER};
      return std::nullopt;
    // A point takes the same rows for any command, and IsMetafileCommand has a matching exception
    // for it.
    case ANNOBJECT_POINT: return FileRows{ANN_TEXT_POINT_FILE_TITLE, ANN_TEXT_POINT_FILE_FILTER};
    case ANNOBJECT_PUSHPIN:
      if (command == ANN_CMD_SECONDARY_BITMAP)
        return FileRows{ANN_TEXT_PUSHPIN_SECONDARY_FILE_TITLE, ANN_TEXT_PUSHPIN_SECONDARY_FILE_FILTER};
      if (command == ANN_CMD_BITMAP)
        return FileRows{ANN_TEXT_PUSHPIN_FILE_TITLE, ANN_TEXT_PUSHPIN_FILE_FILTER};
      return std::nullopt;
    case ANNOBJECT_ENCRYPT:
      if (command == ANN_CMD_METAFILE || command == ANN_CMD_SECONDARY_METAFILE)
        return FileRows{ANN_TEXT_ENCRYPT_METAFILE_TITLE, ANN_TEXT_ENCRYPT_METAFILE_FILTER};
      if (command == ANN_CMD_SECONDARY_BITMAP)
        return FileRows{ANN_TEXT_DECRYPT_METAFILE_TITLE, ANN_TEXT_DECRYPT_METAFILE_FILTER};
      return std::nullopt;
    default: return std::nullopt;
  }
}

// Chooses the loader, so it has to agree with the filter from RowsFor. ANN_CMD_METAFILE on a stamp
// loads a metafile, but on a point it loads an image file into the bitmap property.
bool IsMetafileCommand(uint32_t type, int command) {
  return command == ANN_CMD_SECONDARY_METAFILE || (command == ANN_CMD_METAFILE && type != ANNOBJECT_POINT);
}

std::optional<std::wstring> Choose(HWND owner, const AnnObjectRecord& automation, FileRows rows) {
  return ChooseFileToOpen(owner, AnnAutoText(&automation, rows.Title), AnnAutoText(&automation, rows.Filter));
}

// For audio and video the file's name itself is stored, as the object's text; the file is not
// loaded here.
bool SetMedia(AnnObjectRecord& automation, HWND owner) {
  const AnnObjectRecord* current = AnnCurrentObject(automation);
  if (!current) return false;
  const std::optional<std::wstring> file = AnnChooseMediaFile(owner, &automation, *current);
  if (!file || !automation.IsAlive()) return false;
  Ignore(AnnPushUndo(automation), kUndoStepOptional);
  AnnObjectRecord* still = AnnCurrentObject(automation);
  // Fails when the object has gone by now or the property refuses the name, so the caller does not
  // announce a change that did not happen.
  return still && !Failed(AnnSetProperty(*still, kText, *file, 0));
}

}  // namespace

// With an object, the size of its device bounds is passed to the loader as the room for the
// picture: bounds from (10, 20) to (110, 70) give 100 by 50. Without one the loader gets no size.
// A file that cannot be loaded gives an empty optional.
std::optional<Bitmap> AnnLoadBitmapFile(const std::wstring& fileName, const AnnObjectRecord* object) {
  SIZE room{};
  if (object) {
    room = {object->DeviceBounds.right - object->DeviceBounds.left,
            object->DeviceBounds.bottom - object->DeviceBounds.top};
  }
  Bitmap loaded;
  if (Failed(FileLibLoadImage(ImageSource{fileName.c_str()}, 0, loaded, object ? &room : nullptr))) {
    return std::nullopt;
  }
  return loaded;
}

bool AnnAutoChooseFile(AnnObjectRecord& automation, HWND owner, int command) {
  const AnnObjectRecord* current = AnnCurrentObject(automation);
  if (!current) return false;
  // Has to come before RowsFor, which has no rows for audio or video and would end the command.
  if (command == ANN_CMD_BITMAP && (current->Type == ANNOBJECT_AUDIO || current->Type == ANNOBJECT_VIDEO)) {
    return SetMedia(automation, owner);
  }
  // Copied because current may no longer exist after the dialog, while the type is still needed to
  // pick the loader.
  const uint32_t type = current->Type;
  const std::optional<FileRows> rows = RowsFor(type, command);
  if (!rows) return false;
  const std::optional<std::wstring> file = Choose(owner, automation, *rows);
  if (!file || !automation.IsAlive()) return false;
  // Pushed once a file is chosen and before any property is set, so the step holds the old
  // picture.
  Ignore(AnnPushUndo(automation), kUndoStepOptional);
  if (IsMetafileCommand(type, command)) {
    AnnMetafileRecord metafile;
    if (Failed(DisplayMetafileLoadFile(file->c_str(), metafile))) return false;
    AnnObjectRecord* object = AnnCurrentObject(automation);
    // The third argument selects the secondary metafile; for ANN_CMD_METAFILE it is false and the
    // primary one is replaced.
    return object && !Failed(AnnSetMetafile(*object, metafile, command == ANN_CMD_SECONDARY_METAFILE,
                                            ANN_FLAG_CHECK_MENU));
  }
  // Fetched before loading, since its device bounds give the room for the bitmap.
  AnnObjectRecord* object = AnnCurrentObject(automation);
  if (!object) return false;
  const std::optional<Bitmap> bitmap = AnnLoadBitmapFile(*file, object);
  if (!bitmap) return false;
  const Property<Bitmap>& property = command == ANN_CMD_SECONDARY_BITMAP ? kSecondaryBitmap : kBitmap;
  return !Failed(AnnSetProperty(*object, property, *bitmap, 0));
}

bool AnnAutoChooseDefaultMetafile(AnnObjectRecord& automation, HWND owner, int command) {
  // Any command other than the hotspot and encrypt ones is treated as decrypt. The choice of
  // property below follows the same order, and the two must be kept in step or a file chosen under
  // one title would be stored as another default.
  const FileRows rows = command == ANN_CMD_HOTSPOT_METAFILE
                            ? FileRows{ANN_TEXT_HOTSPOT_METAFILE_TITLE, ANN_TEXT_HOTSPOT_METAFILE_FILTER}
                        : command == ANN_CMD_ENCRYPT_METAFILE
                            ? FileRows{ANN_TEXT_ENCRYPT_METAFILE_TITLE, ANN_TEXT_ENCRYPT_METAFILE_FILTER}
                            : FileRows{ANN_TEXT_DECRYPT_METAFILE_TITLE, ANN_TEXT_DECRYPT_METAFILE_FILTER};
  const std::optional<std::wstring> file = Choose(owner, automation, rows);
  if (!file || !automation.IsAlive()) return false;
  AnnMetafileRecord metafile;
  if (Failed(DisplayMetafileLoadFile(file->c_str(), metafile))) return false;
  const Property<AnnMetafileRecord>& property = command == ANN_CMD_HOTSPOT_METAFILE   ? kHotspotMetafile
                                                : command == ANN_CMD_ENCRYPT_METAFILE ? kEncryptMetafile
                                                                                      : kDecryptMetafile;
  // Set on the automation itself, so no current object is needed for this command.
  return !Failed(AnnSetProperty(automation, property, metafile, 0));
}

}  // namespace zkann
