/*
 * Tests AppSettings' round trip through its settings file: defaults with no file, values read back
 * after save, correction of values that cannot work, scrambling on disk, and how the window state
 * given to save decides what geometry is written. Each test gets its own file, named after the
 * test under TINTRA_TEST_TMP and removed in SetUp, so every run starts with none. Files are
 * written and read back directly through PropertyFile with the key the settings use. Whole states
 * are compared as Snapshot values against kDefaults or an expected list.
 */
#include "core/AppSettings.h"
#include "core/PropertyFile.h"
#include "media/CSoundManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The fields that the settings file carries, for comparing whole states.
struct Snapshot {
    // snapshot(), kDefaults and every brace list fill these fields by position, so a new field
    // must go in the same place in all of them.
    int width, height, left, top;
    bool fullScreen, sound, hints, dragons;
    int music, classic, advanced, solo;
    // Compares member by member, so EXPECT_EQ can compare whole states.
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const AppSettings& s)
{
    return {s.windowWidth, s.windowHeight, s.windowLeft, s.windowTop, s.fullScreen, s.soundOn,
            s.showHints,   s.showDragons,  s.musicVolume, s.classicLevel, s.advancedLevel, s.soloLevel};
}

// Lets gtest print both states when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Snapshot& s)
{
    return os << s.width << "x" << s.height << "@" << s.left << "," << s.top << " fs" << s.fullScreen << " snd"
              << s.sound << " hints" << s.hints << " dragons" << s.dragons << " music" << s.music << " levels "
              << s.classic << "/" << s.advanced << "/" << s.solo;
}

// 800x600 at (0,0), full screen, sound, hints and dragons on, music 40, and each of the three
// levels at 3.
const Snapshot kDefaults{800, 600, 0, 0, true, true, true, true, 40, 3, 3, 3};

class AppSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto dir = std::filesystem::path(TINTRA_TEST_TMP) / "settings";
        std::filesystem::create_directories(dir);
        path_ = (dir / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".cfg"))
                    .string();
        std::filesystem::remove(path_);
    }

    AppSettings& settings() { return settings_; }

    // Writes a settings file holding exactly these pairs.
    void writeSettings(const std::map<std::string, std::string>& pairs, std::string_view key = "qvz")
    {
        PropertyFile file;
        // Only the given pairs are written, so every other key is missing and must come from
        // defaults.
        for (const auto& [k, v] : pairs) file.setString(k, v);
        ASSERT_TRUE(file.save(path_, key));
    }

    // The pairs of the file on disk, unscrambled with the settings key.
    PropertyFile readBack() const
    {
        PropertyFile file;
        EXPECT_TRUE(file.loadFromDisk(path_, true, "qvz"));
        return file;
    }

    AppSettings settings_;
    std::string path_;
};

TEST_F(AppSettingsTest, FirstRunWithoutAFileGivesTheDefaults)
{
    settings().load(path_);
    EXPECT_EQ(snapshot(settings()), kDefaults);
}

TEST_F(AppSettingsTest, SavedSettingsReadBackEqual)
{
    AppSettings& s = settings();
    // The program keeps the sound manager's swapped-channels switch in the file.
    CSoundManager sound;
    // The settings read and write the swap only through these two callbacks, so the test flips the
    // manager itself between save and load.
    s.linkSoundInvert([&sound] { return sound.invert(); }, [&sound](bool on) { sound.setInvert(on); });
    sound.setInvert(true);
    s.windowWidth = 1024;
    s.windowHeight = 700;
    s.soundOn = false;
    s.showHints = false;
    s.showDragons = false;
    s.musicVolume = 12;
    s.classicLevel = 17;
    s.advancedLevel = 9;
    s.soloLevel = 5;
    s.lastGameType = 2;
    // The window state supplies left -40, top 250 and the full-screen flag; fullScreen is never
    // set here, yet it is saved as false, taken from that state.
    ASSERT_TRUE(s.save(path_, {-40, 250, false, false}));
    const Snapshot saved{1024, 700, -40, 250, false, false, false, false, 12, 17, 9, 5};

    // Resetting and clearing the switch make sure every value checked afterwards comes from the
    // file.
    s.resetToDefaults();
    sound.setInvert(false);
    s.load(path_);
    EXPECT_EQ(snapshot(s), saved);
    EXPECT_EQ(s.lastGameType, 2) << "the new-game window opens on the type last played";
    EXPECT_TRUE(sound.invert()) << "the swapped-channels switch goes to the sound manager";
}

