#include "model/ChooseFolderDialog.h"

#include "app/StringTable.h"

namespace tallow {
namespace {

fw::DialogTemplate ChooseFolderTemplate() {
  return {LoadResString(IDS_CHOOSE_FOLDER),
          {
              fw::Label(LoadResString(IDS_SELECT_THE_FOLDER_WHERE_YOU_WANT_TO_BEGIN)),
              fw::DefaultButton(fw::kIdOk, LoadResString(IDS_OK)),
              fw::Button(fw::kIdCancel, LoadResString(IDS_CANCEL)),
          }};
}

}  // namespace

CChooseFolderDlg::CChooseFolderDlg(fw::TreeCtrl& treeControl)
    : Dialog(ChooseFolderTemplate()), tree_(treeControl) {}

void CChooseFolderDlg::OnInitDialog() {
  chosenPath.clear();
  if (images_.count() == 0) {
    images_.Add(fw::ResourceIcon{kClosedFolderIcon});  // index 0: closedImage
    images_.Add(fw::ResourceIcon{kOpenFolderIcon});    // index 1: openImage
  }
  tree_.SetImageList(&images_);
  // A second run starts from a fresh tree, not a second root.
  tree_.control().DeleteAllItems();
  tree_.selectedPath.clear();
  tree_.InitTree();
}

void CChooseFolderDlg::OnOK() {
  chosenPath = tree_.selectedPath;
  EndDialog(fw::kIdOk);
}

}  // namespace tallow
