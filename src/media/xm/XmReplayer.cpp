// Plays an XmModule as FastTracker 2 does, tick by tick, into the voices the
// mixer renders. In order: tables and wave shapes; restart and the tick;
// reading a row (note, instrument, the note's start, key off, retrigger);
// the volume column; the effects on a row's first tick and on the later
// ticks (slides, portamento, vibrato, tremolo, retrigger); envelopes and
// auto-vibrato; each voice's final period, volume and panning; the end of a
// row (pattern breaks, jumps, loops, delays) and entering the next.
#include "media/xm/XmReplayer.h"

#include "media/xm/XmPitch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// Effect letters as numbers (0-9 are the digits, A = 10 ... Z = 35).
enum Effect : uint8_t {
    kArpeggio = 0x0, kPortaUp = 0x1, kPortaDown = 0x2, kTonePorta = 0x3, kVibrato = 0x4,
    kPortaVolSlide = 0x5, kVibratoVolSlide = 0x6, kTremolo = 0x7, kSetPan = 0x8, kOffset = 0x9,
    kVolSlide = 0xA, kJump = 0xB, kSetVolume = 0xC, kBreak = 0xD, kExtended = 0xE, kSpeed = 0xF,
    kGlobalVolume = 16, kGlobalSlide = 17, kKeyOffAt = 20, kEnvelopePos = 21, kPanSlide = 25,
    kMultiRetrig = 27, kTremor = 29, kExtraFine = 33,
};
enum Extended : uint8_t {
    kFinePortaUp = 0x1, kFinePortaDown = 0x2, kVibratoWave = 0x4, kFinetune = 0x5, kPatternLoop = 0x6,
    kTremoloWave = 0x7, kRetrig = 0x9, kFineVolUp = 0xA, kFineVolDown = 0xB, kNoteCut = 0xC,
    kNoteDelay = 0xD, kPatternDelay = 0xE,
};

constexpr int kMaxPeriod = 31999;

// The volume a volume-column byte sets (0x10..0x5F; above 0x50 is 64), or -1.
int columnVolume(int v)
{
    return v >= 0x10 && v <= 0x5F ? std::min(v - 0x10, 64) : -1;
}

// Half a sine, 0..255, for vibrato and tremolo.
constexpr std::array<uint8_t, 32> kVibratoTable = {
    0, 24, 49, 74, 97, 120, 141, 161, 180, 197, 212, 224, 235, 244, 250, 253,
    255, 253, 250, 244, 235, 224, 212, 197, 180, 161, 141, 120, 97, 74, 49, 24};

// Which arpeggio note (0 base, 1 x, 2 y) plays at each value of the tick
// counter that runs down from the speed; past 16 ticks FastTracker 2 reads on
// into the vibrato table, where everything but 0 means y.
int arpeggioStep(int downCounter)
{
    if (downCounter < 16)
        return downCounter % 3;
    const int v = kVibratoTable[static_cast<size_t>((downCounter - 16) & 31)];
    return v == 0 ? 0 : v == 1 ? 1 : 2;
}

// Auto-vibrato sine: 256 steps, -64..64, falling first (the pitch rises first).
int autoVibratoSine(int pos)
{
    static const std::array<int8_t, 256> table = [] {
        std::array<int8_t, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[static_cast<size_t>(i)] = static_cast<int8_t>(-std::lround(64.0 * std::sin(2.0 * std::numbers::pi * i / 256.0)));
        return t;
    }();
    return table[static_cast<size_t>(pos & 255)];
}

int lfoShape(int wave, int pos, int rampPos)
{
    const int index = (pos >> 2) & 31;
    switch (wave & 3) {
    case 0:
        return kVibratoTable[static_cast<size_t>(index)];
    case 1: {
        const int ramp = index << 3;
        return (rampPos & 0x80) ? 255 - ramp : ramp;
    }
    default:
        return 255;
    }
}

}  // namespace

XmReplayer::XmReplayer(const XmModule& module) : module_(module)
{
    restart();
}

