#pragma once
#include "core/MusicControl.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The player's choices and a few program-wide values, read from "data/dx.cfg"
// at start-up and written back when they change and at shutdown (scrambled
// with "qvz"). It also holds the music player, so every screen reaches it.
class AppSettings {
public:
    // The canvas size, which stands in for a missing or too small window size.
    static constexpr int kCanvasWidth = 800;
    static constexpr int kCanvasHeight = 600;
    // Window sizes below this are replaced by the canvas size.
    static constexpr int kMinWindowSize = 100;

    // The window as it is when the settings are saved; start-up fills it from
    // the Application.
    struct WindowState {
        int left = 0;            // current rectangle on the desktop
        int top = 0;
        bool minimised = false;  // no geometry is written while minimised
        bool fullScreen = false; // the mode the program is in now
    };

    // The one settings object.
    static AppSettings& instance();

    // Reads the settings file (the defaults stand for whatever is missing).
    void load(const std::string& path = "data/dx.cfg");
    // Writes the settings file from the fields as they are (window at
    // windowLeft/windowTop, mode fullScreen).
    bool save(const std::string& path = "data/dx.cfg");
    // Writes the settings file with the window's current state; the geometry
    // only when it is not minimised. False when the file could not be written.
    bool save(const std::string& path, const WindowState& window);
    // The bytes of the settings file save() writes for that window state.
    std::vector<unsigned char> fileBytes(const WindowState& window) const;
    // Back to the values the program starts with.
    void resetToDefaults();

    // The music player; a silent stand-in until one is installed.
    MusicControl& music();
    void setMusicPlayer(std::unique_ptr<MusicControl> player);

    // Where "m_sound_invert" lives: the sound manager connects its
    // swapped-channels switch here when it is created (empty functions
    // disconnect it). Unconnected, the switch reads as off.
    void linkSoundInvert(std::function<bool()> get, std::function<void(bool)> set);

    int windowWidth = 0;
    int windowHeight = 0;
    int windowLeft = 0;
    int windowTop = 0;
    // Whether the file held a usable window size (false on a first run).
    bool windowSizeStored = false;
    bool fullScreen = true;
    int cancelKey = 27;    // Escape
    int confirmKey = 13;   // Enter
    bool soundOn = true;
    bool showHints = true;
    bool showDragons = true;
    int musicVolume = 40;
    int classicLevel = 3;
    int advancedLevel = 3;
    // The type of the last game started (0 classic, 1 advanced): the new-game
    // window opens on it, on classic the first time.
    int lastGameType = 0;

private:
    std::unique_ptr<MusicControl> music_;
    std::function<bool()> getSoundInvert_;
    std::function<void(bool)> setSoundInvert_;
};
