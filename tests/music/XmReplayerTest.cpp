// Tick by tick, the replayer must do what FastTracker 2 does with each
// effect: expected values are worked out by hand from the format's rules.
#include "XmTestSongs.h"
#include "media/xm/XmRenderer.h"
#include "media/xm/XmReplayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// XM note numbers count semitones from 1, so C5 is twelve above C4; with linear periods at 64
// units a semitone it lies 768 below, 4608 against 3840.
constexpr uint8_t C4 = 49, C5 = 61;

// Which reading trace records each tick. Period, Volume and Pan come from channel 0's own state;
// the Voice fields come from the mixer voice, after envelopes, fadeout, auto-vibrato and global
// volume; Position is order and row; Trigger is whether the voice was started.
enum class Field { Period, Volume, Pan, VoicePeriod, VoiceVolume, VoicePan, Position, Trigger };

// One table row: cells put on channel 0 of pattern 0, the field to watch, and one expected value
// per tick. The tick count is the length of `expected`. `setup` may change the song after the
// cells are in place.
struct Case {
    const char* name;
    std::vector<std::pair<int, XmCell>> cells;   // (row, cell) of channel 0
    Field field;
    std::vector<int> expected;                   // one value per tick from the start
    std::function<void(XmModule&)> setup = nullptr;
};

// Reads one value for a Field. VoiceVolume scales the voice's 0..1 float to 0..64 and rounds, so
// 0.25 reads 16 and 0.75 reads 48. Position packs order * 100 + row, so order 1 row 3 reads 103.
int sample(const XmReplayer& r, Field f)
{
    const XmVoice& v = r.voice(0);
    switch (f) {
    case Field::Period: return r.channelPeriod(0);
    case Field::Volume: return r.channelVolume(0);
    case Field::Pan: return r.channelPan(0);
    case Field::VoicePeriod: return v.period;
    case Field::VoiceVolume: return static_cast<int>(std::lround(v.volume * 64));
    case Field::VoicePan: return v.pan;
    case Field::Position: return r.order() * 100 + r.row();
    case Field::Trigger: return v.trigger ? 1 : 0;
    }
    return 0;
}

// Builds two channels of eight rows at speed 6, one pattern played twice through the order list.
// It then runs as many ticks as the case expects values and returns what each tick showed.
std::vector<int> trace(const Case& c)
{
    XmModule m = xmtest::simpleSong(2, 8);
    // Two orders of one pattern let a case run across the end of a pattern, and they let jumps go
    // to order 1 and back to a played row.
    m.orders = {0, 0};
    m.speed = 6;
    for (const auto& [row, cell] : c.cells)
        m.patterns[0].at(row, 0) = cell;
    // Runs after the cells so a case can replace them, add cells on channel 1 or change the
    // orders.
    if (c.setup)
        c.setup(m);
    XmReplayer r(m);
    std::vector<int> out;
    for (size_t i = 0; i < c.expected.size(); ++i) {
        // Position is where the next tick will play; the others are what this tick set.
        if (c.field == Field::Position)
            out.push_back(r.ended() ? -1 : sample(r, c.field));
        // A Position case gets one reading before each tick, and -1 once the song has ended. Every
        // other field is read after its tick, so the first value is what tick 0 did.
        r.tick();
        if (c.field != Field::Position)
            out.push_back(sample(r, c.field));
        // Clears the flag after reading so that Trigger counts only the restarts each tick made.
        // Without it, one start would read 1 on every later tick.
        r.voice(0).trigger = false;
    }
    return out;
}

// XmCell fields run note, instrument, volume column, effect, parameter. fx leaves note and
// instrument at 0, so its row carries only effects and, if given, a volume-column byte.
XmCell note(uint8_t n, uint8_t ins = 1, uint8_t vol = 0, uint8_t fx = 0, uint8_t param = 0) { return {n, ins, vol, fx, param}; }
XmCell fx(uint8_t effect, uint8_t param, uint8_t vol = 0) { return {0, 0, vol, effect, param}; }

