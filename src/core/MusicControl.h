#pragma once
#include <string>
#include <vector>

// What the frame loop and the settings need of the music player: the focus
// handling stops the music when the window loses the focus and starts the
// next track when it comes back. The media layer's MusicPlayer implements it.
class MusicControl {
public:
    virtual ~MusicControl() = default;
    // Whether a song is in progress now.
    virtual bool isSongPlaying() const = 0;
    // Replaces the play list (module file names, in playing order).
    virtual void setPlaylist(std::vector<std::string> files) = 0;
    // Starts playing; a negative index moves on to the next playlist entry.
    virtual void play(int index) = 0;
    // Stops and frees the song.
    virtual void stop() = 0;
    // Fades the song out and stops it once that has been heard (the program
    // ends); a player without fades just stops.
    virtual void fadeOut() { stop(); }
    // Sets the music volume (0..64; 0 stops).
    virtual void setVolume(int volume) = 0;
    // Services the output once per frame.
    virtual void update() = 0;
};
