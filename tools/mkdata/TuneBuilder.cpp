// Turns a tune's written plan (sections of chord symbols, motifs, a lead
// style) into an XM module. In order: the pattern grid, the effect numbers
// and the channels' stereo places; chord symbols read from Roman numerals;
// the Composer, which writes one pattern of a section: the melody from a
// motif fitted to the chords (scales, nearest chord tones, passing notes),
// its echo and harmony, then bells, bass, pads and drums with their fills;
// last, TuneBuilder::compose, which builds every section's pattern and lays
// them out in the tune's order.
#include "TuneBuilder.h"

#include "core/Random.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace tunes {
namespace {

// The enumerator order is each channel's column in a pattern row, and kChannels (ten) sizes both
// the pattern and kPan, so a new channel goes before kChannels and needs its own kPan entry.
enum Channel { kLead, kSecond, kBells, kBass, kPad1, kPad2, kDrums, kHats, kBells2, kEcho, kChannels };

// Every pattern is built with 64 rows; the chord count of a section must divide it, and a section
// with fewer rows ends early with a pattern break.
constexpr int kRows = 64;
// Bass and drum figures are one bar long and are read at row % 16, so those strings need at least
// 16 characters.
constexpr int kBarRows = 16;
// A motif's rhythm spans 32 rows, so a full pattern plays it twice, and each new 32-row half
// restarts the motif's list of steps.
constexpr int kPhraseRows = 32;

// Effect numbers as the XM file stores them.
enum Effect : uint8_t {
    kArpeggio = 0x0,
    // Glides from the sounding note towards the note written in the same cell instead of striking
    // it anew; the lead's slides and the bass 'P' use it.
    kTonePorta = 0x3,
    kVibrato = 0x4,
    kVibratoSlide = 0x6,
    kPanning = 0x8,
    kVolumeSlide = 0xA,
    // Ends the pattern after the row that carries it.
    kBreak = 0xD,
    // XM reads Fxx below 0x20 as ticks per row and 0x20 or above as BPM; compose relies on this to
    // set both values.
    kSpeed = 0xF,
};

// Volume-column byte for setting volume v: 0x10 + v, with v clamped to 0..64, so 70 gives 0x50 and
// -3 gives 0x10; a raw 0 means the column is empty.
constexpr uint8_t volumeColumn(int volume) { return static_cast<uint8_t>(0x10 + std::clamp(volume, 0, 64)); }

// Where each channel sits in the stereo picture.
constexpr std::array<uint8_t, kChannels> kPan = {0x78, 0xB8, 0x48, 0x80, 0x40, 0xC0, 0x80, 0xA8, 0x58, 0x98};

// Intervals can exceed 11 (add9 gives 14), so code that compares pitch classes reduces them with
// pitchClass.
struct Chord {
    int root = 0;                // semitones above the key's root, 0..11
    std::vector<int> intervals;  // above the chord's root, the root (0) first
};

Chord parseChord(const std::string& token)
{
    // The whole letter run must equal a numeral, so list order does not decide a match; kDegrees
    // gives the scale degree of the numeral at the same index.
    static const std::array<const char*, 7> kNumerals = {"VII", "III", "IV", "VI", "II", "V", "I"};
    static const std::array<int, 7> kDegrees = {6, 2, 3, 5, 1, 4, 0};
    // Roots are measured on the major scale whatever the tune's scale, so in a minor tune its
    // third degree is written "bIII".
    static const std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
    size_t at = 0;
    int accidental = 0;
    if (at < token.size() && (token[at] == 'b' || token[at] == '#'))
        accidental = token[at++] == 'b' ? -1 : 1;
    std::string upper;
    for (size_t i = at; i < token.size() && (std::toupper(token[i]) == 'I' || std::toupper(token[i]) == 'V'); ++i)
        upper += static_cast<char>(std::toupper(token[i]));
    int degree = -1;
    for (size_t i = 0; i < kNumerals.size() && degree < 0; ++i)
        if (upper == kNumerals[i])
            degree = kDegrees[i];
    if (degree < 0)
        throw std::invalid_argument("bad chord " + token);
    // The first letter of the run is present here because a numeral matched; its case alone
    // chooses major or minor.
    const bool major = std::isupper(static_cast<unsigned char>(token[at])) != 0;
    const std::string suffix = token.substr(at + upper.size());
    Chord chord;
    // Adding 12 keeps a flat root from going negative: "bI" gives (0 - 1 + 12) % 12 = 11.
    chord.root = (kMajor[static_cast<size_t>(degree)] + accidental + 12) % 12;
    // The plain triad is the default; "o" and the sus suffixes replace it whatever the case, while
    // 7, maj7 and add9 append one interval. Any other suffix throws.
    chord.intervals = {0, major ? 4 : 3, 7};
    if (suffix == "o")
        chord.intervals = {0, 3, 6};
    else if (suffix == "sus4")
        chord.intervals = {0, 5, 7};
    else if (suffix == "sus2")
        chord.intervals = {0, 2, 7};
    else if (suffix == "7")
        chord.intervals.push_back(10);
    else if (suffix == "maj7")
        chord.intervals.push_back(11);
    else if (suffix == "add9")
        chord.intervals.push_back(14);
    else if (!suffix.empty())
        throw std::invalid_argument("bad chord " + token);
    return chord;
}

// C++ % keeps the sign of a negative operand, so the second wrap is needed: -1 gives 11 and 25
// gives 1.
int pitchClass(int semitones) { return ((semitones % 12) + 12) % 12; }

// A melody note: onset row, length in rows, XM note, whether the lead slides into it.
struct Note {
    int row = 0;
    int length = 1;
    int pitch = 0;
    bool slide = false;
};

// One Composer writes one section's pattern with a single build(); the Random it holds is shared
// across sections, so the hats and ghost notes of a section depend on the draws made by the
// sections before it.
class Composer {
public:
    // Splits the chords on whitespace. Only 1, 2, 4, 8, 16, 32 or 64 chords divide the 64 rows, so
    // four chords get 16 rows each and eight get 8; a bad token throws from parseChord.
    Composer(const TuneSpec& spec, const Section& section, Random& random)
        : spec_(spec), section_(section), random_(random), pattern_(kRows, kChannels)
    {
        std::istringstream in(section.chords);
        std::string token;
        while (in >> token)
            chords_.push_back(parseChord(token));
        if (chords_.empty() || kRows % static_cast<int>(chords_.size()) != 0)
            throw std::invalid_argument("bad chord count in " + section.chords);
        chordRows_ = kRows / static_cast<int>(chords_.size());
    }

