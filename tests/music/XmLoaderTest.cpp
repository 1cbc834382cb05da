// Damaged files give no module and never a read outside the buffer (the
// tests also run under AddressSanitizer in the sanitizer build).
#include "XmTestSongs.h"
#include "media/xm/XmLoader.h"
#include "media/xm/XmWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

void put16(std::vector<uint8_t>& b, size_t at, unsigned v)
{
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

std::vector<uint8_t> goodFile()
{
    XmModule m = xmtest::simpleSong(2, 4);
    m.patterns[0].at(0, 0) = {49, 1, 0, 0, 0};
    return XmWriter::write(m);
}

constexpr size_t kPattern = 336;                            // first pattern header
size_t instrumentOffset(const std::vector<uint8_t>& f) { return kPattern + 9 + (f[kPattern + 7] | f[kPattern + 8] << 8); }

struct Damage {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
};

const Damage kDamages[] = {
    {"wrong signature", [](auto& f) { f[0] = 'e'; }},
    {"unknown version", [](auto& f) { put16(f, 58, 0x0105); }},
    {"version 0x0101", [](auto& f) { put16(f, 58, 0x0101); }},
    {"header size past the end", [](auto& f) { put32(f, 60, 0x7FFFFFFF); }},
    {"song length over 256", [](auto& f) { put16(f, 64, 257); }},
    {"no channels", [](auto& f) { put16(f, 68, 0); }},
    {"33 channels", [](auto& f) { put16(f, 68, 33); }},
    {"300 instruments", [](auto& f) { put16(f, 72, 300); }},
    {"more patterns than stored", [](auto& f) { put16(f, 70, 5); }},
    {"pattern of 0 rows", [](auto& f) { put16(f, kPattern + 5, 0); }},
    {"pattern of 1000 rows", [](auto& f) { put16(f, kPattern + 5, 1000); }},
    {"packed size past the end", [](auto& f) { put16(f, kPattern + 7, 0xFFFF); }},
    {"pattern header size past the end", [](auto& f) { put32(f, kPattern, 0xFFFFFFF0); }},
    {"17 samples", [](auto& f) { put16(f, instrumentOffset(f) + 27, 17); }},
    {"instrument header size past the end", [](auto& f) { put32(f, instrumentOffset(f), 0x10000000); }},
    {"sample longer than the file", [](auto& f) { put32(f, instrumentOffset(f) + 263, 0x7FFFFFFF); }},
    {"sample length 4 GB", [](auto& f) { put32(f, instrumentOffset(f) + 263, 0xFFFFFFFF); }},
    {"truncated sample data", [](auto& f) { f.resize(f.size() - 1); }},
    {"truncated inside the header", [](auto& f) { f.resize(100); }},
    {"empty", [](auto& f) { f.clear(); }},
};

TEST(XmLoader, DamagedFilesGiveNoModule)
{
    ASSERT_TRUE(XmLoader::load(goodFile().data(), goodFile().size()).has_value());
    for (const Damage& d : kDamages) {
        std::vector<uint8_t> f = goodFile();
        d.apply(f);
        // Exactly the bytes given: a copy, so that a read past them is caught.
        const std::vector<uint8_t> exact(f.begin(), f.end());
        EXPECT_FALSE(XmLoader::load(exact.data(), exact.size()).has_value()) << d.name;
    }
}

TEST(XmLoader, EveryTruncationFailsCleanly)
{
    const std::vector<uint8_t> f = goodFile();
    for (size_t n = 0; n < f.size(); ++n) {
        const std::vector<uint8_t> cut(f.begin(), f.begin() + static_cast<long>(n));
        EXPECT_FALSE(XmLoader::load(cut.data(), cut.size()).has_value()) << n;
    }
}

TEST(XmLoader, ToleratesWhatFastTracker2Tolerates)
{
    std::vector<uint8_t> f = goodFile();
    put16(f, 64, 0);              // song length 0 plays order 0
    put16(f, 66, 9);              // restart past the end
    f[80] = 3;                    // order 0 names a pattern the file lacks
    f.push_back(0);               // trailing junk
    const std::optional<XmModule> m = XmLoader::load(f.data(), f.size());
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->orders, std::vector<uint8_t>{3});
    EXPECT_EQ(m->restart, 0);
    ASSERT_EQ(m->patterns.size(), 4u);
    EXPECT_EQ(m->patterns[3].rows, 64);
    EXPECT_EQ(m->patterns[3].channels, 2);
}

