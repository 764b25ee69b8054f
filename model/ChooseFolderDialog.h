#pragma once
// "Choose Folder": picks a local folder from a CDirectoryTree (Find Files
// uses it for the folder to begin its search in). OK takes the selected
// folder's path into `chosenPath`; Cancel leaves it empty. The empty path is
// also the answer for the "MyComputer" root: the device root.
//
// The caller supplies the tree control that the dialog shows its folders in.
#include <string>

#include "fw/Dialog.h"
#include "fw/ImageList.h"
#include "fw/TreeCtrl.h"
#include "model/CDirectoryTree.h"

namespace tallow {

class CChooseFolderDlg : public fw::Dialog {
 public:
  static constexpr int kFolderTree = 1104;
  static constexpr int kClosedFolderIcon = 130;
  static constexpr int kOpenFolderIcon = 190;

  explicit CChooseFolderDlg(fw::TreeCtrl& treeControl);

  CDirectoryTree& tree() { return tree_; }

  std::string chosenPath;

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  CDirectoryTree tree_;
  fw::ImageList images_{fw::Size{16, 16}};
};

}  // namespace tallow
