/*
 * Keeps a wxImageList in step with an fw::ImageList: Attach makes an empty list of the source's
 * picture size, and each Sync appends the pictures past synced_ and redraws the ones already
 * synced whenever the source's replace revision has moved.
 */
#include "fw/wx/WxImageList.h"

#include "fw/wx/WxArt.h"

namespace fw::wx {

void SyncedImageList::Attach(const ImageList* source) {
  source_ = source;
  list_.reset();
  synced_ = 0;
  replaceRevision_ = 0;
  if (source_ != nullptr) {
    const Size s = source_->size();
    list_ = std::make_unique<wxImageList>(s.width, s.height, true);
  }
  Sync();
}

bool SyncedImageList::Sync() {
  if (source_ == nullptr) return false;
  const wxSize size(source_->size().width, source_->size().height);
  bool changed = false;
  // Only the first synced_ pictures are redrawn here; newer ones are appended by the loop below.
  if (source_->replaceRevision() != replaceRevision_) {
    for (int i = 0; i < synced_; ++i) list_->Replace(i, RenderImage(source_->at(i), size));
    replaceRevision_ = source_->replaceRevision();
    changed = true;
  }
  for (; synced_ < source_->count(); ++synced_) {
    list_->Add(RenderImage(source_->at(synced_), size));
    changed = true;
  }
  return changed;
}

}  // namespace fw::wx
