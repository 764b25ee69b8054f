/*
 * Draws ListRows as a grid of cells, in small or large icon modes, arranged in lanes (columns when
 * ColumnWise() holds, rows otherwise) of layout_.lines cells each. The layout is computed lazily:
 * any change to size, mode or rows sets dirty_, and EnsureLayout rebuilds layout_ and clamps
 * firstLane_ before painting, hit tests, scrolling or key moves read them. Selection lives in the
 * rows' selected flags plus focused_ and anchor_, and mouse, keys and typing all go through
 * MoveTo. Input is reported to events_, which may consume a mouse press or veto a label edit; a
 * wxTextCtrl placed over the label handles the edit until FinishEdit removes it.
 */
#include "fw/wx/WxItemGrid.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/time.h>

#include <algorithm>

#include "fw/wx/WxKeys.h"

namespace fw::wx {
namespace {

constexpr int kPad = 2;           // around pictures and label highlights
constexpr int kGap = 4;           // between a small picture and its label
constexpr long kTypingPauseMs = 1000;  // a longer pause starts a new name

// Characters in a UTF-8 text (the bytes that do not continue a character).
size_t CharacterCount(const std::string& text) {
  // A byte whose top two bits are 10 continues a UTF-8 character, so only lead bytes are counted:
  // "é" is two bytes but counts as one.
  return static_cast<size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

ItemGrid::ItemGrid(wxWindow* parent, ListRows& rows, ListPictures& pictures, bool editLabels,
                   bool singleSelection)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
      rows_(rows),
      pictures_(pictures),
      editLabels_(editLabels),
      singleSelection_(singleSelection) {
  // OnPaint clears and fills the whole window itself, so wx does not erase the background first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
  Bind(wxEVT_PAINT, &ItemGrid::OnPaint, this);
  Bind(wxEVT_SIZE, &ItemGrid::OnSize, this);
  // Every scrollbar action goes to OnScroll, which turns it into a lane number.
  for (const wxEventTypeTag<wxScrollWinEvent>& type :
       {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
        wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
        wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
    Bind(type, &ItemGrid::OnScroll, this);
  Bind(wxEVT_MOUSEWHEEL, &ItemGrid::OnWheel, this);
  Bind(wxEVT_LEFT_DOWN, &ItemGrid::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &ItemGrid::OnLeftUp, this);
  Bind(wxEVT_LEFT_DCLICK, &ItemGrid::OnDoubleClick, this);
  Bind(wxEVT_KEY_DOWN, &ItemGrid::OnKeyDown, this);
  Bind(wxEVT_KEY_UP, &ItemGrid::OnKeyUp, this);
  Bind(wxEVT_CHAR, &ItemGrid::OnChar, this);
  // The highlight colour and the focus rectangle depend on HasFocus, so gaining or losing focus
  // repaints.
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
    e.Skip();
    Refresh();
    if (events_ != nullptr) events_->OnFocus();
  });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    e.Skip();
    Refresh();
  });
}

// FinishEdit, which the editor's kill-focus handler can run while the window is torn down, reports
// only while events_ is non-null.
ItemGrid::~ItemGrid() { events_ = nullptr; }

void ItemGrid::SetMode(Mode mode) {
  // A new mode changes the cell geometry, so a running edit is cancelled rather than left over the
  // wrong place.
  if (editor_ != nullptr) FinishEdit(false);
  mode_ = mode;
  dirty_ = true;
  Refresh();
}

void ItemGrid::Clear() {
  if (editor_ != nullptr) FinishEdit(false);
  firstLane_ = 0;
  focused_ = anchor_ = -1;
  dirty_ = true;
  Refresh();
}

void ItemGrid::RowsChanged() {
  if (editor_ != nullptr) FinishEdit(false);
  const int count = static_cast<int>(rows_.size());
  // Indices beyond a shorter row list are dropped so focus and Shift-extension never point past
  // the end.
  if (focused_ >= count) focused_ = -1;
  if (anchor_ >= count) anchor_ = -1;
  dirty_ = true;
  Refresh();
}

void ItemGrid::LabelsChanged() {
  dirty_ = true;
  Refresh();
}

void ItemGrid::RefreshRow(int index) {
  // A dirty layout already means a full Refresh is pending.
  if (dirty_) return;  // all of it is drawn afresh anyway
  const wxRect cell = ItemRect(index);
  if (!cell.IsEmpty()) RefreshRect(cell);
}

wxImageList* ItemGrid::Pictures() const {
  return mode_ == Mode::LargeIcons ? pictures_.Large() : pictures_.Small();
}

// Cells as wide as the longest name needs, by its character count at the
// font's average width (measuring every name would take seconds in a big
// folder), within bounds; a longer name is cut short with "...".
int ItemGrid::LabelWidthForRows() const {
  size_t longest = 0;
  for (const ListRow& row : rows_)
    if (!row.cells.empty()) longest = std::max(longest, CharacterCount(row.cells[0]));
  const int average = std::max(1, GetCharWidth());
  // Example: a longest name of 10 characters at 7 px gives 10*7+7 = 77, inside the bounds 42 and
  // 280.
  return std::clamp(static_cast<int>(longest) * average + average, 6 * average, 40 * average);
}

void ItemGrid::EnsureLayout() {
  if (!dirty_) return;
  dirty_ = false;
  // What was in sight stays in sight: the first item, and the focused one
  // when it was in sight.
  const int topItem = firstLane_ * layout_.lines;
  const int focusedLane = focused_ >= 0 ? focused_ / layout_.lines : -1;
  const bool focusInSight =
      focusedLane >= firstLane_ && focusedLane < firstLane_ + layout_.lanesInSight;
  // Without any picture in the list, cells are sized for 16x16, or 32x32 in large icon mode.
  wxSize picture(16, 16);
  if (wxImageList* list = Pictures(); list != nullptr && list->GetImageCount() > 0)
    list->GetSize(0, picture.x, picture.y);
  else if (mode_ == Mode::LargeIcons)
    picture = wxSize(32, 32);
  const int textHeight = GetCharHeight();
  const wxSize client = GetClientSize();
  Layout layout;
  if (mode_ != Mode::LargeIcons) {
    const int labelWidth = LabelWidthForRows();
    // Example with a 16 px picture, a 77 px label and 15 px text: width 2+16+4+77+6 = 105, height
    // max(16, 19)+2 = 21.
    layout.cell = wxSize(kPad + picture.x + kGap + labelWidth + 3 * kPad,
                         std::max(picture.y, textHeight + 2 * kPad) + kPad);
    layout.picture = wxRect(wxPoint(kPad, (layout.cell.y - picture.y) / 2), picture);
    // The label box starts kPad before the text so the selection highlight has padding on both
    // sides.
    layout.label = wxRect(kPad + picture.x + kGap - kPad, (layout.cell.y - textHeight) / 2 - kPad,
                          labelWidth + 2 * kPad, textHeight + 2 * kPad);
  } else {
    const int labelWidth = std::max(picture.x, 12 * GetCharWidth());
    layout.cell = wxSize(labelWidth + 4 * kPad, 3 * kPad + picture.y + textHeight + 4 * kPad);
    layout.picture = wxRect(wxPoint((layout.cell.x - picture.x) / 2, 2 * kPad), picture);
    layout.label = wxRect(kPad, layout.picture.GetBottom() + 1 + kPad, labelWidth + 2 * kPad,
                          textHeight + 2 * kPad);
  }
  // lines is how many cells fit across a lane, and lanesInSight how many whole lanes fit; both are
  // at least one so later divisions are safe.
  if (ColumnWise()) {
    layout.lines = std::max(1, client.y / layout.cell.y);
    layout.lanesInSight = std::max(1, client.x / layout.cell.x);
  } else {
    layout.lines = std::max(1, client.x / layout.cell.x);
    layout.lanesInSight = std::max(1, client.y / layout.cell.y);
  }
  const int count = static_cast<int>(rows_.size());
  // Rounded up: 10 items in lanes of 4 need 3 lanes.
  layout.lanes = (count + layout.lines - 1) / layout.lines;
  layout_ = layout;
  // The old first item keeps the screen: with lines going from 4 to 5, firstLane_ 3 (item 12)
  // becomes 12/5 = 2.
  firstLane_ = topItem / layout_.lines;
  if (focusInSight && focused_ < count) {
    const int lane = focused_ / layout_.lines;
    // A focused item pushed out past the end is brought back into the last lane in sight.
    if (lane >= firstLane_ + layout_.lanesInSight) firstLane_ = lane - layout_.lanesInSight + 1;
  }
  // No scrolling past the last full page: 3 lanes with 5 in sight clamp firstLane_ to 0.
  firstLane_ = std::clamp(firstLane_, 0, std::max(0, layout_.lanes - layout_.lanesInSight));
  UpdateScrollbar();
}

void ItemGrid::UpdateScrollbar() {
  const int along = ColumnWise() ? wxHORIZONTAL : wxVERTICAL;
  const int across = ColumnWise() ? wxVERTICAL : wxHORIZONTAL;
  // A range no larger than the thumb hides the bar.
  if (GetScrollRange(across) != 0) SetScrollbar(across, 0, 0, 0);
  // The bar is only reset when a value differs, sparing redundant native calls.
  if (GetScrollPos(along) != firstLane_ || GetScrollThumb(along) != layout_.lanesInSight ||
      GetScrollRange(along) != layout_.lanes)
    SetScrollbar(along, firstLane_, layout_.lanesInSight, layout_.lanes);
}

void ItemGrid::ScrollTo(int lane) {
  EnsureLayout();
  lane = std::clamp(lane, 0, std::max(0, layout_.lanes - layout_.lanesInSight));
  if (lane == firstLane_) return;
  // The editor sits at fixed window coordinates, so scrolling ends the edit and keeps the typed
  // text.
  if (editor_ != nullptr) FinishEdit(true);  // the name is where it was typed no more
  firstLane_ = lane;
  UpdateScrollbar();
  Refresh();
}

wxPoint ItemGrid::CellOrigin(int index) const {
  const int lane = index / layout_.lines - firstLane_;
  const int place = index % layout_.lines;
  return ColumnWise() ? wxPoint(lane * layout_.cell.x, place * layout_.cell.y)
                      : wxPoint(place * layout_.cell.x, lane * layout_.cell.y);
}

wxRect ItemGrid::ItemRect(int index) {
  EnsureLayout();
  // Out-of-range indices give an empty rectangle, which RefreshRow ignores.
  if (index < 0 || index >= static_cast<int>(rows_.size())) return {};
  return wxRect(CellOrigin(index), layout_.cell);
}

int ItemGrid::TopItem() {
  EnsureLayout();
  // Capped so a layout with no items still returns an index no greater than the count.
  return std::min(static_cast<int>(rows_.size()), firstLane_ * layout_.lines);
}

void ItemGrid::EnsureVisible(int index) {
  EnsureLayout();
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  // Scrolls only as far as needed: up to its lane, or until its lane is the last one in sight.
  const int lane = index / layout_.lines;
  if (lane < firstLane_)
    ScrollTo(lane);
  else if (lane >= firstLane_ + layout_.lanesInSight)
    ScrollTo(lane - layout_.lanesInSight + 1);
}

void ItemGrid::SetFocused(int index) {
  const int before = focused_;
  focused_ = index >= 0 && index < static_cast<int>(rows_.size()) ? index : -1;
  // The anchor follows, so a later Shift-move extends from this item.
  anchor_ = focused_;
  if (before >= 0) RefreshRow(before);
  if (focused_ >= 0) RefreshRow(focused_);
}

namespace {

// The label as drawn: cut to the width, and its box in the cell (centred
// under a large picture, left-aligned beside a small one).
struct DrawnLabel {
  wxString text;
  wxRect box;
};

DrawnLabel LabelIn(const wxDC& dc, const std::string& name, const wxRect& strip, bool centred) {
  DrawnLabel label;
  // The name is ellipsized to the strip less its padding, then its box shrinks to the text plus
  // padding, capped at the strip.
  label.text = wxControl::Ellipsize(wxString::FromUTF8(name), dc, wxELLIPSIZE_END,
                                    strip.width - 2 * kPad);
  const wxSize extent = dc.GetTextExtent(label.text);
  const int width = std::min(strip.width, extent.x + 2 * kPad);
  const int x = centred ? strip.x + (strip.width - width) / 2 : strip.x;
  label.box = wxRect(x, strip.y, width, strip.height);
  return label;
}

}  // namespace

ListHitTest ItemGrid::HitTest(wxPoint point) {
  EnsureLayout();
  if (point.x < 0 || point.y < 0) return {};
  // The window point becomes a column and row of cells, then a lane and a place along it.
  const int column = point.x / layout_.cell.x;
  const int row = point.y / layout_.cell.y;
  const int lane = firstLane_ + (ColumnWise() ? column : row);
  const int place = ColumnWise() ? row : column;
  // A point beyond the last cell across a lane hits nothing.
  if (place >= layout_.lines) return {};
  const int index = lane * layout_.lines + place;
  if (index >= static_cast<int>(rows_.size())) return {};
  const wxPoint inCell = point - CellOrigin(index);
  if (layout_.picture.Contains(inCell)) {
    // The state icon is the left StateWidth pixels of the picture, and counts only for a row with
    // a state.
    const bool onState = rows_[index].state > 0 && pictures_.StateWidth() > 0 &&
                         inCell.x < layout_.picture.x + pictures_.StateWidth();
    return {index, onState ? ListHit::StateIcon : ListHit::Icon};
  }
  // The label is measured with the real font, so a click beside a short name misses it.
  wxClientDC dc(this);
  dc.SetFont(GetFont());
  const DrawnLabel label = LabelIn(dc, rows_[index].cells[0], layout_.label, mode_ == Mode::LargeIcons);
  if (label.box.Contains(inCell)) return {index, ListHit::Label};
  return {};
}

void ItemGrid::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  EnsureLayout();
  const int count = static_cast<int>(rows_.size());
  if (count == 0) return;
  dc.SetFont(GetFont());
  const bool focused = HasFocus();
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT);
  const wxColour highlightText = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  const wxBrush highlight(wxSystemSettings::GetColour(focused ? wxSYS_COLOUR_HIGHLIGHT
                                                              : wxSYS_COLOUR_BTNSHADOW));
  wxImageList* pictures = Pictures();

  // The lanes in sight, the one cut at the end included.
  const wxSize client = GetClientSize();
  // One more lane than fits whole, to draw the one cut off at the edge: a 100 px client with 30 px
  // cells draws 4.
  const int lanesShown = ColumnWise() ? client.x / layout_.cell.x + 1 : client.y / layout_.cell.y + 1;
  const int first = firstLane_ * layout_.lines;
  const int end = std::min(count, (firstLane_ + lanesShown) * layout_.lines);
  for (int i = first; i < end; ++i) {
    const ListRow& row = rows_[i];
    const wxPoint origin = CellOrigin(i);
    // A picture index outside the list draws no picture, but the label still shows.
    if (pictures != nullptr && row.picture >= 0 && row.picture < pictures->GetImageCount())
      pictures->Draw(row.picture, dc, origin.x + layout_.picture.x, origin.y + layout_.picture.y,
                     wxIMAGELIST_DRAW_TRANSPARENT);
    // The item being edited gets no label; the editor covers its place.
    if (i == editing_ || row.cells.empty()) continue;
    DrawnLabel label = LabelIn(dc, row.cells[0], layout_.label, mode_ == Mode::LargeIcons);
    label.box.Offset(origin);
    if (row.selected) {
      dc.SetBrush(highlight);
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.DrawRectangle(label.box);
    }
    // A selected item in an unfocused grid keeps normal text on the button-shadow brush.
    dc.SetTextForeground(row.selected && focused ? highlightText : text);
    dc.DrawText(label.text, label.box.x + kPad,
                label.box.y + (label.box.height - dc.GetCharHeight()) / 2);
    if (i == focused_ && focused) wxRendererNative::Get().DrawFocusRect(this, dc, label.box);
  }
}

