/*
 * Lays out the wait box: a fixed 200 by 120 box centred in the client area, with the text filling
 * the space between the caption bar and the button.
 */
#include "fw/WaitBox.h"

namespace fw {

WaitBoxGeometry LayOutWaitBox(Size client) {
  constexpr int kWidth = 200, kHeight = 120;
  WaitBoxGeometry g;
  g.box = {(client.width - kWidth) / 2, (client.height - kHeight) / 2, kWidth, kHeight};
  g.captionBar = {g.box.x + 3, g.box.y + 3, kWidth - 6, 22};
  g.button = {g.box.x + 60, g.box.y + kHeight - 42, kWidth - 120, 27};
  const int textTop = g.captionBar.y + g.captionBar.height + 4;
  // The text starts 4 pixels below the caption bar (box.y + 29) and ends 4 above the button (box.y
  // + 78), so it is 45 pixels high for any client size.
  g.text = {g.box.x + 8, textTop, kWidth - 16, g.button.y - 4 - textTop};
  return g;
}

}  // namespace fw
