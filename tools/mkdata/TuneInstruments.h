#pragma once
// The synthesised instruments of the game's tunes. Every tune has the same
// eight slots, so its patterns can name them by constant; the timbres differ.
#include "Synth.h"
#include "media/xm/XmModule.h"

#include <vector>

namespace tunes {

// Instrument numbers as the patterns use them.
enum Instrument : uint8_t {
    kLeadInstrument = 1,
    kBellInstrument = 2,    // plucked chords and arpeggios
    kBassInstrument = 3,
    kPadInstrument = 4,
    kKickInstrument = 5,
    kSnareInstrument = 6,
    kHatInstrument = 7,
    kOpenHatInstrument = 8,
};

// The note drums are played at (C-4): their samples are made for it.
constexpr uint8_t kDrumNote = 49;

// What makes a tune's instruments its own.
struct TuneSound {
    std::vector<synth::Partial> lead;
    std::vector<synth::Partial> bass;
    std::vector<synth::Partial> pad;
    double bellRatio = 2.0;    // modulator : carrier of the FM bell
    double bellIndex = 1.0;
    uint8_t leadVolume = 44;
    uint8_t padVolume = 40;
    uint16_t leadFadeout = 0x500;
    uint8_t leadVibratoDepth = 4;   // instrument auto-vibrato
    double kickPitch = 1.0;         // scales the kick's sweep
};

// The eight instruments, instrument n at index n-1.
std::vector<XmInstrument> makeInstruments(const TuneSound& sound);

}  // namespace tunes
