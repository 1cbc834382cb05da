#pragma once
#include <cstdint>

// Pitch arithmetic of FastTracker 2: note periods for the linear and the Amiga
// frequency tables, and the frequency a period plays at. Periods count 1/64
// semitone (linear) or four times ProTracker's units (Amiga). Both tables step
// in 1/16 semitone. A note's finetune (1/128 semitone) is used at its full
// precision, between those steps, though FastTracker 2 drops its lower three
// bits: the OpenMPT test modules carry FastTracker 2's own output as a sample
// tuned -28/128 semitone, and only played at full precision does that
// reference keep time with the notes beside it (with the bits dropped, five
// that sound alike on both sides now, porta-offset among them, no longer do).
// Arpeggio notes use the table's 1/16 steps.
namespace XmPitch {
// Number of entries of the period tables: 1/16-semitone steps from B-(-1).
constexpr int kTableSize = 1936;
// The period of a note (1 = C-0, after adding the sample's relative note) at a finetune.
int notePeriod(bool linear, int note, int finetune);
// The period `semitones` above the semitone nearest to `period` (arpeggio), at most B-7.
int shiftedPeriod(bool linear, int period, int finetune, int semitones);
// The playback frequency in Hz; period 0 plays at 0 Hz.
double frequency(bool linear, int period);
}
