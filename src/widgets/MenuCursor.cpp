#include "widgets/MenuCursor.h"

#include "core/Application.h"
#include "media/Sprite.h"
#include "widgets/UiWindow.h"

#include <memory>

namespace {
std::unique_ptr<Sprite>& slot()
{
    static std::unique_ptr<Sprite> cursor;
    return cursor;
}
}  // namespace

void MenuCursor::create(const Sprite* prototype)
{
    slot() = prototype ? std::make_unique<Sprite>(*prototype) : nullptr;
}

void MenuCursor::destroy() { slot().reset(); }

Sprite* MenuCursor::sprite() { return slot().get(); }

namespace {
// Where the pointer is drawn now, in canvas units; false when it is not drawn.
bool cursorPlace(float& x, float& y)
{
    Application* app = Application::instance();
    // Off the window the desktop draws its own pointer; while a pad is used none shows.
    if (!MenuCursor::sprite() || !app || !app->input().pointerInside() || app->input().padInUse()) return false;
    app->input().poll();
    int px = 0;
    int py = 0;
    app->input().cursorPosition(px, py);
    // Drawn in canvas units, so that it stays under the real pointer however
    // large the window's client area is.
    UiWindow::scaleToDesign(px, py, app->view().canvasWidth(), app->view().canvasHeight());
    x = static_cast<float>(px);
    y = static_cast<float>(py);
    return true;
}
}  // namespace

void drawCursor()
{
    float x = 0.0f;
    float y = 0.0f;
    if (!cursorPlace(x, y)) return;
    Sprite* cursor = MenuCursor::sprite();
    cursor->setPosition(x, y, 0.0f);
    cursor->draw();
}

bool cursorArea(View::CanvasArea& area)
{
    float x = 0.0f;
    float y = 0.0f;
    if (!cursorPlace(x, y)) return false;
    const Sprite* cursor = MenuCursor::sprite();
    const float w = cursor->frameWidth() / 2.0f + 1.0f;
    const float h = cursor->frameHeight() / 2.0f + 1.0f;
    area = {x - w, y - h, x + w, y + h};
    return true;
}

void updateCursor(float dt)
{
    if (Sprite* cursor = MenuCursor::sprite()) cursor->update(dt);
}
