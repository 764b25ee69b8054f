/*
 * Lays a child window over its parent at the box rectangle LayOutWaitBox computes from the
 * parent's client size. The panel moves again on every parent resize and repaints from the stored
 * WaitBox when SetBox changes it. Presses are moved from panel to parent co-ordinates before
 * onPress_ gets them. OnPaint turns each parent-space rectangle of the layout into panel space by
 * subtracting the box origin.
 */
#include "fw/wx/WxWaitBox.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "fw/wx/WxKeys.h"

namespace fw::wx {

WaitBoxPanel::WaitBoxPanel(wxWindow* parent, std::function<void(Point, unsigned)> onPress)
    : wxWindow(parent, wxID_ANY), onPress_(std::move(onPress)) {
  // Paint-only background lets wxAutoBufferedPaintDC draw everything, with no separate erase
  // before it.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  wxWindow::Bind(wxEVT_PAINT, &WaitBoxPanel::OnPaint, this);
  wxWindow::Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    // Adding the panel's position gives parent client co-ordinates; for example, a panel at (40,
    // 30) and a press at (5, 6) give (45, 36).
    const wxPoint p = GetPosition() + e.GetPosition();
    onPress_({p.x, p.y}, ModifiersFromWx(e));
  });
  // Bound as a member of this window, so wx drops it when the box goes.
  parent->Bind(wxEVT_SIZE, &WaitBoxPanel::OnParentSize, this);
  Place();
}

WaitBoxGeometry WaitBoxPanel::Geometry() const {
  const wxSize client = GetParent()->GetClientSize();
  return LayOutWaitBox({client.x, client.y});
}

void WaitBoxPanel::Place() {
  const Rect box = Geometry().box;
  SetSize(box.x, box.y, box.width, box.height);
}

void WaitBoxPanel::OnParentSize(wxSizeEvent& event) {
  Place();
  // Skip lets the parent's own size handling run as well.
  event.Skip();
}

void WaitBoxPanel::SetBox(const WaitBox& box) {
  box_ = box;
  Place();
  wxWindow::Refresh();
  // Update paints at once rather than waiting for the next idle repaint.
  Update();
}

void WaitBoxPanel::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const WaitBoxGeometry g = Geometry();
  auto local = [&g](const Rect& r) {
    // For example, a box at x = 100 and a button at x = 130 give a local x of 30.
    return wxRect(r.x - g.box.x, r.y - g.box.y, r.width, r.height);
  };
  const wxRect whole(0, 0, g.box.width, g.box.height);
  wxRendererNative& renderer = wxRendererNative::Get();
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.Clear();
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(whole);

  const wxRect caption = local(g.captionBar);
  const wxColour captionText = wxSystemSettings::GetColour(wxSYS_COLOUR_CAPTIONTEXT);
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVECAPTION)));
  dc.SetPen(wxPen(captionText));
  dc.DrawRectangle(caption);
  dc.SetFont(GetFont().Bold());
  dc.SetTextForeground(captionText);
  // The caption text is inset 10 pixels from the bar's left edge.
  dc.DrawLabel(box_.caption, wxRect(caption.x + 10, caption.y, caption.width - 10, caption.height),
               wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);

  dc.SetFont(GetFont());
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
  dc.DrawLabel(box_.text, local(g.text), wxALIGN_CENTER);

  wxRect button = local(g.button);
  renderer.DrawPushButton(this, dc, button,
                          box_.buttonPushed ? static_cast<int>(wxCONTROL_PRESSED) : 0);
  // A pushed button's label moves one pixel down and right to match the pressed look.
  if (box_.buttonPushed) button.Offset(1, 1);
  dc.DrawLabel(box_.buttonText, button, wxALIGN_CENTER);
}

}  // namespace fw::wx