// A sustain of -1 turns sustain off. The point is clamped to 0 first, so the uint8_t cast never
// gets a negative number.
void withEnvelope(XmModule& m, std::vector<XmEnvelopePoint> points, int sustain = -1)
{
    XmEnvelope& e = m.instruments[0].volumeEnvelope;
    e.points = std::move(points);
    e.enabled = true;
    e.sustain = sustain >= 0;
    e.sustainPoint = static_cast<uint8_t>(std::max(sustain, 0));
}

// Expected values worked by hand. Porta up 102 takes 2 * 4 = 8 off each tick after the first:
// 4608, 4600, 4592. Tone porta 340 moves 64 * 4 = 256 a tick and stops at C5: 4352, 4096, 3840.
// Arpeggio 047 plays base, then 7 semitones up (4608 - 7 * 64 = 4160), then 4 up (4608 - 256 =
// 4352). At speed 6, row 1 starts at tick 6, which is where the second cell of each case first
// shows.
const Case kCases[] = {
    // Linear periods: C-4 is 4608, 64 units a semitone.
    {"porta up 1xx: -4 per unit on ticks after the first", {{0, note(C4, 1, 0, 0x1, 0x02)}},
     Field::Period, {4608, 4600, 4592, 4584, 4576, 4568}},
    {"porta down memory: 200 reuses 204", {{0, note(C4, 1, 0, 0x2, 0x04)}, {1, fx(0x2, 0)}},
     Field::Period, {4608, 4624, 4640, 4656, 4672, 4688, 4688, 4704}},
    {"fine porta E1x on the first tick only", {{0, note(C4, 1, 0, 0xE, 0x13)}},
     Field::Period, {4596, 4596, 4596}},
    {"extra fine porta X2x: one unit", {{0, note(C4, 1, 0, 33, 0x23)}},
     Field::Period, {4611, 4611}},
    {"tone porta slides to the new note without retrigger", {{0, note(C4)}, {1, note(C5, 0, 0, 0x3, 0x40)}},
     Field::Period, {4608, 4608, 4608, 4608, 4608, 4608, 4608, 4352, 4096, 3840, 3840, 3840}},
    {"tone porta does not restart the sample", {{0, note(C4)}, {1, note(C5, 0, 0, 0x3, 0x40)}},
     Field::Trigger, {1, 0, 0, 0, 0, 0, 0, 0}},
    {"volume-column tone porta M1 = 3 10 per tick", {{0, note(C4)}, {1, note(C5, 0, 0xF1)}},
     Field::Period, {4608, 4608, 4608, 4608, 4608, 4608, 4608, 4544, 4480}},
    {"vibrato 4F: sine table, depth >> 5, no effect on the first tick", {{0, note(C4, 1, 0, 0x4, 0x4F)}, {1, fx(0, 0)}},
     Field::Period, {4608, 4608, 4653, 4692, 4718, 4727, 4608}},
    {"arpeggio 047 at speed 6: base, y, x, base, y, x", {{0, note(C4, 1, 0, 0x0, 0x47)}},
     Field::Period, {4608, 4160, 4352, 4608, 4160, 4352}},
    {"volume slide A02 on ticks after the first", {{0, note(C4, 1, 0, 0xA, 0x02)}},
     Field::Volume, {64, 62, 60, 58, 56, 54}},
    {"set volume C20, then slide up A10 stops at 64", {{0, note(C4, 1, 0, 0xC, 0x3C)}, {1, fx(0xA, 0x30)}},
     Field::Volume, {60, 60, 60, 60, 60, 60, 60, 63, 64, 64}},
    {"volume column: set 0x30, then slide down 0x62", {{0, note(C4, 1, 0x30)}, {1, fx(0, 0, 0x62)}},
     Field::Volume, {32, 32, 32, 32, 32, 32, 32, 30, 28}},
    {"fine volume EA/EB keep separate memories", {{0, note(C4, 1, 0x20, 0xE, 0xA4)}, {1, fx(0xE, 0xB2)}, {2, fx(0xE, 0xA0)}},
     Field::Volume, {20, 20, 20, 20, 20, 20, 18, 18, 18, 18, 18, 18, 22}},
    {"tremor T12: on 2 ticks, off 3, left alone on a row's first tick, T00 reuses it",
     {{0, note(C4, 1, 0, 29, 0x12)}, {1, fx(29, 0)}},
     Field::Volume, {64, 64, 64, 0, 0, 0, 0, 64, 64, 0, 0, 0}},
    {"note cut EC2 at tick 2", {{0, note(C4, 1, 0, 0xE, 0xC2)}},
     Field::Volume, {64, 64, 0, 0}},
    {"note delay ED3 starts the note on tick 3", {{0, note(C4, 1, 0, 0xE, 0xD3)}},
     Field::Trigger, {0, 0, 0, 1, 0, 0}},
    {"retrigger E92 every second tick", {{0, note(C4, 1, 0, 0xE, 0x92)}},
     Field::Trigger, {1, 0, 1, 0, 1, 0}},
    {"multi retrig R02 every second tick, volume column on the row stops tick 0 counting", {{0, note(C4, 1, 0x20, 27, 0x82)}},
     Field::Trigger, {1, 0, 1, 0, 1, 0}},
    {"set panning 8xx, pan slide P0x left", {{0, note(C4, 1, 0, 0x8, 0x80)}, {1, fx(25, 0x04)}},
     Field::Pan, {128, 128, 128, 128, 128, 128, 128, 124, 120}},
    {"volume-column panning C4 = 64, slide right E2", {{0, note(C4, 1, 0xC4)}, {1, fx(0, 0, 0xE2)}},
     Field::Pan, {64, 64, 64, 64, 64, 64, 64, 66, 68}},
    {"global volume G20 halves the voice; its own channel hears it a tick later", {{0, note(C4, 1, 0, 16, 0x20)}},
     Field::VoiceVolume, {64, 32, 32}},
    {"global volume slide H08, heard by its own channel a tick after it slides", {{0, note(C4, 1, 0, 16, 0x40)}, {1, fx(17, 0x08)}},
     Field::VoiceVolume, {64, 64, 64, 64, 64, 64, 64, 64, 56, 48}},
    {"key-off without a volume envelope silences at once", {{0, note(C4)}, {1, note(XmCell::kKeyOff, 0)}},
     Field::Volume, {64, 64, 64, 64, 64, 64, 0}},
    {"key-off at tick K02", {{0, note(C4, 1, 0, 20, 0x02)}},
     Field::Volume, {64, 64, 0, 0}},
    {"volume envelope ramps from the first tick", {{0, note(C4)}},
     Field::VoiceVolume, {64, 48, 32, 16, 0, 0},
     [](XmModule& m) { withEnvelope(m, {{0, 64}, {4, 0}}); }},
    {"sustain holds until a tick past the key-off, then the envelope goes on", {{0, note(C4)}, {1, note(XmCell::kKeyOff, 0)}},
     Field::VoiceVolume, {64, 48, 48, 48, 48, 48, 48, 32, 16},
     [](XmModule& m) {
         // Sustain sits on point 1 (x 1, level 48), so the volume holds at 48 until the key-off on
         // row 1. After it, the line from 48 at x 1 to 16 at x 3 falls 16 a tick: 32, then 16.
         withEnvelope(m, {{0, 64}, {1, 48}, {3, 16}, {5, 16}}, 1);
         // No fadeout, so after the key-off only the envelope moves the volume.
         m.instruments[0].fadeout = 0;
     }},
    {"fadeout after key-off: 32768 falls by the instrument's rate each tick", {{0, note(C4)}, {1, note(XmCell::kKeyOff, 0)}},
     Field::VoiceVolume, {64, 64, 64, 64, 64, 64, 48, 32, 16, 0, 0},
     [](XmModule& m) {
         // A flat envelope held at 64 by sustain, so only the fadeout can change the volume. At
         // 8192 a tick off 32768, the level falls 64 * 24576 / 32768 = 48, then 32, 16 and 0.
         withEnvelope(m, {{0, 64}, {10, 64}}, 1);
         m.instruments[0].fadeout = 8192;
     }},
    {"panning envelope moves the pan around its centre", {{0, note(C4)}},
     Field::VoicePan, {128, 192, 255},
     [](XmModule& m) {
         // Level 32 is the envelope's centre and leaves the pan at 128. Level 64 two ticks on
         // moves the pan by its full range, so the pan reads 192 after one tick and tops out at
         // 255, not 256.
         XmEnvelope& e = m.instruments[0].panningEnvelope;
         e.points = {{0, 32}, {2, 64}};
         e.enabled = true;
     }},
    {"auto-vibrato square, depth 8, rate 64, no sweep: +-(64*8*256)>>14, position advanced first", {{0, note(C4)}},
     Field::VoicePeriod, {4608 - 8, 4608 + 8, 4608 + 8, 4608 - 8},
     [](XmModule& m) {
         // Type 1 is the square wave in this case's name. The swing is (rate 64 * depth 8 * 256)
         // >> 14 = 131072 >> 14 = 8 period units either side of 4608.
         m.instruments[0].vibratoType = 1;
         m.instruments[0].vibratoDepth = 8;
         m.instruments[0].vibratoRate = 64;
     }},
    {"relative note and finetune: C-4 +12 semitones, finetune 16", {{0, note(C4)}},
     Field::Period, {3840 - 8},
     [](XmModule& m) {
         // A relative note of +12 plays C-4 as C-5, at period 3840. Finetune 16 takes 8 more units
         // off, as the expected 3840 - 8 shows.
         m.instruments[0].samples[0].relativeNote = 12;
         m.instruments[0].samples[0].finetune = 16;
     }},
    {"Amiga table: C-4 is 1712", {{0, note(C4)}},
     Field::Period, {1712}, [](XmModule& m) { m.linearFrequencies = false; }},
    {"arpeggio starts from the nearest semitone: 40/64 above C-4 is C#4", {{0, note(C4, 1, 0, 0xE, 0x1A)}, {1, fx(0x0, 0x47)}},
     Field::Period, {4568, 4568, 4568, 4568, 4568, 4568, 4568, 4096, 4288, 4568, 4096, 4288}},
    // Retriggers: a full note start.
    {"E93 retrigger brings back the period a slide moved", {{0, note(C4, 1, 0, 0x1, 0x10)}, {1, fx(0xE, 0x93)}},
     Field::Period, {4608, 4544, 4480, 4416, 4352, 4288, 4288, 4288, 4288, 4608, 4608, 4608}},
    {"E90 plays the row's note at once, past a volume-column portamento", {{0, note(C4)}, {1, note(C5, 0, 0xF1, 0xE, 0x90)}},
     Field::Period, {4608, 4608, 4608, 4608, 4608, 4608, 3840, 3840, 3840}},
    {"multi retrig R61: volume table 6 is v/2 + v/8 + v/16, tick 0 counted", {{0, note(C4, 1, 0, 27, 0x61)}},
     Field::Volume, {44, 29, 18, 12, 7, 3}},
    {"multi retrig without a speed retriggers on every tick", {{0, note(C4, 1, 0, 27, 0x80)}},
     Field::Trigger, {1, 1, 1, 1, 1, 1}},
    {"multi retrig: a volume column that sets 0 lets tick 0 count", {{0, note(C4, 1, 0x10, 27, 0x82)}},
     Field::Trigger, {1, 1, 0, 1, 0, 1}},
    {"multi retrig: a volume-column pan C0 leaves 0, so tick 0 counts", {{0, note(C4, 1, 0xC0, 27, 0x82)}},
     Field::Trigger, {1, 1, 0, 1, 0, 1}},
    {"multi retrig: a volume-column pan C4 leaves 64, so tick 0 does not count", {{0, note(C4, 1, 0xC4, 27, 0x82)}},
     Field::Trigger, {1, 0, 1, 0, 1, 0}},
    {"multi retrig: a volume-column vibrato speed A0 leaves 0, so tick 0 counts", {{0, note(C4, 1, 0xA0, 27, 0x82)}},
     Field::Trigger, {1, 1, 0, 1, 0, 1}},
    // Vibrato, key-off, envelope position, volume column.
    {"a note without an instrument keeps the vibrato's phase", {{0, note(C4, 1, 0, 0x4, 0x4F)}, {1, note(C4, 0, 0, 0x4, 0x00)}},
     Field::Period, {4608, 4608, 4653, 4692, 4718, 4727, 4608, 4718, 4692, 4653, 4608, 4563}},
    {"E92 restarts the vibrato's phase with the note (a volume-column vibrato runs beside it)",
     {{0, note(C4, 1, 0, 0x4, 0x4F)}, {1, fx(0xE, 0x92, 0xB0)}},
     Field::Period, {4608, 4608, 4653, 4692, 4718, 4727, 4608, 4718, 4608, 4608, 4608, 4608}},
    {"a key-off with an instrument keeps the vibrato's phase", {{0, note(C4, 1, 0, 0x4, 0x4F)}, {1, note(XmCell::kKeyOff, 1, 0, 0x4, 0x00)}},
     Field::Period, {4608, 4608, 4653, 4692, 4718, 4727, 4727, 4718, 4692, 4653, 4608, 4563}},
    {"E93 restarts the tremor's count with the note", {{0, note(C4, 1, 0, 29, 0x11)}, {1, fx(0xE, 0x93)}, {2, fx(29, 0x11)}},
     Field::Volume, {64, 64, 64, 0, 0, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 0, 0, 64}},
    {"volume-column vibrato B8 takes its depth on the ticks it runs, over 4xy's", {{0, note(C4, 1, 0xB8, 0x4, 0x82)}},
     Field::Period, {4608, 4653, 4653}},
    {"volume column 0x5A sets volume 64", {{0, note(C4, 1, 0x20)}, {1, fx(0, 0, 0x5A)}},
     Field::Volume, {16, 16, 16, 16, 16, 16, 64}},
    {"key-off at tick K22 counts only the low five bits", {{0, note(C4, 1, 0, 20, 0x22)}},
     Field::Volume, {64, 64, 0, 0}},
    {"a delayed key-off with an instrument also brings back its volume",
     {{0, note(C4, 1, 0x20)}, {1, note(XmCell::kKeyOff, 1, 0, 0xE, 0xD2)}},
     Field::Volume, {16, 16, 16, 16, 16, 16, 16, 16, 64, 64}},
    {"set envelope position L02 plays tick 2 on its own tick", {{0, note(C4, 1, 0, 21, 0x02)}},
     Field::VoiceVolume, {32, 16, 0, 0},
     [](XmModule& m) { withEnvelope(m, {{0, 64}, {4, 0}}); }},
    {"an envelope out of range stays at the limit until its next point", {{0, note(C4)}},
     Field::VoiceVolume, {0, 64, 64, 64, 64, 64, 0},
     [](XmModule& m) { withEnvelope(m, {{0, 0}, {2, 200}, {6, 0}}); }},
    {"auto-vibrato released while sweeping plays at the sweep step", {{0, note(C4)}, {1, note(XmCell::kKeyOff, 0)}},
     Field::VoicePeriod, {4600, 4624, 4632, 4576, 4568, 4656, 4616, 4600},
     [](XmModule& m) {
         // A flat envelope keeps the note sounding. Sweep 8 makes the depth-64 square vibrato grow
         // tick by tick, and the key-off on row 1 comes while it is still growing.
         withEnvelope(m, {{0, 64}, {10, 64}});
         m.instruments[0].vibratoType = 1;
         m.instruments[0].vibratoDepth = 64;
         m.instruments[0].vibratoSweep = 8;
         m.instruments[0].vibratoRate = 64;
     }},
    // Positions, speed 1: one tick a row (order * 100 + row; -1 once the song has ended).
    {"rows run through both orders, then the song ends", {{0, fx(0xF, 1)}},
     Field::Position, {0, 1, 2, 3, 4, 5, 6, 7, 100, 101, 102, 103, 104, 105, 106, 107, -1}},
    {"pattern break D03 goes to row 3 of the next order", {{0, fx(0xF, 1)}, {1, fx(0xD, 0x03)}},
     Field::Position, {0, 1, 103, 104, 105, 106, 107, -1}},
    {"position jump B01 then pattern break D02 on one row: order 1, row 2", {{0, fx(0xF, 1)}, {1, fx(0xB, 0x01)}},
     Field::Position, {0, 1, 102, 103},
     [](XmModule& m) { m.patterns[0].at(1, 1) = fx(0xD, 0x02); }},
    {"a position jump right of a pattern break resets its row", {{0, fx(0xF, 1)}, {1, fx(0xD, 0x02)}},
     Field::Position, {0, 1, 100, 101},
     [](XmModule& m) { m.patterns[0].at(1, 1) = fx(0xB, 0x01); }},
    {"pattern loop E60 / E62 plays rows 1-2 three times", {{0, fx(0xF, 1)}, {1, fx(0xE, 0x60)}, {2, fx(0xE, 0x62)}},
     Field::Position, {0, 1, 2, 1, 2, 1, 2, 3, 4}},
    {"pattern delay EE2 plays the row three times", {{0, fx(0xF, 1)}, {1, fx(0xE, 0xE2)}},
     Field::Position, {0, 1, 1, 1, 2, 3}},
    {"jumping back to a played row ends the song", {{0, fx(0xF, 1)}, {2, fx(0xB, 0x00)}},
     Field::Position, {0, 1, 2, -1}},
    {"pattern delay beside a pattern loop: the jump comes first, the loop start repeats",
     {{0, fx(0xF, 1)}, {1, fx(0xE, 0x60)}, {2, fx(0xE, 0x62)}},
     Field::Position, {0, 1, 2, 1, 1, 2, 1, 1, 2, 2, 3, 4},
     [](XmModule& m) { m.patterns[0].at(2, 1) = fx(0xE, 0xE1); }},
    {"past the last order the song goes on at the restart position until a row comes round",
     {{0, fx(0xF, 1)}, {1, fx(0xB, 0x02)}},
     Field::Position, {0, 1, 200, 201, 100, 101, -1},
     [](XmModule& m) {
         // Row 1's B02 jumps to order 2 (pattern 1: 200, 201). Past the last order, play goes back
         // to restart order 1 (100, 101). Order 1 then runs into a row already played, and the
         // song ends (-1).
         m.orders = {0, 1, 1};
         m.restart = 1;
         // A second pattern, sized as in simpleSong: two rows, two channels.
         m.patterns.emplace_back(2, 2);
     }},
    {"F00 ends the song", {{0, fx(0xF, 1)}, {1, fx(0xF, 0)}},
     Field::Position, {0, 1, -1}},
};

