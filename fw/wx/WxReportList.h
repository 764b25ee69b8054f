#pragma once
// The Details view: a wx list in virtual report mode that asks for the texts
// and pictures of the rows it paints, so a folder of any size is shown
// without the control measuring or copying every row.
#include <wx/listctrl.h>

#include "fw/wx/WxListRow.h"

namespace fw::wx {

class ReportList : public wxListCtrl {
 public:
  ReportList(wxWindow* parent, long style, const ListRows& rows);

  // The child window that shows the rows; hit tests and mouse events use its
  // client co-ordinates.
  wxWindow* itemWindow() const;

 private:
  wxString OnGetItemText(long item, long column) const override;
  int OnGetItemImage(long item) const override;

  const ListRows& rows_;
};

}  // namespace fw::wx
