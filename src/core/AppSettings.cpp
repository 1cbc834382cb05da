/*
 * Reads and writes the player's settings file through PropertyFile with the settings key. load
 * first sets the window fields to the canvas size, then reads each key with a text default, so a
 * missing key takes that default; fileBytes turns the fields and a WindowState into the file's
 * bytes, which save hands to one disk write. The swapped-channels switch is not a field: it is
 * reached through two callbacks that linkSoundInvert sets and resetToDefaults keeps.
 */
#include "core/AppSettings.h"

#include "core/Canvas.h"
#include "core/FileSystem.h"
#include "core/PropertyFile.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {
constexpr int kMaxMusicVolume = 64;

int intOf(const PropertyFile& file, const char* key, const char* def)
{
    // The default is given as text, so a stored value and a default go through the same toInt
    // conversion.
    return PropertyFile::toInt(file.getString(key, def));
}

// Flags the file stores as numbers that the game keeps in one byte.
bool byteFlagOf(const PropertyFile& file, const char* key, const char* def)
{
    // Only the low byte counts: a stored 256 reads as false, and 257 as true.
    return static_cast<unsigned char>(intOf(file, key, def)) != 0;
}
}

void AppSettings::load(const std::string& path)
{
    windowWidth = kCanvasWidth;
    windowHeight = kCanvasHeight;
    windowSizeStored = false;

    PropertyFile file;
    // On a missing or unreadable file, only the window size falls back; every other field keeps
    // the value it had.
    if (!file.loadFromDisk(path, true, PropertyFile::kSettingsKey)) return;

    windowWidth = intOf(file, "m_window_width", "0");
    windowHeight = intOf(file, "m_window_height", "0");
    windowLeft = intOf(file, "x", "0");
    windowTop = intOf(file, "y", "0");
    // The size counts as stored only when both sides are at least 100, but each side is replaced
    // on its own: a width of 50 with a height of 600 gives the canvas width, a height of 600 and
    // no stored size.
    windowSizeStored = windowWidth >= kMinWindowSize && windowHeight >= kMinWindowSize;
    if (windowWidth < kMinWindowSize) windowWidth = kCanvasWidth;
    if (windowHeight < kMinWindowSize) windowHeight = kCanvasHeight;

    soundOn = byteFlagOf(file, "m_sound", "1");
    showHints = byteFlagOf(file, "m_hints", "1");
    showDragons = file.getBool("m_show_dragons", true);
    // Without a linked setter, the stored switch is read and dropped.
    if (setSoundInvert_) setSoundInvert_(PropertyFile::toBool(file.getString("m_sound_invert", "0")));

    // Without the key, the program starts in full screen.
    fullScreen = PropertyFile::toBool(file.getString("m_is_full_screen_loaded", "1"));
    // The volume bar only reaches 0..64; an edited file must not push it off its track.
    musicVolume = std::clamp(intOf(file, "m_music_volume", std::to_string(kDefaultMusicVolume).c_str()), 0, kMaxMusicVolume);
    advancedLevel = intOf(file, "m_adv_level", "3");
    classicLevel = intOf(file, "m_classic_level", "3");
    soloLevel = intOf(file, "m_solo_level", "3");
    const int type = intOf(file, "m_last_game_type", "0");
    // Any other value, such as 5 or -1, opens the new-game window on classic.
    lastGameType = type == 1 || type == 2 ? type : 0;
}

bool AppSettings::save(const std::string& path)
{
    // Never minimised here, so this form always writes the geometry.
    return save(path, WindowState{windowLeft, windowTop, false, fullScreen});
}

bool AppSettings::save(const std::string& path, const WindowState& window)
{
    // The old file is replaced in one step, so a failed write keeps it intact.
    return FileSystem::writeDiskFile(path, fileBytes(window));
}

std::vector<unsigned char> AppSettings::fileBytes(const WindowState& window) const
{
    // Sixteen characters hold any 32-bit int with its sign. The flags passed in are written as 1
    // or 0.
    auto printed = [](int value) {
        char text[16];
        std::snprintf(text, sizeof text, "%i", value);
        return std::string(text);
    };

    PropertyFile file;
    // A minimised window has no useful rectangle: the next start falls back
    // to the canvas size at the desktop's corner.
    if (!window.minimised) {
        file.setString("m_window_width", printed(windowWidth));
        file.setString("m_window_height", printed(windowHeight));
        file.setString("x", printed(window.left));
        file.setString("y", printed(window.top));
    }
    file.setString("m_sound", printed(soundOn));
    file.setString("m_hints", printed(showHints));
    // Written as 0 while no getter is linked.
    file.setInt("m_sound_invert", getSoundInvert_ && getSoundInvert_());
    file.setInt("m_is_full_screen_loaded", window.fullScreen);
    file.setInt("m_music_volume", musicVolume);
    file.setInt("m_show_dragons", showDragons);
    file.setInt("m_adv_level", advancedLevel);
    file.setInt("m_classic_level", classicLevel);
    file.setInt("m_solo_level", soloLevel);
    file.setInt("m_last_game_type", lastGameType);
    return file.bytes(PropertyFile::kSettingsKey);
}

void AppSettings::resetToDefaults()
{
    // The sound manager's link is no setting.
    auto getInvert = std::move(getSoundInvert_);
    auto setInvert = std::move(setSoundInvert_);
    *this = AppSettings();
    getSoundInvert_ = std::move(getInvert);
    setSoundInvert_ = std::move(setInvert);
}

void AppSettings::linkSoundInvert(std::function<bool()> get, std::function<void(bool)> set)
{
    getSoundInvert_ = std::move(get);
    setSoundInvert_ = std::move(set);
}
