#pragma once
// The image lists both views start with: the shared icons in their fixed
// order, a file picture after them, and the state images (check boxes and
// badges). State i shows picture i; picture 0 stays empty.
#include "fw/ImageList.h"

namespace tallow {

// Index of the picture files get until the shell gives file-type icons.
inline constexpr int kImageFile = 13;

// The 13 shared icons, then the file picture.
void AddItemImages(fw::ImageList& images);
// Tree states: 1 the empty check box, 2 the checked one.
void AddTreeStateImages(fw::ImageList& states);
// List states: 2 the empty check box, 3 the checked one, 4 the badge of a
// virtual shortcut, 5 the badge of a root.
void AddListStateImages(fw::ImageList& states);

}  // namespace tallow
