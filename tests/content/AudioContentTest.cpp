// The generated sound effects and tunes: every file the game names is there,
// the WAVs are clean 16-bit PCM at a sane level, and the tunes are real XM
// songs that use the effects our player must handle and last one to three minutes.
#include "Content.h"
#include "core/AppSettings.h"
#include "media/MusicPlayer.h"
#include "media/xm/XmLoader.h"
#include "media/xm/XmRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// One generated file as handed to the sink: its bytes and the scramble flag that came with it.
struct File {
    std::vector<uint8_t> bytes;
    bool scrambled = false;
};

class CapturingSink final : public ContentSink {
public:
    // A second file under a name already seen is reported as a failure; the later bytes then
    // replace the earlier ones.
    void add(const std::string& name, std::vector<uint8_t> bytes, bool scramble) override
    {
        EXPECT_EQ(files.count(name), 0u) << name << " added twice";
        files[name] = {std::move(bytes), scramble};
    }
    std::map<std::string, File> files;
};

std::map<std::string, File> generate()
{
    CapturingSink sink;
    addAudioContent(sink);
    return sink.files;
}

const std::map<std::string, File>& audio()
{
    // Generated once, on the first call, and shared by every test after that.
    static const std::map<std::string, File> files = generate();
    return files;
}

const std::vector<uint8_t>& bytesOf(const std::string& name)
{
    // An unknown name yields an empty vector rather than an error, so the parsers reject it
    // instead of reading past the end.
    static const std::vector<uint8_t> none;
    const auto it = audio().find(name);
    return it == audio().end() ? none : it->second.bytes;
}

const std::vector<std::string> kSounds = {
    "wav/start_paint.wav", "wav/wrong_paint.wav", "wav/lev_complete.wav", "wav/life_lost.wav",
    "wav/game_over.wav", "wav/bonus.wav", "wav/btn_click.wav",
};
const std::vector<std::string> kTunes = {
    "music/menu.xm", "music/game01.xm", "music/game02.xm", "music/game03.xm", "music/game04.xm",
};

TEST(AudioContent, AddsEveryNamedSoundAndTunePlain)
{
    std::set<std::string> expected(kSounds.begin(), kSounds.end());
    expected.insert(kTunes.begin(), kTunes.end());
    std::set<std::string> got;
    for (const auto& [name, file] : audio()) {
        got.insert(name);
        EXPECT_FALSE(file.scrambled) << name;
    }
    EXPECT_EQ(got, expected);
}

TEST(AudioContent, IsTheSameOnEveryRun)
{
    const std::map<std::string, File> again = generate();
    ASSERT_EQ(again.size(), audio().size());
    for (const auto& [name, file] : audio())
        EXPECT_TRUE(again.at(name).bytes == file.bytes) << name;
}

// ---- sound effects --------------------------------------------------------

uint32_t le(const std::vector<uint8_t>& b, size_t at, int size)
{
    // Reads an unsigned little-endian value of size bytes, starting from the highest byte. For
    // example, bytes 0x10 0x27 read with size 2 give 0x2710, which is 10000.
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = v << 8 | b[at + static_cast<size_t>(i)];
    return v;
}

struct Wav {
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<int16_t> pcm;   // interleaved
};

// Walks the RIFF chunks; nothing outside the bytes is read.
std::optional<Wav> parseWav(const std::vector<uint8_t>& b)
{
    // The RIFF size field counts everything after its own 8-byte header, so it must equal the
    // total size minus 8.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    if (le(b, 4, 4) != b.size() - 8)
        return std::nullopt;
    Wav wav;
    bool haveFormat = false, haveData = false;
    // Each chunk has an 8-byte header of id and size. The size is compared with the bytes that
    // remain, written so that it cannot overflow, before any of the body is read.
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = le(b, at + 4, 4);
        const size_t body = at + 8;
        if (size > b.size() - body)
            return std::nullopt;
        // Field offsets inside the fmt body: format at 0, channels at 2, rate at 4, bits per
        // sample at 14.
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            wav.format = static_cast<int>(le(b, body, 2));
            wav.channels = static_cast<int>(le(b, body + 2, 2));
            wav.rate = static_cast<int>(le(b, body + 4, 4));
            wav.bits = static_cast<int>(le(b, body + 14, 2));
            haveFormat = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // The samples are read as 16-bit; an odd last byte in the data is ignored.
            for (size_t i = 0; i + 1 < size; i += 2)
                wav.pcm.push_back(static_cast<int16_t>(le(b, body + i, 2)));
            haveData = true;
        }
        // Chunks are padded to even length: a body of 5 bytes puts the next chunk at body + 6.
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData)
        return std::nullopt;
    return wav;
}

