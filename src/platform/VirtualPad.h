#pragma once

namespace platform {

// A game pad made in software (SDL's virtual joystick, mapped as a game
// controller), for driving the whole program in tests: connecting it is a
// hot-plug the game sees on its next events, and its buttons and stick reach
// the game as a real pad's do. The game pads' subsystem must be started
// (GamePads::start; the Application does it).
class VirtualPad {
public:
    // Connects the pad; ok() tells whether it worked.
    VirtualPad();
    // Disconnects it.
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool ok() const { return joystick_ != nullptr; }
    // Presses and lets go a button (GamePads::Button; the directions are the D-pad's).
    bool press(int button);
    // Puts the left stick at (x, y), each from -32768 to 32767 (0, 0: the middle).
    bool stick(int x, int y);

private:
    int deviceIndex_ = -1;
    int instanceId_ = -1;
    void* joystick_ = nullptr;
};

} // namespace platform
