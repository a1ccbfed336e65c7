// What a save is to write, and where among the pages that are there already.
#pragma once

#include <cstdint>

#include "model/object.h"
#include "model/texts.h"
#include "zkann/files.h"

namespace zkann {

struct SaveFilter {
  bool Passes(const AnnObjectRecord& object) const {
    return (!SelectedOnly || object.IsSelected()) && (!Item || AnnIsMenuItemEnabled(object, *Item));
  }

  // A selected container takes all its children along.
  SaveFilter Inside(const AnnObjectRecord& container) const {
    return {SelectedOnly && !container.IsSelected(), Item};
  }

  bool SelectedOnly = false;
  MenuItem Item = kNoMenuItem;  // Only objects for which this item is enabled.
};

struct SaveRequest {
  uint32_t Format = ANN_FORMAT_XML;
  SaveFilter Filter = {};
  bool KeepExtended = false;
  uint32_t PageFlags = 0;  // ANN_SAVE_REPLACE_PAGE, ANN_SAVE_INSERT_PAGE, or neither for a new document.
  int Page = 1;
};

}  // namespace zkann
