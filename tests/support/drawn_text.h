// The texts that a drawing holds, read from the records of an enhanced metafile.
#pragma once

#include <string>
#include <vector>

#include "zkann/zkann.h"

namespace zkann::test {

struct DrawnText {
  std::wstring Text;
  POINT At;
};

// In the order in which they are drawn: by K_AnnDraw, or by K_AnnPrint when there is a destination.
std::vector<DrawnText> DrawnTexts(AnnHandle object, const RECT* destination = nullptr);

// The fonts that K_AnnDraw creates, in order.
std::vector<LOGFONTW> DrawnFonts(AnnHandle object);

}  // namespace zkann::test