void XmReplayer::restart()
{
    channels_.assign(static_cast<size_t>(module_.channels), Channel{});
    order_ = row_ = tick_ = 0;
    speed_ = module_.speed;
    bpm_ = module_.bpm;
    globalVolume_ = 64;
    patternDelay_ = -1;
    delayRepeats_ = 0;
    repeating_ = false;
    jumpOrder_ = -1;
    breakRow_ = 0;
    positionJump_ = loopJump_ = false;
    visited_.assign(module_.orders.size(), {});
    ended_ = stopped_ = module_.orders.empty() || module_.speed < 1 || module_.bpm < 32;   // nothing to play
    if (!ended_)
        visited_[0].set(0);
}

const XmPattern& XmReplayer::pattern() const
{
    // A module built in memory may name a pattern it lacks: that plays as 64 empty rows.
    static const XmPattern empty(64, 0);
    const size_t number = module_.orders[static_cast<size_t>(order_)];
    return number < module_.patterns.size() ? module_.patterns[number] : empty;
}

void XmReplayer::tick()
{
    if (stopped_)
        return;
    const bool readCells = tick_ == 0 && !repeating_;
    for (int c = 0; c < channels(); ++c) {
        Channel& ch = channels_[static_cast<size_t>(c)];
        if (readCells)
            readRow(c, ch);
        else
            effectTick(ch);
        // Updated channel by channel, and a global volume change is taken
        // once its channel is done: the channels right of it hear it at once,
        // the setting channel and those left of it one tick later, as in
        // FastTracker 2 (the OpenMPT module GlobalVolume checks the setting
        // channel's own lag).
        updateVoice(ch);
        if (pendingGlobal_ >= 0) {
            globalVolume_ = pendingGlobal_;
            pendingGlobal_ = -1;
        }
    }
    if (++tick_ >= speed_) {
        tick_ = 0;
        endOfRow();
    }
}

void XmReplayer::readRow(int index, Channel& ch)
{
    const XmPattern& pat = pattern();
    const XmCell cell = index < pat.channels ? pat.at(row_, index) : XmCell{};
    const bool hadArpeggio = ch.cell.effect == kArpeggio && ch.cell.param != 0;
    const bool hadVibrato = ch.cell.effect == kVibrato || ch.cell.effect == kVibratoVolSlide;
    const bool hasVibrato = cell.effect == kVibrato || cell.effect == kVibratoVolSlide;
    if (hadArpeggio || (hadVibrato && !hasVibrato))
        ch.outPeriod = ch.realPeriod;
    ch.cell = cell;
    if (cell.effect == kExtended && (cell.param >> 4) == kNoteDelay && (cell.param & 15) != 0)
        return;   // the whole cell waits for its tick
    noteAndInstrument(ch, cell.note, cell.instrument);
    volumeColumnFirstTick(ch);
    effectFirstTick(ch);
}

void XmReplayer::noteAndInstrument(Channel& ch, int note, int instrument)
{
    if (instrument > 0)
        ch.instrumentMemory = instrument;
    const bool porta = (ch.cell.volume >> 4) == 0xF || ch.cell.effect == kTonePorta || ch.cell.effect == kPortaVolSlide;
    if (porta) {
        // A note under tone portamento only sets the target; the instrument
        // number recalls the playing sample's defaults.
        if (note == XmCell::kKeyOff)
            keyOff(ch);
        else if (note > 0)
            setPortaTarget(ch, note);
        if (instrument > 0) {
            resetVolumes(ch);
            if (note != XmCell::kKeyOff)
                triggerInstrument(ch);
        }
        return;
    }
    if (note == XmCell::kKeyOff || (ch.cell.effect == kKeyOffAt && (ch.cell.param & 31) == 0)) {
        keyOff(ch);
        if (instrument > 0)
            resetVolumes(ch);
        return;
    }
    if (note > 0)
        startNote(ch, note);
    if (instrument > 0) {
        resetVolumes(ch);
        triggerInstrument(ch);
    }
}

