/*
 * Tests CSoundManager in two parts: the static volume-to-millibel and millibel-to-gain mappings,
 * then instance behaviour through a fixture that records message boxes instead of showing them and
 * writes tone WAV files into a temporary directory. The instance tests show the required order:
 * init opens the device, and load works before or after it. play does nothing unless a device is
 * open, sound is enabled and the id holds a loaded buffer. position and isPlaying are polled from
 * the test thread while the device plays, so timing checks wait with a deadline instead of
 * asserting at once.
 */
#include "core/FileSystem.h"
#include "media/CSoundManager.h"
#include "platform/MessageBox.h"
#include "sound/WavFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

using namespace wavfixture;

namespace {

TEST(CSoundManagerVolume, AttenuationFollowsTheQuadraticCurve)
{
    // The table pins the curve at chosen points, for example 50 gives -7500. Volumes outside
    // 0..100 clamp to the ends, so -20 behaves like 0 and 250 like 100.
    const std::pair<int, int> cases[] = {
        {100, 0}, {50, -7500}, {0, -10000}, {10, -9900}, {99, -200}, {-20, -10000}, {250, 0},
    };
    for (auto [volume, millibels] : cases) EXPECT_EQ(CSoundManager::attenuation(volume), millibels) << volume;
}

TEST(CSoundManagerVolume, GainIsTenToTheMillibelsOverTwoThousand)
{
    // -10000 must give exactly 0, not 10^-5, so full attenuation is true silence. The relative
    // tolerance gain*1e-5 becomes zero there, which forces an exact match.
    const std::pair<int, double> cases[] = {
        {0, 1.0}, {-2000, 0.1}, {-7500, std::pow(10.0, -3.75)}, {-9999, std::pow(10.0, -4.9995)}, {-10000, 0.0},
    };
    for (auto [millibels, gain] : cases) EXPECT_NEAR(CSoundManager::gainOf(millibels), gain, gain * 1e-5) << millibels;
}

// A fresh manager per test, with the message box recorded instead of shown.
class CSoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The previous handler is kept so TearDown can restore it. Each message is stored as
        // "title|text", the form kFailure uses.
        previous_ = MessageBox::setHandler([this](const std::string& title, const std::string& text) {
            messages_.push_back(title + "|" + text);
        });
        // Tests share this directory and name their files apart, so no two tests write the same
        // file.
        dir_ = std::filesystem::path(TINTRA_TEST_TMP) / "sound";
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { MessageBox::setHandler(previous_); }

    // Writes a mono 22050 Hz tone of the given length and returns its path.
    std::string toneFile(const std::string& name, double seconds)
    {
        const std::string path = (dir_ / name).string();
        // The frame count is seconds times the rate and is truncated, so 0.05 s gives 1102 frames.
        writeFile(path, pcmWav(1, 16, 22050, tone(440, 22050, static_cast<size_t>(seconds * 22050), 0.5)));
        return path;
    }

