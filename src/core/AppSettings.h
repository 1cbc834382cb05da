#pragma once
#include "core/MusicControl.h"

#include <memory>
#include <string>

// The player's choices and a few program-wide values, read from "data/dx.cfg"
// at start-up and written back at shutdown (scrambled with "qvz"). It also
// holds the music player, so every screen reaches it.
class AppSettings {
public:
    // The one settings object.
    static AppSettings& instance();

    // Reads the settings file (the defaults stand for whatever is missing).
    void load(const std::string& path = "data/dx.cfg");
    // Writes the settings file; the geometry only when not minimised.
    void save(const std::string& path = "data/dx.cfg");
    // Back to the values the program starts with.
    void resetToDefaults();

    // The music player; a silent stand-in until one is installed.
    MusicControl& music();
    void setMusicPlayer(std::unique_ptr<MusicControl> player);

    int windowWidth = 0;
    int windowHeight = 0;
    int windowLeft = 0;
    int windowTop = 0;
    bool fullScreen = true;
    int cancelKey = 27;    // Escape
    int confirmKey = 13;   // Enter
    bool soundOn = true;
    bool showHints = true;
    bool showDragons = true;
    int musicVolume = 40;
    int classicLevel = 3;
    int advancedLevel = 3;

private:
    std::unique_ptr<MusicControl> music_;
};
