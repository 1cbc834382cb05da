#include "ui/MenuCursor.h"

#include "core/Application.h"
#include "media/Sprite.h"
#include "ui/UiWindow.h"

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

void drawCursor()
{
    Sprite* cursor = MenuCursor::sprite();
    Application* app = Application::instance();
    // Off the window the desktop draws its own pointer.
    if (!cursor || !app || !app->input().pointerInside()) return;
    app->input().poll();
    int x = 0;
    int y = 0;
    app->input().cursorPosition(x, y);
    // Drawn in canvas units, so that it stays under the real pointer however
    // large the window's client area is.
    UiWindow::scaleToDesign(x, y, app->view().canvasWidth(), app->view().canvasHeight());
    cursor->setPosition(static_cast<float>(x), static_cast<float>(y), 0.0f);
    cursor->draw();
}

void updateCursor(float dt)
{
    if (Sprite* cursor = MenuCursor::sprite()) cursor->update(dt);
}