// A value-parameterised suite: each Case in kCases runs as its own test.
class ReplayerEffects : public ::testing::TestWithParam<Case> {};

TEST_P(ReplayerEffects, TickByTick)
{
    // On a mismatch, the case's name is printed beside both vectors.
    const Case& c = GetParam();
    EXPECT_EQ(trace(c), c.expected) << c.name;
}

// Tests are named by table index (case0, case1, ...), because the case names hold spaces and
// symbols.
INSTANTIATE_TEST_SUITE_P(Effects, ReplayerEffects, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& p) { return "case" + std::to_string(p.index); });

// F80 sets the BPM to 128, since parameters at 0x20 and above are BPM. F03 sets the speed to 3. A
// tick lasts 2.5 / BPM seconds: 44100 * 2.5 / 125 = 882 frames.
TEST(Replayer, SpeedBpmAndFramesPerTick)
{
    XmModule m = xmtest::simpleSong(1, 4);
    m.patterns[0].at(0, 0) = fx(0xF, 0x80);
    m.patterns[0].at(1, 0) = fx(0xF, 0x03);
    XmReplayer r(m);
    EXPECT_EQ(r.framesPerTick(44100), 882);   // 125 BPM
    r.tick();
    EXPECT_EQ(r.bpm(), 128);
    EXPECT_EQ(r.framesPerTick(44100), 861);   // trunc(44100 * 2.5 / 128)
    // Six more ticks, after the first, finish row 0 at speed 6 and play row 1's first tick, which
    // sets speed 3.
    for (int i = 0; i < 6; ++i)
        r.tick();
    EXPECT_EQ(r.speed(), 3);
    EXPECT_EQ(r.row(), 1);
    for (int i = 0; i < 2; ++i)
        r.tick();
    // Row 1 has had ticks 0, 1 and 2, so at three ticks a row the next row is 2.
    EXPECT_EQ(r.row(), 2);   // three ticks a row now
}

