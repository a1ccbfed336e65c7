// State that a higher layer keeps with an object: an undo stack, an open editor, a player, a drawing cache.
#pragma once

#include <memory>
#include <vector>

namespace zkann {

struct AnnObjectRecord;

// An object owns at most one attachment of each class. This is also how the lower layers reach the higher.
class Attachment {
 public:
  virtual ~Attachment() = default;

  // What a copy of the object gets: by default, nothing.
  virtual std::unique_ptr<Attachment> CloneForCopy() const { return nullptr; }

  // The place to close windows and devices. The object is already out of its tree and its handle is void.
  // The destructor runs later, when no call of the library can still be using the attachment.
  virtual void OnObjectDestroyed(AnnObjectRecord&) noexcept {}

  // The object's scalars or offsets were set while events are enabled.
  virtual void OnViewChanged(AnnObjectRecord&) {}

  // The object was made invisible. It may reach the host.
  virtual void OnHidden(AnnObjectRecord&) {}

  // The automation's page is about to be put back as its undo stack kept it. Never reaches the host.
  virtual void OnPageRestoring(AnnObjectRecord&) noexcept {}
};

class AttachmentList {
 public:
  AttachmentList() = default;
  AttachmentList(const AttachmentList& other) {
    for (const auto& item : other.items_) {
      if (auto clone = item->CloneForCopy()) items_.push_back(std::move(clone));
    }
  }
  AttachmentList& operator=(const AttachmentList&) = delete;

  template <typename T>
  T* Find() const {
    for (const auto& item : items_) {
      if (T* found = dynamic_cast<T*>(item.get())) return found;
    }
    return nullptr;
  }

  // Made on first use; it then keeps its address for as long as the object's record exists.
  template <typename T>
  T& Get() {
    if (T* found = Find<T>()) return *found;
    return static_cast<T&>(*items_.emplace_back(std::make_unique<T>()));
  }

  bool Empty() const { return items_.empty(); }

  // By index, since a hook may add attachments.
  void Tell(void (Attachment::*hook)(AnnObjectRecord&), AnnObjectRecord& owner) {
    for (size_t i = 0; i < items_.size(); ++i) (*items_[i].*hook)(owner);
  }

 private:
  std::vector<std::unique_ptr<Attachment>> items_;
};

}  // namespace zkann
