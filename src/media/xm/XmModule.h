#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// An XM (FastTracker 2 extended module) song held in memory. XmLoader fills it
// from a file's bytes; XmWriter turns one built by hand back into a file, which
// is how the game's tunes and the music tests are made. Units follow the file
// format, except that sample positions and lengths count sample frames (not
// bytes) and sample data is always held as signed 16-bit PCM.

// One pattern cell. note: 0 none, 1..96 C-0..B-7, kKeyOff (97 in the file, held
// as 255 so that it is never mistaken for a pitch); instrument 0 none or
// 1..128; volume: the volume-column byte; effect 0..35 (0-9, A-Z) and its
// parameter.
struct XmCell {
    static constexpr uint8_t kKeyOff = 255;
    static constexpr uint8_t kFileKeyOff = 97;
    uint8_t note = 0;
    uint8_t instrument = 0;
    uint8_t volume = 0;
    uint8_t effect = 0;
    uint8_t param = 0;

    bool empty() const { return !note && !instrument && !volume && !effect && !param; }
    bool operator==(const XmCell&) const = default;
};

// Rows of cells, row by row and channel by channel within a row.
struct XmPattern {
    int rows = 64;
    int channels = 0;
    std::vector<XmCell> cells;   // rows * channels

    XmPattern() = default;
    // An empty pattern of the given size.
    XmPattern(int rowCount, int channelCount)
        : rows(rowCount), channels(channelCount),
          cells(static_cast<size_t>(rowCount) * static_cast<size_t>(channelCount)) {}
    // The cell at (row, channel); both must be in range.
    XmCell& at(int row, int channel) { return cells[static_cast<size_t>(row * channels + channel)]; }
    const XmCell& at(int row, int channel) const { return cells[static_cast<size_t>(row * channels + channel)]; }
    bool operator==(const XmPattern&) const = default;
};

struct XmEnvelopePoint {
    uint16_t x = 0;   // tick
    uint16_t y = 0;   // 0..64 (panning: 32 is the centre)
    bool operator==(const XmEnvelopePoint&) const = default;
};

// Volume or panning envelope of an instrument (at most 12 points).
struct XmEnvelope {
    static constexpr int kMaxPoints = 12;
    std::vector<XmEnvelopePoint> points;
    bool enabled = false;
    bool sustain = false;    // hold at sustainPoint until key-off
    bool loop = false;       // loop from loopEnd back to loopStart
    uint8_t sustainPoint = 0;
    uint8_t loopStart = 0;
    uint8_t loopEnd = 0;
    bool operator==(const XmEnvelope&) const = default;
};

struct XmSample {
    enum Loop : uint8_t { kNoLoop = 0, kForward = 1, kPingPong = 2 };
    std::string name;            // at most 22 characters are stored
    std::vector<int16_t> pcm;    // signed 16-bit PCM, one value per frame
    bool sixteenBit = false;     // 8-bit samples are stored as the high byte of pcm
    Loop loop = kNoLoop;
    uint32_t loopStart = 0;      // frames
    uint32_t loopLength = 0;     // frames
    uint8_t volume = 64;         // 0..64
    int8_t finetune = 0;         // 1/128 semitone
    uint8_t panning = 128;       // 0..255
    int8_t relativeNote = 0;     // semitones added to the pattern note
    bool operator==(const XmSample&) const = default;
};

struct XmInstrument {
    static constexpr int kMaxSamples = 16;
    static constexpr int kNotes = 96;
    std::string name;                       // at most 22 characters are stored
    std::array<uint8_t, kNotes> keymap{};   // sample index for each note C-0..B-7
    std::vector<XmSample> samples;
    XmEnvelope volumeEnvelope;
    XmEnvelope panningEnvelope;
    uint8_t vibratoType = 0;     // 0 sine, 1 square, 2 ramp up, 3 ramp down
    uint8_t vibratoSweep = 0;
    uint8_t vibratoDepth = 0;
    uint8_t vibratoRate = 0;
    uint16_t fadeout = 0;
    bool operator==(const XmInstrument&) const = default;
};

struct XmModule {
    static constexpr int kMaxChannels = 32;
    static constexpr int kMaxOrders = 256;
    static constexpr int kMaxPatterns = 256;
    static constexpr int kMaxInstruments = 128;
    static constexpr int kMaxRows = 256;

    std::string name;                   // at most 20 characters are stored
    std::string tracker = "Tintra";     // at most 20 characters are stored
    bool linearFrequencies = true;      // false: the Amiga period table
    int channels = 8;                   // 1..32
    int speed = 6;                      // ticks per row, 1..31
    int bpm = 125;                      // 32..255
    int restart = 0;                    // order to go on with after the last one
    std::vector<uint8_t> orders;        // pattern numbers, 1..256 entries
    std::vector<XmPattern> patterns;    // each with `channels` channels
    std::vector<XmInstrument> instruments;   // instrument n is instruments[n-1]
    bool operator==(const XmModule&) const = default;
};
