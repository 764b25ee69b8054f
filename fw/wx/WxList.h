#pragma once
// fw::ListCtrl on wx: one panel that shows the Details view in a virtual
// report list (fw::wx::ReportList) and the other three styles in a grid the
// list draws itself (fw::wx::ItemGrid). The list keeps every item (all column
// texts, image, state, data word) and both controls show them from there, so
// no control copies or measures every item of a big folder, and a change of
// style keeps the items, their selection and the focus.
//
// Neither control draws state images, so each item's picture is the state
// image and the item image side by side (fw::wx::ListPictures); a press on
// the left part of that picture is a press on the state image.
//
// Selection lives in the report control while Details shows, and in the
// rows otherwise; a change of style carries it across.
#include <wx/panel.h>

#include <memory>

#include "fw/ListCtrl.h"
#include "fw/wx/WxListPictures.h"
#include "fw/wx/WxListRow.h"

namespace fw::wx {

class ItemGrid;
class ReportList;

class WxList : public fw::ListCtrl {
 public:
  WxList(wxWindow* parent, const ListStyle& style);
  ~WxList() override;

  using fw::ListCtrl::GetText;

  // The pane: a panel holding the control of the current style.
  wxWindow* window() const { return panel_; }
  // The control that shows the items now; hit tests and mouse points use its
  // client co-ordinates.
  wxWindow* itemWindow() const;
  ReportList* report() const { return report_; }
  ItemGrid* grid() const { return grid_; }
  // Where an item shows in itemWindow()'s co-ordinates (the whole row in
  // Details, the cell otherwise).
  wxRect ItemRect(int index) const;

  void SetEvents(ListEvents* events) override;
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
  void SetData(int index, std::uint32_t data) override { rows_.at(index).data = data; }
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
  const ListRow& row(int index) const { return rows_.at(index); }
  bool InReport() const { return view_ == ListView::Report; }
  void UpdatePicture(int index);
  void RowsChanged();  // count or order changed: both controls learn of it
  // Report view: the selection and focus before a change of the rows' order
  // or count, put back at the rows' new places (`to` maps old to new, -1: gone).
  void CarrySelection(const std::vector<int>& selected, int focused, const std::vector<int>& to);
  void BindReport();
  void TrackFocus(wxWindow* control);

  wxPanel* panel_;
  ListStyle style_;
  ListView view_;
  ListEvents* events_ = nullptr;
  ListRows rows_;
  ListPictures pictures_;
  ReportList* report_;
  ItemGrid* grid_;
  std::vector<ListColumn> columns_;
  int batch_ = 0;
  // The keyboard focus is in the list, or was when it left for no other
  // window of the program (a menu, another program): a change of style hands
  // it to the new control even while a menu has it.
  bool focusInside_ = false;
};

}  // namespace fw::wx