struct SoundCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

class SoundEffect : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundEffect, IsShortCleanPcmPeakingNearMinusSevenDb)
{
    const SoundCase& c = GetParam();
    const std::optional<Wav> wav = parseWav(bytesOf(c.name));
    ASSERT_TRUE(wav) << c.name << " is not a RIFF WAVE file";
    EXPECT_EQ(wav->format, 1);
    EXPECT_EQ(wav->bits, 16);
    EXPECT_TRUE(wav->channels == 1 || wav->channels == 2);
    EXPECT_TRUE(wav->rate == 22050 || wav->rate == 44100);
    ASSERT_GT(wav->channels, 0);
    ASSERT_FALSE(wav->pcm.empty());

    // The interleaved count is divided by the channels and by the rate: 88200 values in stereo at
    // 44100 Hz give 1 s.
    const double seconds = double(wav->pcm.size()) / wav->channels / wav->rate;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);

    double peak = 0.0, sum = 0.0;
    for (int16_t s : wav->pcm) {
        peak = std::max(peak, std::abs(double(s)));
        sum += s;
    }
    // Peak relative to full scale: a peak of 14600 gives 20·log10(14600/32768), about -7.02 dB,
    // which is within the 0.5 dB tolerance.
    const double peakDb = 20.0 * std::log10(peak / 32768.0);
    EXPECT_NEAR(peakDb, -7.0, 0.5);
    // The mean sample must stay under 0.5% of full scale, that is below about 164.
    EXPECT_LT(std::abs(sum / double(wav->pcm.size())), 0.005 * 32768) << "DC offset";
    // Faded in and out: the first and last values are close to silence, so nothing clicks.
    EXPECT_LT(std::abs(wav->pcm.front()), 300);
    EXPECT_LT(std::abs(wav->pcm.back()), 300);
}

INSTANTIATE_TEST_SUITE_P(AudioContent, SoundEffect,
                         ::testing::Values(SoundCase{"wav/start_paint.wav", 0.15, 1.0},
                                           SoundCase{"wav/wrong_paint.wav", 0.1, 1.0},
                                           SoundCase{"wav/lev_complete.wav", 0.5, 2.5},
                                           SoundCase{"wav/life_lost.wav", 0.5, 2.5},
                                           SoundCase{"wav/game_over.wav", 1.5, 5.0},
                                           SoundCase{"wav/bonus.wav", 0.3, 1.5},
                                           SoundCase{"wav/btn_click.wav", 0.01, 0.15}),
                         [](const auto& test) {
                             std::string n = test.param.name;
                             // Strips "wav/" and ".wav" for the test name: "wav/bonus.wav", 13
                             // characters, gives substr(4, 5) = "bonus".
                             return n.substr(4, n.size() - 8);
                         });

// ---- tunes ----------------------------------------------------------------

struct EffectUse {
    bool arpeggio = false, portamento = false, vibrato = false, volumeSlide = false, patternBreak = false;
};

EffectUse effectsIn(const XmModule& song)
{
    EffectUse use;
    for (const XmPattern& p : song.patterns)
        for (const XmCell& c : p.cells) {
            // Effect 0 counts only with a non-zero parameter. Effects 5 and 6 each count towards
            // two flags, as they appear in both the slide and the portamento or vibrato lists.
            use.arpeggio |= c.effect == 0x0 && c.param != 0;
            use.portamento |= c.effect == 0x1 || c.effect == 0x2 || c.effect == 0x3 || c.effect == 0x5;
            use.vibrato |= c.effect == 0x4 || c.effect == 0x6;
            use.volumeSlide |= c.effect == 0xA || c.effect == 0x5 || c.effect == 0x6;
            use.patternBreak |= c.effect == 0xD;
        }
    return use;
}

