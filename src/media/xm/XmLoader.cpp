/*
 * Parses an XM module from memory into an XmModule. readModule checks signature and version, reads
 * the song header and order table, then patterns and instruments in the order the version stores
 * them, each reader returning the offset where the next begins. readInstrument reads all sample
 * headers before any sample data, which readSampleData decodes to 16-bit PCM. Failed bounds checks
 * throw ByteReader::Overrun; load turns that and allocation failure into no module.
 */
#include "media/xm/XmLoader.h"

#include "core/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace {

// A name field: its bytes up to the first zero, without trailing spaces.
std::string text(const ByteReader& in, uint64_t pos, size_t n)
{
    const char* p = reinterpret_cast<const char*>(in.at(pos, n));
    // strnlen stops at the first zero or after n bytes, so an unterminated field stays bounded;
    // at() has already required the n bytes.
    std::string s(p, strnlen(p, n));
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Fails the load unless ok.
void check(bool ok) { ByteReader::check(ok); }

constexpr int kEmptyPatternRows = 64;
constexpr size_t kSampleHeaderSize = 40;
constexpr size_t kInstrumentHeaderSize = 263;

// Unpacks one pattern's cells; returns the offset just past its data. Files of
// version 0x0102 store the row count as one byte holding rows - 1.
uint64_t readPattern(const ByteReader& in, uint64_t pos, int channels, bool byteRows, XmPattern& pattern)
{
    const uint32_t headerSize = in.u32(pos);
    // Version 0x0102 example: a byte of 63 gives 64 rows, and the packed size then sits one byte
    // earlier, at 6 instead of 7.
    const int rows = byteRows ? in.u8(pos + 5) + 1 : in.u16(pos + 5);
    const uint16_t packedSize = in.u16(pos + (byteRows ? 6 : 7));
    check(headerSize >= (byteRows ? 8u : 9u));
    check(rows >= 1 && rows <= XmModule::kMaxRows);
    const uint64_t start = pos + headerSize;
    // Checked up front, so the cell loop below stays inside the buffer while p < end.
    in.need(start, packedSize);
    if (packedSize == 0) {
        // Stored without data: FastTracker 2 makes it 64 empty rows whatever the count says.
        pattern = XmPattern(kEmptyPatternRows, channels);
        return start;
    }
    pattern = XmPattern(rows, channels);
    const uint64_t end = start + packedSize;
    uint64_t p = start;
    for (XmCell& cell : pattern.cells) {
        if (p >= end)
            break;   // short data: the remaining cells stay empty
        uint8_t fields[5] = {};
        const uint8_t first = in.u8(p);
        unsigned mask = 0x1F;
        // A byte with the high bit set is a mask of which of the five fields follow; otherwise all
        // five are stored in full and this byte is the note.
        if (first & 0x80) {
            mask = first & 0x1F;
            ++p;
        }
        for (int i = 0; i < 5; ++i) {
            if (mask & (1u << i)) {
                // A field cut off by the end of the pattern's packed data fails the load.
                check(p < end);
                fields[i] = in.u8(p++);
            }
        }
        // Notes above the file's key-off value are dropped to 0, and key-off itself becomes the
        // module's own value.
        cell.note = fields[0] == XmCell::kFileKeyOff ? XmCell::kKeyOff
                  : fields[0] < XmCell::kFileKeyOff  ? fields[0] : 0;
        cell.instrument = fields[1] <= XmModule::kMaxInstruments ? fields[1] : 0;
        cell.volume = fields[2];
        if (fields[3] <= 35) {
            cell.effect = fields[3];
            cell.param = fields[4];
        }
    }
    // Returns the end of the packed data even when fewer cells were filled, so the next pattern
    // starts at the right offset.
    return end;
}

void readEnvelope(const uint8_t* h, size_t pointsAt, size_t countAt, size_t indicesAt, size_t flagsAt, XmEnvelope& env)
{
    // Points are 4 bytes each, x then y, little-endian; a count above the maximum is capped and
    // the extra points ignored.
    const int count = std::min<int>(h[countAt], XmEnvelope::kMaxPoints);
    for (int i = 0; i < count; ++i) {
        const uint8_t* pt = h + pointsAt + static_cast<size_t>(i) * 4;
        env.points.push_back({static_cast<uint16_t>(pt[0] | pt[1] << 8), static_cast<uint16_t>(pt[2] | pt[3] << 8)});
    }
    env.sustainPoint = h[indicesAt];
    env.loopStart = h[indicesAt + 1];
    env.loopEnd = h[indicesAt + 2];
    const uint8_t flags = h[flagsAt];
    env.enabled = (flags & 1) && count > 0;
    env.sustain = (flags & 2) != 0;
    env.loop = (flags & 4) != 0;
}

// Undoes the delta coding of `count` values (8- or 16-bit) into 16-bit PCM.
std::vector<int16_t> deltaDecode(const uint8_t* p, size_t count, bool sixteenBit)
{
    std::vector<int16_t> pcm(count);
    if (sixteenBit) {
        uint16_t value = 0;
        for (size_t i = 0; i < count; ++i) {
            // Each stored value is the difference from the previous; the running sum wraps in 16
            // bits, e.g. 0x7FFF plus 1 gives -32768.
            value = static_cast<uint16_t>(value + (p[2 * i] | p[2 * i + 1] << 8));
            pcm[i] = static_cast<int16_t>(value);
        }
    } else {
        uint8_t value = 0;
        for (size_t i = 0; i < count; ++i) {
            value = static_cast<uint8_t>(value + p[i]);
            // 8-bit values are scaled to 16 bits by 256, e.g. -128 becomes -32768 and 127 becomes
            // 32512.
            pcm[i] = static_cast<int16_t>(static_cast<int8_t>(value) * 256);
        }
    }
    return pcm;
}

// Decodes a sample's data into 16-bit PCM; returns the number of bytes it
// takes. A stereo sample holds its left half, then its right half, each
// delta coded on its own; they are mixed down to one.
uint64_t readSampleData(const ByteReader& in, uint64_t pos, uint32_t length, bool adpcm, bool stereo, XmSample& s)
{
    if (adpcm) {
        // ModPlug's 4-bit ADPCM: a 16-entry delta table, then two nibbles a byte.
        const uint64_t bytes = 16 + (static_cast<uint64_t>(length) + 1) / 2;
        // The data takes 16 table bytes plus one per two samples, rounded up: 5 samples need 16 +
        // 3 bytes.
        const uint8_t* p = in.at(pos, bytes);
        s.pcm.resize(length);
        int8_t value = 0;
        for (uint32_t i = 0; i < length; ++i) {
            // Even samples use the low nibble, odd ones the high; the nibble picks a signed delta
            // from the table.
            const uint8_t nibble = (p[16 + i / 2] >> ((i & 1) * 4)) & 0x0F;
            value = static_cast<int8_t>(value + static_cast<int8_t>(p[nibble]));
            s.pcm[i] = static_cast<int16_t>(value * 256);
        }
        return bytes;
    }
    const uint8_t* p = in.at(pos, length);
    const size_t values = s.sixteenBit ? length / 2 : length;
    if (!stereo) {
        s.pcm = deltaDecode(p, values, s.sixteenBit);
        return length;
    }
    // Each half is coded on its own, so decoding the right half starts again from zero at its
    // first value.
    const size_t half = values / 2;
    const std::vector<int16_t> left = deltaDecode(p, half, s.sixteenBit);
    const std::vector<int16_t> right = deltaDecode(p + (s.sixteenBit ? 2 * half : half), half, s.sixteenBit);
    s.pcm.resize(half);
    for (size_t i = 0; i < half; ++i)
        s.pcm[i] = static_cast<int16_t>((left[i] + right[i]) / 2);
    return length;
}

// Reads one instrument with its samples; returns the offset just past it.
uint64_t readInstrument(const ByteReader& in, uint64_t pos, XmInstrument& ins)
{
    const uint32_t headerSize = in.u32(pos);
    check(headerSize >= 29);
    in.need(pos, headerSize);
    // Fields the header leaves out read as zero.
    uint8_t h[kInstrumentHeaderSize] = {};
    std::memcpy(h, in.at(pos, std::min<size_t>(headerSize, kInstrumentHeaderSize)),
                std::min<size_t>(headerSize, kInstrumentHeaderSize));
    ins.name = text(in, pos + 4, 22);
    const int sampleCount = h[27] | h[28] << 8;
    check(sampleCount <= XmInstrument::kMaxSamples);
    uint64_t p = pos + headerSize;
    if (sampleCount == 0)
        return p;

    // Little-endian 32-bit sample header size; values outside 40..256 fall back to 40, the size
    // each header read below requires.
    uint32_t sampleHeaderSize = static_cast<uint32_t>(h[29] | h[30] << 8 | h[31] << 16) | static_cast<uint32_t>(h[32]) << 24;
    if (sampleHeaderSize < kSampleHeaderSize || sampleHeaderSize > 256)
        sampleHeaderSize = kSampleHeaderSize;
    std::memcpy(ins.keymap.data(), h + 33, XmInstrument::kNotes);
    readEnvelope(h, 129, 225, 227, 233, ins.volumeEnvelope);
    readEnvelope(h, 177, 226, 230, 234, ins.panningEnvelope);
    ins.vibratoType = h[235];
    ins.vibratoSweep = h[236];
    ins.vibratoDepth = h[237];
    ins.vibratoRate = h[238];
    ins.fadeout = static_cast<uint16_t>(h[239] | h[240] << 8);

    // Sample headers all come before the sample data, so each header's length and coding are kept
    // for the second loop.
    struct Stored { uint32_t length; bool adpcm; bool stereo; };
    std::vector<Stored> stored;
    ins.samples.resize(static_cast<size_t>(sampleCount));
    for (XmSample& s : ins.samples) {
        in.need(p, kSampleHeaderSize);
        const uint32_t length = in.u32(p);
        uint32_t loopStart = in.u32(p + 4);
        uint32_t loopLength = in.u32(p + 8);
        s.volume = std::min<uint8_t>(in.u8(p + 12), 64);
        s.finetune = static_cast<int8_t>(in.u8(p + 13));
        const uint8_t type = in.u8(p + 14);
        s.panning = in.u8(p + 15);
        s.relativeNote = static_cast<int8_t>(in.u8(p + 16));
        // A reserved byte of 0xAD marks ADPCM data; such samples are always read as 8-bit mono.
        const bool adpcm = in.u8(p + 17) == 0xAD;
        s.name = text(in, p + 18, 22);
        s.sixteenBit = (type & 0x10) && !adpcm;
        const bool stereo = (type & 0x20) && !adpcm;
        // Type 3 plays as ping-pong in FastTracker 2.
        s.loop = (type & 3) == 0 ? XmSample::kNoLoop : (type & 3) == 1 ? XmSample::kForward : XmSample::kPingPong;
        // Loop points count bytes, and in a stereo sample both halves.
        const uint32_t bytesPerFrame = (s.sixteenBit ? 2u : 1u) * (stereo ? 2u : 1u);
        // Loop points become frames: a 16-bit stereo loop start of 400 bytes is frame 100.
        loopStart /= bytesPerFrame;
        loopLength /= bytesPerFrame;
        const uint32_t frames = length / bytesPerFrame;
        // Disabled or zero-length loops, and ones not ending inside the sample, are cleared; the
        // check is written as frames - loopStart so it cannot overflow.
        if (s.loop == XmSample::kNoLoop || loopLength == 0 || loopStart > frames || loopLength > frames - loopStart) {
            s.loop = XmSample::kNoLoop;
            loopStart = loopLength = 0;
        }
        s.loopStart = loopStart;
        s.loopLength = loopLength;
        stored.push_back({length, adpcm, stereo});
        p += sampleHeaderSize;
    }
    // Sample data follows in header order, each starting where the previous one ended.
    for (size_t i = 0; i < ins.samples.size(); ++i)
        p += readSampleData(in, p, stored[i].length, stored[i].adpcm, stored[i].stereo, ins.samples[i]);
    return p;
}

XmModule readModule(const ByteReader& in)
{
    static const char kSignature[] = "Extended Module: ";
    check(std::memcmp(in.at(0, 17), kSignature, 17) == 0);
    // Versions 0x0102 and 0x0103 store the instruments before the patterns.
    const uint16_t version = in.u16(58);
    // The header size at 60 is counted from that offset, so the patterns or instruments begin at
    // 60 + headerSize.
    check(version >= 0x0102 && version <= 0x0104);
    XmModule m;
    m.name = text(in, 17, 20);
    m.tracker = text(in, 38, 20);
    const uint32_t headerSize = in.u32(60);
    in.need(80, 256);                          // the whole order table
    in.need(60, headerSize);
    int songLength = in.u16(64);
    const int restart = in.u16(66);
    m.channels = in.u16(68);
    const int patternCount = in.u16(70);
    const int instrumentCount = in.u16(72);
    m.linearFrequencies = (in.u16(74) & 1) != 0;
    const int speed = in.u16(76);
    const int bpm = in.u16(78);
    check(songLength <= XmModule::kMaxOrders);
    check(m.channels >= 1 && m.channels <= XmModule::kMaxChannels);
    check(patternCount <= XmModule::kMaxPatterns);
    check(instrumentCount <= XmModule::kMaxInstruments);
    // A song length of 0 plays as one order; a restart position outside the song becomes 0.
    songLength = std::max(songLength, 1);
    m.restart = restart < songLength ? restart : 0;
    // Speed 0 becomes 6 and is capped at 31; tempo 0 becomes 125 and is held within 32..255.
    m.speed = speed == 0 ? 6 : std::min(speed, 31);
    m.bpm = bpm == 0 ? 125 : std::clamp(bpm, 32, 255);
    const uint8_t* orders = in.at(80, static_cast<uint64_t>(songLength));
    m.orders.assign(orders, orders + songLength);

    uint64_t pos = 60 + static_cast<uint64_t>(headerSize);
    m.patterns.resize(static_cast<size_t>(patternCount));
    m.instruments.resize(static_cast<size_t>(instrumentCount));
    // The lambda shares pos with the instrument loop, so whichever block comes first leaves pos at
    // the start of the other.
    const auto readPatterns = [&] {
        for (XmPattern& pattern : m.patterns)
            pos = readPattern(in, pos, m.channels, version == 0x0102, pattern);
    };
    if (version == 0x0104)
        readPatterns();
    for (XmInstrument& ins : m.instruments)
        pos = readInstrument(in, pos, ins);
    if (version != 0x0104)
        readPatterns();
    // orders holds at least one entry, so max_element points at a value; e.g. orders naming
    // pattern 5 with 3 stored add empty patterns 3 to 5.
    const int highest = *std::max_element(m.orders.begin(), m.orders.end());
    while (static_cast<int>(m.patterns.size()) <= highest)
        m.patterns.emplace_back(kEmptyPatternRows, m.channels);
    return m;
}

}  // namespace

std::optional<XmModule> XmLoader::load(const uint8_t* data, size_t size)
{
    if (!data)
        return std::nullopt;
    try {
        return readModule(ByteReader(data, size));
    } catch (const ByteReader::Overrun&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}
