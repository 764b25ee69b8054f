#pragma once
// Resource ids of the explorer's pictures. RegisterExplorerIcons
// (ui/IconTable.h) gives each one its picture.
#include <array>

namespace tallow {

inline constexpr int kIconProgram = 128;

// The pictures both views load first, in this order, so that an item's image
// index means the same in the tree and in the list.
inline constexpr std::array<int, 13> kSharedIcons{190, 130, 131, 132, 133, 135, 167,
                                                  136, 144, 159, 191, 192, 193};
// Indexes into kSharedIcons.
enum SharedImage : int {
  kImageSelectedFolder = 0,
  kImageFolder = 1,
  kImageOpenFolder = 2,
  kImageMyComputer = 3,
  kImageFtp = 8,
  kImagePlaceholder = 9,
  kImageExpandedFolder = 10,
  kImageFtpSelected = 11,
  kImageMyComputerSelected = 12,
};

// Check boxes and badges (state images).
inline constexpr int kIconNoMark = 160;
inline constexpr int kIconCheckBoxOff = 161;
inline constexpr int kIconCheckBoxOn = 162;
inline constexpr int kIconShortcutBadge = 213;
inline constexpr int kIconRootBadge = 227;

// The picture a file gets until the shell gives file-type icons.
inline constexpr int kIconGenericFile = 133;

inline constexpr int kIconStop = 222;
inline constexpr int kIconTreeActive = 224;
inline constexpr int kIconListActive = 225;

// Toolbar 163: one picture per button, in button order.
inline constexpr int kToolBarPictureBase = 16300;
inline constexpr int kToolBarButtons = 10;

}  // namespace tallow
