#include "fw/wx/WxReportList.h"

namespace fw::wx {

ReportList::ReportList(wxWindow* parent, long style, const ListRows& rows)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 style | wxLC_REPORT | wxLC_VIRTUAL | wxBORDER_NONE),
      rows_(rows) {}

// The generic list draws its rows, and takes their mouse and key input, in a
// child window of its own; the list only names it by an incomplete type.
wxWindow* ReportList::itemWindow() const {
  for (wxWindow* child : GetChildren())
    if (static_cast<void*>(child) == static_cast<void*>(m_mainWin)) return child;
  return const_cast<ReportList*>(this);
}

wxString ReportList::OnGetItemText(long item, long column) const {
  if (item < 0 || item >= static_cast<long>(rows_.size())) return {};
  const ListRow& row = rows_[item];
  if (column < 0 || column >= static_cast<long>(row.cells.size())) return {};
  return wxString::FromUTF8(row.cells[column]);
}

int ReportList::OnGetItemImage(long item) const {
  if (item < 0 || item >= static_cast<long>(rows_.size())) return -1;
  return rows_[item].picture;
}

}  // namespace fw::wx
