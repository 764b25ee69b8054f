#pragma once
// The folder tree, the upper pane of the main frame: the roots "FTP" and "My
// Computer", whose branches are read when the user expands them. Selecting a
// folder makes the file list show it. The view owns the program's one FTP
// session, from its construction to its destruction, and checks every second
// whether the server has closed the connection.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/Frame.h"
#include "fw/ImageList.h"
#include "fw/Timer.h"
#include "fw/TreeCtrl.h"
#include "ui/CBrindleDoc.h"
#include "ui/FileTypes.h"

namespace tallow {

class FtpSession;

class CBrindleView : public fw::View, public fw::TreeEvents {
 public:
  // The pane is row 0 of `frame`.
  static constexpr int kPane = 0;
  static constexpr int kServerCheckMs = 1000;

  // Creates the FTP session and hands it to the application.
  CBrindleView(CBrindleDoc& doc, fw::Frame& frame, fw::TreeCtrl& tree);
  // Logs out when logged in and deletes the session.
  ~CBrindleView() override;
  CBrindleView(const CBrindleView&) = delete;
  CBrindleView& operator=(const CBrindleView&) = delete;

  // First showing: image lists, the two roots, "My Computer" read from the
  // device root, the server check timer.
  void OnInitialUpdate();
  void OnUpdate(fw::View* sender, int hint) override;

  // Commands of the tree while it has the focus.
  bool OnCommand(fw::CommandId id) override { return kCommands.Execute(*this, id); }
  bool OnUpdateCommand(fw::CommandUi& ui) override { return kCommands.Update(*this, ui); }

  // The device path of an item: its ancestors' texts and its own joined by
  // "\", without the root's text; empty for a root.
  std::string ItemPath(fw::TreeItem item) const;
  fw::TreeItem ftpRoot() const { return ftpRoot_; }
  fw::TreeItem localRoot() const { return localRoot_; }
  fw::TreeCtrl& tree() { return tree_; }

  // The one-second check: shows what the server sent by itself, and drops
  // the log-in when the server has closed the connection.
  void CheckServer();

 protected:
  bool OnItemExpanding(fw::TreeItem item, bool expanding) override;
  void OnItemExpanded(fw::TreeItem item, bool expanded) override;
  void OnSelectionChanged(fw::TreeItem now, fw::TreeItem before) override;
  bool OnBeginLabelEdit(fw::TreeItem item) override;
  bool OnEndLabelEdit(fw::TreeItem item, const std::optional<std::string>& text) override;
  void OnStateImageToggled(fw::TreeItem item) override;
  void OnFocus() override;
  void OnDoubleClick(fw::TreeItem item) override;
  bool OnMouseDown(fw::Point point, unsigned modifiers) override;

 private:
  static const fw::CommandTable<CBrindleView> kCommands;

  void OnViewJobReport();
  void OnNewFolder();
  void OnUpdateNewFolder(fw::CommandUi& ui);
  void OnFileProperties();
  void OnUpdateFileProperties(fw::CommandUi& ui);
  ItemKind KindOf(fw::TreeItem item) const { return static_cast<ItemKind>(tree_.GetData(item)); }
  bool IsFolder(fw::TreeItem item) const { return IsFolderKind(KindOf(item)); }
  void AddPlaceholder(fw::TreeItem parent, const std::string& text);
  // Replaces the item's children with the local folder's contents.
  void FillLocalFolder(fw::TreeItem item, const std::string& path);
  // Replaces the item's children with the FTP folder's; logs in first with
  // the default account. False when the folder could not be read.
  bool FillFtpFolder(fw::TreeItem item, const std::string& path);
  void InsertFiles(fw::TreeItem item, std::vector<std::string> names, ItemKind kind);
  // Re-reads a folder item's children (local or FTP by its kind).
  void RefillFolder(fw::TreeItem item);
  // Marks (TreeViewMarks.cpp).
  void MarkMatchingChildren(fw::TreeItem parent);
  void OnMarkOne();
  void OnMarkMany();
  void CollectMarkedChildren(fw::TreeItem folder);
  void GatherMarked(fw::TreeItem parent);
  void OnTakeSelected();
  void OnPasteBegin();
  void OnPaste();
  void OnJobDone(fw::TreeItem parent);
  void OnGoToFile();
  void UnmarkPending();
  // What expanding does, then the control's own expansion.
  void ExpandItem(fw::TreeItem item);
  void OnSelectFolder();
  void OnRefresh();
  void OnDeselectAll(fw::TreeItem parent);
  void OnRefreshAllRemote();
  void OnLoggedOut();
  fw::TreeItem FindChild(fw::TreeItem parent, const std::string& text) const;

  CBrindleDoc& doc_;
  fw::Frame& frame_;
  fw::TreeCtrl& tree_;
  std::unique_ptr<FtpSession> session_;
  fw::ImageList images_{{16, 16}};
  fw::ImageList stateImages_{{16, 16}};
  fw::Timer serverCheck_;
  fw::Timer unmarkTimer_;
  fw::TreeItem pendingUnmark_;
  std::unique_ptr<FileTypes> fileTypes_;
  fw::TreeItem ftpRoot_;
  fw::TreeItem localRoot_;
};

}  // namespace tallow
