/*
 * Turns an XmModule into XM file bytes. write() emits the fixed header and the 256-entry order
 * table, then each pattern's 9-byte header followed by packPattern() output, then each instrument
 * through writeInstrument(), which writes its header, all its sample headers and then all their
 * delta-coded data. Every value goes through ByteSink, which appends little-endian to one vector,
 * so bytes land in exactly the order of the calls.
 */
#include "media/xm/XmWriter.h"

#include <algorithm>

namespace {

// Appends to a vector the caller owns, which must outlive the sink; u16 and u32 put the low byte
// first, so u32(0x0104) gives 04 01 00 00.
class ByteSink {
public:
    explicit ByteSink(std::vector<uint8_t>& out) : out_(out) {}
    void u8(unsigned v) { out_.push_back(static_cast<uint8_t>(v)); }
    void u16(unsigned v) { u8(v & 0xFF); u8((v >> 8) & 0xFF); }
    void u32(uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); }
    // Writes exactly size bytes: longer strings are cut and shorter ones filled with pad, so
    // text("ab", 4) gives 'a' 'b' 0 0.
    void text(const std::string& s, size_t size, char pad = '\0')
    {
        for (size_t i = 0; i < size; ++i)
            u8(static_cast<uint8_t>(i < s.size() ? s[i] : pad));
    }
    void zeros(size_t n) { out_.insert(out_.end(), n, 0); }
    void bytes(const std::vector<uint8_t>& b) { out_.insert(out_.end(), b.begin(), b.end()); }

private:
    std::vector<uint8_t>& out_;
};

constexpr uint32_t kInstrumentHeaderSize = 263;   // what FastTracker 2 writes
constexpr uint32_t kSampleHeaderSize = 40;

// Always writes kMaxPoints x/y pairs so the header layout stays fixed: unused slots are zero,
// points past kMaxPoints are dropped, and the real count is written separately.
void writeEnvelopePoints(ByteSink& out, const XmEnvelope& env)
{
    for (int i = 0; i < XmEnvelope::kMaxPoints; ++i) {
        const XmEnvelopePoint p = i < static_cast<int>(env.points.size()) ? env.points[static_cast<size_t>(i)] : XmEnvelopePoint{};
        out.u16(p.x);
        out.u16(p.y);
    }
}

// Bit 0 enabled, bit 1 sustain, bit 2 loop; an enabled looping envelope gives 5.
unsigned envelopeFlags(const XmEnvelope& env)
{
    return (env.enabled ? 1u : 0u) | (env.sustain ? 2u : 0u) | (env.loop ? 4u : 0u);
}

uint32_t bytesPerFrame(const XmSample& s) { return s.sixteenBit ? 2 : 1; }

// Stores each frame as its difference from the one before, starting from 0, wrapped to the field
// width. For 8-bit data, pcm values 0x1000 then 0x0800 become 16 and 8, so the bytes written are
// 0x10 and 0xF8 (-8).
void writeSampleData(ByteSink& out, const XmSample& s)
{
    int previous = 0;
    for (int16_t v : s.pcm) {
        const int value = s.sixteenBit ? v : (v >> 8);
        const int delta = value - previous;
        previous = value;
        if (s.sixteenBit)
            out.u16(static_cast<unsigned>(delta) & 0xFFFF);
        else
            out.u8(static_cast<unsigned>(delta) & 0xFF);
    }
}