// Both period tables must put C-4 at 8363 Hz, so a song plays at one pitch whichever table it
// uses.
TEST(Replayer, LinearFrequencyOfC4Is8363Hz)
{
    XmModule m = xmtest::simpleSong(1, 4);
    m.patterns[0].at(0, 0) = note(C4);
    for (bool linear : {true, false}) {
        m.linearFrequencies = linear;
        XmReplayer r(m);
        r.tick();
        EXPECT_NEAR(r.voice(0).frequency, 8363.0, 0.01) << linear;
    }
}

// Global volume 0x10 is 16 / 64 = 0.25 of full, set on channel 1. Channels are handled left to
// right, so voice 2 has it on the same tick; voices 0 and 1 were already mixed and get it on the
// next tick.
TEST(Replayer, GlobalVolumeReachesTheChannelsRightOfItAtOnceAndTheOthersATickLater)
{
    XmModule m = xmtest::simpleSong(3, 4);
    for (int c = 0; c < 3; ++c)
        m.patterns[0].at(0, c) = note(C4);
    m.patterns[0].at(0, 1).effect = 16;
    m.patterns[0].at(0, 1).param = 0x10;
    XmReplayer r(m);
    r.tick();
    EXPECT_FLOAT_EQ(r.voice(0).volume, 1.0f);
    EXPECT_FLOAT_EQ(r.voice(1).volume, 1.0f);
    EXPECT_FLOAT_EQ(r.voice(2).volume, 0.25f);
    r.tick();
    EXPECT_FLOAT_EQ(r.voice(0).volume, 0.25f);
    EXPECT_FLOAT_EQ(r.voice(1).volume, 0.25f);
}

