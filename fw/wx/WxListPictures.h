#pragma once
// The pictures list items show: each item's image with its state image beside
// it, composed once per (image, state) pair in use, in a small and a large
// size (the generic wx controls draw no state images of their own).
#include <wx/colour.h>
#include <wx/imaglist.h>

#include <map>
#include <memory>
#include <utility>

#include "fw/ImageList.h"

namespace fw::wx {

class ListPictures {
 public:
  explicit ListPictures(wxColour background) : background_(background) {}

  void SetSource(ImageListKind kind, const ImageList* source);
  const ImageList* source(ImageListKind kind) const { return sources_[Slot(kind)]; }

  // Drops every composed picture when a source picture was replaced since
  // they were made; returns whether it did (indices given out before are
  // then void).
  bool DropIfStale();
  // The index of the picture for the pair in Small() and Large().
  int Index(int image, int state);

  wxImageList* Small() const { return small_.get(); }
  wxImageList* Large() const { return large_.get(); }
  // Width of the state image part at the picture's left (0 without states).
  int StateWidth() const;

 private:
  static int Slot(ImageListKind kind) {
    return kind == ImageListKind::Normal ? 0 : kind == ImageListKind::Small ? 1 : 2;
  }
  void Drop();

  wxColour background_;
  const ImageList* sources_[3] = {nullptr, nullptr, nullptr};  // Normal, Small, State
  unsigned seenRevision_[3] = {0, 0, 0};
  std::unique_ptr<wxImageList> small_, large_;
  std::map<std::pair<int, int>, int> indices_;
};

}  // namespace fw::wx