    XmPattern build()
    {
        // Motif -1 leaves every melody channel empty; an index past the motif list throws from
        // at().
        if (section_.motif >= 0) {
            const std::vector<Note> melody = this->melody(spec_.motifs.at(static_cast<size_t>(section_.motif)));
            writeMelody(kLead, melody, -1);
            // Echo uses the second channel; the harmony takes that channel at a fixed volume 26,
            // so HarmonyEcho moves its echo to channel 9. Solo and None write only the lead.
            if (section_.lead == Lead::Echo)
                writeEcho(kSecond, melody);
            if (section_.lead == Lead::Harmony || section_.lead == Lead::HarmonyEcho)
                writeMelody(kSecond, harmony(melody), 26);
            if (section_.lead == Lead::HarmonyEcho)
                writeEcho(kEcho, melody);
        }
        writeBells();
        writeBass();
        writePads();
        writeDrums();
        // The break goes on the hats channel in the last kept row, replacing whatever effect that
        // cell held.
        if (section_.rows < kRows)
            cell(section_.rows - 1, kHats).effect = kBreak;
        // Panning goes only into row-0 cells whose effect slot is still empty, so a row-0 slide,
        // arpeggio or vibrato wins and that channel gets no panning command in this pattern.
        for (int c = 0; c < kChannels; ++c)
            if (cell(0, c).effect == 0 && cell(0, c).param == 0)
                setEffect(0, c, kPanning, kPan[static_cast<size_t>(c)]);
        return pattern_;
    }

private:
    XmCell& cell(int row, int channel) { return pattern_.at(row, channel); }
    // Bounded by the section's rows rather than by 64, so nothing is written after a break.
    bool inside(int row) const { return row >= 0 && row < section_.rows; }
    const Chord& chordAt(int row) const { return chords_[static_cast<size_t>(row / chordRows_)]; }
    bool chordChangesAt(int row) const { return row % chordRows_ == 0; }