void ItemGrid::OnSize(wxSizeEvent& event) {
  event.Skip();
  dirty_ = true;
  Refresh();
}

void ItemGrid::OnScroll(wxScrollWinEvent& event) {
  EnsureLayout();
  const wxEventType type = event.GetEventType();
  int lane = firstLane_;
  if (type == wxEVT_SCROLLWIN_TOP)
    lane = 0;
  else if (type == wxEVT_SCROLLWIN_BOTTOM)
    lane = layout_.lanes;
  else if (type == wxEVT_SCROLLWIN_LINEUP)
    --lane;
  else if (type == wxEVT_SCROLLWIN_LINEDOWN)
    ++lane;
  else if (type == wxEVT_SCROLLWIN_PAGEUP)
    lane -= layout_.lanesInSight;
  else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
    lane += layout_.lanesInSight;
  else
    lane = event.GetPosition();
  ScrollTo(lane);
}

void ItemGrid::OnWheel(wxMouseEvent& event) {
  // A zero wheel delta falls back to 120 per notch; a rotation of 240 is then two notches.
  const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
  const int notches = event.GetWheelRotation() / delta;
  // A column at a time sideways; three rows at a time up and down.
  ScrollTo(firstLane_ - notches * (ColumnWise() ? 1 : 3));
}

