#pragma once
// wx key codes and modifier states in fw terms, and back.
#include <wx/event.h>

namespace fw::wx {

int KeyFromWx(int wxKeyCode);
int KeyToWx(int key);
unsigned ModifiersFromWx(const wxKeyboardState& state);
int AcceleratorFlags(unsigned modifiers);

}  // namespace fw::wx
