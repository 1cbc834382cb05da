#pragma once
#include <map>
#include <memory>
#include <string>

// Short sound effects by integer id (101 paint ... 1001 button click).
// Without an audio device every call is a quiet no-op.
class CSoundManager {
public:
    // Sound ids the game uses.
    enum : int {
        kPaint = 101, kWrongColour = 102, kLevelComplete = 103, kLifeLost = 104,
        kGameOver = 105, kBonus = 106, kButtonClick = 1001
    };

    // The one sound manager (created on first use).
    static CSoundManager& instance();
    // Deletes the instance (shutdown).
    static void destroyInstance();

    // Opens the audio device; false (and silence) when there is none.
    bool init();
    // Reads a WAV file through the main file system into the id; shows the
    // failure message box and keeps the table unchanged when it cannot.
    bool load(const std::string& file, int id);
    // Plays the id unless sound is disabled or the id is unknown.
    void play(int id, bool restart = true, bool loop = false);
    // Per-frame housekeeping, called by the Application's update.
    void update();

    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // Clamped to 0..100.
    void setVolume(int volume);
    int volume() const { return volume_; }
    void setSavedSetting(bool on) { savedSetting_ = on; }
    bool savedSetting() const { return savedSetting_; }
    // Swaps left and right of stereo effects ("m_sound_invert").
    void setInvert(bool on) { invert_ = on; }
    bool invert() const { return invert_; }

    // The attenuation in hundredths of a decibel for a volume 0..100.
    static int attenuation(int volume);

    ~CSoundManager();

private:
    CSoundManager() = default;
    struct Sound;
    bool enabled_ = true;
    bool savedSetting_ = true;
    bool invert_ = false;
    int volume_ = 100;
    std::map<int, std::unique_ptr<Sound>> sounds_;
    bool hasDevice_ = false;
};
