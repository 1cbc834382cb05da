#pragma once
#include "core/MusicControl.h"
#include "platform/AudioStream.h"

#include <memory>
#include <string>
#include <vector>

class FileSystem;
class XmRenderer;

// The game's music: a play list of XM modules read through a file system,
// played one after the other for ever through an AudioStream.
// Everything happens on the frame loop's thread; update() keeps the output
// topped up. A song that is heard when another is asked for fades out first,
// and so does the music when the program ends.
// Without an audio device every call is a quiet no-op.
class MusicPlayer : public MusicControl {
public:
    // Plays through `output` (the default is the OpenAL stream) the files of
    // `files`, which must outlive the player (none: every song fails to load).
    explicit MusicPlayer(std::unique_ptr<AudioStream> output = nullptr, const FileSystem* files = nullptr);
    ~MusicPlayer() override;

    // Opens the audio output; false without a device.
    bool initDevice();
    // Replaces the play list and rewinds it (nothing starts).
    void setPlaylist(std::vector<std::string> files) override;
    // The fade of a song that gives way, and the blocks of silence the output
    // must play after it: the mixer works ahead of what it has played, and a
    // song stopped before the silence has come out would end with a cut. A
    // device that plays nothing is waited for no longer than kLongestFadeMs.
    static constexpr double kFadeMs = 200.0;
    static constexpr int kSilentBlocks = 3;
    static constexpr double kLongestFadeMs = 600.0;

    // A negative index moves to the next entry (wrapping), any other index to
    // the first; fades out what is heard and then starts that file.
    void play(int index) override;
    // Stops at once and frees the song.
    void stop() override;
    // Fades the song out, waits until that has been heard and stops it.
    void fadeOut() override;
    // Keeps the output fed; when a song has ended (or failed to load) starts the next.
    void update() override;
    // The gain of the music bar's volume 0..64: silence at 0, full scale at
    // the default volume, and a square law, so that the music sits with the
    // effects by default and the bar's end is clearly louder (+8 dB).
    static float gainOf(int volume);
    // Volume 0..64 (more is 64); 0 stops the music, a later non-zero volume restarts it.
    void setVolume(int volume) override;
    // Whether a song is in progress: loaded and not yet heard to its end.
    bool isSongPlaying() const override;

    const std::vector<std::string>& playlist() const { return playlist_; }
    int currentIndex() const { return current_; }
    int volume() const { return volume_; }
    bool enabled() const { return enabled_; }

    // Whether a song fades out now (to give way or to end).
    bool fading() const { return fading_; }

private:
    void render(int16_t* pcm, int frames);
    // Stops what plays and starts the current entry.
    void startCurrent();
    // Keeps the output fed and the fade going.
    void service();
    // Starts the fade unless one is under way.
    void beginFade();
    static double nowMs();

    bool isPlaying_ = false;
    std::vector<std::string> playlist_;
    std::unique_ptr<XmRenderer> song_;
    int current_ = -1;
    int volume_ = 100;
    bool deviceReady_ = false;
    bool enabled_ = true;
    std::unique_ptr<AudioStream> output_;
    const FileSystem* files_;
    int blocksAfterEnd_ = 0;   // blocks played since the song's end was rendered
    bool fading_ = false;
    double fadeStartMs_ = 0.0;
    int silentBlocks_ = 0;   // blocks played since the fade reached silence
    bool startAfterFade_ = false;
};