void XmReplayer::startNote(Channel& ch, int note)
{
    ch.lastNote = note;
    const int number = ch.instrumentMemory;
    const bool valid = number >= 1 && number <= static_cast<int>(module_.instruments.size());
    ch.instrument = valid ? &module_.instruments[static_cast<size_t>(number - 1)] : nullptr;
    ch.sample = nullptr;
    int sampleIndex = -1;
    if (ch.instrument) {
        const size_t k = ch.instrument->keymap[static_cast<size_t>(note - 1)];
        if (k < ch.instrument->samples.size()) {
            ch.sample = &ch.instrument->samples[k];
            sampleIndex = static_cast<int>(k);
        }
    }
    ch.relativeNote = ch.sample ? ch.sample->relativeNote : 0;
    const int realNote = note + ch.relativeNote;
    if (realNote < 1 || realNote >= 120)
        return;   // out of range: FastTracker 2 ignores the note
    // An invalid instrument or an unmapped note cuts the channel (volume 0, centre).
    ch.defaultVolume = ch.sample ? ch.sample->volume : 0;
    ch.defaultPan = ch.sample ? ch.sample->panning : 128;
    if (ch.cell.effect == kExtended && (ch.cell.param >> 4) == kFinetune)
        ch.finetune = (ch.cell.param & 15) * 16 - 128;
    else
        ch.finetune = ch.sample ? ch.sample->finetune : 0;
    ch.realPeriod = ch.outPeriod = XmPitch::notePeriod(module_.linearFrequencies, realNote, ch.finetune);
    uint32_t start = 0;
    if (ch.cell.effect == kOffset) {
        if (ch.cell.param)
            ch.sampleOffset = ch.cell.param;
        start = static_cast<uint32_t>(ch.sampleOffset) * 256;
    }
    ch.voice.instrument = ch.sample ? number - 1 : -1;
    ch.voice.sample = sampleIndex;
    ch.voice.trigger = true;
    ch.voice.startFrame = start;
}

void XmReplayer::setPortaTarget(Channel& ch, int note)
{
    const int realNote = note + ch.relativeNote;
    if (realNote < 1 || realNote >= 120)
        return;
    ch.targetPeriod = XmPitch::notePeriod(module_.linearFrequencies, realNote, ch.finetune);
    ch.portaDirection = ch.targetPeriod < ch.realPeriod ? 2 : 1;
}

void XmReplayer::resetVolumes(Channel& ch)
{
    ch.volume = ch.outVolume = ch.defaultVolume;
    ch.pan = ch.defaultPan;
}

void XmReplayer::triggerInstrument(Channel& ch)
{
    // The counters and waveform phases start again with the instrument, on a
    // retrigger too; a key-off with an instrument number leaves them running.
    ch.tremorOn = false;
    ch.tremorCount = 0;
    ch.retrigCount = 0;
    if (!(ch.vibratoWave & 4))
        ch.vibratoPos = 0;
    if (!(ch.tremoloWave & 4))
        ch.tremoloPos = 0;
    ch.keyOff = false;
    ch.fadeout = 32768;
    ch.fadeoutStep = ch.instrument ? ch.instrument->fadeout : 0;
    ch.volumeEnv = Envelope{};
    ch.panEnv = Envelope{};
    ch.autoVibPos = 0;
    ch.autoVibAmp = ch.autoVibSweep = 0;
    if (ch.instrument && ch.instrument->vibratoDepth) {
        const int full = ch.instrument->vibratoDepth << 8;
        if (ch.instrument->vibratoSweep) {
            ch.autoVibSweep = full / ch.instrument->vibratoSweep;
        } else {
            ch.autoVibAmp = full;
        }
    }
}

void XmReplayer::keyOff(Channel& ch)
{
    ch.keyOff = true;
    if (!ch.instrument || !ch.instrument->volumeEnvelope.enabled)
        ch.volume = ch.outVolume = 0;
    if (ch.panEnv.holding)
        ch.panEnv.stuck = true;
}

void XmReplayer::retrigger(Channel& ch)
{
    // The note starts again as if it stood in the cell: its period comes back
    // (undoing slides) and its sample is looked up afresh. A note under
    // portamento on the row is the one that plays.
    const int note = ch.cell.note && ch.cell.note != XmCell::kKeyOff ? ch.cell.note : ch.lastNote;
    if (note > 0 && note != XmCell::kKeyOff)
        startNote(ch, note);
}

