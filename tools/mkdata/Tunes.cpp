// The game's music. Every tune opens with an introduction that plays once and
// then loops from its first full section (the restart position), so a level
// that lasts longer than the tune never hears the introduction again.
#include "Tunes.h"

#include "TuneBuilder.h"

using namespace tunes;
using synth::Partial;

namespace {

// Semitone offsets of the seven scale degrees above the key, all inside one octave (0 to 11).
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
// Differs from kMajor only in the third and seventh degrees: 3 and 10 instead of 4 and 11.
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
// Differs from kMajor only in the seventh degree: 10 instead of 11.
const std::vector<int> kMixolydian = {0, 2, 4, 5, 7, 9, 10};

// Same value as kDrumNote; each tune's key is counted in semitones above it, so F is 49 + 5 = 54
// and A is 49 + 9 = 58.
constexpr int noteC4 = 49;

// The main menu: slow and warm, a flute over soft bells and a breathing pad.
TuneSpec menuTune()
{
    // Fields left unset keep their TuneSpec or TuneSound defaults; the menu, for one, keeps
    // padVolume 40, leadFadeout 0x500 and a lead vibrato depth of 4.
    TuneSpec t;
    t.name = "Tintra - Garden Gate";
    // The five tunes use distinct seeds: 11, 21, 31, 41 and 51.
    t.seed = 11;
    t.key = noteC4 + 5;   // F
    t.scale = kMajor;
    t.bpm = 92;
    t.vibrato = 0x32;
    t.echoDelay = 4;
    t.sound.lead = {{1, 1.0}, {2, 0.25}, {3, 0.12}, {4, 0.05}};
    t.sound.bass = {{1, 1.0}, {2, 0.35}, {3, 0.12}};
    t.sound.pad = synth::sawPartials(10, 0.8);
    // Modulator and carrier in a 2 : 1 ratio, the TuneSound default, with bellIndex lowered from
    // 1.0 to 0.8.
    t.sound.bellRatio = 2.0;
    t.sound.bellIndex = 0.8;
    // Lowered from the default 44; kickPitch 0.9 then scales the kick's sweep below the default
    // 1.0.
    t.sound.leadVolume = 40;
    t.sound.kickPitch = 0.9;
    // Each motif rhythm is 32 characters long, and sections pick a motif by its index here, so
    // every .motif in the five tunes is 0, 1 or 2.
    t.motifs = {
        {"x-----x-x---x---x-----------....", {+1, +1, -2, -1}, 4},
        {"x---x---x-x-x---s-------x-------", {-1, -1, +2, +1, -3, +1}, 7},
        {"x-------x-------x---------------", {+2, -1, -2}, 2},
    };
    // The bass and the three drum patterns are 16 characters each, half the length of a motif
    // rhythm.
    t.bass = "R-------5---O---";
    t.kick = "x.........x.....";
    t.snare = "....x.......x...";
    t.hats = "x.c.x.c.x.c.x.c.";
    // Section 0 names no motif, in this tune as in the other four; the last section here is the
    // only one with two chords and sets .rows = 32.
    t.sections = {
        {.chords = "Imaj7 IVmaj7 Imaj7 IVmaj7", .bells = Chords::Broken, .bass = 1, .pad = 30, .swell = true},
        {.chords = "I vi IV V", .motif = 0, .lead = Lead::Echo, .bells = Chords::Broken, .drums = 1, .pad = 22},
        {.chords = "I vi ii V", .motif = 0, .lead = Lead::Harmony, .embellish = true, .bells = Chords::Broken, .drums = 1, .pad = 22},
        {.chords = "IV V iii vi", .motif = 1, .lead = Lead::Echo, .bells = Chords::Arpeggio, .drums = 1, .pad = 24},
        {.chords = "IV V I vi", .motif = 1, .embellish = true, .bells = Chords::Broken, .drums = 1, .pad = 24},
        {.chords = "vi IV I V", .motif = 2, .bells = Chords::Arpeggio, .bass = 1, .pad = 34},
        {.chords = "I vi IV V", .motif = 0, .lead = Lead::HarmonyEcho, .embellish = true, .bells = Chords::Broken, .drums = 1, .fill = true, .pad = 22},
        {.chords = "IVmaj7 V", .bells = Chords::Broken, .bass = 1, .pad = 30, .rows = 32},
    };
    // Every entry indexes t.sections, so it must stay below its size; here each of the eight
    // sections plays once, in order.
    t.order = {0, 1, 2, 3, 4, 5, 6, 7};
    return t;
}

// First game tune: bouncy and bright, a chip-like square lead in C major.
TuneSpec gameTune1()
{
    TuneSpec t;
    t.name = "Tintra - Petal Hop";
    t.seed = 21;
    t.key = noteC4;
    t.scale = kMajor;
    t.bpm = 125;
    // Unlike the menu, this tune takes all three partial lists from the synth helpers rather than
    // writing them out.
    t.sound.lead = synth::squarePartials(11, 0.4);
    t.sound.bass = synth::sawPartials(12, 0.6);
    t.sound.pad = synth::sawPartials(8, 1.0);
    // A 1 : 1 ratio puts the bell's modulator at the carrier's frequency; the index 1.5 is above
    // the default 1.0.
    t.sound.bellRatio = 1.0;
    t.sound.bellIndex = 1.5;
    t.motifs = {
        {"x-x-x---x-x-x---x---x---s-------", {+1, +1, -1, -1, -1, +2, +2}, 2},
        {"x---x-x-----x-x-x-x-x-x-x-------", {-1, +3, -1, -1, +1, -2, -1, +1}, 4},
        {"x-----x-----x---x---------------", {+1, +1, -3}, 4},
    };
    t.bass = "R.R...5.R.R.O.A.";
    t.kick = "x.....x.x.......";
    t.snare = "....x.......x..o";
    t.hats = "x.x.x.x.x.x.x.o.";
    // Only the last section here raises the lead with .leadOctave = 1; sections 5 and 6 bring in
    // the bVI and bVII chords.
    t.sections = {
        {.chords = "I IV I V", .bells = Chords::Arpeggio, .drums = 1},
        {.chords = "I vi IV V", .motif = 0, .lead = Lead::Echo, .bells = Chords::Broken, .drums = 2, .pad = 18},
        {.chords = "I vi ii V", .motif = 0, .lead = Lead::Harmony, .embellish = true, .bells = Chords::Arpeggio, .drums = 2, .fill = true},
        {.chords = "IV V iii vi", .motif = 1, .lead = Lead::Echo, .bells = Chords::Broken, .drums = 2, .pad = 24},
        {.chords = "ii V I I", .motif = 1, .embellish = true, .drums = 2, .fill = true, .pad = 18},
        {.chords = "bVI bVII I I", .motif = 2, .bells = Chords::Arpeggio, .drums = 1, .bass = 1, .pad = 34},
        {.chords = "bVI bVII IV V", .motif = 2, .lead = Lead::Harmony, .bells = Chords::Broken, .drums = 1, .pad = 34, .rows = 48},
        {.chords = "I vi IV V", .motif = 0, .lead = Lead::Echo, .embellish = true, .leadOctave = 1, .bells = Chords::Arpeggio, .drums = 2, .fill = true, .pad = 18},
    };
    // Ten entries over eight sections: sections 3 and 4 play again after 6, before the closing
    // section 7.
    t.order = {0, 1, 2, 3, 4, 5, 6, 3, 4, 7};
    return t;
}

// Second game tune: A dorian, a light dance with open hats and a reedy pulse lead.
TuneSpec gameTune2()
{
    TuneSpec t;
    t.name = "Tintra - Moss Steps";
    t.seed = 31;
    // 49 + 9 = 58; with kDorian, the degrees fall 0, 2, 3, 5, 7, 9 and 10 semitones above it.
    t.key = noteC4 + 9;   // A
    t.scale = kDorian;
    t.bpm = 118;
    t.vibrato = 0x43;
    t.sound.lead = synth::pulsePartials(14, 0.25, 0.3);
    t.sound.bass = {{1, 1.0}, {2, 0.5}, {3, 0.25}, {4, 0.12}, {5, 0.06}};
    t.sound.pad = synth::sawPartials(10, 1.2);
    // The modulator runs at three times the carrier's frequency.
    t.sound.bellRatio = 3.0;
    t.sound.bellIndex = 0.9;
    // Lowered from the default 44, as in the menu.
    t.sound.leadVolume = 40;
    t.motifs = {
        {"x--x--x-x-------x--x--x-s-------", {+1, +1, +1, -2, -1, +1, +2, -1}, 4},
        {"x-------x---x---x---x---x-------", {-1, -1, +4, -1, -2}, 7},
        {"x---------------x-------x-------", {-2, +1}, 4},
    };
    t.bass = "R..R..5.R..R.5O.";
    t.kick = "x.....x...x.....";
    t.snare = "....x.......x...";
    t.hats = "x.c.o.c.x.c.o.c.";
    // Only seven sections, so order entries must stay within 0 to 6; section 0 sets .rows = 32
    // alongside its pad swell.
    t.sections = {
        {.chords = "i IV i IV", .bells = Chords::Arpeggio, .bass = 1, .pad = 28, .swell = true, .rows = 32},
        {.chords = "i IV i IV", .motif = 0, .lead = Lead::Echo, .bells = Chords::Broken, .drums = 2, .pad = 18},
        {.chords = "i bVII bVI bVII", .motif = 0, .lead = Lead::Harmony, .bells = Chords::Arpeggio, .drums = 2, .fill = true, .pad = 18},
        {.chords = "bIII bVII IV i", .motif = 1, .lead = Lead::Echo, .bells = Chords::Broken, .drums = 2, .pad = 26},
        {.chords = "iv bVII bVI V", .motif = 1, .embellish = true, .bells = Chords::Arpeggio, .drums = 2, .fill = true, .pad = 26},
        {.chords = "bVI bIII bVII IV", .motif = 2, .bells = Chords::Arpeggio, .drums = 1, .pad = 34},
        {.chords = "i IV i IV", .motif = 0, .lead = Lead::HarmonyEcho, .embellish = true, .bells = Chords::Broken, .drums = 2, .fill = true, .pad = 18},
    };
    // The tune closes by replaying sections 3 and 4.
    t.order = {0, 1, 2, 3, 4, 5, 6, 3, 4};
    return t;
}

// Third game tune: G mixolydian, a cheerful organ with an octave-hopping bass.
TuneSpec gameTune3()
{
    TuneSpec t;
    t.name = "Tintra - Bumble Row";
    t.seed = 41;
    // 49 + 7 = 56; kMixolydian gives it a flattened seventh, 10 semitones above it.
    t.key = noteC4 + 7;   // G
    t.scale = kMixolydian;
    t.bpm = 112;
    t.sound.lead = {{1, 1.0}, {2, 0.6}, {3, 0.4}, {4, 0.2}, {6, 0.1}, {8, 0.08}};
    t.sound.bass = synth::squarePartials(9, 0.8);
    t.sound.pad = synth::sawPartials(8, 1.3);
    t.sound.bellRatio = 2.0;
    t.sound.bellIndex = 1.4;
    t.sound.leadVolume = 38;
    // Raised from the default 4, the only tune that changes this field.
    t.sound.leadVibratoDepth = 6;
    t.motifs = {
        {"x-x---x-x-x---x-s-----x-x-------", {+1, +1, -1, -2, +1, +3, -1, -1}, 4},
        {"x---x---x---x-x-x-----------x-x-", {+2, -1, -1, +2, -1, -1, +3, +1}, 2},
        {"x-----x-----x---x-----x-----x---", {-1, -1, +3, -1, -1, +2}, 7},
    };
    t.bass = "R.P.R.O.5...R.A.";
    t.kick = "x.....x.x.....x.";
    t.snare = "....x.......x...";
    t.hats = "c.x.c.x.c.x.c.xo";
    // Sections 5 and 6 share the chords "iii vi ii V"; the second adds the HarmonyEcho lead and
    // sets .rows = 56.
    t.sections = {
        {.chords = "I bVII IV I", .bells = Chords::Broken, .drums = 1},
        {.chords = "I bVII IV I", .motif = 0, .lead = Lead::Echo, .bells = Chords::Arpeggio, .drums = 2, .pad = 16},
        {.chords = "I bVII IV V", .motif = 0, .lead = Lead::Harmony, .embellish = true, .bells = Chords::Broken, .drums = 2, .fill = true},
        {.chords = "vi ii IV V", .motif = 1, .lead = Lead::Echo, .bells = Chords::Broken, .drums = 2, .pad = 24},
        {.chords = "IV bVII I I", .motif = 1, .bells = Chords::Arpeggio, .drums = 2, .fill = true, .pad = 16},
        {.chords = "iii vi ii V", .motif = 2, .bells = Chords::Arpeggio, .drums = 1, .bass = 1, .pad = 32},
        {.chords = "iii vi ii V", .motif = 2, .lead = Lead::HarmonyEcho, .embellish = true, .bells = Chords::Broken, .drums = 1, .pad = 32, .rows = 56},
    };
    // Replays sections 1 and 2 after 6, so the order ends on motif 0 with its Echo and then
    // Harmony lead.
    t.order = {0, 1, 2, 3, 4, 5, 6, 1, 2};
    return t;
}

// Fourth game tune: D major, the quickest, a soft brass lead over a pop progression.
TuneSpec gameTune4()
{
    TuneSpec t;
    t.name = "Tintra - Meadow Run";
    t.seed = 51;
    // 49 + 2 = 51.
    t.key = noteC4 + 2;   // D
    t.scale = kMajor;
    t.bpm = 136;
    t.vibrato = 0x52;
    t.sound.lead = synth::sawPartials(12, 0.5);
    t.sound.bass = synth::sawPartials(10, 0.8);
    t.sound.pad = synth::squarePartials(9, 0.7);
    // The widest bell ratio of the five tunes, with the lowest index, 0.7.
    t.sound.bellRatio = 4.0;
    t.sound.bellIndex = 0.7;
    // Lowest lead volume of the five tunes: 36 against the default 44.
    t.sound.leadVolume = 36;
    t.motifs = {
        {"x-x-x-x-x---x---x-x-x-x-s-------", {+1, +1, +1, -2, -1, +2, -1, -1, -1, +1}, 2},
        {"x-----x-----x---x-----x-----x---", {+2, -1, +2, -3, +1, -1}, 4},
        {"x---------------x-------x---x---", {-1, +2, -1}, 7},
    };
    t.bass = "R.R.O.R.5.R.O.A.";
    t.kick = "x.....x...x.x...";
    t.snare = "....x.......x...";
    t.hats = "xcxcxcxcxcxcxcxo";
    t.sections = {
        {.chords = "I V vi IV", .bells = Chords::Arpeggio, .drums = 2, .fill = true},
        {.chords = "I V vi IV", .motif = 0, .lead = Lead::Echo, .bells = Chords::Broken, .drums = 2, .pad = 16},
        {.chords = "I iii IV V", .motif = 0, .lead = Lead::Harmony, .embellish = true, .bells = Chords::Arpeggio, .drums = 2, .fill = true},
        {.chords = "vi V IV V", .motif = 1, .lead = Lead::Echo, .bells = Chords::Broken, .drums = 2, .pad = 22},
        {.chords = "ii IV Vsus4 V", .motif = 1, .embellish = true, .bells = Chords::Arpeggio, .drums = 2, .fill = true, .pad = 16},
        {.chords = "IV V iii vi", .motif = 2, .bells = Chords::Broken, .drums = 1, .bass = 1, .pad = 30},
        {.chords = "ii V IV V", .motif = 2, .lead = Lead::Harmony, .bells = Chords::Arpeggio, .drums = 1, .pad = 30, .rows = 48},
        {.chords = "I V vi IV", .motif = 0, .lead = Lead::HarmonyEcho, .embellish = true, .bells = Chords::Arpeggio, .drums = 2, .fill = true, .pad = 16},
    };
    // Eleven entries over eight sections: 1, 2 and 3 play again before the closing section 7.
    t.order = {0, 1, 2, 3, 4, 5, 6, 1, 2, 3, 7};
    return t;
}

}  // namespace

std::vector<std::pair<std::string, XmModule>> composeTunes()
{
    // Composes the five tunes in this order, menu first, pairing each module with the data name it
    // is stored under.
    return {
        {"music/menu.xm", TuneBuilder::compose(menuTune())},
        {"music/game01.xm", TuneBuilder::compose(gameTune1())},
        {"music/game02.xm", TuneBuilder::compose(gameTune2())},
        {"music/game03.xm", TuneBuilder::compose(gameTune3())},
        {"music/game04.xm", TuneBuilder::compose(gameTune4())},
    };
}