class Tune : public ::testing::TestWithParam<std::string> {
protected:
    // Checks the 17-byte header text and loads the song. On failure it records a non-fatal failure
    // and returns an empty module, so the calling test's checks fail instead of crashing.
    XmModule load()
    {
        const std::vector<uint8_t>& bytes = bytesOf(GetParam());
        EXPECT_GE(bytes.size(), 17u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + std::min<size_t>(17, bytes.size())), "Extended Module: ");
        std::optional<XmModule> song = XmLoader::load(bytes.data(), bytes.size());
        EXPECT_TRUE(song) << GetParam() << " does not load";
        return song.value_or(XmModule{});
    }
};

TEST_P(Tune, IsAnXmSongWithSynthesisedInstrumentsAndEnvelopes)
{
    const XmModule song = load();
    EXPECT_GE(song.channels, 6);
    EXPECT_TRUE(song.linearFrequencies);
    EXPECT_LE(bytesOf(GetParam()).size(), 200u * 1024) << "keep the music small";
    ASSERT_GE(song.instruments.size(), 4u);
    int enveloped = 0, sustained = 0, looped = 0;
    for (const XmInstrument& ins : song.instruments) {
        ASSERT_FALSE(ins.samples.empty()) << ins.name;
        for (const XmSample& s : ins.samples) {
            EXPECT_FALSE(s.pcm.empty()) << ins.name;
            if (s.loop != XmSample::kNoLoop) {
                // A loop must end inside the sample's data.
                EXPECT_LE(s.loopStart + s.loopLength, s.pcm.size()) << ins.name;
            }
        }
        enveloped += ins.volumeEnvelope.enabled;
        sustained += ins.volumeEnvelope.enabled && ins.volumeEnvelope.sustain;
        looped += ins.volumeEnvelope.enabled && ins.volumeEnvelope.loop;
    }
    EXPECT_GE(enveloped, 4);
    EXPECT_GE(sustained, 1);
    EXPECT_GE(looped, 1);
}

TEST_P(Tune, UsesTheEffectsOurPlayerMustHandle)
{
    const XmModule song = load();
    const EffectUse use = effectsIn(song);
    EXPECT_TRUE(use.arpeggio);
    EXPECT_TRUE(use.portamento);
    EXPECT_TRUE(use.vibrato);
    EXPECT_TRUE(use.volumeSlide);
    EXPECT_TRUE(use.patternBreak);
    // The song loops past its introduction.
    EXPECT_GT(song.restart, 0);
    EXPECT_LT(song.restart, static_cast<int>(song.orders.size()));
}

// Plays the whole song (up to where it loops) through the game's own player.
TEST_P(Tune, PlaysOneToThreeMinutesWithoutGapsOrClipping)
{
    const std::vector<uint8_t>& bytes = bytesOf(GetParam());
    std::unique_ptr<XmRenderer> player = XmRenderer::load(bytes.data(), bytes.size());
    ASSERT_TRUE(player);
    // Blocks of 0.1 s; the buffer holds two values per frame, as the output is interleaved stereo.
    constexpr int kBlock = XmRenderer::kRate / 10;   // 0.1 s
    std::vector<int16_t> pcm(2 * kBlock);
    int quietBlocks = 0, longestQuiet = 0, clipped = 0;
    // Renders until the player reports the end, capped at 200 s of song, so a song that never ends
    // still stops and then fails the length check.
    while (!player->ended() && player->songFrames() < 200u * XmRenderer::kRate) {
        player->render(pcm.data(), kBlock);
        double energy = 0.0;
        for (int16_t v : pcm) {
            energy += double(v) * v;
            clipped += v == 32767 || v == -32768;
        }
        // A block whose RMS is under 100 counts as silent.
        const bool quiet = std::sqrt(energy / double(pcm.size())) < 100.0;   // about -50 dBFS
        // Quiet blocks are counted in a row, and the count resets on a loud block or once the song
        // has ended, so silence at the end is not held against the song. Ten quiet blocks in a row
        // make a second, which fails.
        quietBlocks = quiet && !player->ended() ? quietBlocks + 1 : 0;
        longestQuiet = std::max(longestQuiet, quietBlocks);
    }
    const double seconds = double(player->songFrames()) / XmRenderer::kRate;
    EXPECT_TRUE(player->ended());
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 180.0);
    EXPECT_LT(longestQuiet, 10) << "a second or more of silence inside the song";
    EXPECT_EQ(clipped, 0);
}