void XmReplayer::setVolume(Channel& ch, int v)
{
    ch.volume = ch.outVolume = std::clamp(v, 0, 64);
}

void XmReplayer::slidePeriod(Channel& ch, int delta)
{
    int p = ch.realPeriod + delta;
    if (delta < 0) {
        p = std::max(p, 1);
    } else if (static_cast<int16_t>(static_cast<uint16_t>(p)) > kMaxPeriod) {
        // FastTracker 2 compares as a signed 16-bit value, so big periods wrap.
        p = kMaxPeriod;
    }
    ch.realPeriod = ch.outPeriod = p & 0xFFFF;
}

void XmReplayer::volumeColumnFirstTick(Channel& ch)
{
    const int v = ch.cell.volume;
    const int x = v & 15;
    // FastTracker 2 works each command out in the column's own byte, and a
    // multi retrig on the row looks at what is left there.
    ch.columnLeft = v;
    switch (v >> 4) {
    case 0x1: case 0x2: case 0x3: case 0x4: case 0x5: setVolume(ch, columnVolume(v)); ch.columnLeft = ch.volume; break;
    case 0x8: setVolume(ch, ch.volume - x); ch.columnLeft = ch.volume; break;
    case 0x9: setVolume(ch, ch.volume + x); ch.columnLeft = ch.volume; break;
    case 0xA: if (x) ch.vibratoSpeed = x * 4; ch.columnLeft = x * 4; break;
    case 0xC: ch.pan = x << 4; ch.columnLeft = ch.pan; break;
    case 0xF: if (x) ch.portaSpeed = x << 6; ch.columnLeft = x << 4; break;
    default: break;
    }
}

void XmReplayer::volumeColumnTick(Channel& ch)
{
    const int v = ch.cell.volume;
    const int x = v & 15;
    switch (v >> 4) {
    case 0x6: setVolume(ch, ch.volume - x); break;
    case 0x7: setVolume(ch, ch.volume + x); break;
    case 0xB:
        // The depth is taken on the ticks that vibrate, before a 4xy on the row.
        if (x)
            ch.vibratoDepth = x;
        vibrato(ch);
        break;
    case 0xD: ch.pan = x ? std::max(ch.pan - x, 0) : 0; break;   // D0 empties the pan: FastTracker 2 does so
    case 0xE: ch.pan = std::min(ch.pan + x, 255); break;
    case 0xF: tonePorta(ch); break;
    default: break;
    }
}

void XmReplayer::effectFirstTick(Channel& ch)
{
    const int p = ch.cell.param;
    const int x = p >> 4, y = p & 15;
    switch (ch.cell.effect) {
    case kPortaUp: if (p) ch.portaUpSpeed = p * 4; break;
    case kPortaDown: if (p) ch.portaDownSpeed = p * 4; break;
    case kTonePorta:
        // With a volume-column portamento on the row, its speed wins.
        if (p && (ch.cell.volume >> 4) != 0xF)
            ch.portaSpeed = p * 4;
        break;
    case kVibrato:
        if (x) ch.vibratoSpeed = x * 4;
        if (y) ch.vibratoDepth = y;
        break;
    case kPortaVolSlide: case kVibratoVolSlide: case kVolSlide:
        if (p) ch.volumeSlide = p;
        break;
    case kTremolo:
        if (x) ch.tremoloSpeed = x * 4;
        if (y) ch.tremoloDepth = y;
        break;
    case kSetPan: ch.pan = p; break;
    case kJump:
        jumpOrder_ = p;
        breakRow_ = 0;
        positionJump_ = true;
        break;
    case kSetVolume: setVolume(ch, p); break;
    case kBreak:
        breakRow_ = x * 10 + y;
        if (breakRow_ > 63)
            breakRow_ = 0;
        positionJump_ = true;
        break;
    case kExtended: extendedFirstTick(ch, x, y); break;
    case kSpeed:
        if (p == 0)
            ended_ = stopped_ = true;   // F00 stalls FastTracker 2; the song ends here
        else if (p < 32)
            speed_ = p;
        else
            bpm_ = p;
        break;
    case kGlobalVolume: pendingGlobal_ = std::min(p, 64); break;
    case kGlobalSlide: if (p) ch.globalSlide = p; break;
    case kEnvelopePos:
        if (ch.instrument) {
            // Set to the tick before, so this tick's envelope update lands on tick xx.
            setEnvelopeTick(ch.instrument->volumeEnvelope, ch.volumeEnv, p - 1);
            // FastTracker 2 moves the panning envelope only when the volume envelope has sustain.
            if (ch.instrument->volumeEnvelope.sustain)
                setEnvelopeTick(ch.instrument->panningEnvelope, ch.panEnv, p - 1);
        }
        break;
    case kPanSlide: if (p) ch.panSlide = p; break;
    case kMultiRetrig:
        if (x) ch.retrigVolume = x;
        if (y) ch.retrigSpeed = y;
        // Tick 0 counts when the volume column left nothing behind: a set
        // volume leaves the volume, a pan the pan, a vibrato speed the speed.
        if (ch.columnLeft == 0)
            multiRetrig(ch);
        break;
    case kExtraFine:
        if (x == 1) {
            if (y) ch.extraFineUp = y;
            slidePeriod(ch, -ch.extraFineUp);
        } else if (x == 2) {
            if (y) ch.extraFineDown = y;
            slidePeriod(ch, ch.extraFineDown);
        }
        break;
    default: break;
    }
}

