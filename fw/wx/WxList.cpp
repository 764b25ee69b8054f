/*
 * Implements fw::ListCtrl on a wx panel that holds two controls: a report list for Details and an
 * ItemGrid for the other styles, with only one shown at a time. Both read the same rows_ vector,
 * so item text, image, state and data live there. Selection lives in the report control in Details
 * and in each row's selected flag otherwise. Row changes update rows_ first, then carry selection
 * and focus to the new indices, then call RowsChanged, which a batch defers to EndBatch. Once the
 * panel is destroyed, panel_ is null and the calls that touch a control return early.
 */
#include "fw/wx/WxList.h"

#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <numeric>

#include "fw/wx/WxItemGrid.h"
#include "fw/wx/WxKeys.h"
#include "fw/wx/WxReportList.h"

namespace fw::wx {
namespace {

// Left, and any value not listed, falls through to wxLIST_FORMAT_LEFT.
int WxAlign(Align align) {
  switch (align) {
    case Align::Right:
      return wxLIST_FORMAT_RIGHT;
    case Align::Center:
      return wxLIST_FORMAT_CENTRE;
    case Align::Left:
      break;
  }
  return wxLIST_FORMAT_LEFT;
}

// Report maps to List, so the grid has a mode set even while Details shows.
ItemGrid::Mode GridMode(ListView view) {
  switch (view) {
    case ListView::Icon:
      return ItemGrid::Mode::LargeIcons;
    case ListView::SmallIcon:
      return ItemGrid::Mode::SmallIcons;
    case ListView::List:
    case ListView::Report:
      break;
  }
  return ItemGrid::Mode::List;
}

}  // namespace

WxList::WxList(wxWindow* parent, const ListStyle& style)
    : panel_(new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE)),
      style_(style),
      view_(style.view),
      pictures_(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX)) {
  // The report takes label editing and single selection as wx style flags; the grid gets the same
  // two choices as booleans.
  const long flags =
      (style.editLabels ? wxLC_EDIT_LABELS : 0) | (style.singleSelection ? wxLC_SINGLE_SEL : 0);
  report_ = new ReportList(panel_, flags, rows_);
  // Both controls hold references to rows_, which this object owns; the grid also holds pictures_.
  grid_ = new ItemGrid(panel_, rows_, pictures_, style.editLabels, style.singleSelection);
  grid_->SetMode(GridMode(view_));
  // Both controls get the same stretch in one sizer. The sizer skips hidden windows, so the shown
  // one fills the panel.
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(report_, 1, wxEXPAND);
  sizer->Add(grid_, 1, wxEXPAND);
  panel_->SetSizer(sizer);
  report_->Show(InReport());
  grid_->Show(!InReport());
  // When the panel goes first, for example with its parent, the pointers to it and its children
  // are cleared. Every later call then sees panel_ null and does nothing, and the grid stops
  // reporting to the view.
  panel_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == panel_) {
      grid_->SetEvents(nullptr);
      panel_ = nullptr;
      report_ = nullptr;
      grid_ = nullptr;
    }
    e.Skip();
  });
  BindReport();
  // Focus is tracked on the windows that actually take it; in Details that is the report's item
  // window.
  TrackFocus(grid_);
  TrackFocus(report_->itemWindow());
}

WxList::~WxList() {
  // events_ is cleared first so that no bound handler reaches the view while the panel is
  // destroyed.
  events_ = nullptr;
  if (panel_ != nullptr) {
    grid_->SetEvents(nullptr);
    // Destroying the panel takes both controls with it. If the panel is already gone, panel_ is
    // null and this is skipped.
    panel_->Destroy();
  }
}

wxWindow* WxList::itemWindow() const {
  if (panel_ == nullptr) return nullptr;
  return InReport() ? report_->itemWindow() : static_cast<wxWindow*>(grid_);
}

// The grid calls the view itself, while the report's bound handlers read events_ from here, so
// both must be set.
void WxList::SetEvents(ListEvents* events) {
  events_ = events;
  if (grid_ != nullptr) grid_->SetEvents(events);
}

