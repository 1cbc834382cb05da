#pragma once

class CSoundManager;
class MenuCursor;
class UiResources;

// What every window and its controls need from the program, given to each
// window by whoever opens it and held by the window base: the menus'
// pictures and font, the pointer drawn over the windows and the sound effects
// the controls click with. The program makes one for the whole run; tests
// make their own.
class UiContext {
public:
    // All three must outlive the context and every window given it.
    UiContext(const UiResources& resources, MenuCursor& cursor, CSoundManager& sound)
        : resources_(resources), cursor_(cursor), sound_(sound)
    {
    }
    UiContext(const UiContext&) = delete;
    UiContext& operator=(const UiContext&) = delete;

    // The menus' pictures, font and sprites (pictures are null until loaded).
    const UiResources& resources() const { return resources_; }
    // The menus' own mouse pointer.
    MenuCursor& cursor() const { return cursor_; }
    // The sound effects the controls click with.
    CSoundManager& sound() const { return sound_; }

private:
    const UiResources& resources_;
    MenuCursor& cursor_;
    CSoundManager& sound_;
};
