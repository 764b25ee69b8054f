#pragma once
// A wxImageList that follows an fw::ImageList: new pictures are appended and
// replaced ones redrawn whenever Sync() runs (before items use the images).
#include <wx/imaglist.h>

#include <memory>

#include "fw/ImageList.h"

namespace fw::wx {

class SyncedImageList {
 public:
  void Attach(const ImageList* source);
  const ImageList* source() const { return source_; }
  // Brings the wx list up to date; returns whether anything changed.
  bool Sync();
  wxImageList* get() const { return list_.get(); }

 private:
  const ImageList* source_ = nullptr;
  std::unique_ptr<wxImageList> list_;
  int synced_ = 0;
  unsigned replaceRevision_ = 0;
};

}  // namespace fw::wx
