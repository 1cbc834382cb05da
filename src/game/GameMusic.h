#pragma once
#include <array>

class MusicControl;

// The game's music: a fixed play list in the application's one music player,
// restarted whenever the game screen becomes active and moved on at every
// new level.
class GameMusic {
public:
    // The game play list, in playing order.
    static const std::array<const char*, 5> kPlaylist;
    // Installs the game play list and starts its first track once what is
    // heard has faded out.
    static void restart(MusicControl& music);
    // Starts the next track of whatever play list is installed.
    static void next(MusicControl& music);
};
