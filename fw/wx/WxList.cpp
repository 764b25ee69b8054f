#include "fw/wx/WxList.h"

#include <algorithm>
#include <numeric>

#include "fw/wx/WxArt.h"
#include "fw/wx/WxKeys.h"

namespace fw::wx {
namespace {

// Panes start at a size that fits their scroll bars: GTK complains of any
// widget first allocated smaller than its own borders.
const wxSize kInitialSize = wxDefaultSize;

// The generic list lays wxLC_SMALL_ICON out exactly as wxLC_ICON: the label
// under the picture, a row as high as the icon spacing, which it takes from
// the picture's width (the state image and the icon side by side), so labels
// ended up far below their small pictures. Its list style is the one that
// puts the label beside a small picture, so Small Icons uses that.
long ViewFlag(ListView view) {
  switch (view) {
    case ListView::Icon:
      return wxLC_ICON;
    case ListView::SmallIcon:
    case ListView::List:
      return wxLC_LIST;
    case ListView::Report:
      return wxLC_REPORT;
  }
  return wxLC_LIST;
}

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

constexpr int kNormal = 0, kSmall = 1, kState = 2;

int Slot(ImageListKind kind) {
  return kind == ImageListKind::Normal ? kNormal : kind == ImageListKind::Small ? kSmall : kState;
}

}  // namespace

WxList::WxList(wxWindow* parent, const ListStyle& style)
    : list_(new wxListCtrl(parent, wxID_ANY, wxDefaultPosition, kInitialSize,
                           ViewFlag(style.view) | wxBORDER_NONE |
                               (style.editLabels ? wxLC_EDIT_LABELS : 0) |
                               (style.singleSelection ? wxLC_SINGLE_SEL : 0))),
      style_(style),
      view_(style.view) {
  Bind();
}

WxList::~WxList() {
  events_ = nullptr;
  if (list_ != nullptr) list_->Destroy();
}

// The generic list draws its items, and takes their mouse and key input, in a
// child window of its own; the list only names it by an incomplete type.
wxWindow* WxList::mainWindow() const {
  for (wxWindow* child : list_->GetChildren())
    if (static_cast<void*>(child) == static_cast<void*>(list_->m_mainWin)) return child;
  return list_;
}

void WxList::Bind() {
  list_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == list_) list_ = nullptr;
    e.Skip();
  });
  wxWindow* main = mainWindow();
  main->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    const bool taken =
        events_ != nullptr && events_->OnMouseDown({e.GetX(), e.GetY()}, ModifiersFromWx(e));
    if (!taken) e.Skip();
  });
  main->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    e.Skip();
    if (events_ == nullptr) return;
    events_->OnMouseUp({e.GetX(), e.GetY()}, ModifiersFromWx(e));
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
  // Runs before the list's own painting, which then draws the texts given here.
  main->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
    e.Skip();
    if (view_ == ListView::Report) ShowPaintedColumnTexts();
  });
  main->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
    e.Skip();
    if (events_ != nullptr) events_->OnFocus();
  });
  list_->Bind(wxEVT_LIST_BEGIN_LABEL_EDIT, [this](wxListEvent& e) {
    if (events_ != nullptr && !events_->OnBeginLabelEdit(static_cast<int>(e.GetIndex()))) e.Veto();
  });
  list_->Bind(wxEVT_LIST_END_LABEL_EDIT, [this](wxListEvent& e) {
    const int index = static_cast<int>(e.GetIndex());
    std::optional<std::string> text;
    if (!e.IsEditCancelled()) text = e.GetLabel().utf8_string();
    const bool keep = events_ != nullptr && events_->OnEndLabelEdit(index, text);
    if (!keep) {
      e.Veto();
    } else if (text && index >= 0 && index < GetItemCount()) {
      mutableRow(index).cells[0] = *text;
    }
  });
}

void WxList::SetImageList(ImageListKind kind, const ImageList* list) {
  sources_[Slot(kind)] = list;
  RebuildPictures();
}

void WxList::RebuildPictures() {
  if (list_ == nullptr) return;
  pictures_.clear();
  large_.reset();
  small_.reset();
  for (int i = 0; i < 3; ++i) seenRevision_[i] = sources_[i] ? sources_[i]->replaceRevision() : 0;
  list_->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
  list_->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
  for (int i = 0; i < GetItemCount(); ++i)
    list_->SetItemImage(i, Picture(row(i).image, row(i).state));
}

