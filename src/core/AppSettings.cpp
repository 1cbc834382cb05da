// First cut: defaults and a silent music stand-in; the settings file lands later.
#include "core/AppSettings.h"

namespace {
class SilentMusic final : public MusicControl {
public:
    bool isSongPlaying() const override { return false; }
    void play(int) override {}
    void stop() override {}
    void setVolume(int) override {}
    void update() override {}
};
}

AppSettings& AppSettings::instance()
{
    static AppSettings settings;
    return settings;
}

void AppSettings::load(const std::string&) { windowWidth = 800; windowHeight = 600; }
void AppSettings::save(const std::string&) {}
void AppSettings::resetToDefaults() { *this = AppSettings(); }

MusicControl& AppSettings::music()
{
    if (!music_) music_ = std::make_unique<SilentMusic>();
    return *music_;
}

void AppSettings::setMusicPlayer(std::unique_ptr<MusicControl> player) { music_ = std::move(player); }
