#pragma once
#include <functional>
#include <string>

class Application;
class CSoundManager;
class MenuCursor;
class UiResources;

// What every window and its controls need from the program, given to each
// window by whoever opens it and held by the window base: the menus'
// pictures and font, the pointer drawn over the windows, the sound effects
// the controls click with, the application the windows live in, and where
// the windows read the held keys and the clipboard. The program makes one for
// the whole run; tests make their own.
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

    // Whether the keys have been used to move about since the last mouse
    // press, for all the windows: a window opened from the keys shows its
    // focus ring at once. A run starts with the mouse.
    bool keysInUse() const { return keysInUse_; }
    void setKeysInUse(bool inUse) { keysInUse_ = inUse; }

    // Whether a key (platform/Keyboard.h code) is held now (the modifiers of
    // Shift+Tab and of pasting), read from the keyboard unless a reader is set.
    bool keyHeld(int key) const;
    using KeyReader = std::function<bool(int)>;
    // Reads the held keys from here instead (tests); an empty function restores the keyboard.
    void setKeyReader(KeyReader reader) { keyReader_ = std::move(reader); }

    // The desktop's clipboard text, unless a reader is set; false when it holds none.
    bool readClipboard(std::string& text) const;
    using ClipboardReader = std::function<bool(std::string&)>;
    // Reads the clipboard from here instead (tests); an empty function restores the desktop's.
    void setClipboardReader(ClipboardReader reader) { clipboardReader_ = std::move(reader); }

private:
    const UiResources& resources_;
    MenuCursor& cursor_;
    CSoundManager& sound_;
    Application* application_;
    bool keysInUse_ = false;
    KeyReader keyReader_;
    ClipboardReader clipboardReader_;
};
