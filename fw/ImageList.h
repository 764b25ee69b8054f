#pragma once
// Pictures for controls, toolbars and dialogs, without a toolkit. A picture is
// named by the program's resource id (resolved through the icon table), by a
// freedesktop theme icon name, by one of the small pictures the backends draw
// themselves, or given as pixels (icons that the shell hands out).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "fw/Geometry.h"

namespace fw {

// Pictures every backend can draw without icon files.
enum class DrawnIcon {
  Blank,          // transparent
  CheckBoxOff,    // an empty check box, as the toolkit draws it
  CheckBoxOn,     // a checked check box
  ShortcutBadge,  // small arrow: the item is a shortcut
  RootBadge,      // small disc: the item is a top-level root
  PaneTree,       // a window whose upper pane is highlighted
  PaneList,       // a window whose lower pane is highlighted
  Stop,           // a red stop sign
  Transfer0,      // five frames of a transfer animation: a page moving
  Transfer1,      // between a folder on the left and a globe on the right
  Transfer2,
  Transfer3,
  Transfer4,
};

struct ThemeIcon {
  std::string name;  // e.g. "folder", "computer", "network-server"
  // Names tried in turn when the theme has no `name` (the desktop's names
  // for a file type run from the most specific to a generic one).
  std::vector<std::string> fallbacks = {};
  friend bool operator==(const ThemeIcon&, const ThemeIcon&) = default;
};

struct ResourceIcon {
  int id = 0;  // looked up in the icon table at drawing time
  friend bool operator==(const ResourceIcon&, const ResourceIcon&) = default;
};

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgba;  // row by row, 0xRRGGBBAA
  friend bool operator==(const Pixels&, const Pixels&) = default;
};

using ImageSource = std::variant<DrawnIcon, ThemeIcon, ResourceIcon, Pixels>;

// Which of a control's image lists: large icons, small icons, state images.
enum class ImageListKind { Normal, Small, State };

// The program's resource ids and the pictures they stand for. The explorer
// registers its table once at start-up; an unknown id draws as Blank.
void RegisterIcon(int resourceId, ImageSource picture);
// Follows resource ids (also chains of them) to a drawable source.
ImageSource ResolveImage(const ImageSource& source);

// An ordered list of pictures of one size, attached to tree and list controls.
// Indexes are stable: images are only appended or replaced in place.
class ImageList {
 public:
  explicit ImageList(Size size) : size_(size) {}

  Size size() const { return size_; }
  int Add(ImageSource picture);
  void Replace(int index, ImageSource picture);
  int count() const { return static_cast<int>(images_.size()); }
  const ImageSource& at(int index) const { return images_.at(index); }
  // Grows with every change; backends compare it to redraw what changed.
  unsigned revision() const { return revision_; }
  // Revision of the last Replace (appends leave earlier images valid).
  unsigned replaceRevision() const { return replaceRevision_; }

 private:
  Size size_;
  std::vector<ImageSource> images_;
  unsigned revision_ = 0;
  unsigned replaceRevision_ = 0;
};

}  // namespace fw
