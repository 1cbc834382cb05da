#pragma once
#include <map>
#include <memory>
#include <string>

class FileSystem;

// Short sound effects by integer id (101 paint ... 1001 button click).
// Each id owns one buffer and one source on the shared audio device.
// Without an audio device every call is a quiet no-op. The program owns one
// and hands it to what plays or switches the effects.
class CSoundManager {
public:
    // Sound ids the game uses.
    enum : int {
        kPaint = 101, kWrongColour = 102, kLevelComplete = 103, kLifeLost = 104,
        kGameOver = 105, kBonus = 106, kButtonClick = 1001
    };

    // No sounds, no device until init.
    CSoundManager();
    ~CSoundManager();
    CSoundManager(const CSoundManager&) = delete;
    CSoundManager& operator=(const CSoundManager&) = delete;

    // Opens the audio device; false (and silence) when there is none.
    bool init();
    // Reads a WAV file into the id, through `files` (pack first, then loose
    // files) or, without one, straight from disk; shows the failure message
    // box and keeps the table unchanged when it cannot.
    bool load(const std::string& file, int id, const FileSystem* files = nullptr);
    // Plays the id unless sound is disabled or the id is unknown; a sound that
    // is playing starts over only when restart is true.
    void play(int id, bool restart = true, bool loop = false);
    // Per-frame housekeeping, called by the Application's update: a device
    // that has gone away (unplugged) is let go, and the game plays on silently.
    void update();

    // Switches effects on or off; off also stops what is playing.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    // Clamped to 0..100.
    void setVolume(int volume);
    int volume() const { return volume_; }
    // Swaps left and right of stereo effects ("m_sound_invert").
    void setInvert(bool on);
    bool invert() const { return invert_; }

    // Whether a sound is stored under the id.
    bool has(int id) const { return sounds_.count(id) != 0; }
    // Whether the id is audible now.
    bool isPlaying(int id) const;
    // How often play has started (or restarted) the id's sound since it was loaded.
    int starts(int id) const;
    // The frame the id's sound has reached (0 when stopped or unknown).
    int position(int id) const;
    // Whether the audio device is open.
    bool hasDevice() const { return hasDevice_; }

    // The attenuation in hundredths of a decibel for a volume 0..100.
    static int attenuation(int volume);
    // The linear gain for an attenuation in hundredths of a decibel (-10000 is silence).
    static float gainOf(int millibels);

    // The message box shown when a sound cannot be loaded.
    static constexpr const char* kFailureTitle = "CSoundManager";
    static constexpr const char* kFailureText = "Failure creating the SoundManager.";

private:
    struct Sound;
    bool upload(Sound& sound) const;
    void dropDevice();

    bool enabled_ = true;
    bool invert_ = false;
    int volume_ = 100;
    std::map<int, std::unique_ptr<Sound>> sounds_;
    bool hasDevice_ = false;
};
