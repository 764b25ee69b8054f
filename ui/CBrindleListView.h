#pragma once
// The file list, the lower pane of the main frame: the top level (the two
// roots and the virtual shortcuts) or the contents of one folder, local or
// FTP. It follows the folder tree through the document's hints, tells the
// tree when it opens a folder or marks items itself, opens files with the
// desktop's default application, renames in place and makes folders.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/Frame.h"
#include "fw/ImageList.h"
#include "fw/ListCtrl.h"
#include "ui/CBrindleDoc.h"
#include "ui/FileTypes.h"
#include "ui/ItemPath.h"
#include "ui/NameSort.h"

namespace tallow {

class CBrindleListView : public fw::View, public fw::ListEvents {
 public:
  // The pane is row 1 of `frame`.
  static constexpr int kPane = 1;
  // List state images (ui/ViewImages.h).
  static constexpr int kStateUnmarked = 2;
  static constexpr int kStateMarked = 3;
  static constexpr int kStateShortcut = 4;
  static constexpr int kStateRoot = 5;

  CBrindleListView(CBrindleDoc& doc, fw::Frame& frame, fw::ListCtrl& list);
  ~CBrindleListView() override;
  CBrindleListView(const CBrindleListView&) = delete;
  CBrindleListView& operator=(const CBrindleListView&) = delete;

  // First showing: image lists, the style of listStyle, the top level.
  void OnInitialUpdate();
  void OnUpdate(fw::View* sender, int hint) override;

  bool OnCommand(fw::CommandId id) override { return kCommands.Execute(*this, id); }
  bool OnUpdateCommand(fw::CommandUi& ui) override { return kCommands.Update(*this, ui); }

  // The shown folder: every component of pathParts followed by "\".
  std::string FolderPath() const { return JoinPathParts(pathParts); }
  void ShowTopLevel();
  void FillLocalFolder();
  // False when the folder could not be shown (not logged in, listing failed).
  bool FillFtpFolder();

  fw::ListCtrl& list() { return list_; }

  // The components of the shown folder; empty at the top level. When the list
  // opens folders itself the first component is "" for the device root.
  std::vector<std::string> pathParts;
  bool showsLocal = true;
  bool atTop = true;
  int itemCount = 0;
  bool columnsMade = false;
  bool stateTap = false;
  bool lassoPending = false;
  bool shortcutStateTap = false;

  // The list's item data word: the kind in the low 16 bits, the insertion
  // index of the fill in the high 16 bits.
  static uint32_t ItemData(ItemKind kind, int index) {
    return kind | (static_cast<uint32_t>(index) << 16);
  }
  static ItemKind KindOf(uint32_t data) { return static_cast<ItemKind>(data & 0xFFFF); }
  // The control's view of a style command (listStyle); "List" for any other value.
  static fw::ListView ViewOfStyle(int styleHint);

 protected:
  void OnClick(int index) override;
  void OnDoubleClick(int index) override;
  void OnKeyDown(int key, unsigned modifiers) override;
  void OnKeyUp(int key, unsigned modifiers) override;
  bool OnBeginLabelEdit(int index) override;
  bool OnEndLabelEdit(int index, const std::optional<std::string>& text) override;
  void OnFocus() override;
  void OnBeginRubberBand() override { lassoPending = true; }
  bool OnMouseDown(fw::Point point, unsigned modifiers) override;
  void OnMouseUp(fw::Point point, unsigned modifiers) override;

 private:
  // One row of a fill, before it enters the control.
  struct Row {
    std::string name;
    ItemKind kind = 0;
    uint64_t size = 0;
    int64_t time = 0;
  };

  static const fw::CommandTable<CBrindleListView> kCommands;

  void OpenItem(int index, unsigned modifiers);
  void SetStyle(int styleHint);
  void OnBack();
  void OnSelectFolder();
  void OnRefresh();
  void OnDeselectAll();
  void OnPasteBegin();
  void OnGoToFile();
  // Puts the rows of a fill into the control in their final order, in one batch.
  void ShowRows(std::vector<Row> folders, std::vector<Row> files);
  void InsertRow(const Row& row, int position, int fillIndex);
  void FillReportColumns(int index, const Row& row);
  bool InReport() const { return list_.GetView() == fw::ListView::Report; }
  int SettingsValue(const char* section, const char* key) const;
  void ShowFolderInTitle();

  // Marks (ListViewMarks.cpp).
  bool IsMarkable(int index) const;
  void ToggleMark(int index);
  void MarkAllSelected();
  void ApplyMarks(bool marking);
  void CollectMarks();
  void AddMarkedToClipboard(bool withRoots);
  void TakeSelected();
  std::string ItemPathOf(int index) const;

  // Commands while the list has the focus.
  void OnNewFolder();
  void OnUpdateNewFolder(fw::CommandUi& ui) { ui.Enable(!atTop && !doc_.pasteRunning); }
  void OnFileProperties();
  void OnUpdateFileProperties(fw::CommandUi& ui);

  CBrindleDoc& doc_;
  fw::Frame& frame_;
  fw::ListCtrl& list_;
  fw::ImageList largeImages_{{32, 32}};
  fw::ImageList smallImages_{{16, 16}};
  fw::ImageList stateImages_{{16, 16}};
  std::unique_ptr<FileTypes> fileTypes_;
  ItemOrder order_;
};

}  // namespace tallow