TEST_F(AppSettingsTest, FileValuesAreCorrectedWhereTheyCannotWork)
{
    // Width 50 and height 99 fall back to 800 and 600, while 100 and 480 stand; volume 200 becomes
    // 64 and -3 becomes 0; key x sets the left edge to 7.
    struct Case {
        std::map<std::string, std::string> file;
        Snapshot expected;
    } cases[] = {
        {{{"m_window_width", "50"}, {"m_window_height", "480"}}, {800, 480, 0, 0, true, true, true, true, 40, 3, 3, 3}},
        {{{"m_window_width", "100"}, {"m_window_height", "99"}}, {100, 600, 0, 0, true, true, true, true, 40, 3, 3, 3}},
        {{{"m_music_volume", "200"}, {"m_sound", "0"}, {"x", "7"}}, {800, 600, 7, 0, true, false, true, true, 64, 3, 3, 3}},
        {{{"m_music_volume", "-3"}, {"m_is_full_screen_loaded", "0"}, {"m_hints", "0"}},
         {800, 600, 0, 0, false, true, false, true, 0, 3, 3, 3}},
        // A file from before the solo garden: its levels stand, the solo garden opens at the default.
        {{{"m_classic_level", "8"}, {"m_adv_level", "5"}}, {800, 600, 0, 0, true, true, true, true, 40, 8, 5, 3}},
        {{{"m_solo_level", "12"}}, {800, 600, 0, 0, true, true, true, true, 40, 3, 3, 12}},
    };
    for (const Case& c : cases) {
        writeSettings(c.file);
        // Resetting before each load keeps one case's values from leaking into the next.
        settings().resetToDefaults();
        settings().load(path_);
        EXPECT_EQ(snapshot(settings()), c.expected);
    }
}

TEST_F(AppSettingsTest, AFileScrambledWithAnotherKeyGivesDefaultsForWhatItLacks)
{
    // Pairs scrambled with another key cannot be read with the settings key, so every field keeps
    // its default, even the two that were written.
    writeSettings({{"m_music_volume", "10"}, {"m_classic_level", "8"}}, "storedrun!&*");
    settings().load(path_);
    EXPECT_EQ(snapshot(settings()), kDefaults);
}

TEST_F(AppSettingsTest, TheFileOnDiskIsScrambledWithTheSettingsKey)
{
    settings().musicVolume = 33;
    ASSERT_TRUE(settings().save(path_));
    std::ifstream in(path_, std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The plain key name must not appear in the raw bytes.
    EXPECT_EQ(raw.find("m_music_volume"), std::string::npos);
    // The tool the developers read player files with decodes it.
    const std::string command = std::string(TINTRA_GAME_DIR) + "/tintra-tool props decode '" + path_ + "' --key settings";
    std::string text;
    // If the tool cannot be started, text stays empty and the check after the block fails.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        EXPECT_EQ(pclose(pipe), 0);
    }
    EXPECT_NE(text.find("m_music_volume"), std::string::npos) << text;
    EXPECT_EQ(readBack().getInt("m_music_volume", -1), 33);
}

TEST_F(AppSettingsTest, WindowStateDecidesGeometryAndMode)
{
    // The window states are read as left, top, minimised, full screen: geometry is written only
    // when the window is not minimised, and the full-screen key follows the fourth field.
    struct Case {
        AppSettings::WindowState window;
        bool geometry;
        int fullScreen;
    } cases[] = {
        {{300, 200, false, false}, true, 0},
        {{300, 200, false, true}, true, 1},
        {{300, 200, true, false}, false, 0},
    };
    for (const Case& c : cases) {
        settings().windowWidth = 640;
        settings().windowHeight = 480;
        ASSERT_TRUE(settings().save(path_, c.window));
        const PropertyFile file = readBack();
        EXPECT_EQ(file.getInt("m_is_full_screen_loaded", -1), c.fullScreen);
        // x and y are written together with the size, or not at all.
        for (const char* key : {"m_window_width", "m_window_height", "x", "y"})
            EXPECT_EQ(file.has(key), c.geometry) << key;
        if (c.geometry) {
            // x comes from the window state and the width from the settings field.
            EXPECT_EQ(file.getInt("x", 0), 300);
            EXPECT_EQ(file.getInt("m_window_width", 0), 640);
        }

        settings().resetToDefaults();
        settings().load(path_);
        if (!c.geometry) {
            // With no geometry keys in the file, load leaves the defaults in place.
            EXPECT_EQ(settings().windowWidth, 800) << "a minimised quit starts at the canvas size";
            EXPECT_EQ(settings().windowLeft, 0);
        }
    }
}

}
