#pragma once
#include "core/View.h"

#include <memory>

class Application;
class Sprite;

// The menus' own mouse pointer (the system one is hidden): one animated copy
// of the "menu_cursor" sprite, drawn last by every window where the mouse is.
// Without a sprite it draws nothing.
class MenuCursor {
public:
    // No sprite yet: nothing is drawn until setSprite.
    MenuCursor();
    // Deletes the pointer's sprite.
    ~MenuCursor();
    MenuCursor(const MenuCursor&) = delete;
    MenuCursor& operator=(const MenuCursor&) = delete;

    // Makes the pointer from the sprite prototype (replacing any old one); null removes it.
    void setSprite(const Sprite* prototype);
    // The pointer's sprite, or null.
    Sprite* sprite() const { return sprite_.get(); }

    // Draws the pointer where the application's mouse is; every window calls
    // it last in render. Nothing without an application.
    void draw(Application* app);
    // The canvas area the pointer covers where the mouse is now; false when it is not drawn.
    bool area(Application* app, View::CanvasArea& covered) const;
    // Advances the pointer's animation by dt milliseconds (truncated).
    void update(float dt);

private:
    // Where the pointer is drawn now, in canvas units; false when it is not drawn.
    bool place(Application* app, float& x, float& y) const;

    std::unique_ptr<Sprite> sprite_;
};
