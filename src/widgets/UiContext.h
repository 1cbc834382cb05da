#pragma once

class MenuCursor;
class UiResources;

// What every window and its controls need from the program, given to each
// window by whoever opens it and held by the window base: the menus'
// pictures and font, and the pointer drawn over the windows. The program
// makes one for the whole run; tests make their own.
class UiContext {
public:
    // Both must outlive the context and every window given it.
    UiContext(const UiResources& resources, MenuCursor& cursor) : resources_(resources), cursor_(cursor) {}
    UiContext(const UiContext&) = delete;
    UiContext& operator=(const UiContext&) = delete;

    // The menus' pictures, font and sprites (pictures are null until loaded).
    const UiResources& resources() const { return resources_; }
    // The menus' own mouse pointer.
    MenuCursor& cursor() const { return cursor_; }

private:
    const UiResources& resources_;
    MenuCursor& cursor_;
};
