/*
 * Loads the solo caption's TGA from the game's pack (the fine pack when scale is above 1) and
 * counts the pixels of the plaque's caption band on the screen that differ from it. The band's
 * corner comes from the HUD place of the solo target, multiplied by scale.
 */
#include "e2e/SoloCaption.h"

#include "core/FileSystem.h"
#include "game/HudPlace.h"
#include "media/PictureSet.h"
#include "media/Texture.h"

#include <string>

namespace e2e {

int soloCaptionMismatch(const Image& screen, int scale)
{
    FileSystem set;
    set.setPassword(FileSystem::kPackPassword);
    const std::string pack = scale > 1 ? PictureSet::kFinePack : "data/data.pk";
    if (!set.openPack(std::string(TINTRA_GAME_DIR) + "/" + pack)) return -1;
    const FileData file = set.read("dat/hud_target.tga");
    const ::Image caption = decodeTga(file.data(), file.size());
    // Three components at least, since each texel's first three bytes are read as red, green and
    // blue.
    if (!caption.valid() || caption.components < 3) return -1;
    const HudPlace& place = kHudPlaces[kSoloTargetPlace];
    const int left = static_cast<int>(place.captionBandLeft()) * scale;
    const int top = static_cast<int>(place.captionBandTop()) * scale;
    int mismatch = 0;
    // Texel row r lands on screen row top + height - 1 - r, turning the picture upright.
    for (int row = 0; row < caption.height; ++row)  // stored bottom row first
        for (int x = 0; x < caption.width; ++x) {
            const uint8_t* p = &caption.pixels[(static_cast<size_t>(row) * caption.width + x) * caption.components];
            const Rgb want{p[0], p[1], p[2]};
            // A squared distance above 27 counts: every channel off by 3 gives exactly 27 and
            // still matches, while 3, 3 and 4 give 34 and count.
            mismatch += distance2(screen.at(left + x, top + caption.height - 1 - row), want) > 27;
        }
    return mismatch;
}

}  // namespace e2e
