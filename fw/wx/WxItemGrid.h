#pragma once
// The Large Icons, Small Icons and List views: items drawn by the list itself
// in a grid of equal cells, so a folder of any size is laid out at once and
// only the cells in sight are drawn. List and Small Icons put each label
// beside its small picture, Large Icons under its large one. List fills
// columns from top to bottom and scrolls sideways; both icon styles fill rows
// from left to right and scroll up and down. Labels longer than their cell
// end in "...".
//
// Mouse and keys as in a file list: a press selects the item (Shift: the
// range from the last pressed one; Ctrl is the view's own), arrows, Home,
// End and the page keys move the focus and the selection, F2 edits the
// label, typing the start of a name goes to it. The view hears of each
// press, release, click, double click and key through fw::ListEvents first.
#include <wx/textctrl.h>
#include <wx/window.h>

#include <optional>
#include <string>

#include "fw/ListCtrl.h"
#include "fw/wx/WxListPictures.h"
#include "fw/wx/WxListRow.h"

namespace fw::wx {

class ItemGrid : public wxWindow {
 public:
  enum class Mode { LargeIcons, SmallIcons, List };

  ItemGrid(wxWindow* parent, ListRows& rows, ListPictures& pictures, bool editLabels,
           bool singleSelection);
  ~ItemGrid() override;

  void SetEvents(ListEvents* events) { events_ = events; }
  void SetMode(Mode mode);
  Mode mode() const { return mode_; }

  // The rows changed in number or order: lay out again before the next use.
  void RowsChanged();
  // Every row went: back to the start, no focus.
  void Clear();
  // A name changed: the cells may need another width (a label being edited
  // stays open).
  void LabelsChanged();
  // One row changed its picture or selection.
  void RefreshRow(int index);

  int focused() const { return focused_; }
  void SetFocused(int index);  // -1: none
  void EnsureVisible(int index);
  void EditLabel(int index);
  ListHitTest HitTest(wxPoint point);
  // The cell of an item in client co-ordinates (empty when out of range).
  wxRect ItemRect(int index);
  // The first item in sight.
  int TopItem();

 private:
  struct Layout {
    wxSize cell;
    wxRect picture;  // in the cell
    wxRect label;    // in the cell
    int lines = 1;   // cells per column (List) or per row (the icon styles)
    int lanes = 0;   // columns (List) or rows (the icon styles) in all
    int lanesInSight = 1;
  };

  bool ColumnWise() const { return mode_ == Mode::List; }
  wxImageList* Pictures() const;
  void EnsureLayout();
  int LabelWidthForRows() const;
  wxPoint CellOrigin(int index) const;
  void ScrollTo(int lane);
  void UpdateScrollbar();

  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnDoubleClick(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);

  // Focus and selection move to `index`; Shift extends from the anchor.
  void MoveTo(int index, bool extend, bool focusOnly);
  void SelectOnly(int index);
  void SelectRange(int from, int to);
  void FinishEdit(bool keep);

  ListRows& rows_;
  ListPictures& pictures_;
  ListEvents* events_ = nullptr;
  const bool editLabels_;
  const bool singleSelection_;
  Mode mode_ = Mode::List;
  bool dirty_ = true;
  Layout layout_;
  int firstLane_ = 0;  // the first column or row in sight
  int focused_ = -1;
  int anchor_ = -1;
  wxTextCtrl* editor_ = nullptr;
  int editing_ = -1;
  bool finishing_ = false;
  std::string typed_;     // the name typed so far
  long typedAt_ = 0;      // when its last key came (ms)
};

}  // namespace fw::wx
