// Real game music rendered by our renderer and by libxmp's xmp player must
// sound alike: the same loudness over time and the same spectrum.
#include "AudioCompare.h"
#include "media/xm/XmRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Both players render the first two minutes of each song: long enough for a
// held pad's slow drift between two resamplers to average out (over the first
// minute alone one of heroes06's pads reads 1.3 dB apart in 10 ms frames,
// though its level over seconds agrees to 0.01 dB), and the test stays quick.
constexpr int kSeconds = 120;

std::vector<std::string> realModules()
{
    std::vector<std::string> found;
    for (const char* dir : {"/usr/share/games/heroes/mod", "/usr/share/games/powermanga/sounds"}) {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
            const std::string ext = e.path().extension().string();
            if (ext == ".xm" || ext == ".zik")
                found.push_back(e.path().string());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

audiocmp::Stereo renderOurs(const std::vector<uint8_t>& bytes)
{
    std::unique_ptr<XmRenderer> r = XmRenderer::load(bytes.data(), bytes.size());
    if (!r)
        return {};
    std::vector<int16_t> pcm;
    std::vector<int16_t> block(2 * 884);
    const uint64_t cap = static_cast<uint64_t>(kSeconds) * XmRenderer::kRate;
    while (!r->ended() && r->songFrames() < cap) {
        r->render(block.data(), 884);
        pcm.insert(pcm.end(), block.begin(), block.end());
    }
    pcm.resize(2 * std::min(r->songFrames(), cap));
    return audiocmp::fromInterleaved(pcm);
}

TEST(RealMusic, SoundsLikeXmp)
{
    if (std::system("xmp --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xmp is not installed";
    const std::vector<std::string> modules = realModules();
    if (modules.empty())
        GTEST_SKIP() << "heroes-sound-tracks and powermanga-data are not installed";
    std::filesystem::create_directories(TINTRA_TEST_TMP);
    std::printf("%-28s %9s %9s %9s %9s\n", "module", "env L dB", "env R dB", "band dB", "offset");
    for (const std::string& path : modules) {
        SCOPED_TRACE(path);
        const std::string name = std::filesystem::path(path).filename().string();
        const std::string wav = std::string(TINTRA_TEST_TMP) + "/xmp_" + name + ".wav";
        const std::string cmd = "xmp -q -f 44100 -b 16 -i linear -P 100 -t " + std::to_string(kSeconds) + " -o '" + wav + "' '" + path + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        const audiocmp::Stereo theirs = audiocmp::readWav(wav);
        std::filesystem::remove(wav);
        const audiocmp::Stereo ours = renderOurs(readFile(path));
        ASSERT_FALSE(ours.left.empty());
        ASSERT_FALSE(theirs.left.empty());

        const auto envL = audiocmp::compareLevels(audiocmp::loudness(ours.left), audiocmp::loudness(theirs.left), true);
        const auto envR = audiocmp::compareLevels(audiocmp::loudness(ours.right), audiocmp::loudness(theirs.right), true);
        const auto bands = audiocmp::compareLevels(audiocmp::thirdOctaveBands(audiocmp::mono(ours)),
                                                   audiocmp::thirdOctaveBands(audiocmp::mono(theirs)), true);
        std::printf("%-28s %9.2f %9.2f %9.2f %9.2f\n", name.c_str(), envL.median, envR.median, bands.median, envL.offset);
        EXPECT_LE(envL.median, 1.0);
        EXPECT_LE(envR.median, 1.0);
        EXPECT_LE(bands.median, 1.0);
    }
}

}  // namespace
