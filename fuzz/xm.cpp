// The XM loader, replayer and mixer on arbitrary bytes: a module or nothing,
// and any module plays without undefined behaviour or out-of-bounds reads.
#include "media/xm/XmRenderer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<XmRenderer> song = XmRenderer::load(data, size);
    if (!song)
        return 0;
    // Half a second of music, in uneven pieces.
    std::vector<int16_t> pcm(2 * 1000);
    for (int i = 0; i < 25 && !song->ended(); ++i)
        song->render(pcm.data(), 500 + 37 * (i % 7));
    return 0;
}