    // Notes are clamped to XM's playable 1..96. A volume of -1 leaves the volume column empty, so
    // the sample's default volume applies.
    void setNote(int row, int channel, int note, uint8_t instrument, int volume = -1)
    {
        XmCell& c = cell(row, channel);
        c.note = static_cast<uint8_t>(std::clamp(note, 1, 96));
        c.instrument = instrument;
        c.volume = volume >= 0 ? volumeColumn(volume) : 0;
    }
    // Writes only the note slot, keeping any instrument, volume or effect already in the cell.
    void keyOff(int row, int channel) { cell(row, channel).note = XmCell::kKeyOff; }
    void setEffect(int row, int channel, uint8_t effect, uint8_t param)
    {
        cell(row, channel).effect = effect;
        cell(row, channel).param = param;
    }

    // Which of the twelve pitch classes (above the key) the melody may use over a
    // chord: the tune's scale when the chord belongs to it, otherwise the first
    // mode on the same tonic that holds the chord, the way borrowed chords
    // (bVI, bVII, iv, a major V in minor) bring their own colour.
    std::array<bool, 12> scaleFor(const Chord& chord) const
    {
        // Modes on the key's tonic, tried in this order; the first one that holds every chord tone
        // is used.
        static const std::array<std::array<int, 7>, 6> kModes = {{
            {0, 2, 3, 5, 7, 8, 10},   // aeolian
            {0, 2, 4, 5, 7, 9, 10},   // mixolydian
            {0, 2, 3, 5, 7, 9, 10},   // dorian
            {0, 2, 4, 5, 7, 9, 11},   // major
            {0, 2, 3, 5, 7, 8, 11},   // harmonic minor
            {0, 1, 3, 5, 7, 8, 10},   // phrygian
        }};
        auto holdsChord = [&chord](const std::array<bool, 12>& in) {
            for (int i : chord.intervals)
                if (!in[static_cast<size_t>(pitchClass(chord.root + i))])
                    return false;
            return true;
        };
        // The tune's own scale is tested first; if it is empty, no chord fits it and the modes
        // decide.
        std::array<bool, 12> in{};
        for (int s : spec_.scale)
            in[static_cast<size_t>(pitchClass(s))] = true;
        // Example: in a major tune the chord bVII has tones 10, 2 and 5; 10 is not in major, so
        // the aeolian mode, which holds all three, is returned.
        for (size_t m = 0; !holdsChord(in) && m < kModes.size(); ++m) {
            in = {};
            for (int s : kModes[m])
                in[static_cast<size_t>(s)] = true;
        }
        // "#IV" (tones 6, 10, 1) throws, because no listed mode contains pitch class 6.
        if (!holdsChord(in))
            throw std::invalid_argument("no scale of the key holds the chord in " + section_.chords);
        return in;
    }

    // Moves by `steps` scale degrees, counting only the semitones whose pitch class above the key
    // is in the scale. With key 49 in major, 53 up two steps passes 54 (counted), skips 55 and
    // stops at 56; zero steps returns the note unchanged.
    int step(int note, int steps, const std::array<bool, 12>& scale) const
    {
        const int dir = steps < 0 ? -1 : 1;
        for (int left = std::abs(steps); left > 0;) {
            note += dir;
            if (scale[static_cast<size_t>(pitchClass(note - spec_.key))])
                --left;
        }
        return note;
    }

    // The chord tone nearest to `note` (roots only when `rootOnly`), ties broken towards `dir`.
    int nearestTone(int note, const Chord& chord, int dir, bool rootOnly) const
    {
        // Distance 0 comes first, so a note that is already a chord tone stays put; at each
        // distance the `dir` side is tried first. With key 49 and chord I, 51 moving upwards finds
        // 53.
        for (int distance = 0; distance < 12; ++distance)
            for (int sign : {dir >= 0 ? 1 : -1, dir >= 0 ? -1 : 1}) {
                const int candidate = note + sign * distance;
                const int pc = pitchClass(candidate - spec_.key - chord.root);
                for (int i : chord.intervals)
                    if (pitchClass(i) == pc && (!rootOnly || i == 0))
                        return candidate;
            }
        return note;
    }

