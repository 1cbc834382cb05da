// The level sets and the game configuration "dat/game.txt".
#include "Canvas.h"
#include "Content.h"
#include "LevelMasks.h"
#include "MaskRules.h"

#include <cstdio>
#include <string>

namespace {

// Level counts and the bonus prices in cents; the prices match the texts of
// the bonus descriptions.
const char* const kGameConfig =
    "// Tintra game configuration\n"
    "m_levels_classic 20\n"
    "m_levels_duel 20\n"
    "m_levels_moving 10\n"
    "\n"
    "// bonus prices in cents\n"
    "m_bonus_price_single_repaint 1\n"
    "m_bonus_price_zone_repaint 2\n"
    "m_bonus_price_free_randomize 3\n"
    "m_bonus_price_forward3 5\n"
    "m_bonus_price_forward6 10\n"
    "m_bonus_price_self_repaint 15\n"
    "m_bonus_price_skip_move 25\n"
    "m_bonus_price_backward3 30\n"
    "m_bonus_price_backward6 40\n"
    "m_bonus_price_apponent_randomize 50\n"
    "m_bonus_price_life 100\n";

// The board a mask gives at the size of a level, as the contact sheet shows
// it: flowers green, holes dark, the two start cells marked.
std::vector<uint8_t> boardPreview(const std::vector<uint8_t>& mask, int level)
{
    const HexGrid grid = levels::gridOf(level);
    const ColourMatrix board = levels::boardOf(grid, mask);
    Canvas canvas(800, 600, 1);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 0.93, 0.9, 0.8);
    cairo_paint(cr);
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.rowLength(r); ++c) {
            const bool start = r == grid.middle() && (c == 0 || c == grid.width() - 1);
            if (board.get(r, c) == ColourMatrix::kHole) cairo_set_source_rgb(cr, 0.3, 0.22, 0.15);
            else if (start) cairo_set_source_rgb(cr, 0.85, 0.2, 0.3);
            else cairo_set_source_rgb(cr, 0.45, 0.7, 0.35);
            const Vec3 at = grid.centre(r, c);
            cairo_arc(cr, at.x, at.y, grid.halfSize() * 0.9, 0, 6.2832);
            cairo_fill(cr);
        }
    return canvas.rgba();
}
}  // namespace

void addLevelContent(ContentSink& sink)
{
    sink.add("dat/game.txt", textBytes(kGameConfig), true);
    for (LevelSet& set : makeLevelSets()) {
        for (size_t i = 0; i < set.masks.size(); ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "%s/lev%03zu.raw", set.directory.c_str(), i);
            sink.preview(set.directory.substr(4), std::string(name).substr(4) + " at level " + std::to_string(i + 1), 800, 600,
                         boardPreview(set.masks[i], static_cast<int>(i)));
            sink.add(name, std::move(set.masks[i]), true);
        }
        if (set.cellsOpened > 0)
            std::printf("tintra-mkdata: %s: %d hole cells opened to keep every board connected\n",
                        set.directory.c_str(), set.cellsOpened);
    }
}
