#pragma once
#include "media/xm/XmModule.h"

#include <cstdint>
#include <vector>

// Writes an XmModule as an XM file (version 0x0104), as FastTracker 2 lays it
// out: header, packed patterns, then each instrument with its sample headers
// and delta-coded sample data. Usage:
//
//     XmModule song;
//     song.channels = 4;
//     song.orders = {0};
//     song.patterns.emplace_back(64, 4);
//     song.patterns[0].at(0, 0) = {49, 1, 0, 0, 0};   // C-4, instrument 1
//     XmInstrument& ins = song.instruments.emplace_back();
//     XmSample& s = ins.samples.emplace_back();
//     s.pcm = {...}; s.loop = XmSample::kForward; s.loopLength = s.pcm.size();
//     std::vector<uint8_t> bytes = XmWriter::write(song);
//
// Values are written as given (strings cut to their field size, counts taken
// from the vectors); nothing is checked, so a test can also write a broken file
// on purpose. 8-bit samples store the high byte of each pcm value.
class XmWriter {
public:
    // The whole file.
    static std::vector<uint8_t> write(const XmModule& module);
    // The packed data of one pattern, as it follows the pattern header.
    static std::vector<uint8_t> packPattern(const XmPattern& pattern);
};
