// The OpenMPT project's XM test modules check themselves: played right, the
// left and right channels sound alike, or everything stays quiet.
#include "AudioCompare.h"
#include "media/xm/XmRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

// TINTRA_SHARED_DIR is a build definition; the suite's .xm files are read from there.
const std::string kSuiteDir = std::string(TINTRA_SHARED_DIR) + "/xm-tests/openmpt";

// The modules a reference player gets right; ours must too.
const std::set<std::string> kMustPass = {
    "AutoVibratoSweepKeyOff", "VibratoWaveforms", "finetune", "VibratoCombinations", "Arpeggio",
    "3xx-no-old-samp", "NoteOffVolume", "PortaDelay", "Finetune-Precision", "porta-offset",
    "OffsetRange", "PanOff", "PatLoop-Break", "PatLoop-Various", "SamplePortaInInstrument",
    "pathead", "DelayCombination", "NoteOffFade", "E90", "BidiPrecision"};

struct Verdict {
    bool quiet = false;
    audiocmp::Difference lr;
    // Quiet counts as a pass; otherwise the left and right 10 ms levels must differ by a median of
    // at most 0.3 dB and a 95th percentile of at most 1.2 dB.
    bool pass() const { return quiet || (lr.median <= 0.3 && lr.p95 <= 1.2); }
};

Verdict judge(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::unique_ptr<XmRenderer> r = XmRenderer::load(bytes.data(), bytes.size());
    Verdict v;
    if (!r)
        return v;
    std::vector<int16_t> pcm;
    // 884 stereo frames per render call, two samples each.
    std::vector<int16_t> block(2 * 884);
    // The 120-second cap stops modules that loop forever.
    while (!r->ended() && r->songFrames() < 120ull * XmRenderer::kRate) {
        r->render(block.data(), 884);
        pcm.insert(pcm.end(), block.begin(), block.end());
    }
    // The song alone: not the release after its end.
    pcm.resize(std::min<size_t>(pcm.size(), 2 * r->songFrames()));
    const audiocmp::Stereo s = audiocmp::fromInterleaved(pcm);
    const auto l = audiocmp::loudness(s.left), rr = audiocmp::loudness(s.right);
    // No offset is removed: a module that plays right has no level difference between its sides at
    // all.
    v.lr = audiocmp::compareLevels(l, rr, false);
    // No frame on either side rose above kFloorDb.
    v.quiet = v.lr.compared == 0;
    return v;
}

TEST(OpenMptSuite, LeftAndRightAgree)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // Through ec a missing directory just yields no files, which the assertion below reports with
    // the path.
    for (const auto& e : std::filesystem::directory_iterator(kSuiteDir, ec))
        if (e.path().extension() == ".xm")
            files.push_back(e.path());
    ASSERT_FALSE(files.empty()) << "no test modules in " << kSuiteDir;
    // Sorted so the printed report keeps the same order from run to run.
    std::sort(files.begin(), files.end());
    int passed = 0;
    for (const auto& f : files) {
        const std::string name = f.stem().string();
        const Verdict v = judge(f.string());
        passed += v.pass();
        std::printf("%-28s %s  L-R median %5.2f dB  p95 %5.2f dB%s\n", name.c_str(), v.pass() ? "pass" : "FAIL",
                    v.lr.median, v.lr.p95, v.quiet ? "  (quiet)" : "");
        // Only the listed modules can fail the test; the rest are just reported.
        if (kMustPass.count(name)) {
            EXPECT_TRUE(v.pass()) << name << ": L-R median " << v.lr.median << " p95 " << v.lr.p95;
        }
    }
    std::printf("%d of %zu modules agree\n", passed, files.size());
}

}  // namespace
