// The fonts of texts and name labels, and the size of text in them. Both are remembered, within bounds.
#pragma once

#include <memory>
#include <string_view>

#include "model/object.h"

namespace zkann {

// Keeps its font alive, also once the cache has dropped it. Declare it before whatever selects it.
class SharedFont {
 public:
  struct Entry;

  SharedFont() = default;
  explicit SharedFont(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}

  // Null when GDI refused the font.
  HFONT get() const;
  explicit operator bool() const { return get() != nullptr; }

  // Of one line, on the screen; 0 by 0 when it cannot be measured.
  SIZE Extent(std::wstring_view text) const;

 private:
  std::shared_ptr<Entry> entry_;
};

// The escapement is in tenths of a degree, anticlockwise.
SharedFont AnnCreateObjectFont(const AnnMatrix& toDevice, const AnnObjectRecord& object, int escapement = 0);
SharedFont AnnCreateNameFont(const AnnMatrix& toDevice, const AnnObjectRecord& object, int escapement = 0);

// In a context that has the font selected; on the screen when the context cannot measure.
SIZE AnnTextExtent(HDC dc, const SharedFont& font, std::wstring_view text);

SIZE AnnGetObjectTextExtent(const AnnMatrix& toDevice, const AnnObjectRecord& object, std::wstring_view text);
SIZE AnnGetNameExtent(const AnnMatrix& toDevice, const AnnObjectRecord& object);

}  // namespace zkann
