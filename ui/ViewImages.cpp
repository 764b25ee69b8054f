/*
 * Fills the image lists both views start with, in the order the image indexes and state numbers
 * rely on: the shared icons, then the file picture; each state list begins with a blank image, so
 * state 0 shows nothing.
 */
#include "ui/ViewImages.h"

#include "ui/IconIds.h"

namespace tallow {

void AddItemImages(fw::ImageList& images) {
  for (int id : kSharedIcons) images.Add(fw::ResourceIcon{id});
  // Added right after the shared icons, so its index is their count, kImageFile.
  images.Add(fw::ResourceIcon{kIconGenericFile});
}

void AddTreeStateImages(fw::ImageList& states) {
  states.Add(fw::DrawnIcon::Blank);
  states.Add(fw::ResourceIcon{kIconCheckBoxOff});
  states.Add(fw::ResourceIcon{kIconCheckBoxOn});
}

void AddListStateImages(fw::ImageList& states) {
  states.Add(fw::DrawnIcon::Blank);
  for (int id :
       {kIconNoMark, kIconCheckBoxOff, kIconCheckBoxOn, kIconShortcutBadge, kIconRootBadge})
    states.Add(fw::ResourceIcon{id});
}

}  // namespace tallow