void WxList::BindReport() {
  wxWindow* main = report_->itemWindow();
  // A press the view takes is not skipped, so the report control never sees it and leaves its
  // selection alone.
  main->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    const bool taken =
        events_ != nullptr && events_->OnMouseDown({e.GetX(), e.GetY()}, ModifiersFromWx(e));
    if (!taken) e.Skip();
  });
  main->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    // Skip comes first, so the control handles the release whatever the view does.
    e.Skip();
    if (events_ == nullptr) return;
    events_->OnMouseUp({e.GetX(), e.GetY()}, ModifiersFromWx(e));
    // events_ is read again because OnMouseUp may have cleared it through SetEvents.
    if (events_ != nullptr) events_->OnClick(HitTest({e.GetX(), e.GetY()}).index);
  });
  main->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
    e.Skip();
    if (events_ != nullptr) events_->OnDoubleClick(HitTest({e.GetX(), e.GetY()}).index);
  });
  main->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    e.Skip();
    if (events_ != nullptr) events_->OnKeyDown(KeyFromWx(e.GetKeyCode()), ModifiersFromWx(e));
  });
  main->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) {
    e.Skip();
    if (events_ != nullptr) events_->OnKeyUp(KeyFromWx(e.GetKeyCode()), ModifiersFromWx(e));
  });
  main->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
    e.Skip();
    if (events_ != nullptr) events_->OnFocus();
  });
  // Vetoing keeps the report from opening its editor when the view refuses the edit.
  report_->Bind(wxEVT_LIST_BEGIN_LABEL_EDIT, [this](wxListEvent& e) {
    if (events_ != nullptr && !events_->OnBeginLabelEdit(static_cast<int>(e.GetIndex()))) e.Veto();
  });
  // A cancelled edit reaches the view with no text. Unless the view keeps the edit, it is vetoed
  // and the label stays. A kept text is written into the row's first cell, because the report
  // draws from rows_ and stores no labels of its own.
  report_->Bind(wxEVT_LIST_END_LABEL_EDIT, [this](wxListEvent& e) {
    const int index = static_cast<int>(e.GetIndex());
    std::optional<std::string> text;
    if (!e.IsEditCancelled()) text = e.GetLabel().utf8_string();
    const bool keep = events_ != nullptr && events_->OnEndLabelEdit(index, text);
    if (!keep) {
      e.Veto();
    } else if (text && index >= 0 && index < GetItemCount()) {
      rows_[index].cells[0] = *text;
      if (report_ != nullptr) report_->RefreshItem(index);
    }
  });
}

void WxList::TrackFocus(wxWindow* control) {
  control->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
    e.Skip();
    focusInside_ = true;
  });
  control->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    e.Skip();
    wxWindow* next = e.GetWindow();
    // Focus moving to another window of this panel, or to none (null), leaves focusInside_ set;
    // only a window outside the panel clears it.
    if (next != nullptr && panel_ != nullptr && !panel_->IsDescendant(next)) focusInside_ = false;
  });
}

void WxList::SetImageList(ImageListKind kind, const ImageList* list) {
  pictures_.SetSource(kind, list);
  // The report lets go of the old picture list here; UpdatePicture attaches the current one again.
  if (report_ != nullptr) report_->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
  for (int i = 0; i < GetItemCount(); ++i) UpdatePicture(i);
  Refresh();
}

// The composed picture of a row, made when its pair is new. A replaced
// source picture voids every composed one, so all rows get theirs anew.
void WxList::UpdatePicture(int index) {
  // When the composed pictures are voided, every row's index is rebuilt, not only this one.
  if (pictures_.DropIfStale()) {
    if (report_ != nullptr) report_->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
    for (ListRow& r : rows_) r.picture = pictures_.Index(r.image, r.state);
  }
  ListRow& r = rows_.at(index);
  r.picture = pictures_.Index(r.image, r.state);
  // The list is set only when it differs, so the report is not reset on every call.
  if (report_ != nullptr && report_->GetImageList(wxIMAGE_LIST_SMALL) != pictures_.Small())
    report_->SetImageList(pictures_.Small(), wxIMAGE_LIST_SMALL);
}