TEST(XmLoader, CellRules)
{
    XmModule m = xmtest::simpleSong(4, 1);
    m.patterns[0].at(0, 0) = {97, 0, 0, 0, 0};      // key-off as the file stores it
    m.patterns[0].at(0, 1) = {120, 200, 0, 0, 0};   // note past key-off, instrument above 128
    m.patterns[0].at(0, 2) = {1, 128, 0x10, 36, 9}; // effect past Z
    std::vector<uint8_t> f = XmWriter::write(m);
    const std::optional<XmModule> back = XmLoader::load(f.data(), f.size());
    ASSERT_TRUE(back.has_value());
    const XmPattern& p = back->patterns[0];
    EXPECT_EQ(p.at(0, 0).note, XmCell::kKeyOff);
    EXPECT_EQ(p.at(0, 1).note, 0);
    EXPECT_EQ(p.at(0, 1).instrument, 0);
    EXPECT_EQ(p.at(0, 2), (XmCell{1, 128, 0x10, 0, 0}));

    // Stored without data, a pattern is 64 empty rows whatever its row count.
    XmModule empty = xmtest::simpleSong(2, 16);
    std::vector<uint8_t> e = XmWriter::write(empty);
    put16(e, kPattern + 7, 0);
    e.erase(e.begin() + kPattern + 9, e.begin() + kPattern + 9 + 32);
    const std::optional<XmModule> blank = XmLoader::load(e.data(), e.size());
    ASSERT_TRUE(blank.has_value());
    EXPECT_EQ(blank->patterns[0].rows, 64);
}

TEST(XmLoader, BadLoopsAreDroppedAndVolumeClamped)
{
    XmModule m = xmtest::simpleSong(1, 1);
    XmSample& s = m.instruments[0].samples[0];
    s.loopStart = 200;
    s.loopLength = 100;    // runs past the 256 frames
    s.volume = 80;
    std::vector<uint8_t> f = XmWriter::write(m);
    const std::optional<XmModule> back = XmLoader::load(f.data(), f.size());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->instruments[0].samples[0].loop, XmSample::kNoLoop);
    EXPECT_EQ(back->instruments[0].samples[0].volume, 64);
}

// Versions 0x0102 and 0x0103 store the instruments before the patterns, and
// 0x0102 keeps a pattern's row count in one byte holding rows - 1.
TEST(XmLoader, ReadsVersions0102And0103)
{
    XmModule m = xmtest::simpleSong(2, 4);
    m.patterns[0].at(0, 0) = {49, 1, 0, 0, 0};
    m.patterns[0].at(3, 1) = {50, 1, 0x20, 0xA, 0x01};
    const std::vector<uint8_t> f = XmWriter::write(m);
    const std::optional<XmModule> current = XmLoader::load(f.data(), f.size());
    ASSERT_TRUE(current.has_value());
    const size_t patternsEnd = instrumentOffset(f);
    for (unsigned version : {0x0102u, 0x0103u}) {
        std::vector<uint8_t> old(f.begin(), f.begin() + kPattern);
        put16(old, 58, version);
        old.insert(old.end(), f.begin() + static_cast<long>(patternsEnd), f.end());
        std::vector<uint8_t> pattern(f.begin() + kPattern, f.begin() + static_cast<long>(patternsEnd));
        if (version == 0x0102) {
            put32(pattern, 0, 8);
            pattern[5] = 3;                      // rows - 1
            pattern.erase(pattern.begin() + 6);  // no high byte
        }
        old.insert(old.end(), pattern.begin(), pattern.end());
        const std::optional<XmModule> back = XmLoader::load(old.data(), old.size());
        ASSERT_TRUE(back.has_value()) << std::hex << version;
        EXPECT_EQ(*back, *current) << std::hex << version;
    }
}

// A stereo sample holds its left half, then its right half, each delta coded
// on its own; loop points count both halves. It plays mixed down to one.
TEST(XmLoader, StereoSamplesAreMixedDown)
{
    XmModule m = xmtest::simpleSong(1, 1);
    XmSample& s = m.instruments[0].samples[0];
    s.sixteenBit = true;
    s.pcm = {1000, 3000, -2000, 0, 3000, 1000, 0, 0};   // left ends at 0, so the right half's deltas start afresh
    s.loop = XmSample::kForward;
    s.loopStart = 2;
    s.loopLength = 4;
    std::vector<uint8_t> f = XmWriter::write(m);
    f[instrumentOffset(f) + 263 + 14] |= 0x20;            // the sample's type: stereo
    const std::optional<XmModule> back = XmLoader::load(f.data(), f.size());
    ASSERT_TRUE(back.has_value());
    const XmSample& mixed = back->instruments[0].samples[0];
    EXPECT_EQ(mixed.pcm, (std::vector<int16_t>{2000, 2000, -1000, 0}));
    EXPECT_EQ(mixed.loop, XmSample::kForward);
    EXPECT_EQ(mixed.loopStart, 1u);
    EXPECT_EQ(mixed.loopLength, 2u);
}

}  // namespace
