#pragma once
// fw::ListCtrl on a wxListCtrl (the generic list on GTK).
//
// The generic list draws no state images, so each item's picture is the state
// image and the item image side by side (fw::wx::ComposeStateAndImage), made
// once per pair in use; a press on the left part of that picture is a press
// on the state image. The list keeps its own copy of every item (all column
// texts, image, state, data word): wx shows column texts only in report view,
// and sorting must keep equal items in order.
//
// Small Icons shows as the generic list's list style (labels beside small
// pictures); its own small-icon style puts labels under them, like Large Icons.
//
// In the report view the generic list measures every text it is given (for
// its column widths), which for a folder of 100,000 files is most of the
// fill. So there the other columns' texts go to wx only for the rows about to
// be painted; the first column, which its type-to-find searches, goes at once.
#include <wx/listctrl.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "fw/ListCtrl.h"
#include "fw/wx/WxImageList.h"

namespace fw::wx {

class WxList : public fw::ListCtrl {
 public:
  WxList(wxWindow* parent, const ListStyle& style);
  ~WxList() override;

  using fw::ListCtrl::GetText;

  wxListCtrl* window() const { return list_; }
  // The child window that shows the items; hit tests and notifications use
  // its client co-ordinates.
  wxWindow* itemWindow() const { return mainWindow(); }

  void SetEvents(ListEvents* events) override { events_ = events; }
  void SetImageList(ImageListKind kind, const ImageList* list) override;
  void SetView(ListView view) override;
  ListView GetView() const override { return view_; }
  void InsertColumn(int index, const ListColumn& column) override;
  int GetColumnCount() const override { return static_cast<int>(columns_.size()); }
  int InsertItem(int index, const ListItemInfo& info) override;
  void DeleteItem(int index) override;
  void DeleteAllItems() override;
  void BeginBatch() override;
  void EndBatch() override;
  int GetItemCount() const override { return static_cast<int>(rows_.size()); }
  std::string GetText(int index, int column) const override;
  void SetText(int index, int column, const std::string& text) override;
  int GetImage(int index) const override { return row(index).image; }
  void SetImage(int index, int image) override;
  int GetState(int index) const override { return row(index).state; }
  void SetState(int index, int state) override;
  std::uint32_t GetData(int index) const override { return row(index).data; }
  void SetData(int index, std::uint32_t data) override { mutableRow(index).data = data; }
  bool IsSelected(int index) const override;
  void Select(int index, bool on) override;
  std::vector<int> GetSelectedItems() const override;
  int GetFocusedItem() const override;
  void SetFocusedItem(int index) override;
  void EnsureVisible(int index) override;
  void SortItems(const std::function<int(std::uint32_t, std::uint32_t)>& compare) override;
  void EditLabel(int index) override;
  ListHitTest HitTest(Point point) const override;
  void SetFocus() override;
  bool HasFocus() const override;
  void Refresh() override;

 private:
  struct Row {
    std::vector<std::string> cells;
    int image = 0;
    int state = 0;
    std::uint32_t data = 0;
    bool columnsShown = false;  // report view: cells after the first are in wx
  };

  const Row& row(int index) const { return rows_.at(index); }
  Row& mutableRow(int index) { return rows_.at(index); }
  int Picture(int image, int state);  // index of the composed picture
  void ShowRow(int index);            // pushes a row's first text and picture to wx
  void ShowColumnTexts(int index);    // report view: the row's other cells
  void ShowPaintedColumnTexts();      // report view: those of the rows in sight
  void ShowColumns();
  void RebuildPictures();
  void Bind();
  wxWindow* mainWindow() const;

  wxListCtrl* list_;
  ListStyle style_;
  ListView view_;
  ListEvents* events_ = nullptr;
  const ImageList* sources_[3] = {nullptr, nullptr, nullptr};  // Normal, Small, State
  std::unique_ptr<wxImageList> large_, small_;
  std::map<std::pair<int, int>, int> pictures_;
  unsigned seenRevision_[3] = {0, 0, 0};
  std::vector<ListColumn> columns_;
  std::vector<Row> rows_;
};

}  // namespace fw::wx
