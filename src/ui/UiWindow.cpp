/*
 * Base window that keeps a list of control pointers (only stored, never deleted here) and passes
 * updates, drawing, keys and mouse events to each control in list order. Mouse coordinates go from
 * client pixels to design units before dispatch. A left press starts dragging the whole
 * application window when movable; a control that takes the press or a move, any command, a button
 * release, or the pointer found outside the window rectangle ends that drag.
 */
#include "ui/UiWindow.h"

#include "core/Application.h"
#include "media/Texture.h"
#include "ui/UiControl.h"

#include <GL/gl.h>

#include <cmath>


template <class F>
void UiWindow::each(F f)
{
    // By index: a handler may add a control while the list is being walked.
    for (size_t i = 0; i < controls_.size(); ++i) f(controls_[i]);
}

void UiWindow::addControl(UiControl* control)
{
    // Null is skipped, so each stored pointer can be called without a check.
    if (control) controls_.push_back(control);
}

void UiWindow::setDesignSize(float width, float height)
{
    designWidth_ = width;
    designHeight_ = height;
}

// A 1600x1200 client area with an 800x600 design halves both coordinates: pixel (500, 301) becomes
// (250, 150) after truncation. Nothing changes without an application or with a zero or negative
// size.
void UiWindow::scaleToDesign(int& x, int& y, double designWidth, double designHeight)
{
    Application* app = Application::instance();
    if (!app || designWidth <= 0.0 || designHeight <= 0.0) return;
    const double clientWidth = app->clientRect().width();
    const double clientHeight = app->clientRect().height();
    if (clientWidth <= 0.0 || clientHeight <= 0.0) return;
    const double scaleX = clientWidth / designWidth;
    const double scaleY = clientHeight / designHeight;
    x = static_cast<int>(std::trunc(x / scaleX));
    y = static_cast<int>(std::trunc(y / scaleY));
}

void UiWindow::toLogical(int& x, int& y) const { scaleToDesign(x, y, designWidth_, designHeight_); }

void UiWindow::cursorInClient(int& x, int& y)
{
    x = y = 0;
    if (Application* app = Application::instance()) app->input().cursorPosition(x, y);
}

bool UiWindow::trackPointer(int x, int y)
{
    // From the event rather than from a query of the pointer: while a button
    // is held some window systems stop reporting the pointer to queries.
    // Windows are dragged only in windowed mode, where the client area starts
    // at the window's corner.
    Application* app = Application::instance();
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!app || !app->windowRect(left, top, right, bottom)) return false;
    // The stored pointer is in screen coordinates: the window corner plus the client offset.
    pointerX_ = left + x;
    pointerY_ = top + y;
    return true;
}

void UiWindow::update(float dt)
{
    // A drag whose last pointer position lies outside the window rectangle, or with no rectangle
    // at all, is dropped.
    if (dragging_) {
        Application* app = Application::instance();
        int left = 0, top = 0, right = 0, bottom = 0;
        if (!app || !app->windowRect(left, top, right, bottom) || pointerX_ < left || pointerX_ > right ||
            pointerY_ < top || pointerY_ > bottom)
            dragging_ = false;
    }
    each([&](UiControl* c) { c->update(dt); });
}

void UiWindow::render()
{
    each([&](UiControl* c) { c->render(); });
}

void UiWindow::activate()
{
    dragging_ = false;
    each([&](UiControl* c) { c->reset(); });
}

void UiWindow::onKeyDown(int key)
{
    each([&](UiControl* c) { c->onKeyDown(key); });
}

void UiWindow::onChar(int ch, int repeat)
{
    each([&](UiControl* c) { c->onChar(ch, repeat); });
}

void UiWindow::onMouseMove(int x, int y, int flags)
{
    // The window moves by how far the pointer went since the reference point, which then becomes
    // the new reference: press at (300, 200), move to (310, 205), and the window shifts by (10,
    // 5). trackPointer succeeding means app is not null.
    if (trackPointer(x, y) && dragging_ && movable_) {
        Application* app = Application::instance();
        int left = 0, top = 0, right = 0, bottom = 0;
        app->windowRect(left, top, right, bottom);
        app->moveWindow(left + pointerX_ - pressX_, top + pointerY_ - pressY_);
        pressX_ = pointerX_;
        pressY_ = pointerY_;
    }
    dispatchMouse(&UiControl::onMouseMove, x, y, flags, true);
}

void UiWindow::onLButtonUp(int x, int y, int flags)
{
    dragging_ = false;
    dispatchMouse(&UiControl::onLButtonUp, x, y, flags, false);
}

void UiWindow::onLButtonDown(int x, int y, int flags)
{
    // Set before dispatch, so a control taking the press clears it again and only a press on bare
    // background keeps the drag.
    dragging_ = true;
    if (trackPointer(x, y)) {
        pressX_ = pointerX_;
        pressY_ = pointerY_;
    }
    dispatchMouse(&UiControl::onLButtonDown, x, y, flags, true);
}

void UiWindow::onRButtonUp(int x, int y, int flags)
{
    dragging_ = false;
    dispatchMouse(&UiControl::onRButtonUp, x, y, flags, false);
}

void UiWindow::dispatchMouse(MouseSlot slot, int x, int y, int flags, bool hitStopsDrag)
{
    toLogical(x, y);
    each([&](UiControl* c) {
        // Releases pass false because they clear the drag themselves first.
        if ((c->*slot)(x, y, flags) && hitStopsDrag) dragging_ = false;
    });
}

// Any command ends a drag; HighScoreWindow and MessageDialog call this first.
void UiWindow::onControl(UiControl* control) { dragging_ = false; }

void UiWindow::drawBackground(const Texture* picture)
{
    if (!picture) return;
    picture->bind();
    glEnable(GL_TEXTURE_2D);
    // The quad reaches past 0..800 by 0..600 on every side, with texture v running from 1 at y
    // -212 to 0 at y 812.
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-112.0f, -212.0f, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-112.0f, 812.0f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(912.0f, -212.0f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(912.0f, 812.0f, 0.0f);
    glEnd();
}
