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

// One pointer wide, since few objects have an attachment and every record holds the list.
class AttachmentList {
 public:
  AttachmentList() = default;
  AttachmentList(const AttachmentList& other) {
    if (!other.items_) return;
    for (const auto& item : *other.items_) {
      if (auto clone = item->CloneForCopy()) Items().push_back(std::move(clone));
    }
  }
  AttachmentList& operator=(const AttachmentList&) = delete;

  template <typename T>
  T* Find() const {
    if (!items_) return nullptr;
    for (const auto& item : *items_) {
      if (T* found = dynamic_cast<T*>(item.get())) return found;
    }
    return nullptr;
  }

  // Made on first use; it then keeps its address for as long as the object's record exists.
  template <typename T>
  T& Get() {
    if (T* found = Find<T>()) return *found;
    std::vector<std::unique_ptr<Attachment>>& items = Items();
    auto made = std::make_unique<T>();
    T& result = *made;
    items.push_back(std::move(made));
    return result;
  }

  bool Empty() const { return !items_ || items_->empty(); }

  // By index, since a hook may add attachments.
  void Tell(void (Attachment::*hook)(AnnObjectRecord&), AnnObjectRecord& owner) {
    for (size_t i = 0; items_ && i < items_->size(); ++i) (*(*items_)[i].*hook)(owner);
  }

 private:
  std::vector<std::unique_ptr<Attachment>>& Items() {
    if (!items_) items_ = std::make_unique<std::vector<std::unique_ptr<Attachment>>>();
    return *items_;
  }

  std::unique_ptr<std::vector<std::unique_ptr<Attachment>>> items_;
};

}  // namespace zkann