// Index -1 clears every selection; only rows whose flag changes are redrawn.
void ItemGrid::SelectOnly(int index) {
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
    if (rows_[i].selected != (i == index)) {
      rows_[i].selected = i == index;
      RefreshRow(i);
    }
}

// Everything outside the range is deselected, so the range replaces the selection.
void ItemGrid::SelectRange(int from, int to) {
  if (from > to) std::swap(from, to);
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    const bool in = from <= i && i <= to;
    if (rows_[i].selected != in) {
      rows_[i].selected = in;
      RefreshRow(i);
    }
  }
}

void ItemGrid::MoveTo(int index, bool extend, bool focusOnly) {
  const int count = static_cast<int>(rows_.size());
  if (count == 0) return;
  index = std::clamp(index, 0, count - 1);
  const int before = focused_;
  focused_ = index;
  // Extending keeps the anchor and selects from it to the new item; focusOnly moves the focus
  // without touching the selection, and a single-selection grid never extends.
  if (extend && !singleSelection_ && anchor_ >= 0) {
    SelectRange(anchor_, index);
  } else if (!focusOnly) {
    SelectOnly(index);
    anchor_ = index;
  }
  if (before >= 0) RefreshRow(before);
  RefreshRow(index);
  EnsureVisible(index);
}

void ItemGrid::OnLeftDown(wxMouseEvent& event) {
  // A pending edit ends first, keeping its text, before the click can move focus or selection.
  if (editor_ != nullptr) FinishEdit(true);
  const wxPoint point = event.GetPosition();
  // A handler that returns true takes the press, and the grid neither focuses nor selects.
  if (events_ != nullptr && events_->OnMouseDown({point.x, point.y}, ModifiersFromWx(event)))
    return;
  SetFocus();
  const ListHitTest hit = HitTest(point);
  if (hit.index < 0) {
    // Clicking empty space clears the selection, except in a single-selection grid.
    if (!singleSelection_) SelectOnly(-1);
    return;
  }
  if (event.ShiftDown() && !singleSelection_ && anchor_ >= 0) {
    MoveTo(hit.index, true, false);
  } else if (event.ControlDown() && !singleSelection_) {
    // Ctrl toggles only this item; SetFocused then redraws it and moves the anchor here.
    rows_[hit.index].selected = !rows_[hit.index].selected;
    SetFocused(hit.index);
  } else {
    MoveTo(hit.index, false, false);
  }
}

