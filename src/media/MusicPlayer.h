#pragma once
#include "core/MusicControl.h"
#include "platform/AudioStream.h"

#include <memory>
#include <string>
#include <vector>

class XmRenderer;

// The game's music: a play list of XM modules read through the "main" file
// system, played one after the other for ever through an AudioStream.
// Everything happens on the frame loop's thread; update() keeps the output
// topped up. Without an audio device every call is a quiet no-op.
class MusicPlayer : public MusicControl {
public:
    // Plays through `output`; the default is the OpenAL stream.
    explicit MusicPlayer(std::unique_ptr<AudioStream> output = nullptr);
    ~MusicPlayer() override;

    // Opens the audio output; false without a device.
    bool initDevice();
    // Replaces the play list and rewinds it (nothing starts).
    void setPlaylist(std::vector<std::string> files);
    // A negative index moves to the next entry (wrapping), any other index to
    // the first; stops what plays and starts that file.
    void play(int index) override;
    // Stops and frees the song.
    void stop() override;
    // Keeps the output fed; when a song has ended (or failed to load) starts the next.
    void update() override;
    // Volume 0..64 (more is 64); 0 stops the music, a later non-zero volume restarts it.
    void setVolume(int volume) override;
    // Whether a song is in progress: loaded and not yet heard to its end.
    bool isSongPlaying() const override;

    const std::vector<std::string>& playlist() const { return playlist_; }
    int currentIndex() const { return current_; }
    int volume() const { return volume_; }
    bool enabled() const { return enabled_; }

private:
    void render(int16_t* pcm, int frames);

    bool isPlaying_ = false;
    std::vector<std::string> playlist_;
    std::unique_ptr<XmRenderer> song_;
    int current_ = -1;
    int volume_ = 100;
    bool deviceReady_ = false;
    bool enabled_ = true;
    std::unique_ptr<AudioStream> output_;
    int blocksAfterEnd_ = 0;   // blocks played since the song's end was rendered
};
