// tintra-xmcompare: measures how alike two renders of one module sound, ours
// against a reference player's. scripts/compare-xmp runs it on every module.
//
//   tintra-xmcompare OURS.wav REFERENCE.wav
//
// prints one line of numbers:
//   env-left env-right band correlation ours-lr-median ours-lr-p95 ours-quiet ref-lr-median ref-lr-p95 ref-quiet
// env-*: median difference of the 10 ms loudness envelopes (dB, after removing
// their median offset); band: median difference of the one-third-octave band
// levels of the whole render (dB, offset removed); correlation: of the mono
// loudness envelopes; *-lr-*: left against right of each render (the OpenMPT
// test modules sound alike on both sides when played right); *-quiet: 1 when
// the render stays below the floor throughout.
#include "music/AudioCompare.h"

#include <cstdio>

namespace {

struct Sides {
    audiocmp::Difference lr;
    bool quiet = false;
};

Sides leftAgainstRight(const audiocmp::Stereo& s)
{
    Sides out;
    out.lr = audiocmp::compareLevels(audiocmp::loudness(s.left), audiocmp::loudness(s.right), false);
    out.quiet = out.lr.compared == 0;
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tintra-xmcompare OURS.wav REFERENCE.wav\n");
        return 2;
    }
    const audiocmp::Stereo ours = audiocmp::readWav(argv[1]);
    const audiocmp::Stereo ref = audiocmp::readWav(argv[2]);
    if (ours.left.empty() || ref.left.empty()) {
        std::fprintf(stderr, "tintra-xmcompare: %s is not a 16-bit stereo WAV file\n", ours.left.empty() ? argv[1] : argv[2]);
        return 1;
    }
    const auto envL = audiocmp::compareLevels(audiocmp::loudness(ours.left), audiocmp::loudness(ref.left), true);
    const auto envR = audiocmp::compareLevels(audiocmp::loudness(ours.right), audiocmp::loudness(ref.right), true);
    const auto band = audiocmp::compareLevels(audiocmp::thirdOctaveBands(audiocmp::mono(ours)),
                                              audiocmp::thirdOctaveBands(audiocmp::mono(ref)), true);
    const double corr = audiocmp::correlation(audiocmp::loudness(audiocmp::mono(ours)), audiocmp::loudness(audiocmp::mono(ref)));
    const Sides a = leftAgainstRight(ours), b = leftAgainstRight(ref);
    std::printf("%.2f %.2f %.2f %.3f %.2f %.2f %d %.2f %.2f %d\n", envL.median, envR.median, band.median, corr,
                a.lr.median, a.lr.p95, a.quiet ? 1 : 0, b.lr.median, b.lr.p95, b.quiet ? 1 : 0);
    return 0;
}
