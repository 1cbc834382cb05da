// Generating a level from a mask file: the first two bytes pick the level
// (0-199, every board size twice), the rest are the mask's bytes, 800 per
// row. A short, long or strange mask gives a board; generation reads only
// the bytes it was given and always finishes.
#include "core/Random.h"
#include "rules/Field.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const int level = (data[0] | (data[1] << 8)) % 200;
    Random random(1);
    // No mask file: the level's board is all ground; then the fuzzed mask.
    Field field("dat/levels_classic", 20, false, random);
    field.setLevel(level);
    field.generateFromMask(data + 2, size - 2);

    int holes = 0;
    for (int r = 0; r < field.rows(); ++r)
        for (int c = 0; c < field.rowLength(r); ++c) holes += field.isHole(r, c) ? 1 : 0;
    if (holes + field.presentCellCount() != field.grid().cellCount()) __builtin_trap();
    for (int i = 0; i < 40 && field.state() != Field::kIdle; ++i) field.update(250.0f);
    return 0;
}