    // Waits (up to three seconds) until the id's sound has passed the frame.
    bool waitUntilPast(CSoundManager& sm, int id, int frame)
    {
        // 600 polls of 5 ms bound the wait to about three seconds. The final check reports whether
        // the frame was reached, not whether the loop ran out.
        for (int i = 0; i < 600 && sm.position(id) < frame; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return sm.position(id) >= frame;
    }

    std::vector<std::string> messages_;
    std::filesystem::path dir_;
    MessageBox::Handler previous_;
};

const std::string kFailure = "CSoundManager|Failure creating the SoundManager.";

TEST_F(CSoundManagerTest, VolumeIsClampedOnEverySet)
{
    CSoundManager sm;
    EXPECT_EQ(sm.volume(), 100);
    // -5 becomes 0 and 101 becomes 100, so the clamp applies on each set, not only at
    // construction.
    for (auto [set, kept] : {std::pair{-5, 0}, {40, 40}, {101, 100}}) {
        sm.setVolume(set);
        EXPECT_EQ(sm.volume(), kept);
    }
}

TEST_F(CSoundManagerTest, LoadFailuresShowTheMessageAndKeepTheTable)
{
    CSoundManager sm;
    sm.init();
    const std::string good = toneFile("good.wav", 0.05);
    ASSERT_TRUE(sm.load(good, 101));
    EXPECT_TRUE(messages_.empty());

    const std::string broken = (dir_ / "broken.wav").string();
    // 100 frames of 16-bit mono make 200 data bytes. Cutting 10 bytes leaves the data chunk
    // claiming more than the file holds.
    Bytes truncated = pcmWav(1, 16, 22050, tone(440, 22050, 100, 0.5));
    truncated.resize(truncated.size() - 10);
    writeFile(broken, truncated);
    for (const std::string& file : {(dir_ / "missing.wav").string(), broken}) {
        messages_.clear();
        EXPECT_FALSE(sm.load(file, 101));
        EXPECT_FALSE(sm.load(file, 102));
        // Each failed load shows one message, so two failed loads give two identical entries.
        EXPECT_EQ(messages_, (std::vector<std::string>{kFailure, kFailure})) << file;
    }
    EXPECT_TRUE(sm.has(101)) << "the earlier sound stays under its id";
    EXPECT_FALSE(sm.has(102));
    // 102 never loaded successfully, so play must neither start anything nor show a message.
    sm.play(102);   // ignored, quietly
    EXPECT_FALSE(sm.isPlaying(102));
}

TEST_F(CSoundManagerTest, ReadsThroughTheFileSystemWhenGivenOne)
{
    // The entry exists only inside the file system, not on disk.
    FileSystem files;
    // The data is 8-bit mono at 11025 Hz, a format other than the disk tone files use.
    files.addData("wav/packed.wav", pcmWav(1, 8, 11025, tone(440, 11025, 500, 0.5, 8)), false);
    CSoundManager sm;
    EXPECT_TRUE(sm.load("wav/packed.wav", 1001, &files));
    EXPECT_TRUE(messages_.empty());
    // No file at this path exists on disk, so the plain load fails.
    EXPECT_FALSE(sm.load("wav/packed.wav", 1002)) << "without the file system it is looked for on disk";
}

TEST_F(CSoundManagerTest, PlayIsIgnoredForUnknownIdsDisabledSoundAndWithoutDevice)
{
    CSoundManager sm;
    const std::string path = toneFile("long.wav", 2.0);
    ASSERT_TRUE(sm.load(path, 101));
    sm.play(101);
    EXPECT_FALSE(sm.isPlaying(101)) << "no device opened yet: silence";

    ASSERT_TRUE(sm.init()) << "the tests' null back end is a device";
    sm.play(555);
    EXPECT_FALSE(sm.isPlaying(555));
    sm.setEnabled(false);
    sm.play(101);
    EXPECT_FALSE(sm.isPlaying(101));
    sm.setEnabled(true);
    sm.play(101);
    EXPECT_TRUE(sm.isPlaying(101)) << "loaded before the device opened, playable after";
}

TEST_F(CSoundManagerTest, RestartRewindsAPlayingSoundAndNoRestartLeavesItRunning)
{
    CSoundManager sm;
    ASSERT_TRUE(sm.init());
    ASSERT_TRUE(sm.load(toneFile("restart.wav", 4.0), 103));
    const int mark = 11025;   // half a second into the sound

    sm.play(103, true, false);
    ASSERT_TRUE(waitUntilPast(sm, 103, mark));
    // The second argument asks for a restart and the third for looping. Without a restart, play on
    // a sound that is already playing leaves its position untouched.
    sm.play(103, false, false);
    EXPECT_GE(sm.position(103), mark) << "already playing and no restart: nothing happens";
    sm.play(103, true, false);
    EXPECT_LT(sm.position(103), mark) << "restart starts over";
    EXPECT_TRUE(sm.isPlaying(103));
}

TEST_F(CSoundManagerTest, LoopingSoundPlaysOnUntilSoundIsSwitchedOff)
{
    CSoundManager sm;
    ASSERT_TRUE(sm.init());
    ASSERT_TRUE(sm.load(toneFile("loop.wav", 0.02), 106));
    // Looping keeps the 20 ms buffer playing for the whole 150 ms wait, and disabling sound stops
    // it at once.
    sm.play(106, true, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(sm.isPlaying(106)) << "a 20 ms sound still plays after 150 ms";
    sm.setEnabled(false);
    EXPECT_FALSE(sm.isPlaying(106));
}

TEST_F(CSoundManagerTest, ReplacingASoundKeepsOneBufferPerId)
{
    CSoundManager sm;
    ASSERT_TRUE(sm.init());
    ASSERT_TRUE(sm.load(toneFile("first.wav", 2.0), 104));
    sm.play(104);
    ASSERT_TRUE(sm.isPlaying(104));
    // Loading into an id that is playing replaces its buffer, and the running sound stops with the
    // old buffer.
    ASSERT_TRUE(sm.load(toneFile("second.wav", 0.5), 104));
    EXPECT_FALSE(sm.isPlaying(104)) << "the replaced sound went with its buffer";
    sm.play(104);
    EXPECT_TRUE(sm.isPlaying(104));
}

}
