#pragma once
#include <cstdint>

// Pitch arithmetic of FastTracker 2: note periods for the linear and the Amiga
// frequency tables, and the frequency a period plays at. Periods count 1/64
// semitone (linear) or four times ProTracker's units (Amiga). Finetune is
// used at its full 1/128-semitone precision, between the table's 1/16 steps:
// the OpenMPT precision test module and libxmp's renders of real songs both
// agree with that better than with dropping its lower three bits.
namespace XmPitch {
// Number of entries of the period tables: 1/16-semitone steps from B-(-1).
constexpr int kTableSize = 1936;
// The period of a note (1 = C-0, after adding the sample's relative note) at a finetune.
int notePeriod(bool linear, int note, int finetune);
// The period `semitones` above the semitone at or below `period` (arpeggio), at most B-7.
int shiftedPeriod(bool linear, int period, int finetune, int semitones);
// The playback frequency in Hz; period 0 plays at 0 Hz.
double frequency(bool linear, int period);
}