    // The first pass reads the 32-character rhythm, which at() requires to be long enough; '-'
    // lengthens a note only if that note reaches the current row, so a '-' after '.' stays silent.
    std::vector<Note> melody(const Motif& motif) const
    {
        std::vector<Note> notes;
        for (int row = 0; row < section_.rows; ++row) {
            const char c = motif.rhythm.at(static_cast<size_t>(row % kPhraseRows));
            if (c == 'x' || c == 's')
                notes.push_back({row, 1, 0, c == 's'});
            else if (c == '-' && !notes.empty() && notes.back().row + notes.back().length == row)
                ++notes.back().length;
        }
        // The register runs from a fourth below the key to a major tenth above it; the octave
        // shift comes later.
        const int low = spec_.key - 5;
        const int high = spec_.key + 16;
        const size_t degrees = spec_.scale.size();
        size_t stepIndex = 0;
        for (size_t i = 0; i < notes.size(); ++i) {
            Note& n = notes[i];
            const Chord& chord = chordAt(n.row);
            // A phrase starts at the first note and at the first note after crossing into the next
            // 32-row half.
            const bool phraseStart = i == 0 || n.row / kPhraseRows != notes[i - 1].row / kPhraseRows;
            const bool last = i + 1 == notes.size();
            int dir = 1;
            if (phraseStart) {
                const size_t d = static_cast<size_t>(motif.start);
                // The start degree wraps the scale and adds octaves: with seven degrees, start 9
                // gives scale[2] + 12.
                n.pitch = spec_.key + spec_.scale[d % degrees] + 12 * static_cast<int>(d / degrees);
                stepIndex = 0;
            } else {
                const int move = motif.steps[stepIndex++ % motif.steps.size()];
                dir = move < 0 ? -1 : 1;
                n.pitch = step(notes[i - 1].pitch, move, scaleFor(chord));
                // A step that leaves the register is mirrored; if that still leaves it, the octave
                // loops below bring it back.
                if (n.pitch > high || n.pitch < low)
                    n.pitch = step(notes[i - 1].pitch, -move, scaleFor(chord));
            }
            // Strong notes fall every eight rows (on the beats 1 and 3 of a bar) or last six rows
            // or more.
            const bool strong = n.row % 8 == 0 || n.length >= 6;
            // Only a full-length section comes to rest on a chord root, found by searching
            // downwards first; a section cut short by a break does not.
            if (last && section_.rows == kRows)
                n.pitch = nearestTone(n.pitch, chord, -1, true);
            else if (strong || phraseStart)
                n.pitch = nearestTone(n.pitch, chord, dir, false);
            // Back into the register by whole octaves, so a chord tone stays one.
            while (n.pitch > high)
                n.pitch -= 12;
            while (n.pitch < low)
                n.pitch += 12;
            // For example, a slide after a rest, or onto the same pitch, becomes an ordinary note.
            if (i > 0 && n.slide && (notes[i - 1].row + notes[i - 1].length != n.row || notes[i - 1].pitch == n.pitch))
                n.slide = false;   // nothing sounding to slide from, or nowhere to slide to
        }
        // The octave shift comes after the register checks, so the low and high bounds apply to
        // the unshifted melody.
        for (Note& n : notes)
            n.pitch += 12 * section_.leadOctave;
        if (section_.embellish)
            notes = embellished(std::move(notes));
        return notes;
    }

    // Long notes that leap to the next one give their last two rows to a passing note.
    std::vector<Note> embellished(std::vector<Note> notes) const
    {
        std::vector<Note> out;
        for (size_t i = 0; i < notes.size(); ++i) {
            Note n = notes[i];
            const Note* next = i + 1 < notes.size() ? &notes[i + 1] : nullptr;
            // A note of eight rows at pitch 56 followed right away by 61 becomes six rows, then a
            // two-row passing note one scale step below 61 under the chord at row 6; slides into
            // the next note are left alone.
            if (next && !next->slide && n.length >= 6 && next->row == n.row + n.length && std::abs(next->pitch - n.pitch) >= 3) {
                n.length -= 2;
                out.push_back(n);
                const int dir = next->pitch > n.pitch ? -1 : 1;
                // The passing note sits one step from the target on the side the melody comes
                // from.
                out.push_back({next->row - 2, 2, step(next->pitch, dir, scaleFor(chordAt(next->row - 2))), false});
            } else {
                out.push_back(n);
            }
        }
        return out;
    }