void writeInstrument(ByteSink& out, const XmInstrument& ins)
{
    out.u32(kInstrumentHeaderSize);
    out.text(ins.name, 22);
    out.u8(0);
    out.u16(static_cast<unsigned>(ins.samples.size()));
    out.u32(kSampleHeaderSize);
    for (uint8_t k : ins.keymap)
        out.u8(k);
    writeEnvelopePoints(out, ins.volumeEnvelope);
    writeEnvelopePoints(out, ins.panningEnvelope);
    out.u8(static_cast<unsigned>(ins.volumeEnvelope.points.size()));
    out.u8(static_cast<unsigned>(ins.panningEnvelope.points.size()));
    for (const XmEnvelope* env : {&ins.volumeEnvelope, &ins.panningEnvelope}) {
        out.u8(env->sustainPoint);
        out.u8(env->loopStart);
        out.u8(env->loopEnd);
    }
    out.u8(envelopeFlags(ins.volumeEnvelope));
    out.u8(envelopeFlags(ins.panningEnvelope));
    out.u8(ins.vibratoType);
    out.u8(ins.vibratoSweep);
    out.u8(ins.vibratoDepth);
    out.u8(ins.vibratoRate);
    out.u16(ins.fadeout);
    // Reserved bytes up to the declared header size: 263 - 241 = 22 zeros.
    out.zeros(kInstrumentHeaderSize - 241);   // reserved

    if (ins.samples.empty())
        return;
    // Lengths and loop points are stored in bytes, so a 16-bit sample of 100 frames records 200;
    // each header adds up to 40 bytes, matching kSampleHeaderSize.
    for (const XmSample& s : ins.samples) {
        const uint32_t unit = bytesPerFrame(s);
        out.u32(static_cast<uint32_t>(s.pcm.size()) * unit);
        out.u32(s.loopStart * unit);
        out.u32(s.loopLength * unit);
        out.u8(s.volume);
        out.u8(static_cast<uint8_t>(s.finetune));
        out.u8(static_cast<unsigned>(s.loop) | (s.sixteenBit ? 0x10u : 0u));
        out.u8(s.panning);
        out.u8(static_cast<uint8_t>(s.relativeNote));
        out.u8(0);
        out.text(s.name, 22);
    }
    // All sample data follows all sample headers, in the same sample order.
    for (const XmSample& s : ins.samples)
        writeSampleData(out, s);
}

}  // namespace

std::vector<uint8_t> XmWriter::packPattern(const XmPattern& pattern)
{
    std::vector<uint8_t> packed;
    ByteSink out(packed);
    for (const XmCell& c : pattern.cells) {
        // Key-off is stored with its file value, not the in-memory one.
        const uint8_t note = c.note == XmCell::kKeyOff ? XmCell::kFileKeyOff : c.note;
        const uint8_t fields[5] = {note, c.instrument, c.volume, c.effect, c.param};
        // Bit i is set when field i is nonzero, in the order note, instrument, volume, effect,
        // param.
        unsigned mask = 0;
        for (int i = 0; i < 5; ++i)
            if (fields[i])
                mask |= 1u << i;
        if (mask == 0x1F && note < 0x80) {
            // A full cell is shorter unpacked: the note byte starts it.
            for (uint8_t f : fields)
                out.u8(f);
            continue;
        }
        // A set high bit marks a packed cell: an empty cell becomes the single byte 0x80, and a
        // lone C-4 (note 49) becomes 0x81 49.
        out.u8(0x80 | mask);
        for (int i = 0; i < 5; ++i)
            if (mask & (1u << i))
                out.u8(fields[i]);
    }
    return packed;
}

std::vector<uint8_t> XmWriter::write(const XmModule& m)
{
    std::vector<uint8_t> file;
    ByteSink out(file);
    out.text("Extended Module: ", 17);
    out.text(m.name, 20);
    out.u8(0x1A);
    // The tracker name is padded with spaces, the other text fields with zeros.
    out.text(m.tracker, 20, ' ');
    out.u16(0x0104);
    // Header size counted from this field: 4 + eight u16 fields (16) + the 256-byte order table =
    // 276.
    out.u32(276);
    out.u16(static_cast<unsigned>(m.orders.size()));
    out.u16(static_cast<unsigned>(m.restart));
    out.u16(static_cast<unsigned>(m.channels));
    out.u16(static_cast<unsigned>(m.patterns.size()));
    out.u16(static_cast<unsigned>(m.instruments.size()));
    out.u16(m.linearFrequencies ? 1 : 0);
    out.u16(static_cast<unsigned>(m.speed));
    out.u16(static_cast<unsigned>(m.bpm));
    // Orders past 256 are dropped and unused entries are 0.
    for (size_t i = 0; i < 256; ++i)
        out.u8(i < m.orders.size() ? m.orders[i] : 0);

    for (const XmPattern& p : m.patterns) {
        const std::vector<uint8_t> packed = packPattern(p);
        // Pattern header length: 4 + 1 packing type + 2 rows + 2 packed size = 9.
        out.u32(9);
        out.u8(0);
        out.u16(static_cast<unsigned>(p.rows));
        out.u16(static_cast<unsigned>(packed.size()));
        out.bytes(packed);
    }
    for (const XmInstrument& ins : m.instruments)
        writeInstrument(out, ins);
    return file;
}