void XmReplayer::extendedFirstTick(Channel& ch, int sub, int x)
{
    switch (sub) {
    case kFinePortaUp:
        if (x) ch.finePortaUp = x;
        slidePeriod(ch, -ch.finePortaUp * 4);
        break;
    case kFinePortaDown:
        if (x) ch.finePortaDown = x;
        slidePeriod(ch, ch.finePortaDown * 4);
        break;
    case kVibratoWave: ch.vibratoWave = x; break;
    case kTremoloWave: ch.tremoloWave = x; break;
    case kPatternLoop:
        if (x == 0) {
            ch.loopRow = row_;
        } else {
            if (ch.loopCount == 0)
                ch.loopCount = x;
            else
                --ch.loopCount;
            if (ch.loopCount != 0) {
                // The loop start stays as the break row: FastTracker 2 then
                // starts the next pattern there too.
                breakRow_ = ch.loopRow;
                loopJump_ = true;
            }
        }
        break;
    case kRetrig:
        if (x == 0) {
            retrigger(ch);
            triggerInstrument(ch);
        }
        break;
    case kFineVolUp:
        if (x) ch.fineVolumeUp = x;
        setVolume(ch, ch.volume + ch.fineVolumeUp);
        break;
    case kFineVolDown:
        if (x) ch.fineVolumeDown = x;
        setVolume(ch, ch.volume - ch.fineVolumeDown);
        break;
    case kNoteCut:
        if (x == 0)
            setVolume(ch, 0);
        break;
    case kPatternDelay:
        patternDelay_ = x;   // the rightmost channel wins, EE0 included
        break;
    default: break;
    }
}

