/*
 * Composes, for each (image, state) pair asked for, one picture per size from the registered
 * source lists and adds both to parallel wx image lists, so one index is valid in both. SetSource
 * records a source and drops every composed picture. DropIfStale compares each source's
 * replaceRevision with the one noted at the last drop. Index caches by pair, so repeated requests
 * reuse the stored index without rendering again.
 */
#include "fw/wx/WxListPictures.h"

#include "fw/wx/WxArt.h"

namespace fw::wx {

void ListPictures::SetSource(ImageListKind kind, const ImageList* source) {
  sources_[Slot(kind)] = source;
  Drop();
}

void ListPictures::Drop() {
  indices_.clear();
  small_.reset();
  large_.reset();
  // Noting revisions at drop time means DropIfStale reacts only to replacements made after this
  // point; an absent source notes 0.
  for (int i = 0; i < 3; ++i) seenRevision_[i] = sources_[i] ? sources_[i]->replaceRevision() : 0;
}

bool ListPictures::DropIfStale() {
  // The first changed source is enough, since one drop clears everything for all three.
  for (int i = 0; i < 3; ++i)
    if (sources_[i] != nullptr && sources_[i]->replaceRevision() != seenRevision_[i]) {
      Drop();
      return true;
    }
  return false;
}

int ListPictures::StateWidth() const {
  const ImageList* states = sources_[Slot(ImageListKind::State)];
  return states != nullptr ? states->size().width : 0;
}

int ListPictures::Index(int image, int state) {
  const auto key = std::make_pair(image, state);
  if (auto found = indices_.find(key); found != indices_.end()) return found->second;

  auto render = [](const ImageList* source, int index) {
    if (source == nullptr) return wxBitmap();
    const wxSize size(source->size().width, source->size().height);
    // An index outside the source draws a blank of the source's size, so an item with a bad image
    // still gets a picture of the right size.
    if (index < 0 || index >= source->count()) return RenderImage(DrawnIcon::Blank, size);
    return RenderImage(source->at(index), size);
  };
  auto compose = [&](const ImageList* source, wxSize fallback) {
    wxBitmap picture = render(source, image);
    // With no source for this size, render returns an invalid bitmap and a 16x16 or 32x32 blank
    // takes its place.
    if (!picture.IsOk()) picture = RenderImage(DrawnIcon::Blank, fallback);
    const ImageList* states = sources_[Slot(ImageListKind::State)];
    if (states == nullptr) return picture;
    // A state of 0 or below renders as a blank of the state size, so every picture keeps the same
    // state-part width that StateWidth reports.
    const wxBitmap stateBitmap = render(states, state > 0 ? state : -1);
    return ComposeStateAndImage(stateBitmap, picture, background_);
  };
  const wxBitmap small = compose(sources_[Slot(ImageListKind::Small)], wxSize(16, 16));
  const wxBitmap large = compose(sources_[Slot(ImageListKind::Normal)], wxSize(32, 32));
  // Both lists take their sizes from the first pictures composed after a drop; later pictures are
  // added to lists of that size.
  if (!small_) {
    small_ = std::make_unique<wxImageList>(small.GetWidth(), small.GetHeight(), false);
    large_ = std::make_unique<wxImageList>(large.GetWidth(), large.GetHeight(), false);
  }
  // Small and large are added in step, so the index from the small list also names the matching
  // large picture.
  const int index = small_->Add(small);
  large_->Add(large);
  indices_[key] = index;
  return index;
}

}  // namespace fw::wx
