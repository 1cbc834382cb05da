/*
 * Tests WavReader::read on RIFF/WAVE files built in memory with wavfixture. It covers the layouts
 * the reader accepts, the broken or unsupported files it rejects, and the rule that a failed read
 * leaves its PcmSound output untouched. It also checks that every prefix of a valid file is
 * rejected, and that PcmSound::swapChannels swaps only stereo samples. Each good case compares
 * channels, bits, rate and the exact sample bytes.
 */
#include "media/WavReader.h"
#include "sound/WavFixture.h"

#include <gtest/gtest.h>

using namespace wavfixture;

namespace {

// Bytes 0..n-1, enough to tell every sample apart.
Bytes counting(size_t n)
{
    Bytes b(n);
    // Byte i holds i*7+1 modulo 256, for example 1, 8, 15. Because 7 and 256 share no factor,
    // every byte differs for n up to 256.
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 7 + 1);
    return b;
}

// The extensible format description naming plain PCM (or another subformat).
Bytes extensibleFmt(unsigned channels, unsigned bits, unsigned subFormat)
{
    // Tag 0xFFFE marks the extensible form. Its 22 extra bytes are 2 of valid bits, 4 of channel
    // mask (3 for stereo, 4 otherwise), 2 of subformat and a fixed 14-byte remainder.
    Bytes b = fmtBody(0xFFFE, channels, 22050, bits);
    put16(b, 22);           // extra bytes
    put16(b, bits);         // valid bits
    put32(b, channels == 2 ? 3u : 4u);
    put16(b, subFormat);
    const uint8_t tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    b.insert(b.end(), tail, tail + 14);
    return b;
}

struct GoodCase {
    const char* name;
    Bytes file;
    int channels, bits, rate;
    Bytes samples;
};

TEST(WavReader, ReadsPcmFilesOfEveryKind)
{
    const Bytes twelve = counting(12);
    Bytes fmtWithExtra = fmtBody(1, 1, 8000, 16);
    // A zero extra-size field makes the fmt body 18 bytes, which the reader must accept beside the
    // plain 16.
    put16(fmtWithExtra, 0);
    const std::vector<GoodCase> cases = {
        {"8-bit mono", pcmWav(1, 8, 11025, twelve), 1, 8, 11025, twelve},
        {"16-bit mono", pcmWav(1, 16, 22050, twelve), 1, 16, 22050, twelve},
        {"8-bit stereo", pcmWav(2, 8, 44100, twelve), 2, 8, 44100, twelve},
        {"16-bit stereo", pcmWav(2, 16, 48000, twelve), 2, 16, 48000, twelve},
        {"fmt after data", riff({{"data", twelve}, {"fmt ", fmtBody(1, 2, 22050, 16)}}), 2, 16, 22050, twelve},
        {"odd chunk padded before fmt",
         riff({{"LIST", counting(5)}, {"fmt ", fmtBody(1, 1, 22050, 8)}, {"data", counting(7)}}), 1, 8, 22050,
         counting(7)},
        {"odd last chunk without its pad byte", [] {
             Bytes f = riff({{"fmt ", fmtBody(1, 1, 22050, 8)}, {"data", counting(7)}});
             // The 7-byte data chunk was padded to 8. Removing the pad and lowering the RIFF
             // size's low byte by one keeps the declared size equal to the file length.
             f.pop_back();
             f[4] -= 1;
             return f;
         }(), 1, 8, 22050, counting(7)},
        {"fmt with extra bytes", riff({{"fmt ", fmtWithExtra}, {"data", twelve}}), 1, 16, 8000, twelve},
        {"extensible PCM", riff({{"fmt ", extensibleFmt(2, 16, 1)}, {"data", twelve}}), 2, 16, 22050, twelve},
        {"partial last frame dropped", pcmWav(2, 16, 22050, counting(14)), 2, 16, 22050, twelve},
        {"second data chunk ignored",
         riff({{"fmt ", fmtBody(1, 1, 22050, 8)}, {"data", twelve}, {"data", counting(3)}}), 1, 8, 22050, twelve},
        {"bytes after the RIFF form ignored", [&] {
             Bytes f = pcmWav(1, 8, 22050, twelve);
             // The 8 bytes lie outside the size the RIFF header declares.
             f.insert(f.end(), {'j', 'u', 'n', 'k', 9, 9, 9, 9});
             return f;
         }(), 1, 8, 22050, twelve},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.name);
        PcmSound pcm;
        ASSERT_TRUE(WavReader::read(c.file.data(), c.file.size(), pcm));
        EXPECT_EQ(pcm.channels, c.channels);
        EXPECT_EQ(pcm.bitsPerSample, c.bits);
        EXPECT_EQ(pcm.sampleRate, c.rate);
        EXPECT_EQ(pcm.samples, c.samples);
    }
}

