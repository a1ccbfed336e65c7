// Objects and documents for the tests of saving and loading.
#pragma once

#include <string>
#include <vector>

#include "support/stored_data.h"

namespace zkann::test {

inline constexpr AnnRectD kPageRect{0, 0, 800, 600};

// A visible object of any type but the automation, with geometry that suits the type.
AnnHandle AddSample(AnnHandle container, AnnObjectType type);
// Gives every stored property that the object has a value other than its default.
void ChangeEverything(AnnHandle object);

AnnHandle AddTagged(AnnHandle container, AnnObjectType type, uint32_t tag);
// An empty container, told apart by its tag.
Owned TaggedPage(uint32_t tag);
// The tags of the roots of all pages.
std::vector<uint32_t> PageTags(std::string_view data);

// A document with these elements on its page; with a container around them; with one object in that.
std::string DocumentWith(const std::string& page);
std::string ContainerWith(const std::string& objects);
std::string ObjectWith(AnnObjectType type, const std::string& elements);

// A picture of the host's in which no two neighbouring bytes are alike.
class Picture {
 public:
  Picture(int width, int height, int bitsPerPixel);
  ~Picture() { K_BitmapFree(&Record); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  AnnBitmapRecord Record{};
};

std::string PixelsOf(const AnnBitmapRecord& bitmap);

}  // namespace zkann::test