void XmReplayer::effectTick(Channel& ch)
{
    volumeColumnTick(ch);
    const int p = ch.cell.param;
    const int x = p >> 4, y = p & 15;
    switch (ch.cell.effect) {
    case kArpeggio:
        if (p) {
            const int step = arpeggioStep(speed_ - tick_);
            if (step == 0)
                ch.outPeriod = ch.realPeriod;
            else
                ch.outPeriod = XmPitch::shiftedPeriod(module_.linearFrequencies, ch.realPeriod, ch.finetune, step == 1 ? x : y);
        }
        break;
    case kPortaUp: slidePeriod(ch, -ch.portaUpSpeed); break;
    case kPortaDown: slidePeriod(ch, ch.portaDownSpeed); break;
    case kTonePorta: tonePorta(ch); break;
    case kVibrato: vibrato(ch); break;
    case kPortaVolSlide: tonePorta(ch); volumeSlide(ch); break;
    case kVibratoVolSlide: vibrato(ch); volumeSlide(ch); break;
    case kTremolo: tremolo(ch); break;
    case kVolSlide: volumeSlide(ch); break;
    case kExtended:
        if (x == kRetrig && y && tick_ % y == 0) {
            retrigger(ch);
            triggerInstrument(ch);
        } else if (x == kNoteCut && y == tick_) {
            setVolume(ch, 0);
        } else if (x == kNoteDelay && y == tick_) {
            delayedNote(ch);
        }
        break;
    case kGlobalSlide: {
        const int s = ch.globalSlide;
        pendingGlobal_ = std::clamp(globalVolume_ + ((s >> 4) ? (s >> 4) : -(s & 15)), 0, 64);
        break;
    }
    case kKeyOffAt:
        if ((p & 31) == tick_)
            keyOff(ch);
        break;
    case kPanSlide: {
        const int s = ch.panSlide;
        ch.pan = std::clamp(ch.pan + ((s >> 4) ? (s >> 4) : -(s & 15)), 0, 255);
        break;
    }
    case kMultiRetrig: multiRetrig(ch); break;
    case kTremor: {
        if (p)
            ch.tremorParam = p;
        if (--ch.tremorCount < 0) {
            ch.tremorOn = !ch.tremorOn;
            ch.tremorCount = ch.tremorOn ? ch.tremorParam >> 4 : ch.tremorParam & 15;
        }
        ch.outVolume = ch.tremorOn ? ch.volume : 0;
        break;
    }
    default: break;
    }
}

void XmReplayer::delayedNote(Channel& ch)
{
    // FastTracker 2 starts a delayed note plainly: no portamento (its target
    // and speed stay as they were), and a delay alone replays the last note.
    // A delayed key-off releases the key but restarts the envelopes.
    const int note = ch.cell.note ? ch.cell.note : ch.lastNote;
    if (note == XmCell::kKeyOff) {
        keyOff(ch);
        if (ch.cell.instrument > 0)
            resetVolumes(ch);
        triggerInstrument(ch);
        return;
    }
    if (ch.cell.instrument > 0)
        ch.instrumentMemory = ch.cell.instrument;
    if (note > 0)
        startNote(ch, note);
    if (ch.cell.instrument > 0)
        resetVolumes(ch);
    triggerInstrument(ch);
    reapplyColumn(ch);
}

void XmReplayer::volumeSlide(Channel& ch)
{
    const int s = ch.volumeSlide;
    setVolume(ch, ch.volume + ((s >> 4) ? (s >> 4) : -(s & 15)));
}

void XmReplayer::tonePorta(Channel& ch)
{
    if (ch.targetPeriod == 0 || ch.portaDirection == 0)
        return;
    if (ch.portaDirection == 2) {
        ch.realPeriod -= ch.portaSpeed;
        if (ch.realPeriod <= ch.targetPeriod) {
            ch.realPeriod = ch.targetPeriod;
            ch.portaDirection = 1;
        }
    } else {
        ch.realPeriod += ch.portaSpeed;
        if (ch.realPeriod >= ch.targetPeriod) {
            ch.realPeriod = ch.targetPeriod;
            ch.portaDirection = 1;
        }
    }
    ch.outPeriod = ch.realPeriod;
}

void XmReplayer::vibrato(Channel& ch)
{
    const int delta = (lfoShape(ch.vibratoWave, ch.vibratoPos, ch.vibratoPos) * ch.vibratoDepth) >> 5;
    ch.outPeriod = (ch.vibratoPos & 0x80) ? ch.realPeriod - delta : ch.realPeriod + delta;
    ch.vibratoPos = (ch.vibratoPos + ch.vibratoSpeed) & 255;
}

void XmReplayer::tremolo(Channel& ch)
{
    // The ramp follows the vibrato position: a FastTracker 2 quirk players rely on.
    const int delta = (lfoShape(ch.tremoloWave, ch.tremoloPos, ch.vibratoPos) * ch.tremoloDepth) >> 6;
    ch.outVolume = (ch.tremoloPos & 0x80) ? std::max(ch.volume - delta, 0) : std::min(ch.volume + delta, 64);
    ch.tremoloPos = (ch.tremoloPos + ch.tremoloSpeed) & 255;
}

