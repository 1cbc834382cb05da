#include "widgets/UiWindow.h"

#include "core/Application.h"
#include "media/Texture.h"
#include "platform/GamePads.h"
#include "platform/Keyboard.h"
#include "widgets/UiContext.h"
#include "widgets/UiControl.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// Controls whose middles lie this close in height stand in one row of the reading order.
constexpr float kRowSlack = 16.0f;

float middleX(const UiControl::Area& a) { return a.left + a.width / 2.0f; }
float middleY(const UiControl::Area& a) { return a.top + a.height / 2.0f; }

}  // namespace


template <class F>
void UiWindow::each(F f)
{
    // By index: a handler may add a control while the list is being walked.
    for (size_t i = 0; i < controls_.size(); ++i) f(controls_[i]);
}

void UiWindow::addControl(UiControl* control)
{
    if (control) controls_.push_back(control);
}

void UiWindow::setDesignSize(float width, float height)
{
    designWidth_ = width;
    designHeight_ = height;
}

void UiWindow::scaleToDesign(const Application* app, int& x, int& y, double designWidth, double designHeight)
{
    if (!app || designWidth <= 0.0 || designHeight <= 0.0) return;
    const double clientWidth = app->clientRect().width();
    const double clientHeight = app->clientRect().height();
    if (clientWidth <= 0.0 || clientHeight <= 0.0) return;
    const double scaleX = clientWidth / designWidth;
    const double scaleY = clientHeight / designHeight;
    x = static_cast<int>(std::trunc(x / scaleX));
    y = static_cast<int>(std::trunc(y / scaleY));
}

void UiWindow::toLogical(int& x, int& y) const
{
    scaleToDesign(context_.application(), x, y, designWidth_, designHeight_);
}

void UiWindow::cursorInClient(Application* app, int& x, int& y)
{
    x = y = 0;
    if (app) app->input().cursorPosition(x, y);
}

bool UiWindow::trackPointer(int x, int y)
{
    // From the event rather than from a query of the pointer: while a button
    // is held some window systems stop reporting the pointer to queries.
    // Windows are dragged only in windowed mode, where the client area starts
    // at the window's corner.
    Application* app = context_.application();
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!app || !app->windowRect(left, top, right, bottom)) return false;
    pointerX_ = left + x;
    pointerY_ = top + y;
    return true;
}

void UiWindow::update(float dt)
{
    if (context_.keysInUse()) ensureFocus();
    if (dragging_) {
        Application* app = context_.application();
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
    drawFocusRing();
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
    if (trackPointer(x, y) && dragging_ && movable_) {
        Application* app = context_.application();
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
    // The mouse is back in use: the ring goes until the keys move about again.
    context_.setKeysInUse(false);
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
        if ((c->*slot)(x, y, flags) && hitStopsDrag) dragging_ = false;
    });
}

void UiWindow::onControl(UiControl* control) { dragging_ = false; }

