// Restoring a field from a saved game: the input is the saved game's text (the
// snapshot string, the level set's pattern, the level numbers), as a damaged
// or hand-edited file may hold them. Whether or not it restores, the field
// must go on playing: frames, a move, saving and restoring, the next level.
#include "core/PropertyFile.h"
#include "core/Random.h"
#include "rules/Field.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Every level gets this mask: open ground with a pond in the middle.
std::vector<uint8_t> pondMask()
{
    std::vector<uint8_t> mask(800 * 600, 255);
    for (int y = 240; y < 320; ++y)
        for (int x = 360; x < 440; ++x) mask[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)] = 0;
    return mask;
}

RulesResources resources()
{
    RulesResources r;
    r.readFile = [](const std::string&) {
        static const std::vector<uint8_t> mask = pondMask();
        FileData file;
        file.bytes = mask;
        file.found = true;
        return file;
    };
    return r;
}

void runFrames(Field& field, int frames)
{
    for (int i = 0; i < frames && field.state() != Field::kIdle; ++i) field.update(250.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Random random(1);
    Field field("dat/levels_classic", 20, false, random, resources());
    PropertyFile saved;
    saved.parse(data, size, true);
    const bool restored = field.restore(saved);
    runFrames(field, 40);

    // A move of the human's zone into the first colour it may take.
    const Field::Position start = field.humanStart();
    for (int colour = 0; colour < Field::kColourCount; ++colour)
        if (field.colourAllowed(colour) && field.move(start.row, start.col, colour)) break;
    runFrames(field, 40);
    if (field.cell(start.row, start.col) == nullptr) __builtin_trap();

    if (restored) {
        // What the restored field saves must restore again.
        field.takeSnapshot();
        PropertyFile again;
        field.save(again);
        Field other("dat/levels_classic", 20, false, random, resources());
        if (!other.restore(again)) __builtin_trap();
    }
    field.advanceLevel(1);
    runFrames(field, 40);
    return 0;
}
