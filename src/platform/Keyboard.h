#pragma once
#include <array>

namespace platform {

// Keys in the numbering the game uses everywhere (Windows virtual-key codes):
// 8 Backspace, 13 Enter, 27 Escape, 37..40 the arrows, letters as their
// capital ASCII codes, digits as their ASCII codes, 112 and up F1...
namespace Keyboard {
enum : int {
    kBackspace = 8, kTab = 9, kEnter = 13, kShift = 16, kControl = 17, kAlt = 18,
    kPause = 19, kCapsLock = 20, kEscape = 27, kSpace = 32, kPageUp = 33, kPageDown = 34,
    kEnd = 35, kHome = 36, kLeft = 37, kUp = 38, kRight = 39, kDown = 40,
    kInsert = 45, kDelete = 46, kNumpad0 = 96, kF1 = 112,
    kLeftShift = 160, kRightShift = 161, kLeftControl = 162, kRightControl = 163,
    kLeftAlt = 164, kRightAlt = 165
};

// Which keys are held now, by key code (true: held).
using State = std::array<bool, 256>;

// The key code for an SDL key symbol (Shift, Control and Alt without their
// side), or 0 for keys the game has no code for.
int fromSymbol(int sdlKeycode);
// Reads the whole keyboard: the held keys by key code. Shift, Control and
// Alt also set their left/right codes, as the Windows numbering does.
void read(State& state);
// Whether one key is held now.
bool isHeld(int keyCode);
}

} // namespace platform