void ItemGrid::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  if (events_ == nullptr) return;
  const wxPoint point = event.GetPosition();
  events_->OnMouseUp({point.x, point.y}, ModifiersFromWx(event));
  // events_ is read again in case OnMouseUp cleared it.
  if (events_ != nullptr) events_->OnClick(HitTest(point).index);
}

void ItemGrid::OnDoubleClick(wxMouseEvent& event) {
  event.Skip();
  if (events_ != nullptr) events_->OnDoubleClick(HitTest(event.GetPosition()).index);
}

void ItemGrid::OnKeyDown(wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  // Keys are reported before they are handled, including those handled here.
  if (events_ != nullptr) events_->OnKeyDown(KeyFromWx(code), ModifiersFromWx(event));
  EnsureLayout();
  const int lines = layout_.lines;
  const int page = lines * layout_.lanesInSight;
  // Neighbours: along a lane by one, across lanes by a lane's length.
  const int down = ColumnWise() ? 1 : lines;
  const int right = ColumnWise() ? lines : 1;
  const int at = focused_;
  int to = -2;
  switch (code) {
    case WXK_UP: to = at - down; break;
    // With no focused item, forward keys start at the first one; backward keys go negative and are
    // clamped to it below.
    case WXK_DOWN: to = at < 0 ? 0 : at + down; break;
    case WXK_LEFT: to = at - right; break;
    case WXK_RIGHT: to = at < 0 ? 0 : at + right; break;
    case WXK_HOME: to = 0; break;
    case WXK_END: to = static_cast<int>(rows_.size()) - 1; break;
    case WXK_PAGEUP: to = at - page; break;
    case WXK_PAGEDOWN: to = at < 0 ? 0 : at + page; break;
    case WXK_F2:
      if (editLabels_ && focused_ >= 0) EditLabel(focused_);
      return;
    case WXK_TAB:
      Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward
                                 : wxNavigationKeyEvent::IsForward);
      return;
    default:
      event.Skip();
      return;
  }
  // Steps past either end stop at the first or last item.
  const int count = static_cast<int>(rows_.size());
  if (count == 0) return;
  // Shift extends from the anchor; Ctrl moves only the focus.
  MoveTo(std::clamp(to, 0, count - 1), event.ShiftDown(), event.ControlDown());
}

