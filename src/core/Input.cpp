/*
 * Keeps one window's input as a snapshot that poll() refreshes each frame, and the query methods
 * read only that snapshot. The keyboard is read only while the window is active; otherwise the
 * last key state stands.
 */
#include "core/Input.h"

#include "platform/Cursor.h"
#include "platform/Events.h"
#include "platform/Window.h"

void Input::start(const platform::Window* window) { window_ = window; }

void Input::stop() { window_ = nullptr; }

void Input::setActive(bool active) { active_ = active; }

void Input::poll()
{
    if (!window_) return;
    if (active_) {
        platform::Keyboard::read(keys_);
        keyboardValid_ = true;
    }
    // Mouse motion and held buttons are taken on every poll, whether or not the window is active.
    platform::Events::takeMouseMotion(motionX_, motionY_, wheel_);
    buttons_ = platform::Events::heldButtons();
}

bool Input::isKeyDown(int key) const
{
    if (!keyboardValid_ || key < 0 || key > 255) return false;
    return keys_[static_cast<std::size_t>(key)];
}

int Input::firstKeyDown() const
{
    if (!keyboardValid_) return -1;
    for (int key = 0; key < 256; ++key)
        if (keys_[static_cast<std::size_t>(key)]) return key;
    return -1;
}

void Input::cursorDesktopPosition(int& x, int& y) const { platform::Cursor::desktopPosition(x, y); }

void Input::cursorPosition(int& x, int& y) const
{
    // A pointer position noted from a mouse event takes priority over the desktop query. It is
    // already in window pixels, so only the client origin is removed.
    if (pointerKnown_) {
        x = pointerX_ - originX_;
        y = pointerY_ - originY_;
        return;
    }
    cursorDesktopPosition(x, y);
    if (!window_) return;
    int left = 0;
    int top = 0;
    window_->position(left, top);
    // Desktop position to client position: for example, pointer x 500, window left 100 and origin
    // 8 give 392.
    x -= left + originX_;
    y -= top + originY_;
}

void Input::notePointer(int x, int y)
{
    pointerKnown_ = true;
    pointerX_ = x;
    pointerY_ = y;
}

void Input::mouseMotion(float& x, float& y, float& wheel) const
{
    x = static_cast<float>(motionX_);
    y = static_cast<float>(motionY_);
    wheel = static_cast<float>(wheel_);
}

void Input::setClientOrigin(int x, int y)
{
    originX_ = x;
    originY_ = y;
}
