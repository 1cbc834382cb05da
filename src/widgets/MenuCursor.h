#pragma once
#include "core/View.h"

class Sprite;

// The menus' own mouse pointer (the system one is hidden): one animated copy
// of the "menu_cursor" sprite in a global slot, created at start-up after the
// menu resources and deleted at shutdown.
class MenuCursor {
public:
    // Makes the pointer from the sprite prototype (replacing any old one); null removes it.
    static void create(const Sprite* prototype);
    // Deletes the pointer.
    static void destroy();
    // The pointer's sprite, or null.
    static Sprite* sprite();
};

// Draws the pointer where the mouse is; every window calls it last in render.
void drawCursor();
// The canvas area the pointer covers where the mouse is now; false when it is not drawn.
bool cursorArea(View::CanvasArea& area);
// Advances the pointer's animation by dt milliseconds (truncated).
void updateCursor(float dt);
