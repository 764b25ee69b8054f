/*
 * Builds the Choose Folder dialog from a template: a label, the folder tree, and OK and Cancel. It
 * wraps the dialog's tree control in a CDirectoryTree, and OK copies the tree's selected path into
 * chosenPath.
 */
#include "model/ChooseFolderDialog.h"

#include "app/StringTable.h"

namespace tallow {
namespace {

constexpr int kTreeWidth = 260;
constexpr int kTreeRows = 12;

fw::DialogTemplate ChooseFolderTemplate() {
  const fw::TreeStyle folders{.editLabels = false, .checkBoxes = false};
  return {LoadResString(IDS_CHOOSE_FOLDER),
          {
              fw::Label(LoadResString(IDS_SELECT_THE_FOLDER_WHERE_YOU_WANT_TO_BEGIN)),
              fw::Tree(CChooseFolderDlg::kFolderTree, folders).Width(kTreeWidth).Rows(kTreeRows),
              fw::DefaultButton(fw::kIdOk, LoadResString(IDS_OK)),
              fw::Button(fw::kIdCancel, LoadResString(IDS_CANCEL)),
          }};
}

}  // namespace

// images_ is declared before tree_, so it already exists when tree_ receives its address.
CChooseFolderDlg::CChooseFolderDlg() : Dialog(ChooseFolderTemplate()), tree_(GetTree(kFolderTree)) {
  images_.Add(fw::ResourceIcon{kClosedFolderIcon});  // index 0: closedImage
  images_.Add(fw::ResourceIcon{kOpenFolderIcon});    // index 1: openImage
  tree_.SetImageList(&images_);
}

void CChooseFolderDlg::OnInitDialog() {
  // Every window starts with an empty tree; the selection of a former run is gone.
  chosenPath.clear();
  tree_.selectedPath.clear();
  tree_.InitTree();
}

void CChooseFolderDlg::OnOK() {
  // Only OK copies the selection; on any other ending, chosenPath keeps the empty value that
  // OnInitDialog gave it.
  chosenPath = tree_.selectedPath;
  EndDialog(fw::kIdOk);
}

}  // namespace tallow