void WxList::SetView(ListView view) {
  const ListView before = view_;
  view_ = view;
  // view_ changes even without a panel, so GetView still reports the chosen style.
  if (panel_ == nullptr) return;
  const bool wasReport = before == ListView::Report;
  // A switch between two grid styles only changes the grid's mode; the selection stays in the
  // rows.
  if (wasReport == InReport()) {
    if (!InReport()) grid_->SetMode(GridMode(view));
    return;
  }
  // The selection and focus go over to the control of the new style.
  const bool hadFocus = focusInside_ || HasFocus();
  std::vector<int> selected;
  int focused = -1;
  if (wasReport) {
    for (long i = report_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
         i = report_->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
      selected.push_back(static_cast<int>(i));
    focused = static_cast<int>(report_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
  } else {
    for (int i = 0; i < GetItemCount(); ++i)
      if (rows_[i].selected) selected.push_back(i);
    focused = grid_->focused();
  }
  // The old selection is wiped in both places before Select puts it back in the control now in
  // use. Otherwise rows left selected in the hidden style would reappear on a later switch.
  for (ListRow& r : rows_) r.selected = false;
  if (InReport()) {
    // Brings the report's count level with rows_ before selecting in it.
    report_->SetItemCount(GetItemCount());
    report_->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
  } else {
    report_->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    grid_->SetMode(GridMode(view));
    grid_->RowsChanged();
  }
  report_->Show(InReport());
  grid_->Show(!InReport());
  // Layout runs before Select and EnsureVisible, so the shown control knows its size when it
  // scrolls.
  panel_->Layout();
  // Example: leaving Details with items 2 and 5 selected and 5 focused marks rows 2 and 5
  // selected, focuses 5 in the grid and scrolls it into sight.
  for (int i : selected) Select(i, true);
  if (focused >= 0) {
    SetFocusedItem(focused);
    EnsureVisible(focused);
  }
  if (hadFocus) SetFocus();
}

void WxList::InsertColumn(int index, const ListColumn& column) {
  // An index past the end appends: with 3 columns, 7 becomes 3.
  index = std::clamp(index, 0, GetColumnCount());
  columns_.insert(columns_.begin() + index, column);
  if (report_ != nullptr)
    report_->InsertColumn(index, wxString::FromUTF8(column.title), WxAlign(column.align),
                          column.width);
}

void WxList::CarrySelection(const std::vector<int>& selected, int focused,
                            const std::vector<int>& to) {
  // Index -1 addresses every item, so the whole selection is cleared first. Old indices mapped to
  // -1 or lying past the end of `to` are then dropped.
  report_->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
  for (int from : selected)
    if (from < static_cast<int>(to.size()) && to[from] >= 0)
      report_->SetItemState(to[from], wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  if (focused >= 0 && focused < static_cast<int>(to.size()) && to[focused] >= 0)
    report_->SetItemState(to[focused], wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
}

void WxList::RowsChanged() {
  // Inside a batch nothing is updated; the outermost EndBatch calls this once. The report's count
  // is kept equal to rows_ even while the grid shows.
  if (panel_ == nullptr || batch_ > 0) return;
  if (report_->GetItemCount() != GetItemCount()) report_->SetItemCount(GetItemCount());
  if (InReport())
    report_->Refresh();
  else
    grid_->RowsChanged();
}

int WxList::InsertItem(int index, const ListItemInfo& info) {
  index = std::clamp(index, 0, GetItemCount());
  const bool atEnd = index == GetItemCount();
  ListRow added;
  added.cells = {info.text};
  added.image = info.image;
  added.state = info.state;
  added.data = info.data;
  rows_.insert(rows_.begin() + index, std::move(added));
  // The picture is composed even without a panel, so every row stays complete.
  UpdatePicture(index);
  if (panel_ == nullptr) return index;
  // Appending moves no existing index, so only an insert before the end remaps.
  if (InReport() && !atEnd) {
    // The rows behind move down by one, and their selection with them.
    const std::vector<int> selected = GetSelectedItems();
    const int focused = GetFocusedItem();
    std::vector<int> to(GetItemCount());
    std::iota(to.begin(), to.end(), 0);
    // Inserting at 2 into 5 rows gives to = 0,1,3,4,5,6: old row 2 becomes 3, and the last entry
    // is never read.
    for (int i = index; i < static_cast<int>(to.size()); ++i) to[i] = i + 1;
    report_->SetItemCount(GetItemCount());
    CarrySelection(selected, focused, to);
  } else if (!InReport() && grid_->focused() >= index && !atEnd) {
    grid_->SetFocused(grid_->focused() + 1);
  }
  RowsChanged();
  return index;
}

void WxList::DeleteItem(int index) {
  const int count = GetItemCount();
  if (index < 0 || index >= count) return;
  std::vector<int> selected;
  int focused = -1;
  // The report's selection is read before the erase, while its indices still match the rows.
  if (panel_ != nullptr && InReport()) {
    selected = GetSelectedItems();
    focused = GetFocusedItem();
  }
  rows_.erase(rows_.begin() + index);
  if (panel_ == nullptr) return;
  if (InReport()) {
    std::vector<int> to(count);
    // Deleting 2 of 5 gives to = 0,1,-1,2,3: a selection on old 4 lands on 3, and one on 2 is
    // dropped.
    for (int i = 0; i < count; ++i) to[i] = i < index ? i : i == index ? -1 : i - 1;
    report_->SetItemCount(GetItemCount());
    CarrySelection(selected, focused, to);
  } else {
    const int gridFocus = grid_->focused();
    // A focus on the deleted row is cleared, and a later one moves up by one.
    if (gridFocus == index) grid_->SetFocused(-1);
    if (gridFocus > index) grid_->SetFocused(gridFocus - 1);
  }
  RowsChanged();
}

void WxList::DeleteAllItems() {
  rows_.clear();
  if (panel_ == nullptr) return;
  report_->DeleteAllItems();
  grid_->Clear();
  RowsChanged();
}

void WxList::BeginBatch() {
  // Nested batches count up, and only the outermost freezes the panel.
  if (batch_++ == 0 && panel_ != nullptr) panel_->Freeze();
}

void WxList::EndBatch() {
  // An EndBatch with no open batch is ignored. The outermost one runs the deferred RowsChanged and
  // then thaws.
  if (batch_ == 0 || --batch_ > 0) return;
  if (panel_ == nullptr) return;
  RowsChanged();
  panel_->Thaw();
}

std::string WxList::GetText(int index, int column) const {
  const ListRow& r = row(index);
  // A missing column gives an empty text; a row out of range throws from at().
  return column >= 0 && column < static_cast<int>(r.cells.size()) ? r.cells[column] : "";
}

void WxList::SetText(int index, int column, const std::string& text) {
  if (column < 0) return;
  ListRow& r = rows_.at(index);
  // A column past the row's cells grows it with empty texts: column 3 of a one-cell row gives four
  // cells.
  if (column >= static_cast<int>(r.cells.size())) r.cells.resize(column + 1);
  r.cells[column] = text;
  if (panel_ == nullptr || batch_ > 0) return;
  // Only a first-column change reaches the grid, through LabelsChanged.
  if (InReport())
    report_->RefreshItem(index);
  else if (column == 0)
    grid_->LabelsChanged();
}

void WxList::SetImage(int index, int image) {
  rows_.at(index).image = image;
  UpdatePicture(index);
  Refresh();
}

void WxList::SetState(int index, int state) {
  rows_.at(index).state = state;
  UpdatePicture(index);
  if (panel_ == nullptr || batch_ > 0) return;
  if (InReport())
    report_->RefreshItem(index);
  else
    grid_->RefreshRow(index);
}

bool WxList::IsSelected(int index) const {
  // Without a panel, no item counts as selected.
  if (panel_ == nullptr) return false;
  if (InReport()) return report_->GetItemState(index, wxLIST_STATE_SELECTED) != 0;
  return row(index).selected;
}

void WxList::Select(int index, bool on) {
  if (panel_ == nullptr) return;
  if (InReport()) {
    report_->SetItemState(index, on ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
  } else {
    rows_.at(index).selected = on;
    grid_->RefreshRow(index);
  }
}

std::vector<int> WxList::GetSelectedItems() const {
  std::vector<int> out;
  if (panel_ == nullptr) return out;
  if (!InReport()) {
    for (int i = 0; i < GetItemCount(); ++i)
      if (rows_[i].selected) out.push_back(i);
    return out;
  }
  // GetNextItem from -1 walks the selected items in index order until it returns -1.
  for (long i = report_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
       i = report_->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    out.push_back(static_cast<int>(i));
  return out;
}

int WxList::GetFocusedItem() const {
  if (panel_ == nullptr) return -1;
  if (!InReport()) return grid_->focused();
  return static_cast<int>(report_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
}

void WxList::SetFocusedItem(int index) {
  if (panel_ == nullptr) return;
  if (InReport())
    report_->SetItemState(index, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
  else
    grid_->SetFocused(index);
}

void WxList::EnsureVisible(int index) {
  if (panel_ == nullptr) return;
  if (InReport())
    report_->EnsureVisible(index);
  else
    grid_->EnsureVisible(index);
}

void WxList::SortItems(const std::function<int(std::uint32_t, std::uint32_t)>& compare) {
  std::vector<int> order(rows_.size());
  std::iota(order.begin(), order.end(), 0);
  // An index order is sorted instead of the rows, comparing data words. The sort is stable, so
  // equal items keep their order.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return compare(rows_[a].data, rows_[b].data) < 0; });
  // Selection and focus are read before rows_ is replaced. In the grid, selection sits in the
  // moved rows and follows them.
  const std::vector<int> selected = GetSelectedItems();
  const int focused = GetFocusedItem();
  std::vector<int> to(rows_.size());
  ListRows sorted;
  sorted.reserve(rows_.size());
  for (int place = 0; place < static_cast<int>(order.size()); ++place) {
    // `to` maps old index to new place: order 2,0,1 gives to = 1,2,0.
    to[order[place]] = place;
    sorted.push_back(std::move(rows_[order[place]]));
  }
  rows_ = std::move(sorted);
  if (panel_ == nullptr) return;
  if (InReport()) {
    CarrySelection(selected, focused, to);
  } else if (focused >= 0) {
    grid_->SetFocused(to[focused]);
  }
  RowsChanged();
}

void WxList::EditLabel(int index) {
  if (panel_ == nullptr) return;
  if (InReport())
    report_->EditLabel(index);
  else
    grid_->EditLabel(index);
}

wxRect WxList::ItemRect(int index) const {
  if (panel_ == nullptr) return {};
  if (!InReport()) return grid_->ItemRect(index);
  wxRect rect;
  // An index the report has no row for gives an empty rectangle.
  if (!report_->GetItemRect(index, rect)) return {};
  // Row rectangles count from the list's top, points from its item area's.
  rect.y -= report_->itemWindow()->GetPosition().y;
  return rect;
}

ListHitTest WxList::HitTest(Point point) const {
  if (panel_ == nullptr) return {};
  if (!InReport()) return grid_->HitTest(wxPoint(point.x, point.y));
  int flags = 0;
  const long index = report_->HitTest(wxPoint(point.x, point.y), flags);
  if (index < 0 || index >= GetItemCount()) return {};
  const int i = static_cast<int>(index);
  // The composed picture puts the state image on the left. A press within the first StateWidth
  // pixels of the icon, on a row with a non-zero state, hits the state image. With StateWidth 16
  // and the icon at x 4, x 10 is the state image and x 25 the item image.
  if (flags & wxLIST_HITTEST_ONITEMICON) {
    wxRect icon;
    if (pictures_.StateWidth() > 0 && row(i).state > 0 &&
        report_->GetItemRect(index, icon, wxLIST_RECT_ICON) &&
        point.x < icon.x + pictures_.StateWidth())
      return {i, ListHit::StateIcon};
    return {i, ListHit::Icon};
  }
  if (flags & wxLIST_HITTEST_ONITEMLABEL) return {i, ListHit::Label};
  return {i, ListHit::Nowhere};
}

void WxList::SetFocus() {
  if (panel_ == nullptr) return;
  if (InReport())
    report_->SetFocus();
  else
    grid_->SetFocus();
}

bool WxList::HasFocus() const {
  if (panel_ == nullptr) return false;
  // In Details, focus may sit on the report or on its item window.
  if (InReport()) return report_->HasFocus() || report_->itemWindow()->HasFocus();
  return grid_->HasFocus();
}

void WxList::Refresh() {
  if (panel_ == nullptr) return;
  if (InReport())
    report_->Refresh();
  else
    grid_->Refresh();
}

}  // namespace fw::wx