void XmReplayer::multiRetrig(Channel& ch)
{
    // Speed 0 (none set yet) retriggers on every tick.
    if (++ch.retrigCount < ch.retrigSpeed)
        return;
    ch.retrigCount = 0;
    int v = ch.volume;
    switch (ch.retrigVolume) {
    case 0x1: v -= 1; break;
    case 0x2: v -= 2; break;
    case 0x3: v -= 4; break;
    case 0x4: v -= 8; break;
    case 0x5: v -= 16; break;
    case 0x6: v = (v >> 1) + (v >> 3) + (v >> 4); break;
    case 0x7: v >>= 1; break;
    case 0x9: v += 1; break;
    case 0xA: v += 2; break;
    case 0xB: v += 4; break;
    case 0xC: v += 8; break;
    case 0xD: v += 16; break;
    case 0xE: v = v * 3 / 2; break;
    case 0xF: v += v; break;
    default: break;
    }
    setVolume(ch, v);
    reapplyColumn(ch);
    retrigger(ch);
}

void XmReplayer::reapplyColumn(Channel& ch)
{
    const int v = ch.cell.volume;
    if (columnVolume(v) >= 0)
        setVolume(ch, columnVolume(v));
    else if ((v >> 4) == 0xC)
        ch.pan = (v & 15) << 4;
}

void XmReplayer::updateEnvelope(const XmEnvelope& shape, Envelope& env, bool released)
{
    const int count = static_cast<int>(shape.points.size());
    if (env.stuck || (env.holding && !released))
        return;
    if (env.holding) {
        // Released at the sustain point: FastTracker 2 reaches the point once
        // more, so its value lasts one tick beyond the key-off.
        env.holding = false;
        return;
    }
    ++env.tick;
    if (env.next >= count)
        return;   // past the last point the value holds
    if (env.tick < shape.points[static_cast<size_t>(env.next)].x) {
        env.value += env.slope;
        // Out of range it stays at the limit, the slope spent.
        if (env.value < 0 || (env.value >> 8) > 64) {
            env.value = env.value < 0 ? 0 : 64 << 8;
            env.slope = 0;
        }
        return;
    }
    int at = env.next;
    // The loop is not taken once the key is released if its end is the sustain point.
    const bool loops = shape.loop && at == shape.loopEnd && shape.loopStart < count
                    && !(shape.sustain && at == shape.sustainPoint && released);
    if (loops) {
        at = shape.loopStart;
        env.tick = shape.points[static_cast<size_t>(at)].x;
    }
    env.value = shape.points[static_cast<size_t>(at)].y << 8;
    // A loop of one point is reached again on every tick, so it holds.
    env.next = loops && at == shape.loopEnd ? at : at + 1;
    env.slope = 0;
    if (env.next < count && env.next != at) {
        const XmEnvelopePoint& a = shape.points[static_cast<size_t>(at)];
        const XmEnvelopePoint& b = shape.points[static_cast<size_t>(env.next)];
        if (b.x > a.x)
            env.slope = ((b.y - a.y) * 256) / (b.x - a.x);
    }
    env.holding = shape.sustain && at == shape.sustainPoint && !released;
}

void XmReplayer::setEnvelopeTick(const XmEnvelope& shape, Envelope& env, int tick)
{
    env = Envelope{};
    const int count = static_cast<int>(shape.points.size());
    if (count == 0)
        return;
    int next = 0;
    while (next < count && shape.points[static_cast<size_t>(next)].x <= tick)
        ++next;
    env.tick = tick;
    env.next = next;
    if (next == 0) {
        env.value = shape.points[0].y << 8;
        env.tick = -1;
        return;
    }
    const XmEnvelopePoint& a = shape.points[static_cast<size_t>(next - 1)];
    env.value = a.y << 8;
    if (next < count) {
        const XmEnvelopePoint& b = shape.points[static_cast<size_t>(next)];
        if (b.x > a.x)
            env.slope = ((b.y - a.y) * 256) / (b.x - a.x);
        env.value += env.slope * (tick - a.x);
    }
}

