#pragma once

class Application;
class CSoundManager;
class MenuCursor;
class UiResources;

// What every window and its controls need from the program, given to each
// window by whoever opens it and held by the window base: the menus'
// pictures and font, the pointer drawn over the windows, the sound effects
// the controls click with and the application the windows live in. The
// program makes one for the whole run; tests make their own.
class UiContext {
public:
    // All four must outlive the context and every window given it; the
    // application is null where windows are tried without one.
    UiContext(const UiResources& resources, MenuCursor& cursor, CSoundManager& sound, Application* application)
        : resources_(resources), cursor_(cursor), sound_(sound), application_(application)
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
    // The application the windows are pushed onto and drawn in, or null.
    Application* application() const { return application_; }

private:
    const UiResources& resources_;
    MenuCursor& cursor_;
    CSoundManager& sound_;
    Application* application_;
};