// With speed 1 each tick is one row. After the end the song goes on from restart order 2, so its
// two rows keep looping.
TEST(Replayer, PlaysOnAfterTheEndFromTheRestartPosition)
{
    XmModule m = xmtest::simpleSong(1, 2);
    m.orders = {0, 0, 0};
    m.restart = 2;
    m.speed = 1;
    XmReplayer r(m);
    while (!r.ended())
        r.tick();
    EXPECT_EQ(r.order(), 2);
    EXPECT_EQ(r.row(), 0);
    r.tick();
    EXPECT_EQ(r.row(), 1);   // the caller may stop, but the song goes on
    r.tick();
    EXPECT_EQ(r.order(), 2);
    EXPECT_EQ(r.row(), 0);
}

// A 9xx parameter counts in 256-frame steps, so 901 starts at frame 256. The missing instrument
// still starts a voice, but with no sample and channel volume 0.
TEST(Replayer, SampleOffsetAndInvalidInstrument)
{
    XmModule m = xmtest::simpleSong(2, 4);
    m.patterns[0].at(0, 0) = note(C4, 1, 0, 0x9, 0x01);
    m.patterns[0].at(0, 1) = note(C4, 9);   // no such instrument: the note is cut
    XmReplayer r(m);
    r.tick();
    EXPECT_TRUE(r.voice(0).trigger);
    EXPECT_EQ(r.voice(0).startFrame, 256u);
    EXPECT_TRUE(r.voice(1).trigger);
    EXPECT_EQ(r.voice(1).sample, -1);
    EXPECT_EQ(r.channelVolume(1), 0);
}

}  // namespace

