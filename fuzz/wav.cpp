// The WAV reader on arbitrary bytes: a sound or nothing, never out of bounds.
#include "media/WavReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PcmSound sound;
    if (WavReader::read(data, size, sound)) {
        if (sound.frames() == 0) __builtin_trap();
        sound.swapChannels();
    }
    return 0;
}
