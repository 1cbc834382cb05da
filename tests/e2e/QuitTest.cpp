// Quitting through the real program: the music fades out instead of being
// cut at full level, the program ends and the player's files are still
// written.
#include "e2e/Desktop.h"
#include "e2e/Looks.h"
#include "soundwave/WaveBackEnd.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

using e2e::GameRun;
namespace looks = e2e::looks;

namespace {

// The mean power of `count` samples of one channel from `from` on.
double powerOf(const std::vector<double>& samples, size_t from, size_t count)
{
    if (from >= samples.size()) return 0;
    return wavebackend::energy({samples.begin() + static_cast<long>(from),
                                samples.begin() + static_cast<long>(std::min(samples.size(), from + count))});
}

TEST(Quit, TheMusicFadesOutAndTheProgramEnds)
{
    if (e2e::kSanitized) GTEST_SKIP() << "checked by the main suite";
    if (!e2e::haveDesktopTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
    const auto scratch = testfiles::freshDir("e2e_quit_" + std::to_string(getpid()));
    const std::string sound = (scratch / "sound.wav").string();
    std::ofstream((scratch / "alsoft.conf").string())
        << "[general]\ndrivers = wave\nfrequency = 44100\nchannels = stereo\nsample-type = int16\n"
        << "[wave]\nfile = " << sound << "\n";
    std::filesystem::create_directories(scratch / "screen");
    e2e::Desktop desktop(800, 600, (scratch / "screen").string());
    ASSERT_TRUE(desktop.ok()) << "no private X server";
    GameRun game(TINTRA_GAME_DIR "/tintra", (scratch / "home").string(), (scratch / "alsoft.conf").string(),
                 (scratch / "game.out").string(), desktop.screenFile());
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitFor(looks::mainMenu, 60000).empty()) << "no main menu";
    // The menu's tune plays a while.
    std::this_thread::sleep_for(std::chrono::seconds(2));

    // How long the end takes is bench_startup's BM_QuitWhileTheMusicPlays; here
    // the wait only guards against a program that hangs on its way out.
    const auto click = std::chrono::steady_clock::now();
    game.click(400, 506);
    ASSERT_EQ(game.waitForExit(20000), 0) << "the game did not end on a click on Quit";
    RecordProperty("exit_ms", std::to_string(e2e::elapsedMs(click)));

    // Nothing of the player's is lost for the speed.
    EXPECT_TRUE(std::filesystem::exists(game.playerFolder() + "data/dx.cfg")) << "the settings were not written";

    wavebackend::Channels out;
    ASSERT_TRUE(wavebackend::readOutput(sound, out)) << "no sound output";
    constexpr size_t kRate = wavebackend::kRate;
    ASSERT_GT(out.left.size(), 2 * kRate) << "less than two seconds of sound";
    const size_t end = out.left.size();
    // The music up to just before the quit (the fade takes a fifth of a second), and the end.
    const double playing = powerOf(out.left, end - 2 * kRate, kRate);
    const double last = powerOf(out.left, end - kRate / 10, kRate / 10);
    ASSERT_GT(std::sqrt(playing), 300.0) << "no music was heard before the quit";
    EXPECT_LT(std::sqrt(last), 0.25 * std::sqrt(playing))
        << "the last 100 ms are not faded: " << std::sqrt(last) << " against " << std::sqrt(playing);
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(scratch);
}

}  // namespace