    // Each note moves two scale steps down under its own chord's scale, a third below; rows,
    // lengths and slides stay the same.
    std::vector<Note> harmony(std::vector<Note> notes) const
    {
        for (Note& n : notes)
            n.pitch = step(n.pitch, -2, scaleFor(chordAt(n.row)));
        return notes;
    }

    // Writes a melody; volume -1 keeps the instrument's own volume.
    void writeMelody(int channel, const std::vector<Note>& notes, int volume)
    {
        for (size_t i = 0; i < notes.size(); ++i) {
            const Note& n = notes[i];
            // A slide writes no instrument, so the sounding note glides on at porta speed 0x10
            // instead of starting again.
            if (n.slide) {
                cell(n.row, channel).note = static_cast<uint8_t>(n.pitch);
                setEffect(n.row, channel, kTonePorta, 0x10);
            } else {
                // Without a fixed volume, off-beat notes play 6 below the lead volume, while notes
                // on the beat keep the instrument's own volume.
                const bool offBeat = n.row % 4 != 0;
                setNote(n.row, channel, n.pitch, kLeadInstrument,
                        volume >= 0 ? volume : (offBeat ? spec_.sound.leadVolume - 6 : -1));
            }
            const bool closing = i + 1 == notes.size();
            // Vibrato starts on the note's fourth row; on the closing note, 6xy from the sixth row
            // keeps the vibrato while sliding the volume down by 1 per tick.
            if (n.length >= 8) {
                // Long notes sing with vibrato; the section's last one also fades away.
                for (int r = n.row + 3; r < n.row + n.length && inside(r); ++r) {
                    if (closing && r >= n.row + 5)
                        setEffect(r, channel, kVibratoSlide, 0x01);
                    else
                        setEffect(r, channel, kVibrato, spec_.vibrato);
                }
            }
            const int end = n.row + n.length;
            // A key-off is needed only before a gap, because the next note on the same row as the
            // end cuts the previous one itself.
            if (inside(end) && (closing || notes[i + 1].row != end))
                keyOff(end, channel);
        }
    }

    void writeEcho(int channel, const std::vector<Note>& notes)
    {
        for (size_t i = 0; i < notes.size(); ++i) {
            const Note& n = notes[i];
            // Echo notes come echoDelay rows late at volume 18; ones pushed past the section's
            // rows are dropped, and slides echo as plain notes.
            const int row = n.row + spec_.echoDelay;
            if (!inside(row))
                continue;
            setNote(row, channel, n.pitch, kLeadInstrument, 18);
            const int end = row + n.length;
            if (inside(end) && (i + 1 == notes.size() || notes[i + 1].row != n.row + n.length))
                keyOff(end, channel);
        }
    }

    // The chord's notes in the bells' register, an octave above the melody's root.
    std::vector<int> bellTones(const Chord& chord) const
    {
        // Roots above 6 fold down an octave, so the bell root stays between key + 7 and key + 18
        // instead of climbing a whole octave.
        const int root = spec_.key + 12 + (chord.root > 6 ? chord.root - 12 : chord.root);
        std::vector<int> tones;
        for (int i : chord.intervals)
            tones.push_back(root + i);
        std::sort(tones.begin(), tones.end());
        return tones;
    }

    void writeBells()
    {
        for (int row = 0; row < section_.rows; ++row) {
            const Chord& chord = chordAt(row);
            const std::vector<int> tones = bellTones(chord);
            // Notes fall on even rows only. With a triad the ladder has four tones and a period of
            // 6 positions (0, 1, 2, 3, 2, 1); rows divisible by 4 use one channel and the others
            // the second one, and every eighth row is louder.
            if (section_.bells == Chords::Broken && row % 2 == 0) {
                // Up and down through the chord and its octave, two rows a note,
                // on two channels in turn so that every bell rings out.
                std::vector<int> ladder = tones;
                ladder.push_back(tones.front() + 12);
                const int n = static_cast<int>(ladder.size());
                const int pos = (row / 2) % (2 * n - 2);
                const int index = pos < n ? pos : 2 * n - 2 - pos;
                setNote(row, row % 4 == 0 ? kBells : kBells2, ladder[static_cast<size_t>(index)], kBellInstrument, row % 8 == 0 ? 32 : 24);
            } else if (section_.bells == Chords::Arpeggio) {
                // The tracker's own arpeggio: root, third and fifth every tick.
                const int third = chord.intervals[1];
                const int fifth = chord.intervals[2];
                if (row % 4 == 0)
                    setNote(row, kBells, tones.front(), kBellInstrument, row % 8 == 0 ? 28 : 20);
                setEffect(row, kBells, kArpeggio, static_cast<uint8_t>(third << 4 | fifth));
            }
        }
    }

