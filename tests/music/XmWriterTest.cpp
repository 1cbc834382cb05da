/*
 * Builds a module whose fields stray from the defaults, writes it to bytes, loads them back and
 * requires an equal module. It also checks header bytes at fixed offsets, and checks cell packing
 * and delta-coded sample data byte by byte, so a writer and loader that agree on a wrong layout
 * still fail.
 */
#include "XmTestSongs.h"
#include "media/xm/XmLoader.h"
#include "media/xm/XmWriter.h"

#include <gtest/gtest.h>

namespace {

// Covers the Amiga period table, a 256-row pattern, orders that reuse a pattern, note 96, negative
// finetune, 8-bit and 16-bit samples, all three loop kinds, an odd loop length, a keymap sending
// notes 48 and up to sample 1, and an instrument with no samples.
XmModule richSong()
{
    XmModule m;
    m.name = "round trip";
    m.linearFrequencies = false;
    m.channels = 3;
    m.speed = 4;
    m.bpm = 140;
    m.restart = 1;
    m.orders = {1, 0, 1};
    XmPattern& a = m.patterns.emplace_back(32, 3);
    a.at(0, 0) = {49, 1, 0x40, 0x0F, 0x05};     // every field: stored unpacked
    a.at(1, 1) = {XmCell::kKeyOff, 0, 0, 0, 0};
    a.at(2, 2) = {0, 2, 0, 0x0E, 0xD2};
    a.at(31, 2) = {96, 0, 0xC8, 0, 0};
    XmPattern& b = m.patterns.emplace_back(256, 3);
    b.at(255, 0) = {1, 2, 0x10, 0x23, 0xFF};

    XmInstrument& lead = m.instruments.emplace_back(xmtest::instrumentWith(xmtest::sineSample(32, 2, false)));
    lead.name = "lead";
    lead.samples[0].name = "sine8";
    lead.samples[0].finetune = -100;
    lead.samples[0].relativeNote = 12;
    lead.samples[0].panning = 40;
    lead.samples[0].volume = 50;
    lead.volumeEnvelope = {{{0, 64}, {10, 32}, {40, 0}}, true, true, true, 1, 0, 1};
    lead.panningEnvelope = {{{0, 0}, {300, 64}}, true, false, false, 0, 0, 0};
    lead.vibratoType = 2;
    lead.vibratoSweep = 10;
    lead.vibratoDepth = 7;
    lead.vibratoRate = 33;
    lead.fadeout = 0x800;

    XmInstrument& bass = m.instruments.emplace_back();
    bass.name = "bass";
    bass.samples.push_back(xmtest::sineSample(100, 3, true));
    bass.samples.back().loop = XmSample::kPingPong;
    bass.samples.back().loopStart = 50;
    bass.samples.back().loopLength = 201;
    bass.samples.push_back(xmtest::sineSample(10, 1, false));
    bass.samples.back().loop = XmSample::kNoLoop;
    bass.samples.back().loopLength = 0;
    for (int n = 48; n < XmInstrument::kNotes; ++n)
        bass.keymap[static_cast<size_t>(n)] = 1;

    m.instruments.emplace_back().name = "empty";
    return m;
}

TEST(XmWriter, WhatItWritesLoadsBackUnchanged)
{
    const XmModule song = richSong();
    const std::vector<uint8_t> file = XmWriter::write(song);
    const std::optional<XmModule> back = XmLoader::load(file.data(), file.size());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->tracker, "Tintra");
    EXPECT_TRUE(*back == song);
    // Spot checks that catch a writer and a loader agreeing on a wrong layout.
    EXPECT_EQ(std::string(file.begin(), file.begin() + 17), "Extended Module: ");
    // Fixed header offsets: 0x1A at 37, version 0x0104 little-endian at 58, header size 276 at 60,
    // speed at 76 and BPM at 78.
    EXPECT_EQ(file[37], 0x1A);
    EXPECT_EQ(file[58] | file[59] << 8, 0x0104);
    EXPECT_EQ(file[60] | file[61] << 8, 276);
    EXPECT_EQ(file[76], 4);   // speed
    EXPECT_EQ(file[78], 140);
}

TEST(XmWriter, PacksCellsTheFastTrackerWay)
{
    XmPattern p(1, 4);
    p.at(0, 0) = {49, 1, 0x40, 0x0F, 0x05};
    p.at(0, 1) = {XmCell::kKeyOff, 0, 0, 0, 0};
    p.at(0, 3) = {0, 0, 0, 0x0C, 0x20};
    // A cell with all five fields is written whole as five bytes. Otherwise a flag byte with bit 7
    // set comes first, with bits 1, 2, 4, 8 and 16 for note, instrument, volume, effect and
    // parameter. So 0x81 97 is a key-off, 0x80 alone an empty cell, and 0x98 0x0C 0x20 an effect
    // with its parameter.
    const std::vector<uint8_t> expected = {49, 1, 0x40, 0x0F, 0x05, 0x81, 97, 0x80, 0x98, 0x0C, 0x20};
    EXPECT_EQ(XmWriter::packPattern(p), expected);
}

TEST(XmWriter, DeltaCodesSampleData)
{
    XmModule m = xmtest::simpleSong(2, 1);
    m.instruments[0].samples[0].pcm = {0, 256, -256, 0x7F00};
    m.instruments[0].samples[0].sixteenBit = false;
    m.instruments[0].samples[0].loop = XmSample::kNoLoop;
    m.instruments[0].samples[0].loopLength = 0;
    std::vector<uint8_t> file = XmWriter::write(m);
    // 8-bit samples keep their value in the high byte and are written as deltas: 0, 1, -1 and 0x7F
    // give 0, 1, 0xFE (-2) and 0x80 (0x7F minus -1).
    const std::vector<uint8_t> tail(file.end() - 4, file.end());
    EXPECT_EQ(tail, (std::vector<uint8_t>{0, 1, 0xFE, 0x80}));

    m.instruments[0].samples[0].sixteenBit = true;
    m.instruments[0].samples[0].pcm = {1000, -1000};
    file = XmWriter::write(m);
    const std::vector<uint8_t> tail16(file.end() - 4, file.end());
    // +1000, then -2000 as a 16-bit word
    EXPECT_EQ(tail16, (std::vector<uint8_t>{0xE8, 0x03, 0x30, 0xF8}));
}

}  // namespace
