// The texts that a drawing holds, read from the records of an enhanced metafile.
#include "support/drawn_text.h"

#include <gtest/gtest.h>

namespace zkann::test {
namespace {

// Draws an object into a metafile in memory and reads its texts or fonts back from the records.
// Record makes the metafile, and DrawnTexts and DrawnFonts walk through it with a callback that
// appends to the vector whose address comes in the LPARAM. The callbacks answer TRUE for records
// they skip as well, since zero would end the walk. What they keep is copied, so the metafile can
// be deleted afterwards.
int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM texts) {
  if (record->iType != EMR_EXTTEXTOUTW) return TRUE;
  const EMRTEXT& text = reinterpret_cast<const EMREXTTEXTOUTW*>(record)->emrtext;
  // offString counts bytes from the start of the record, hence the step through BYTE. The length
  // comes from nChars, not from a closing zero.
  const auto* letters =
      reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) + text.offString);
  reinterpret_cast<std::vector<DrawnText>*>(texts)->push_back(
      {{letters, text.nChars}, {text.ptlReference.x, text.ptlReference.y}});
  return TRUE;
}

int CALLBACK CollectFont(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM fonts) {
  if (record->iType != EMR_EXTCREATEFONTINDIRECTW) return TRUE;
  reinterpret_cast<std::vector<LOGFONTW>*>(fonts)->push_back(
      reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record)->elfw.elfLogFont);
  return TRUE;
}

HENHMETAFILE Record(AnnHandle object, const RECT* destination) {
  const HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(destination ? K_AnnPrint(dc, destination, object) : K_AnnDraw(dc, nullptr, object), ANN_SUCCESS);
  // Closing ends the recording and the context. The caller must delete the metafile.
  return CloseEnhMetaFile(dc);
}

}  // namespace

std::vector<LOGFONTW> DrawnFonts(AnnHandle object) {
  const HENHMETAFILE metafile = Record(object, nullptr);
  std::vector<LOGFONTW> fonts;
  EnumEnhMetaFile(nullptr, metafile, CollectFont, &fonts, nullptr);
  DeleteEnhMetaFile(metafile);
  return fonts;
}

std::vector<DrawnText> DrawnTexts(AnnHandle object, const RECT* destination) {
  const HENHMETAFILE metafile = Record(object, destination);
  std::vector<DrawnText> texts;
  EnumEnhMetaFile(nullptr, metafile, CollectText, &texts, nullptr);
  DeleteEnhMetaFile(metafile);
  return texts;
}

}  // namespace zkann::test
