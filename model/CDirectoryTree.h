#pragma once
// A tree of the device's local folders under one root item, "MyComputer".
// Folders are read when they are opened, and again every time they are
// opened, so the tree never shows a stale folder. Each folder item carries a
// "..." placeholder child until it is read, so it shows an expand button.
//
// It drives a tree control of the window framework and receives that
// control's notifications while it lives.
#include <cstdint>
#include <string>
#include <string_view>

#include "fw/ImageList.h"
#include "fw/TreeCtrl.h"

namespace tallow {

class CDirectoryTree : public fw::TreeEvents {
 public:
  static constexpr std::uint32_t kRootData = 1;
  static constexpr std::uint32_t kFolderData = 0;
  static constexpr const char* kPlaceholderText = "...";

  explicit CDirectoryTree(fw::TreeCtrl& control);
  ~CDirectoryTree() override;
  CDirectoryTree(const CDirectoryTree&) = delete;
  CDirectoryTree& operator=(const CDirectoryTree&) = delete;

  fw::TreeCtrl& control() { return control_; }

  // The normal image list (not owned; it must outlive the tree's items).
  void SetImageList(const fw::ImageList* images);
  // Adds the root item as the last top-level item and reads the device's
  // top-level folders under it.
  void InitTree();
  // Inserts a folder item (with its placeholder) for every folder in the
  // local folder `path` (empty: the device root); returns how many.
  int FillChildren(fw::TreeItem item, std::string_view path);
  void DeleteChildren(fw::TreeItem item);
  // The local path of a folder item: the names below the root joined by "\",
  // without a leading "\" ("Windows\Fonts"); empty for the root.
  std::string GetItemPath(fw::TreeItem item) const;

  // Path of the selected folder; empty for the root or no selection.
  std::string selectedPath;
  int closedImage = 0;
  int openImage = 1;

 protected:
  void OnItemExpanded(fw::TreeItem item, bool expanded) override;
  void OnSelectionChanged(fw::TreeItem now, fw::TreeItem before) override;

 private:
  bool IsRoot(fw::TreeItem item) const;

  fw::TreeCtrl& control_;
};

}  // namespace tallow
