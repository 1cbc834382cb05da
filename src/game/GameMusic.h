#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

// The game's music: a fixed play list in the application's one music player
// (AppSettings::music()), restarted whenever the game screen becomes active
// and moved on at every new level.
class GameMusic {
public:
    // The game play list, in playing order.
    static const std::array<const char*, 5> kPlaylist;
    // Replaces the music player's play list (the start-up code connects the
    // player here; without it the player keeps whatever list it has).
    using PlaylistInstaller = std::function<void(const std::vector<std::string>&)>;
    static void setPlaylistInstaller(PlaylistInstaller installer);
    // Installs the game play list, stops the music and starts its first track.
    static void restart();
    // Starts the next track of whatever play list is installed.
    static void next();
};