void UiWindow::drawBackground(const Texture* picture)
{
    if (!picture) return;
    picture->bind();
    glEnable(GL_TEXTURE_2D);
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

// ---- keyboard focus ----

bool UiWindow::keysInUse() const { return context_.keysInUse(); }

void UiWindow::setKeysInUse(bool inUse) { context_.setKeysInUse(inUse); }

std::vector<UiControl*> UiWindow::focusOrder() const
{
    std::vector<UiControl*> order;
    for (UiControl* c : controls_)
        if (c->takesFocus()) order.push_back(c);
    std::stable_sort(order.begin(), order.end(),
                     [](const UiControl* a, const UiControl* b) { return middleY(a->area()) < middleY(b->area()); });
    // Rows: each begins with the highest control not yet placed; within a row, left to right.
    for (auto row = order.begin(); row != order.end();) {
        const float top = middleY((*row)->area());
        auto end = std::find_if(row, order.end(), [&](const UiControl* c) { return middleY(c->area()) - top > kRowSlack; });
        std::stable_sort(row, end, [](const UiControl* a, const UiControl* b) { return a->area().left < b->area().left; });
        row = end;
    }
    return order;
}

void UiWindow::setKeyFocus(UiControl* control)
{
    if (control == focus_) return;
    if (focus_) focus_->setKeyFocus(false);
    focus_ = control;
    if (focus_) focus_->setKeyFocus(true);
}

void UiWindow::ensureFocus()
{
    if (focus_ && focus_->takesFocus()) return;
    // A control that stops taking the focus (the game's shelf between turns) keeps it.
    if (focus_ && std::find(controls_.begin(), controls_.end(), focus_) != controls_.end() && focus_->isVisible()) return;
    if (firstFocus_ && firstFocus_->takesFocus()) {
        setKeyFocus(firstFocus_);
        return;
    }
    const std::vector<UiControl*> order = focusOrder();
    setKeyFocus(order.empty() ? nullptr : order.front());
}

UiControl* UiWindow::nearestToward(int dx, int dy) const
{
    if (!focus_) return nullptr;
    const UiControl::Area from = focus_->area();
    // Along the arrow: how far the control's near edge lies beyond the
    // focus's far edge (a little overlap still counts as beyond). Across: the
    // gap between their extents the other way, which counts four times, so
    // that a control in the same row or column wins over a nearer one aside.
    auto gap = [](float start0, float size0, float start1, float size1) {
        return std::max({0.0f, start1 - (start0 + size0), start0 - (start1 + size1)});
    };
    UiControl* best = nullptr;
    float bestScore = 0.0f;
    for (UiControl* c : focusOrder()) {
        if (c == focus_) continue;
        const UiControl::Area a = c->area();
        float along = 0.0f, across = 0.0f, aside = 0.0f;
        if (dx != 0) {
            along = dx > 0 ? a.left - (from.left + from.width) : from.left - (a.left + a.width);
            across = gap(from.top, from.height, a.top, a.height);
            aside = std::abs(middleY(a) - middleY(from));
        } else {
            along = dy > 0 ? a.top - (from.top + from.height) : from.top - (a.top + a.height);
            across = gap(from.left, from.width, a.left, a.width);
            aside = std::abs(middleX(a) - middleX(from));
        }
        if (along < -kRowSlack / 2.0f) continue;
        const float score = std::max(along, 0.0f) + 4.0f * across + 0.1f * aside;
        if (!best || score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
    return best;
}

bool UiWindow::onNavigationKey(int key)
{
    namespace Key = platform::Keyboard;
    int dx = 0, dy = 0;
    switch (key) {
    case Key::kLeft: dx = -1; break;
    case Key::kRight: dx = 1; break;
    case Key::kUp: dy = -1; break;
    case Key::kDown: dy = 1; break;
    case Key::kTab: break;
    case Key::kEnter:
    case Key::kSpace:
        // Until the keys move about, Enter and Space keep the meaning they had.
        if (!context_.keysInUse() || !focus_ || !focus_->takesFocus()) return false;
        return focus_->press();
    default: return false;
    }
    const bool shown = !revealFocus();
    if (!focus_) return false;
    if (focus_->takesFocus() && focus_->keepsKey(key)) return false;
    if (!shown) return true;
    if (key == Key::kTab) stepFocus(context_.keyHeld(Key::kShift));
    else if (UiControl* next = nearestToward(dx, dy)) setKeyFocus(next);
    return true;
}

bool UiWindow::revealFocus()
{
    const bool hidden = !context_.keysInUse();
    context_.setKeysInUse(true);
    ensureFocus();
    return hidden;
}

void UiWindow::stepFocus(bool back)
{
    const std::vector<UiControl*> order = focusOrder();
    if (order.empty()) return;
    const long n = static_cast<long>(order.size());
    const auto at = std::find(order.begin(), order.end(), focus_);
    // From a control out of the order, the first step lands on either end.
    const long i = at == order.end() ? (back ? 0 : -1) : at - order.begin();
    setKeyFocus(order[static_cast<size_t>(((back ? i - 1 : i + 1) % n + n) % n)]);
}

void UiWindow::routeKey(int key)
{
    if (!onNavigationKey(key)) onKeyDown(key);
}

void UiWindow::onPadButton(int button)
{
    namespace Pad = platform::GamePads;
    namespace Key = platform::Keyboard;
    switch (button) {
    case Pad::kUp: routeKey(Key::kUp); break;
    case Pad::kDown: routeKey(Key::kDown); break;
    case Pad::kLeft: routeKey(Key::kLeft); break;
    case Pad::kRight: routeKey(Key::kRight); break;
    case Pad::kA:
    case Pad::kStart:
        if (!revealFocus() || !focus_) routeKey(Key::kEnter);
        break;
    case Pad::kB: routeKey(UiWindow::kCancelKey); break;
    case Pad::kLeftShoulder:
    case Pad::kRightShoulder:
        if (!revealFocus()) stepFocus(button == Pad::kLeftShoulder);
        break;
    default: break;
    }
}

void UiWindow::drawFocusRing() const
{
    if (!context_.keysInUse() || !focus_ || !focus_->takesFocus()) return;
    const UiControl::Area a = focus_->area();
    drawRing(a.left, a.top, a.width, a.height);
}

void UiWindow::drawRing(float left, float top, float width, float height)
{
    // A golden band edged in dark brown, with rounded corners, a little
    // outside the rectangle: the wood and gold of the game's panels.
    auto band = [&](float outside, float inside, float r, float g, float b, float alpha) {
        constexpr int kSteps = 5;   // segments per rounded corner
        constexpr float kPi = 3.14159265f;
        const float radius = 7.0f;
        glColor4f(r, g, b, alpha);
        glBegin(GL_TRIANGLE_STRIP);
        for (int corner = 0; corner <= 4; ++corner) {
            const int k = corner % 4;
            // Corner centres clockwise from the top left.
            const float cx = k == 0 || k == 3 ? left + radius : left + width - radius;
            const float cy = k < 2 ? top + radius : top + height - radius;
            for (int step = 0; step <= kSteps; ++step) {
                if (corner == 4 && step > 0) break;
                const float angle = kPi + (static_cast<float>(k) + static_cast<float>(step) / kSteps) * kPi / 2.0f;
                const float ux = std::cos(angle), uy = std::sin(angle);
                glVertex3f(cx + ux * (radius + outside), cy + uy * (radius + outside), 0.0f);
                glVertex3f(cx + ux * (radius + inside), cy + uy * (radius + inside), 0.0f);
            }
        }
        glEnd();
    };
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    band(8.0f, 2.0f, 0.24f, 0.12f, 0.03f, 0.85f);
    band(6.5f, 3.5f, 1.0f, 0.82f, 0.28f, 1.0f);
    glPopAttrib();
}
