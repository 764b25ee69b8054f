#pragma once
// A dialog that shows one single-column list of rows, each row with a
// picture from the list's own small image list: the base of the job lists
// and of the clipboard view.
#include <string>
#include <vector>

#include "fw/Dialog.h"
#include "fw/ImageList.h"

namespace tallow {

// Resource ids of the rows' pictures; RegisterExplorerIcons (ui/IconTable.h)
// gives each one its picture.
enum ListIcon : int {
  kListIconLocalFile = 240,
  kListIconFtpFile,
  kListIconLocalFolder,
  kListIconFtpFolder,
  kListIconCut,
  kListIconCopy,
  kListIconDelete,
  kListIconDone,
  kListIconError,
  kListIconWarning,
  kListIconUpload,
  kListIconDownload,
  kListIconIfNewer,
  kListIconDiscarded,
};

class IconListDialog : public fw::Dialog {
 public:
  static constexpr int kList = 1010;

  // The list's image list.
  const std::vector<fw::ImageSource>& images() const { return definition(kList).smallImages; }
  int rowCount() const { return GetCount(kList); }
  std::string rowText(int row) const { return GetCell(kList, row, 0); }
  int rowImage(int row) const { return GetRowImage(kList, row); }

 protected:
  // caption, an optional text above the list, and the one button (kIdOk)
  // that closes the dialog.
  IconListDialog(const std::string& caption, const std::string& text,
                 const std::string& closeButton, std::vector<fw::ImageSource> pictures);

  void ClearRows() { ResetContent(kList); }
  void AddRow(const std::string& text, int image) { InsertRow(kList, -1, {text}, image); }
};

}  // namespace tallow