void ItemGrid::OnKeyUp(wxKeyEvent& event) {
  event.Skip();
  if (events_ != nullptr) events_->OnKeyUp(KeyFromWx(event.GetKeyCode()), ModifiersFromWx(event));
}

// Typing goes to the next item whose name starts with what was typed.
void ItemGrid::OnChar(wxKeyEvent& event) {
  const wxChar typed = event.GetUnicodeKey();
  // Control characters, space, Delete and Ctrl or Alt combinations are left to other handlers.
  if (typed == WXK_NONE || typed <= ' ' || typed == WXK_DELETE || event.ControlDown() ||
      event.AltDown()) {
    event.Skip();
    return;
  }
  const long now = static_cast<long>(wxGetLocalTimeMillis().GetValue());
  // A pause over kTypingPauseMs starts a new prefix, so "b" then "o" typed quickly search for
  // "bo".
  if (now - typedAt_ > kTypingPauseMs) typed_.clear();
  typedAt_ = now;
  typed_ += wxString(typed).Lower().utf8_string();
  const wxString prefix = wxString::FromUTF8(typed_);
  const int count = static_cast<int>(rows_.size());
  // A first letter looks past the focused item; more letters may stay on it.
  const int start = focused_ < 0 ? 0 : (typed_.size() == 1 ? focused_ + 1 : focused_);
  // The search wraps around past the last item and looks at each item once.
  for (int step = 0; step < count; ++step) {
    const int i = (start + step) % count;
    if (!rows_[i].cells.empty() &&
        wxString::FromUTF8(rows_[i].cells[0]).Lower().StartsWith(prefix)) {
      MoveTo(i, false, false);
      return;
    }
  }
}

