#pragma once
// A box drawn over a control while it is busy: a caption bar, a message and
// one push button. The control only draws it; taps still reach the view
// (OnMouseDown), which compares them with the button's rectangle.
#include <string>

#include "fw/Geometry.h"

namespace fw {

struct WaitBox {
  std::string caption;
  std::string text;
  std::string buttonText;
  bool buttonPushed = false;
  friend bool operator==(const WaitBox&, const WaitBox&) = default;
};

// Where the parts of the box go in a client area of `client` size: a 200 by
// 120 box in the centre, the caption bar from 3 to 25 pixels below its top,
// the button 60 pixels in from each side, from 42 to 15 pixels above the
// bottom edge.
struct WaitBoxGeometry {
  Rect box;
  Rect captionBar;
  Rect text;
  Rect button;
};

WaitBoxGeometry LayOutWaitBox(Size client);

}  // namespace fw