TEST(WavReader, RefusesBrokenAndUnsupportedFiles)
{
    const Bytes four = counting(4);
    const Bytes fmt = fmtBody(1, 1, 22050, 16);
    // "partial last frame" above and "less than a frame" here both rely on the block size. 16-bit
    // stereo uses 4-byte frames, so 14 bytes keep 12 and 3 bytes keep none.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"not RIFF", [&] { Bytes f = pcmWav(1, 16, 22050, four); f[0] = 'X'; return f; }()},
        {"RIFF but not WAVE", [&] { Bytes f = pcmWav(1, 16, 22050, four); f[8] = 'A'; return f; }()},
        {"RIFF size past the end", riff({{"fmt ", fmt}, {"data", four}}, 1000)},
        {"data chunk past the end", riff({{"fmt ", fmt}, {"data", four, 400}})},
        {"fmt chunk past the end", riff({{"data", four}, {"fmt ", fmt, 0x7FFFFFF0}})},
        {"no fmt", riff({{"data", four}})},
        {"no data", riff({{"fmt ", fmt}})},
        {"empty data", riff({{"fmt ", fmt}, {"data", {}}})},
        {"less than a frame", riff({{"fmt ", fmtBody(1, 2, 22050, 16)}, {"data", counting(3)}})},
        {"fmt too short", riff({{"fmt ", Bytes(fmt.begin(), fmt.begin() + 14)}, {"data", four}})},
        {"compressed (ADPCM)", riff({{"fmt ", fmtBody(2, 1, 22050, 4, 256)}, {"data", four}})},
        {"floating point", riff({{"fmt ", fmtBody(3, 1, 22050, 32)}, {"data", four}})},
        {"extensible, not PCM", riff({{"fmt ", extensibleFmt(2, 16, 3)}, {"data", four}})},
        {"zero channels", riff({{"fmt ", fmtBody(1, 0, 22050, 16, 2)}, {"data", four}})},
        {"three channels", riff({{"fmt ", fmtBody(1, 3, 22050, 16)}, {"data", counting(6)}})},
        {"24 bits", riff({{"fmt ", fmtBody(1, 1, 22050, 24)}, {"data", counting(6)}})},
        {"zero rate", riff({{"fmt ", fmtBody(1, 1, 0, 16)}, {"data", four}})},
        {"block size disagrees", riff({{"fmt ", fmtBody(1, 2, 22050, 16, 2)}, {"data", four}})},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        PcmSound pcm;
        // 9 is a sentinel no valid read would set, so any change to the output shows.
        pcm.channels = 9;
        EXPECT_FALSE(WavReader::read(file.data(), file.size(), pcm));
        EXPECT_EQ(pcm.channels, 9) << "a failed read leaves the result alone";
    }
}

TEST(WavReader, EveryTruncationOfAFileFails)
{
    // The file is valid, so the first read succeeds. Unlike the unpadded case above, no size is
    // lowered here, so even the cut of one final byte leaves a chunk or the RIFF form short.
    const Bytes file = riff({{"LIST", counting(5)}, {"fmt ", fmtBody(1, 2, 22050, 16)}, {"data", counting(40)}});
    PcmSound pcm;
    ASSERT_TRUE(WavReader::read(file.data(), file.size(), pcm));
    for (size_t size = 0; size < file.size(); ++size) {
        Bytes cut(file.begin(), file.begin() + static_cast<long>(size));
        EXPECT_FALSE(WavReader::read(cut.data(), cut.size(), pcm)) << size << " bytes";
    }
}

TEST(PcmSound, SwapChannelsExchangesLeftAndRightOfStereoOnly)
{
    struct Case { int channels, bits; Bytes in, out; };
    // For 16-bit stereo each 4-byte frame swaps its two 2-byte samples. For 8-bit stereo each byte
    // pair swaps, and mono is left as it is.
    const std::vector<Case> cases = {
        {2, 16, {1, 2, 3, 4, 5, 6, 7, 8}, {3, 4, 1, 2, 7, 8, 5, 6}},
        {2, 8, {1, 2, 3, 4}, {2, 1, 4, 3}},
        {1, 16, {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        PcmSound pcm;
        pcm.channels = c.channels;
        pcm.bitsPerSample = c.bits;
        pcm.samples = c.in;
        pcm.swapChannels();
        EXPECT_EQ(pcm.samples, c.out) << c.channels << " channels, " << c.bits << " bits";
    }
}

}