int WxList::Picture(int image, int state) {
  // A replaced source picture invalidates every composed one.
  for (int i = 0; i < 3; ++i)
    if (sources_[i] != nullptr && sources_[i]->replaceRevision() != seenRevision_[i]) {
      RebuildPictures();
      break;
    }
  const auto key = std::make_pair(image, state);
  if (auto found = pictures_.find(key); found != pictures_.end()) return found->second;

  const wxColour background = list_->GetBackgroundColour();
  auto render = [](const ImageList* source, int index) {
    if (source == nullptr) return wxBitmap();
    const wxSize size(source->size().width, source->size().height);
    if (index < 0 || index >= source->count()) return RenderImage(DrawnIcon::Blank, size);
    return RenderImage(source->at(index), size);
  };
  auto compose = [&](const ImageList* source, wxSize fallback) {
    wxBitmap picture = render(source, image);
    if (!picture.IsOk()) picture = RenderImage(DrawnIcon::Blank, fallback);
    const ImageList* states = sources_[kState];
    if (states == nullptr) return picture;
    const wxBitmap stateBitmap = render(states, state > 0 ? state : -1);
    return ComposeStateAndImage(stateBitmap, picture, background);
  };
  const wxBitmap small = compose(sources_[kSmall], wxSize(16, 16));
  const wxBitmap large = compose(sources_[kNormal], wxSize(32, 32));
  if (!small_) {
    small_ = std::make_unique<wxImageList>(small.GetWidth(), small.GetHeight(), false);
    large_ = std::make_unique<wxImageList>(large.GetWidth(), large.GetHeight(), false);
  }
  const int index = small_->Add(small);
  large_->Add(large);
  list_->SetImageList(small_.get(), wxIMAGE_LIST_SMALL);
  list_->SetImageList(large_.get(), wxIMAGE_LIST_NORMAL);
  pictures_[key] = index;
  return index;
}

void WxList::SetView(ListView view) {
  view_ = view;
  if (list_ == nullptr) return;
  // The generic list does not re-arrange its items for the new style: they
  // are put in afresh, with their selection and focus.
  const std::vector<int> selected = GetSelectedItems();
  const int focused = GetFocusedItem();
  list_->Freeze();
  list_->DeleteAllItems();
  list_->SetSingleStyle(ViewFlag(view));
  if (view == ListView::Report) ShowColumns();
  for (int i = 0; i < GetItemCount(); ++i) {
    Row& r = mutableRow(i);
    list_->InsertItem(i, wxString::FromUTF8(r.cells[0]), Picture(r.image, r.state));
    r.columnsShown = false;
  }
  for (int i : selected) Select(i, true);
  if (focused >= 0) SetFocusedItem(focused);
  list_->Thaw();
}

void WxList::ShowColumns() {
  for (int c = list_->GetColumnCount(); c < GetColumnCount(); ++c)
    list_->InsertColumn(c, wxString::FromUTF8(columns_[c].title), WxAlign(columns_[c].align),
                        columns_[c].width);
}

void WxList::InsertColumn(int index, const ListColumn& column) {
  index = std::clamp(index, 0, GetColumnCount());
  columns_.insert(columns_.begin() + index, column);
  if (list_ == nullptr || view_ != ListView::Report) return;
  list_->InsertColumn(index, wxString::FromUTF8(column.title), WxAlign(column.align), column.width);
}

void WxList::ShowRow(int index) {
  Row& r = mutableRow(index);
  list_->SetItem(index, 0, wxString::FromUTF8(r.cells[0]), Picture(r.image, r.state));
  r.columnsShown = false;
}

void WxList::ShowColumnTexts(int index) {
  Row& r = mutableRow(index);
  for (int c = 1; c < list_->GetColumnCount(); ++c)
    list_->SetItem(index, c,
                   c < static_cast<int>(r.cells.size()) ? wxString::FromUTF8(r.cells[c]) : "");
  r.columnsShown = true;
}

void WxList::ShowPaintedColumnTexts() {
  if (list_ == nullptr || list_->GetColumnCount() < 2) return;
  // One row more than fits, for the one cut in half at the bottom.
  const int top = std::max(0, static_cast<int>(list_->GetTopItem()));
  const int end = std::min(GetItemCount(), top + list_->GetCountPerPage() + 1);
  for (int i = top; i < end; ++i)
    if (!row(i).columnsShown) ShowColumnTexts(i);
}

int WxList::InsertItem(int index, const ListItemInfo& info) {
  index = std::clamp(index, 0, GetItemCount());
  rows_.insert(rows_.begin() + index, Row{{info.text}, info.image, info.state, info.data, false});
  if (list_ != nullptr)
    list_->InsertItem(index, wxString::FromUTF8(info.text), Picture(info.image, info.state));
  return index;
}

