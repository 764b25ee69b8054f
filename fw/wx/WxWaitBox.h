#pragma once
// The wait box drawn over a control (fw/WaitBox.h): a child window that paints
// the box and hands pointer presses back to its owner.
#include <wx/window.h>

#include <functional>

#include "fw/WaitBox.h"

namespace fw::wx {

class WaitBoxPanel : public wxWindow {
 public:
  // `onPress` gets the press in the parent's client co-ordinates.
  WaitBoxPanel(wxWindow* parent, std::function<void(Point, unsigned)> onPress);

  void SetBox(const WaitBox& box);
  // The geometry in the parent's client co-ordinates.
  WaitBoxGeometry Geometry() const;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnParentSize(wxSizeEvent& event);
  void Place();

  WaitBox box_;
  std::function<void(Point, unsigned)> onPress_;
};

}  // namespace fw::wx
