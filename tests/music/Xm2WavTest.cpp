// tintra-tool xm2wav: exit codes and the WAV it writes.
#include "XmTestSongs.h"
#include "AudioCompare.h"
#include "media/xm/XmWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The tool under test, built into TINTRA_GAME_DIR; its files go under its own temporary directory.
const std::string kTool = std::string(TINTRA_GAME_DIR) + "/tintra-tool";
const std::string kTmp = std::string(TINTRA_TEST_TMP) + "/xm2wav";

int run(const std::string& args)
{
    const int status = std::system((kTool + " xm2wav " + args + " 2>/dev/null").c_str());
    // The tool's exit code, or -1 when std::system's status shows it did not exit normally, as
    // when killed by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(Xm2Wav, RendersTheSongOnceOrForTheSecondsAsked)
{
    std::filesystem::create_directories(kTmp);
    XmModule song = xmtest::simpleSong(2, 16);   // 16 rows x 6 ticks x 882 frames
    song.patterns[0].at(0, 0) = {49, 1, 0, 0, 0};
    writeFile(kTmp + "/song.xm", XmWriter::write(song));
    writeFile(kTmp + "/bad.xm", {1, 2, 3});

    ASSERT_EQ(run(kTmp + "/song.xm " + kTmp + "/whole.wav"), 0);
    const audiocmp::Stereo whole = audiocmp::readWav(kTmp + "/whole.wav");
    // Exactly one pass through the song: 16 × 6 × 882 = 84672 frames.
    EXPECT_EQ(whole.left.size(), 16u * 6 * 882);
    // A peak above 0.05 shows the note was rendered, not silence.
    EXPECT_GT(*std::max_element(whole.left.begin(), whole.left.end()), 0.05f);

    ASSERT_EQ(run(kTmp + "/song.xm " + kTmp + "/long.wav --seconds 3"), 0);
    // --seconds 3 gives exactly 3 × 44100 = 132300 frames, though one pass is shorter.
    EXPECT_EQ(audiocmp::readWav(kTmp + "/long.wav").left.size(), 3u * 44100);

    // Code 1 for input that cannot be read or output that cannot be written, 2 for a bad command
    // line: no output path, or --seconds without a number.
    const std::pair<std::string, int> failures[] = {
        {kTmp + "/bad.xm " + kTmp + "/x.wav", 1},
        {kTmp + "/missing.xm " + kTmp + "/x.wav", 1},
        {kTmp + "/song.xm " + kTmp + "/no/such/dir/x.wav", 1},
        {kTmp + "/song.xm", 2},
        {kTmp + "/song.xm " + kTmp + "/x.wav --seconds", 2},
        {kTmp + "/song.xm " + kTmp + "/x.wav --seconds many", 2},
    };
    for (const auto& [args, code] : failures)
        EXPECT_EQ(run(args), code) << args;
}

}  // namespace
