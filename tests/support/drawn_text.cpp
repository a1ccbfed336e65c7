// The texts that a drawing holds, read from the records of an enhanced metafile.
#include "support/drawn_text.h"

#include <gtest/gtest.h>

namespace zkann::test {
namespace {

int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM texts) {
  if (record->iType != EMR_EXTTEXTOUTW) return TRUE;
  const EMRTEXT& text = reinterpret_cast<const EMREXTTEXTOUTW*>(record)->emrtext;
  const auto* letters =
      reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) + text.offString);
  reinterpret_cast<std::vector<DrawnText>*>(texts)->push_back(
      {{letters, text.nChars}, {text.ptlReference.x, text.ptlReference.y}});
  return TRUE;
}

}  // namespace

std::vector<DrawnText> DrawnTexts(AnnHandle object, const RECT* destination) {
  const HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(destination ? K_AnnPrint(dc, destination, object) : K_AnnDraw(dc, nullptr, object), ANN_SUCCESS);
  const HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  std::vector<DrawnText> texts;
  EnumEnhMetaFile(nullptr, metafile, CollectText, &texts, nullptr);
  DeleteEnhMetaFile(metafile);
  return texts;
}

}  // namespace zkann::test