void ItemGrid::EditLabel(int index) {
  if (!editLabels_ || index < 0 || index >= static_cast<int>(rows_.size())) return;
  if (editor_ != nullptr) FinishEdit(true);
  // The handler may veto the edit, or change the rows, hence the count is checked again.
  if (events_ != nullptr && !events_->OnBeginLabelEdit(index)) return;
  if (index >= static_cast<int>(rows_.size())) return;
  EnsureVisible(index);
  editing_ = index;
  wxRect box = layout_.label;
  box.Offset(CellOrigin(index));
  editor_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(rows_[index].cells[0]),
                           wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
  const int height = std::max(box.height, editor_->GetBestSize().y);
  // The editor is at least 120 px wide and as tall as it needs, centred on the label box.
  editor_->SetSize(box.x, box.y + (box.height - height) / 2, std::max(box.width, 120), height);
  editor_->SelectAll();
  editor_->SetFocus();
  // Enter keeps the text, Escape cancels, and losing focus keeps it.
  editor_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { FinishEdit(true); });
  editor_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE)
      FinishEdit(false);
    else
      e.Skip();
  });
  editor_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    e.Skip();
    FinishEdit(true);
  });
  RefreshRow(index);
}

void ItemGrid::FinishEdit(bool keep) {
  // finishing_ stops the re-entry from the editor's kill-focus event, which Hide and SetFocus
  // below can raise.
  if (editor_ == nullptr || finishing_) return;
  finishing_ = true;
  const std::string text = editor_->GetValue().utf8_string();
  const bool hadFocus = editor_->HasFocus();
  // The editor may be the window whose event is running: it goes once that
  // event is over.
  wxTextCtrl* done = editor_;
  editor_ = nullptr;
  done->Hide();
  // Destroy waits until the current event is done, since that event may belong to the editor.
  CallAfter([done] { done->Destroy(); });
  const int index = editing_;
  editing_ = -1;
  if (hadFocus) SetFocus();
  if (index >= 0 && index < static_cast<int>(rows_.size())) {
    // A cancelled edit reports no text; a kept one is written to the row only if the handler
    // accepts it and the row still exists.
    const std::optional<std::string> result = keep ? std::optional<std::string>(text) : std::nullopt;
    const bool kept = events_ != nullptr && events_->OnEndLabelEdit(index, result);
    if (kept && keep && index < static_cast<int>(rows_.size())) rows_[index].cells[0] = text;
    RefreshRow(index);
  }
  finishing_ = false;
}

}  // namespace fw::wx
