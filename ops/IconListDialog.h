#pragma once
// A dialog that shows one single-column list of rows, each row with a
// picture from the dialog's own image list: the base of the job lists and of
// the clipboard view.
//
// Dialog lists of the window framework hold text rows only, so the picture
// of each row is kept here beside the list (rowImages) for the backends to
// draw once their dialog lists take pictures.
#include <string>
#include <vector>

#include "fw/Dialog.h"
#include "fw/ImageList.h"

namespace tallow {

class IconListDialog : public fw::Dialog {
 public:
  static constexpr int kList = 1010;

  const fw::ImageList& images() const { return images_; }
  int rowCount() const { return GetCount(kList); }
  std::string rowText(int row) const { return GetCell(kList, row, 0); }
  // The image index of every row, in row order.
  const std::vector<int>& rowImages() const { return rowImages_; }

 protected:
  // caption, an optional text above the list, and the one button (kIdOk)
  // that closes the dialog.
  IconListDialog(const std::string& caption, const std::string& text,
                 const std::string& closeButton, const std::vector<fw::ImageSource>& pictures);

  void ClearRows();
  void AddRow(const std::string& text, int image);

 private:
  fw::ImageList images_{fw::Size{16, 16}};
  std::vector<int> rowImages_;
};

}  // namespace tallow
