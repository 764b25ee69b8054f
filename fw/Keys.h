#pragma once
// Keys and modifier flags as controls and accelerator tables report them.
// Letters and digits are their upper-case ASCII codes ('A', '7').

namespace fw {

enum Modifier : unsigned { kNoModifier = 0, kCtrl = 1, kShift = 2, kAlt = 4 };

enum Key : int {
  kKeyBack = 8,
  kKeyTab = 9,
  kKeyReturn = 13,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyDelete = 127,
  kKeyInsert = 0x100,
  kKeyLeft,
  kKeyRight,
  kKeyUp,
  kKeyDown,
  kKeyHome,
  kKeyEnd,
  kKeyPageUp,
  kKeyPageDown,
  kKeyShift,
  kKeyControl,
  kKeyF1 = 0x200,  // F1..F12 are kKeyF1 + 0..11
};

constexpr int FunctionKey(int n) { return kKeyF1 + n - 1; }

}  // namespace fw
