#pragma once
// The file list, the lower pane of the main frame: the top level (the two
// roots and the virtual shortcuts) or the contents of one folder. It follows
// the folder tree through the document's hints and tells the tree when it
// opens a folder itself.
#include <string>
#include <vector>

#include "fw/Frame.h"
#include "fw/ImageList.h"
#include "fw/ListCtrl.h"
#include "ui/CBrindleDoc.h"
#include "ui/ItemPath.h"
#include "ui/NameSort.h"

namespace tallow {

class CBrindleListView : public fw::View, public fw::ListEvents {
 public:
  // The pane is row 1 of `frame`.
  static constexpr int kPane = 1;

  CBrindleListView(CBrindleDoc& doc, fw::Frame& frame, fw::ListCtrl& list);
  ~CBrindleListView() override;
  CBrindleListView(const CBrindleListView&) = delete;
  CBrindleListView& operator=(const CBrindleListView&) = delete;

  // First showing: image lists, the style of listStyle, the top level.
  void OnInitialUpdate();
  void OnUpdate(fw::View* sender, int hint) override;

  // The shown folder: every component of pathParts followed by "\".
  std::string FolderPath() const { return JoinPathParts(pathParts); }
  void ShowTopLevel();
  void FillLocalFolder();

  fw::ListCtrl& list() { return list_; }

  // The components of the shown folder; empty at the top level. When the list
  // opens folders itself the first component is "" for the device root.
  std::vector<std::string> pathParts;
  bool showsLocal = true;
  bool atTop = true;
  int itemCount = 0;
  bool columnsMade = false;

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
  void OnFocus() override;

 private:
  void OpenItem(int index);
  void SetStyle(int styleHint);
  void OnBack();
  void OnSelectFolder();
  void OnRefresh();
  void OnDeselectAll();
  void InsertItem(const std::string& name, ItemKind kind, uint64_t size, int64_t time);
  void FillReportColumns(int index, ItemKind kind, uint64_t size, int64_t time);
  bool InReport() const { return list_.GetView() == fw::ListView::Report; }
  int SettingsValue(const char* section, const char* key) const;

  CBrindleDoc& doc_;
  fw::Frame& frame_;
  fw::ListCtrl& list_;
  fw::ImageList largeImages_{{32, 32}};
  fw::ImageList smallImages_{{16, 16}};
  fw::ImageList stateImages_{{16, 16}};
  ItemOrder order_;
};

}  // namespace tallow
