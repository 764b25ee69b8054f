#include "ui/IconTable.h"

#include <utility>

#include "fw/ImageList.h"
#include "ops/IconListDialog.h"
#include "ui/IconIds.h"

namespace tallow {

void RegisterExplorerIcons() {
  using fw::DrawnIcon;
  using fw::ThemeIcon;
  const std::pair<int, fw::ImageSource> table[] = {
      {kIconProgram, ThemeIcon{"folder-remote"}},
      // The shared icons.
      {190, ThemeIcon{"folder-open"}},
      {130, ThemeIcon{"folder"}},
      {131, ThemeIcon{"folder-open"}},
      {132, ThemeIcon{"computer"}},
      {133, ThemeIcon{"text-x-generic"}},
      {135, ThemeIcon{"application-x-executable"}},
      {167, ThemeIcon{"emblem-symbolic-link"}},
      {136, ThemeIcon{"network-workgroup"}},
      {144, ThemeIcon{"network-server"}},
      {159, DrawnIcon::Blank},  // the "..." placeholder shows its text only
      {191, ThemeIcon{"folder-open"}},
      {192, ThemeIcon{"network-server"}},
      {193, ThemeIcon{"computer"}},
      // State images.
      {kIconNoMark, DrawnIcon::Blank},
      {kIconCheckBoxOff, DrawnIcon::CheckBoxOff},
      {kIconCheckBoxOn, DrawnIcon::CheckBoxOn},
      {kIconShortcutBadge, DrawnIcon::ShortcutBadge},
      // A root needs no badge: a coloured dot before it read as a status light.
      {kIconRootBadge, DrawnIcon::Blank},
      // Frame.
      {kIconStop, DrawnIcon::Stop},
      {kIconTreeActive, DrawnIcon::PaneTree},
      {kIconListActive, DrawnIcon::PaneList},
      // Toolbar 163, in button order.
      // "Switch View": the split window until the pane indicator takes over
      // (the theme has no non-symbolic picture of two panes).
      {kToolBarPictureBase + 0, DrawnIcon::PaneTree},
      {kToolBarPictureBase + 1, ThemeIcon{"go-previous"}},
      {kToolBarPictureBase + 2, ThemeIcon{"view-refresh"}},
      {kToolBarPictureBase + 3, ThemeIcon{"folder-new"}},
      {kToolBarPictureBase + 4, ThemeIcon{"edit-cut"}},
      {kToolBarPictureBase + 5, ThemeIcon{"edit-copy"}},
      {kToolBarPictureBase + 6, ThemeIcon{"edit-paste"}},
      {kToolBarPictureBase + 7, ThemeIcon{"edit-delete"}},
      {kToolBarPictureBase + 8, ThemeIcon{"document-open-recent"}},
      {kToolBarPictureBase + 9, ThemeIcon{"edit-find"}},
      // Rows of the clipboard view and the job lists.
      {kListIconLocalFile, ThemeIcon{"text-x-generic"}},
      {kListIconFtpFile, ThemeIcon{"network-workgroup"}},
      {kListIconLocalFolder, ThemeIcon{"folder"}},
      {kListIconFtpFolder, ThemeIcon{"folder-remote"}},
      {kListIconCut, ThemeIcon{"edit-cut"}},
      {kListIconCopy, ThemeIcon{"edit-copy"}},
      {kListIconDelete, ThemeIcon{"edit-delete"}},
      {kListIconDone, ThemeIcon{"emblem-default"}},
      {kListIconError, ThemeIcon{"dialog-error"}},
      {kListIconWarning, ThemeIcon{"dialog-warning"}},
      {kListIconUpload, ThemeIcon{"go-up"}},
      {kListIconDownload, ThemeIcon{"go-down"}},
      {kListIconIfNewer, ThemeIcon{"view-refresh"}},
      {kListIconDiscarded, ThemeIcon{"process-stop"}},
  };
  for (const auto& [id, picture] : table) fw::RegisterIcon(id, picture);
}

}  // namespace tallow