    int bassRoot(const Chord& chord) const
    {
        // Two octaves below the key, with the same fold as the bells for roots above 6.
        return spec_.key - 24 + (chord.root > 6 ? chord.root - 12 : chord.root);
    }

    void writeBass()
    {
        int previous = -1;
        for (int row = 0; row < section_.rows; ++row) {
            const Chord& chord = chordAt(row);
            const int root = bassRoot(chord);
            // Long roots sound only where a chord changes and are never keyed off. Bass values
            // other than 1 and 2 write nothing.
            if (section_.bass == 1) {
                if (chordChangesAt(row))
                    setNote(row, kBass, root, kBassInstrument);
                continue;
            }
            if (section_.bass != 2)
                continue;
            const char c = spec_.bass.at(static_cast<size_t>(row % kBarRows));
            int note = -1;
            switch (c) {
            case 'R': note = root; break;
            case '5': note = root + 7; break;
            case 'O': note = root + 12; break;
            // This is the chord's second interval, which in sus chords is the second or fourth
            // rather than a third.
            case '3': note = root + chord.intervals[1]; break;
            case 'A': {
                const int nextRoot = bassRoot(chordAt((row / chordRows_ + 1) * chordRows_ % kRows));
                note = nextRoot + (nextRoot >= root ? -1 : 1);
                break;
            }
            // Slides up only while a bass note sounds; with no instrument written the note glides
            // instead of being struck again.
            case 'P':
                if (previous >= 0) {
                    cell(row, kBass).note = static_cast<uint8_t>(root + 12);
                    setEffect(row, kBass, kTonePorta, 0x20);
                    previous = root + 12;
                }
                break;
            // '-' and unknown characters write nothing, so the note rings on.
            case '.':
                if (previous >= 0)
                    keyOff(row, kBass);
                previous = -1;
                break;
            default:
                break;
            }
            if (note >= 0) {
                setNote(row, kBass, note, kBassInstrument, row % 4 == 0 ? -1 : 38);
                previous = note;
            }
        }
    }

    void writePads()
    {
        if (section_.pad <= 0)
            return;
        std::array<int, 2> voice = {spec_.key + 4, spec_.key + 7};
        // A volume slide changes volume on each tick but the first, so one row gains speed - 1;
        // speed 6 gives 5.
        const int perRow = std::max(1, spec_.speed - 1);   // a volume slide of 1 per tick
        for (int row = 0; row < section_.rows; ++row) {
            if (chordChangesAt(row)) {
                const Chord& chord = chordAt(row);
                // Each voice moves to the nearest chord tone that is not the root
                // (the bass has it), and the two never meet.
                std::vector<int> candidates;
                // Candidates are the non-root chord tones from key - 7 to key + 9.
                for (int note = spec_.key - 7; note <= spec_.key + 9; ++note)
                    for (size_t i = 1; i < chord.intervals.size(); ++i)
                        if (pitchClass(note - spec_.key - chord.root) == pitchClass(chord.intervals[i]))
                            candidates.push_back(note);
                // Voice 0 takes the nearest candidate, with ties going to the lower one; voice 1
                // does the same but avoids voice 0's new note.
                for (int v = 0; v < 2; ++v) {
                    int best = voice[static_cast<size_t>(v)];
                    int bestDistance = 99;
                    for (int cand : candidates) {
                        const int d = std::abs(cand - voice[static_cast<size_t>(v)]);
                        if (d < bestDistance && (v == 0 || cand != voice[0])) {
                            best = cand;
                            bestDistance = d;
                        }
                    }
                    const int channel = v == 0 ? kPad1 : kPad2;
                    // A voice that keeps its note is not struck again, so it holds across the
                    // chord change.
                    if (best != voice[static_cast<size_t>(v)] || row == 0)
                        setNote(row, channel, best, kPadInstrument, section_.swell && row == 0 ? 0 : section_.pad);
                    voice[static_cast<size_t>(v)] = best;
                }
            }
            // The slide runs while the volume gained stays below the pad volume, inside the first
            // chord: pad 40 at speed 6 gives rows 0 to 7, 8 × 5 = 40.
            if (section_.swell && row * perRow < section_.pad && row < chordRows_) {
                setEffect(row, kPad1, kVolumeSlide, 0x10);
                setEffect(row, kPad2, kVolumeSlide, 0x10);
            }
        }
    }

