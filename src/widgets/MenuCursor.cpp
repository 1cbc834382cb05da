#include "widgets/MenuCursor.h"

#include "core/Application.h"
#include "media/Sprite.h"
#include "widgets/UiWindow.h"

MenuCursor::MenuCursor() = default;

MenuCursor::~MenuCursor() = default;

void MenuCursor::setSprite(const Sprite* prototype)
{
    sprite_ = prototype ? std::make_unique<Sprite>(*prototype) : nullptr;
}

bool MenuCursor::place(Application* app, float& x, float& y) const
{
    // Off the window the desktop draws its own pointer; while a pad is used none shows.
    if (!sprite_ || !app || !app->input().pointerInside() || app->input().padInUse()) return false;
    app->input().poll();
    int px = 0;
    int py = 0;
    app->input().cursorPosition(px, py);
    // Drawn in canvas units, so that it stays under the real pointer however
    // large the window's client area is.
    UiWindow::scaleToDesign(app, px, py, app->view().canvasWidth(), app->view().canvasHeight());
    x = static_cast<float>(px);
    y = static_cast<float>(py);
    return true;
}

void MenuCursor::draw(Application* app)
{
    float x = 0.0f;
    float y = 0.0f;
    if (!place(app, x, y)) return;
    sprite_->setPosition(x, y, 0.0f);
    sprite_->draw();
}

bool MenuCursor::area(Application* app, View::CanvasArea& covered) const
{
    float x = 0.0f;
    float y = 0.0f;
    if (!place(app, x, y)) return false;
    const float w = sprite_->frameWidth() / 2.0f + 1.0f;
    const float h = sprite_->frameHeight() / 2.0f + 1.0f;
    covered = {x - w, y - h, x + w, y + h};
    return true;
}

void MenuCursor::update(float dt)
{
    if (sprite_) sprite_->update(dt);
}
