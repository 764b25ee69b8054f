/*
 * Fills an icon list with what the clipboard holds. The constructor hands the base its title, its
 * close-button text and the picture list. OnInitDialog clears and rebuilds the rows: a header row
 * first, then one row for each entry whose kind has a picture.
 */
#include "ops/ClipboardContentDialog.h"

#include <optional>

#include "app/StringTable.h"

namespace tallow {
namespace {

// One picture per Image, in its order.
std::vector<fw::ImageSource> Pictures() {
  // The order must match the Image enum, because each row picks its picture by an enum value.
  return {fw::ResourceIcon{kListIconLocalFile}, fw::ResourceIcon{kListIconFtpFile},
          fw::ResourceIcon{kListIconFtpFolder}, fw::ResourceIcon{kListIconLocalFolder},
          fw::ResourceIcon{kListIconCut},       fw::ResourceIcon{kListIconCopy},
          fw::ResourceIcon{kListIconDelete}};
}

// Kinds without a picture give no value, so their entries get no row.
std::optional<int> KindImage(ItemKind kind) {
  switch (kind) {
    case kLocalFile:
      return ClipboardContentDialog::kLocalFileImage;
    case kFtpFile:
      return ClipboardContentDialog::kFtpFileImage;
    case kFtpFolder:
      return ClipboardContentDialog::kFtpFolderImage;
    case kLocalFolder:
      return ClipboardContentDialog::kLocalFolderImage;
    default:
      return std::nullopt;
  }
}

}  // namespace

ClipboardContentDialog::ClipboardContentDialog(const Clipboard& clipboard, bool deletionMode)
    : IconListDialog(LoadResString(IDS_CLIPBOARD_CONTENT), "", LoadResString(IDS_CLOSE),
                     Pictures()),
      clipboard_(clipboard),
      deletionMode_(deletionMode) {}

void ClipboardContentDialog::OnInitDialog() {
  ClearRows();
  // Deletion mode is checked before the cut flag, so a cut clipboard opened from the delete
  // confirmation still shows the deletion header.
  if (deletionMode_) {
    AddRow(LoadResString(IDS_DELETE_HEADER), kDeleteImage);
  } else if (clipboard_.cutMode) {
    AddRow(LoadResString(IDS_CUT), kCutImage);
  } else {
    AddRow(LoadResString(IDS_COPY), kCopyImage);
  }
  for (std::size_t i = 0; i < clipboard_.count(); ++i) {
    if (const auto image = KindImage(clipboard_.kind(i))) AddRow(clipboard_.path(i), *image);
  }
}

}  // namespace tallow