    void writeDrums()
    {
        if (section_.drums <= 0)
            return;
        const bool full = section_.drums >= 2;
        for (int row = 0; row < section_.rows; ++row) {
            const size_t at = static_cast<size_t>(row % kBarRows);
            // The fill takes rows 48..63, and only if the section reaches them.
            const bool fillBar = section_.fill && row >= kRows - kBarRows;
            const char k = spec_.kick.at(at);
            const char s = spec_.snare.at(at);
            const char h = spec_.hats.at(at);
            if (fillBar) {
                writeFill(row - (kRows - kBarRows), row);
            } else if (full) {
                if (k != '.')
                    setNote(row, kDrums, kDrumNote, kKickInstrument, k == 'o' ? 34 : -1);
                else if (s != '.')
                    setNote(row, kDrums, kDrumNote, kSnareInstrument, s == 'o' ? 16 : -1);
                else if (row % 4 == 3 && random_.next() % 100 < 12)
                    setNote(row, kDrums, kDrumNote, kSnareInstrument, 10);   // a ghost note now and then
            } else if (at == 0) {
                setNote(row, kDrums, kDrumNote, kKickInstrument, 36);
            }
            // Light drums keep the hats only on beat rows, plus any open hat.
            if (h == '.' || (!full && row % 4 != 0 && h != 'o'))
                continue;
            if (h == 'o')
                setNote(row, kHats, kDrumNote, kOpenHatInstrument, full ? -1 : 14);
            else
                setNote(row, kHats, kDrumNote, kHatInstrument, (h == 'c' ? 14 : 24) - (full ? 0 : 8) + random_.next() % 5);
        }
    }

    // Toms falling through the first half of the bar, then a snare roll that grows.
    void writeFill(int step, int row)
    {
        // Toms on steps 0, 2, 4 and 6 fall by three semitones each, played on the kick instrument;
        // steps 8..15 are a snare on every row, with volume growing from 18 to 53.
        static const std::array<int, 8> kToms = {61, 0, 58, 0, 55, 0, 52, 0};
        if (step < 8) {
            if (kToms[static_cast<size_t>(step)])
                setNote(row, kDrums, kToms[static_cast<size_t>(step)], kKickInstrument, 44);
        } else {
            setNote(row, kDrums, kDrumNote, kSnareInstrument, 18 + 5 * (step - 8));
        }
    }

    const TuneSpec& spec_;
    const Section& section_;
    Random& random_;
    XmPattern pattern_;
    std::vector<Chord> chords_;
    int chordRows_ = kRows;
};

}  // namespace

// Pattern i is the pattern of section i, and the order entries index those patterns.
XmModule TuneBuilder::compose(const TuneSpec& spec)
{
    XmModule song;
    song.name = spec.name;
    song.channels = kChannels;
    song.speed = spec.speed;
    song.bpm = spec.bpm;
    song.restart = spec.restart;
    song.instruments = makeInstruments(spec.sound);
    // One generator for the whole tune, so the same seed and sections always give the same module.
    Random random(spec.seed);
    for (const Section& section : spec.sections)
        song.patterns.push_back(Composer(spec, section, random).build());
    for (int index : spec.order)
        song.orders.push_back(static_cast<uint8_t>(index));
    // The first pattern states the tempo, so a player that jumps in fresh agrees with the header.
    XmPattern& first = song.patterns.at(spec.order.front());
    first.at(0, kDrums).effect = kSpeed;
    first.at(0, kDrums).param = static_cast<uint8_t>(spec.speed);
    first.at(0, kHats).effect = kSpeed;
    first.at(0, kHats).param = static_cast<uint8_t>(spec.bpm);
    return song;
}

}  // namespace tunes
