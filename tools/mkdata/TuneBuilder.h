#pragma once
// Turns a tune written as chords, melodic motifs and accompaniment styles into
// an XM module. Each section is one pattern of four bars (16 rows a bar, four
// rows a beat) on ten channels:
//
//   0 lead melody   1 echo or harmony of the lead   2, 8 bell chords or arpeggio
//   3 bass          4, 5 pad voices                 6 kick and snare   7 hats
//   9 echo of the lead under a harmony
//
// The melody follows a motif: a two-bar rhythm and a list of scale steps. The
// answer phrase repeats it over the next two bars' chords and comes to rest on
// a chord root. Notes on the strong beats and long notes land on chord tones,
// so the tune always agrees with its harmony.
#include "TuneInstruments.h"
#include "media/xm/XmModule.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tunes {

// Rhythm of two bars (32 characters, one per row): 'x' a note, 's' a note the
// lead slides into, '-' the note goes on, '.' silence.
struct Motif {
    std::string rhythm;
    std::vector<int> steps;   // scale steps from each note to the next, used in turn
    int start = 2;            // scale degree the first note aims for (0 = key root)
};

// How the lead's second channel accompanies it.
enum class Lead { None, Solo, Echo, Harmony, HarmonyEcho };
// What the bell channel plays.
enum class Chords { None, Broken, Arpeggio };

struct Section {
    // Roman numerals of the key, one per bar or two per bar: "I vi IV V",
    // "ii7 V7", "bVII", "Isus4", "IVmaj7". Upper case major, lower case minor.
    std::string chords;
    int motif = -1;               // index into TuneSpec::motifs, -1 for no melody
    Lead lead = Lead::Solo;
    bool embellish = false;       // passing notes between the melody's leaps
    int leadOctave = 0;           // octaves the melody is moved up
    Chords bells = Chords::None;
    int drums = 0;                // 0 none, 1 light, 2 full
    bool fill = false;            // a drum fill in the last bar
    int bass = 2;                 // 0 none, 1 long roots, 2 the tune's bass figure
    int pad = 0;                  // pad volume (0 = no pad)
    bool swell = false;           // the pad swells in from silence
    int rows = 64;                // fewer rows: a pattern break after them
};

struct TuneSpec {
    std::string name;
    uint32_t seed = 1;            // for the small variations of the hats
    int key = 49;                 // XM note of the key's root near the melody (49 = C-4)
    std::vector<int> scale;       // semitones of the scale above the root
    int speed = 6;
    int bpm = 125;
    uint8_t vibrato = 0x42;       // the lead's 4xy on long notes
    int echoDelay = 3;            // rows
    TuneSound sound;
    std::vector<Motif> motifs;
    // Bass figure of one bar (16 characters): 'R' root, '5' fifth, 'O' octave,
    // '3' third, 'A' a step leading to the next chord's root, 'P' slide up to
    // the octave, '-' hold, '.' silence.
    std::string bass = "R-------R-------";
    // Drum bars (16 characters): kick and snare 'x' loud, 'o' soft; hats 'x'
    // closed, 'c' closed and soft, 'o' open.
    std::string kick = "x.......x.......";
    std::string snare = "....x.......x...";
    std::string hats = "x.x.x.x.x.x.x.x.";
    std::vector<Section> sections;   // each becomes one pattern
    std::vector<int> order;          // sections in playing order
    int restart = 1;                 // order the song loops back to
};

class TuneBuilder {
public:
    // The finished module for this tune.
    static XmModule compose(const TuneSpec& spec);
};

}  // namespace tunes
