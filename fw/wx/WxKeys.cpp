/*
 * Translates between wx key codes and modifier flags and the fw ones. A single table of named keys
 * is searched in both directions; function keys map by offset, and other codes pass through
 * unchanged, except lower-case letters, which become capitals.
 */
#include "fw/wx/WxKeys.h"

#include <wx/accel.h>

#include "fw/Keys.h"

namespace fw::wx {
namespace {

struct KeyPair {
  int fw;
  int wx;
};

// Each direction searches the table in order, so the first pair with a matching code wins.
constexpr KeyPair kKeys[] = {
    {kKeyBack, WXK_BACK},     {kKeyTab, WXK_TAB},         {kKeyReturn, WXK_RETURN},
    {kKeyEscape, WXK_ESCAPE}, {kKeySpace, WXK_SPACE},     {kKeyDelete, WXK_DELETE},
    {kKeyInsert, WXK_INSERT}, {kKeyLeft, WXK_LEFT},       {kKeyRight, WXK_RIGHT},
    {kKeyUp, WXK_UP},         {kKeyDown, WXK_DOWN},       {kKeyHome, WXK_HOME},
    {kKeyEnd, WXK_END},       {kKeyPageUp, WXK_PAGEUP},   {kKeyPageDown, WXK_PAGEDOWN},
    {kKeyShift, WXK_SHIFT},   {kKeyControl, WXK_CONTROL},
};

}  // namespace

int KeyFromWx(int wxKeyCode) {
  for (const KeyPair& k : kKeys)
    if (k.wx == wxKeyCode) return k.fw;
  // WXK_F5 gives FunctionKey(5); only F1 to F12 are covered.
  if (wxKeyCode >= WXK_F1 && wxKeyCode <= WXK_F12) return FunctionKey(wxKeyCode - WXK_F1 + 1);
  // 'q' gives 'Q'. KeyToWx hands 'Q' back unchanged, so the lower case never returns.
  if (wxKeyCode >= 'a' && wxKeyCode <= 'z') return wxKeyCode - 'a' + 'A';
  return wxKeyCode;
}

int KeyToWx(int key) {
  for (const KeyPair& k : kKeys)
    if (k.fw == key) return k.wx;
  // fw function keys map by their offset from kKeyF1: kKeyF1 + 2 gives WXK_F3.
  if (key >= kKeyF1 && key < kKeyF1 + 12) return WXK_F1 + (key - kKeyF1);
  return key;
}

unsigned ModifiersFromWx(const wxKeyboardState& state) {
  unsigned m = 0;
  if (state.ControlDown()) m |= kCtrl;
  if (state.ShiftDown()) m |= kShift;
  if (state.AltDown()) m |= kAlt;
  return m;
}

// wxACCEL_NORMAL is the empty flag set, and each fw modifier adds its wx accelerator flag.
int AcceleratorFlags(unsigned modifiers) {
  int flags = wxACCEL_NORMAL;
  if (modifiers & kCtrl) flags |= wxACCEL_CTRL;
  if (modifiers & kShift) flags |= wxACCEL_SHIFT;
  if (modifiers & kAlt) flags |= wxACCEL_ALT;
  return flags;
}

}  // namespace fw::wx