namespace {

// Songs built in memory skip the loader's checks; they still play safely.
TEST(Replayer, HandBuiltModulesPlaySafely)
{
    // Four channels over a two-channel pattern, an order naming a missing pattern, and a loop past
    // the sample's end. The expected length, (4 + 64) * 6 * 882, counts pattern 0's 4 rows plus 64
    // rows for the missing pattern, at speed 6 and 882 frames a tick.
    XmModule m = xmtest::simpleSong(4, 4);
    m.orders = {0, 7};                          // pattern 7 does not exist
    m.patterns[0] = XmPattern(4, 2);            // fewer channels than the song
    m.patterns[0].at(0, 1) = note(C4);
    XmSample& s = m.instruments[0].samples[0];
    s.loopStart = 200;
    s.loopLength = 1000;                        // past the end of the sample
    XmRenderer r(m);
    std::vector<int16_t> pcm(2 * 884);
    // At most 1000 blocks, so a song that never ends fails the check instead of hanging the test.
    for (int i = 0; i < 1000 && !r.ended(); ++i)
        r.render(pcm.data(), 884);
    EXPECT_TRUE(r.ended());
    EXPECT_EQ(r.songFrames(), (4u + 64u) * 6 * 882);

    // A module with an empty order list counts as ended as soon as it is built.
    XmModule none;
    none.orders.clear();
    EXPECT_TRUE(XmRenderer(none).ended());
}

}  // namespace
