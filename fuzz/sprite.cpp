// Sprite descriptions (".spr"): the input is the description's text. What it
// asks for is read, and a sprite cut into its grid is animated, both ways,
// through every call the game makes. The sheet itself is never loaded: that
// would need an OpenGL context, and the picture decoders have targets of
// their own.
#include "core/PropertyFile.h"
#include "media/Sprite.h"
#include "media/Texture.h"

#include <cstddef>
#include <cstdint>

namespace {
void checkCell(const Sprite& sprite)
{
    float u0, u1, v0, v1;
    sprite.cellCoordinates(u0, u1, v0, v1);
    if (!(u0 >= 0.0f && u0 <= u1 && u1 <= 1.0f && v0 >= 0.0f && v0 <= v1 && v1 <= 1.0f)) __builtin_trap();
    if (sprite.frame() < 0 || sprite.frame() >= sprite.frames() || sprite.group() < 0 ||
        sprite.group() >= sprite.groups())
        __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PropertyFile text;
    text.parse(data, size, true);
    const Sprite::Description d = Sprite::readDescription(text);
    if (d.groups < 1 || d.frames < 1) __builtin_trap();

    Texture sheet;  // never uploaded: 0 x 0
    Sprite sprite;
    sprite.setSheet(&sheet, d.groups, d.frames);
    for (const bool reverse : {false, true}) {
        sprite.setReverse(reverse);
        sprite.rewind();
        sprite.setGroup(d.groups - 1);
        sprite.setFrame(d.frames - 1);
        checkCell(sprite);
        for (int i = 0; i < 8; ++i) {
            sprite.update(sprite.frameTime() + 1);
            checkCell(sprite);
        }
        Sprite copy(sprite);
        copy.setFrame(d.frames / 2);
        copy.update(1);
        checkCell(copy);
    }
    return 0;
}
