// Sound effects heard through OpenAL Soft's wave back end: what the game
// plays must come out of the mixer, and nothing else.
#include "media/CSoundManager.h"
#include "platform/MessageBox.h"
#include "sound/WavFixture.h"
#include "soundwave/WaveBackEnd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

using namespace wavfixture;
using namespace wavebackend;

namespace {

std::filesystem::path workDir() { return std::filesystem::path(TINTRA_TEST_TMP) / "soundwave"; }

// One output file per process: ctest runs the tests side by side.
std::string outputPath() { return (workDir() / ("out-" + std::to_string(getpid()) + ".wav")).string(); }

class WaveEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::filesystem::create_directories(workDir());
        configure((workDir() / ("alsoft-" + std::to_string(getpid()) + ".conf")).string(), outputPath());
    }
    void TearDown() override { std::filesystem::remove(outputPath()); }
};
[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WaveEnvironment);

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

struct Session {
    bool enabled = true;
    int volume = 100;
    bool invertBeforeLoad = false;
    bool invertAfterLoad = false;
};

// Opens the device, plays the file once as the game does, closes the device
// and returns what the mixer wrote.
Channels playThrough(const Bytes& wav, const Session& session, int listenMs = 400)
{
    const std::string file = (workDir() / ("effect-" + std::to_string(getpid()) + ".wav")).string();
    writeFile(file, wav);
    Channels out;
    {
        CSoundManager sm;
        EXPECT_TRUE(sm.init());
        sm.setInvert(session.invertBeforeLoad);
        EXPECT_TRUE(sm.load(file, CSoundManager::kPaint));
        sm.setInvert(session.invertAfterLoad);
        sm.setEnabled(session.enabled);
        sm.setVolume(session.volume);
        sleepMs(30);
        sm.play(CSoundManager::kPaint, true, false);
        sleepMs(listenMs);
        // On a busy machine the mixer may lag: let it finish the effect, then
        // record a little silence after it.
        for (int waited = 0; sm.isPlaying(CSoundManager::kPaint) && waited < 3000; waited += 10) sleepMs(10);
        sleepMs(50);
    }   // the manager goes: the last user closes the device, completing the file
    EXPECT_TRUE(readOutput(outputPath(), out));
    return out;
}

std::vector<double> slice(const std::vector<double>& v, long from, size_t count)
{
    if (from < 0 || static_cast<size_t>(from) >= v.size()) return {};
    const size_t end = std::min(v.size(), static_cast<size_t>(from) + count);
    return {v.begin() + from, v.begin() + static_cast<long>(end)};
}

TEST(WaveOutput, PlayedToneComesOutAtItsPitchAndLength)
{
    // 1 kHz for 300 ms in the formats effects come in; the mixer resamples
    // each to the device rate and plays mono in the middle.
    const struct Format {
        unsigned channels, bits;
        uint32_t rate;
    } formats[] = {{1, 16, 22050}, {2, 8, 11025}, {1, 8, 44100}};
    for (const Format& f : formats) {
        SCOPED_TRACE(std::to_string(f.channels) + " channels, " + std::to_string(f.bits) + " bits, " +
                     std::to_string(f.rate) + " Hz");
        const size_t frames = f.rate * 3 / 10;
        const Channels out = playThrough(pcmWav(f.channels, f.bits, f.rate, tone(1000, f.rate, frames, 0.5, f.bits,
                                                                                  f.channels)), {});
        const long start = firstAudible(out.left);
        ASSERT_GE(start, 0) << "the tone never reached the output";

        const std::vector<double> body = slice(out.left, start + 441, 8820);   // 200 ms inside the tone
        ASSERT_EQ(body.size(), 8820u);
        const double total = energy(body);
        EXPECT_GT(total, 1e6);
        // A pure sine puts half its mean power into the Goertzel bin of its pitch.
        EXPECT_GT(powerAt(body, 1000) / total, 0.45);
        EXPECT_LT(powerAt(body, 1500) / total, 0.01);
        EXPECT_LT(powerAt(body, 500) / total, 0.01);
        EXPECT_NEAR(energy(slice(out.right, start + 441, 8820)), total, total * 0.05) << "both sides alike";

        // It lasts 300 ms and then stops.
        const long lastLoud = static_cast<long>(out.left.size()) - 1 -
                              firstAudible({out.left.rbegin(), out.left.rend()});
        EXPECT_NEAR(static_cast<double>(lastLoud - start) / kRate, 0.3, 0.01);
    }
}

TEST(WaveOutput, DisabledOrSilentVolumeLeavesTheOutputSilent)
{
    const Bytes wav = pcmWav(1, 16, 22050, tone(1000, 22050, 6615, 0.5));
    for (Session session : {Session{false, 100}, Session{true, 0}}) {
        const Channels out = playThrough(wav, session);
        EXPECT_GT(out.left.size(), static_cast<size_t>(kRate / 5)) << "the device ran";
        EXPECT_EQ(energy(out.left) + energy(out.right), 0.0) << "enabled " << session.enabled;
    }
}

TEST(WaveOutput, VolumeFollowsTheAttenuationCurve)
{
    const Bytes wav = pcmWav(1, 16, 22050, tone(1000, 22050, 6615, 0.5));
    auto toneLevel = [&](int volume) {
        const Channels out = playThrough(wav, Session{true, volume});
        const long start = firstAudible(out.left, 0.5);
        return std::sqrt(powerAt(slice(out.left, start + 441, 8820), 1000));
    };
    const double full = toneLevel(100);
    const double quieter = toneLevel(80);   // -36 dB
    EXPECT_NEAR(quieter / full, std::pow(10.0, -3600 / 2000.0), 0.002);
}

TEST(WaveOutput, SwappedChannelsPutTheLeftOfAStereoEffectOnTheRight)
{
    // The tone is on the left channel of the file only.
    const Bytes wav = pcmWav(2, 16, 44100, tone(1000, 44100, 13230, 0.5, 16, 2, true, false));
    const struct Case {
        const char* name;
        Session session;
        bool right;   // where the tone must come out
    } cases[] = {
        {"as recorded", {}, false},
        {"swapped before loading", {true, 100, true, true}, true},
        {"swapped after loading", {true, 100, false, true}, true},
        {"swapped and back", {true, 100, true, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Channels out = playThrough(wav, c.session);
        const double left = energy(out.left), right = energy(out.right);
        ASSERT_GT(left + right, 1e5);
        if (c.right) EXPECT_GT(right, 100 * left);
        else EXPECT_GT(left, 100 * right);
    }
}

TEST(WaveOutputDeathTest, WithoutADeviceTheGameRunsOnSilently)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string file = (workDir() / "nodevice.wav").string();
    writeFile(file, pcmWav(1, 16, 22050, tone(1000, 22050, 2205, 0.5)));
    EXPECT_EXIT(
        {
            // The wave back end cannot create its file, so there is no device.
            configure((workDir() / "nodevice.conf").string(), (workDir() / "no-such-dir" / "x.wav").string());
            int shown = 0;
            MessageBox::setHandler([&](const std::string&, const std::string&) { ++shown; });
            bool quiet = false;
            {
                CSoundManager sm;
                const bool opened = sm.init();
                const bool loaded = sm.load(file, CSoundManager::kBonus);
                sm.play(CSoundManager::kBonus);
                sm.update();
                const bool silent = !sm.isPlaying(CSoundManager::kBonus) && !sm.hasDevice();
                quiet = !opened && loaded && silent;
            }
            std::exit(quiet && shown == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}
