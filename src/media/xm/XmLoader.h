#pragma once
#include "media/xm/XmModule.h"

#include <cstddef>
#include <cstdint>
#include <optional>

// Reads an XM file (version 0x0104, the only layout in real use) from memory.
// Every count, size and offset is checked against the bytes given; a damaged
// file gives no module and nothing is read outside the buffer.
//
// Rejected: a wrong signature or version, more than 32 channels, 256 orders,
// 256 patterns or 128 instruments, a pattern of 0 or more than 256 rows,
// an instrument of more than 16 samples, any structure or sample running past
// the end of the file, a pattern cell cut off by the end of its packed data.
// Tolerated as FastTracker 2 does: a song length of 0 (plays order 0), a
// restart position past the end (0), a pattern stored without data (64 empty
// rows), packed data shorter than the pattern (the rest stays empty), notes
// above key-off and unknown effects (dropped), instrument numbers above 128
// (none), more than 12 envelope points (12), a sample header size of 0 or
// garbage (40), a loop running past the sample's end (no loop), volumes above
// 64 (64). Patterns the order table names but the file lacks are added as
// empty 64-row patterns.
class XmLoader {
public:
    // The module in these bytes, or nothing if they are not a sound XM file.
    static std::optional<XmModule> load(const uint8_t* data, size_t size);
};