void WxList::DeleteItem(int index) {
  rows_.erase(rows_.begin() + index);
  if (list_ != nullptr) list_->DeleteItem(index);
}

void WxList::BeginBatch() {
  if (list_ != nullptr) list_->Freeze();
}

void WxList::EndBatch() {
  if (list_ != nullptr) list_->Thaw();
}

void WxList::DeleteAllItems() {
  rows_.clear();
  if (list_ != nullptr) list_->DeleteAllItems();
}

std::string WxList::GetText(int index, int column) const {
  const Row& r = row(index);
  return column >= 0 && column < static_cast<int>(r.cells.size()) ? r.cells[column] : "";
}

void WxList::SetText(int index, int column, const std::string& text) {
  if (column < 0) return;
  Row& r = mutableRow(index);
  if (column >= static_cast<int>(r.cells.size())) r.cells.resize(column + 1);
  r.cells[column] = text;
  if (list_ == nullptr) return;
  // Other columns of a row not yet painted go to wx when it is.
  const bool shown = column == 0 || (view_ == ListView::Report && r.columnsShown &&
                                     column < list_->GetColumnCount());
  if (shown) list_->SetItem(index, column, wxString::FromUTF8(text));
}

void WxList::SetImage(int index, int image) {
  mutableRow(index).image = image;
  if (list_ != nullptr) list_->SetItemImage(index, Picture(image, row(index).state));
}

void WxList::SetState(int index, int state) {
  mutableRow(index).state = state;
  if (list_ != nullptr) list_->SetItemImage(index, Picture(row(index).image, state));
}

bool WxList::IsSelected(int index) const {
  return list_ != nullptr && list_->GetItemState(index, wxLIST_STATE_SELECTED) != 0;
}

void WxList::Select(int index, bool on) {
  if (list_ != nullptr)
    list_->SetItemState(index, on ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
}

std::vector<int> WxList::GetSelectedItems() const {
  std::vector<int> out;
  if (list_ == nullptr) return out;
  for (long i = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
       i = list_->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    out.push_back(static_cast<int>(i));
  return out;
}

int WxList::GetFocusedItem() const {
  return list_ != nullptr
             ? static_cast<int>(list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED))
             : -1;
}

void WxList::SetFocusedItem(int index) {
  if (list_ != nullptr) list_->SetItemState(index, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
}

void WxList::EnsureVisible(int index) {
  if (list_ != nullptr) list_->EnsureVisible(index);
}

void WxList::SortItems(const std::function<int(std::uint32_t, std::uint32_t)>& compare) {
  std::vector<int> order(rows_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return compare(rows_[a].data, rows_[b].data) < 0; });
  std::vector<bool> selected(rows_.size());
  for (int i : GetSelectedItems()) selected[i] = true;
  const int focused = GetFocusedItem();
  std::vector<Row> sorted;
  sorted.reserve(rows_.size());
  for (int from : order) sorted.push_back(rows_[from]);
  rows_ = std::move(sorted);
  if (list_ == nullptr) return;
  list_->Freeze();
  for (int to = 0; to < GetItemCount(); ++to) {
    ShowRow(to);
    const int from = order[to];
    long states = selected[from] ? wxLIST_STATE_SELECTED : 0;
    if (from == focused) states |= wxLIST_STATE_FOCUSED;
    list_->SetItemState(to, states, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
  list_->Thaw();
}

void WxList::EditLabel(int index) {
  if (list_ != nullptr) list_->EditLabel(index);
}

ListHitTest WxList::HitTest(Point point) const {
  if (list_ == nullptr) return {};
  int flags = 0;
  const long index = list_->HitTest(wxPoint(point.x, point.y), flags);
  if (index < 0) return {};
  const int i = static_cast<int>(index);
  if (flags & wxLIST_HITTEST_ONITEMICON) {
    const ImageList* states = sources_[kState];
    wxRect icon;
    if (states != nullptr && row(i).state > 0 &&
        list_->GetItemRect(index, icon, wxLIST_RECT_ICON) &&
        point.x < icon.x + states->size().width)
      return {i, ListHit::StateIcon};
    return {i, ListHit::Icon};
  }
  if (flags & wxLIST_HITTEST_ONITEMLABEL) return {i, ListHit::Label};
  return {i, ListHit::Nowhere};
}

void WxList::SetFocus() {
  if (list_ != nullptr) list_->SetFocus();
}

bool WxList::HasFocus() const {
  return list_ != nullptr && (list_->HasFocus() || mainWindow()->HasFocus());
}

void WxList::Refresh() {
  if (list_ != nullptr) list_->Refresh();
}

}  // namespace fw::wx