void XmReplayer::updateVoice(Channel& ch)
{
    const XmInstrument* ins = ch.instrument;
    int envVolume = 64;
    int envPan = 32;
    int period = ch.outPeriod;
    if (ins) {
        if (ins->volumeEnvelope.enabled) {
            updateEnvelope(ins->volumeEnvelope, ch.volumeEnv, ch.keyOff);
            envVolume = std::clamp(ch.volumeEnv.value >> 8, 0, 64);
        }
        if (ins->panningEnvelope.enabled) {
            updateEnvelope(ins->panningEnvelope, ch.panEnv, ch.keyOff);
            envPan = std::clamp(ch.panEnv.value >> 8, 0, 64);
        }
        if (ch.keyOff)
            ch.fadeout = std::max(ch.fadeout - ch.fadeoutStep, 0);
        if (ins->vibratoDepth) {
            int amplitude = ch.autoVibAmp;
            if (ch.autoVibSweep) {
                // Still sweeping: a released key plays at the sweep step
                // alone and the amplitude stops growing (FastTracker 2 does so).
                amplitude = ch.autoVibSweep;
                if (!ch.keyOff) {
                    ch.autoVibAmp += ch.autoVibSweep;
                    if ((ch.autoVibAmp >> 8) > ins->vibratoDepth) {
                        ch.autoVibAmp = ins->vibratoDepth << 8;
                        ch.autoVibSweep = 0;
                    }
                    amplitude = ch.autoVibAmp;
                }
            }
            ch.autoVibPos = (ch.autoVibPos + ins->vibratoRate) & 255;
            int value = 0;
            switch (ins->vibratoType & 3) {
            case 0: value = autoVibratoSine(ch.autoVibPos); break;
            case 1: value = ch.autoVibPos > 127 ? 64 : -64; break;
            case 2: value = (((ch.autoVibPos >> 1) + 64) & 127) - 64; break;
            default: value = (((-(ch.autoVibPos >> 1)) + 64) & 127) - 64; break;
            }
            period += (value * amplitude) >> 14;
        }
    }
    const int pan = ch.pan;
    ch.voice.pan = std::clamp(pan + (envPan - 32) * (128 - std::abs(pan - 128)) / 32, 0, 255);
    ch.voice.volume = static_cast<float>(ch.outVolume * envVolume * globalVolume_) / (64.0f * 64.0f * 64.0f)
                    * (static_cast<float>(ch.fadeout) / 32768.0f);
    ch.voice.period = period;
    ch.voice.frequency = XmPitch::frequency(module_.linearFrequencies, period);
}

void XmReplayer::endOfRow()
{
    if (!repeating_ && patternDelay_ > 0)
        delayRepeats_ = patternDelay_;
    patternDelay_ = -1;
    // With a pattern loop on the row the jump comes first and the delay
    // repeats the loop's first row instead.
    if (delayRepeats_ > 0 && !loopJump_) {
        --delayRepeats_;
        repeating_ = true;
        return;
    }
    repeating_ = false;
    int nextRow = row_ + 1;
    bool loop = false;
    if (loopJump_) {
        nextRow = breakRow_;
        loopJump_ = false;
        loop = true;
    }
    const int songLength = static_cast<int>(module_.orders.size());
    if (positionJump_ || nextRow >= pattern().rows) {
        int nextOrder = jumpOrder_ >= 0 ? jumpOrder_ : order_ + 1;
        nextRow = breakRow_;
        breakRow_ = 0;
        loop = false;
        if (nextOrder >= songLength)
            nextOrder = module_.restart < songLength ? module_.restart : 0;   // the song goes on there; it has ended once a row comes round again
        order_ = nextOrder;
        if (nextRow >= pattern().rows)
            nextRow = 0;
    } else if (loop) {
        // Rows inside a pattern loop are played again on purpose.
        for (int r = nextRow; r <= row_; ++r)
            visited_[static_cast<size_t>(order_)].reset(static_cast<size_t>(r));
    }
    positionJump_ = false;
    jumpOrder_ = -1;
    row_ = nextRow;
    enterRow();
}

void XmReplayer::enterRow()
{
    auto& rows = visited_[static_cast<size_t>(order_)];
    if (rows.test(static_cast<size_t>(row_)))
        ended_ = true;
    rows.set(static_cast<size_t>(row_));
}