// The loudness of samples (interleaved or not) in dB of full scale.
double rmsDb(const std::vector<int16_t>& pcm)
{
    double energy = 0.0;
    for (int16_t v : pcm) energy += double(v) * v;
    // max(size, 1) avoids dividing by zero; an empty buffer then gives log10(0), minus infinity,
    // rather than NaN. As an example, an RMS of 16384 gives about -6.02 dB.
    return 20.0 * std::log10(std::sqrt(energy / double(std::max<size_t>(pcm.size(), 1))) / 32768.0);
}

// At the default settings the music sits within 6 dB of the effects (they
// were 12 dB louder): each tune, played through the game's player at the
// music bar's default gain, against the effects' average loudness.
TEST_P(Tune, SitsWithinSixDbOfTheEffectsAtTheDefaultVolume)
{
    double effects = 0.0;
    const char* names[] = {"wav/start_paint.wav", "wav/wrong_paint.wav", "wav/lev_complete.wav", "wav/life_lost.wav",
                           "wav/game_over.wav", "wav/bonus.wav", "wav/btn_click.wav"};
    for (const char* name : names) {
        const std::optional<Wav> wav = parseWav(bytesOf(name));
        ASSERT_TRUE(wav) << name;
        // The effects' level is the plain mean of their dB values, each sound weighted equally,
        // not the level of their combined energy.
        effects += rmsDb(wav->pcm) / static_cast<double>(std::size(names));
    }
    const std::vector<uint8_t>& bytes = bytesOf(GetParam());
    std::unique_ptr<XmRenderer> player = XmRenderer::load(bytes.data(), bytes.size());
    ASSERT_TRUE(player);
    // The music is rendered at the gain the default music volume maps to, so the comparison
    // reflects what the player hears by default.
    player->setMasterGain(MusicPlayer::gainOf(AppSettings::kDefaultMusicVolume));
    std::vector<int16_t> pcm(2 * 30 * XmRenderer::kRate);   // the first half minute
    player->render(pcm.data(), 30 * XmRenderer::kRate);
    const double music = rmsDb(pcm);
    EXPECT_LE(std::abs(music - effects), 6.0) << "music " << music << " dB, effects " << effects << " dB";
}

// The music bar spans from silence to clearly loud: nothing at 0, almost
// nothing at its first step, full scale at the default, and its end at
// least 8 dB above the default, each step louder than the one before.
TEST(MusicBar, SpansFromSilenceToClearlyLoud)
{
    EXPECT_EQ(MusicPlayer::gainOf(0), 0.0f);
    EXPECT_LT(MusicPlayer::gainOf(1), 0.001f);
    EXPECT_FLOAT_EQ(MusicPlayer::gainOf(AppSettings::kDefaultMusicVolume), 1.0f);
    // The top of the bar, 64, must be at least 8 dB above the default, measured as the gain ratio
    // in dB.
    EXPECT_GE(20.0 * std::log10(MusicPlayer::gainOf(64) / MusicPlayer::gainOf(AppSettings::kDefaultMusicVolume)), 8.0);
    // Each step of the bar must be strictly louder than the one before, from 1 up to 64.
    for (int v = 1; v <= 64; ++v) EXPECT_GT(MusicPlayer::gainOf(v), MusicPlayer::gainOf(v - 1)) << v;
}

INSTANTIATE_TEST_SUITE_P(AudioContent, Tune, ::testing::ValuesIn(kTunes), [](const auto& test) {
    std::string n = test.param;
    // Strips "music/" and ".xm" for the test name: "music/game01.xm", 15 characters, gives
    // substr(6, 6) = "game01".
    return n.substr(6, n.size() - 9);
});

}  // namespace
