#pragma once
// "Choose Folder": picks a local folder from a CDirectoryTree (Find Files
// uses it for the folder to begin its search in). OK takes the selected
// folder's path into `chosenPath`; Cancel leaves it empty. The empty path is
// also the answer for the "MyComputer" root: the device root.
#include <string>

#include "fw/Dialog.h"
#include "fw/ImageList.h"
#include "model/CDirectoryTree.h"

namespace tallow {

class CChooseFolderDlg : public fw::Dialog {
 public:
  static constexpr int kFolderTree = 1104;
  static constexpr int kClosedFolderIcon = 130;
  static constexpr int kOpenFolderIcon = 190;

  CChooseFolderDlg();

  CDirectoryTree& tree() { return tree_; }

  std::string chosenPath;

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  fw::ImageList images_{fw::Size{16, 16}};
  CDirectoryTree tree_;  // on the dialog's own tree control, kFolderTree
};

}  // namespace tallow
