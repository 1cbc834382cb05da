/*
 * Draws the five coin kinds with Cairo and gives their values in cents, both taken from one table
 * indexed by kind, so kind must be 0-4. drawCoin builds a coin in layers on a saved, translated
 * context: an offset shadow, a shaded rim with a dark edge, the dollar's red ring, a face shaded
 * the other way, the embossed value and an optional glint. The final restore undoes the
 * translation, the glint's clip and the line settings, so the caller's context is unchanged.
 * Shading uses the addShadeStop and setShade helpers reached through Flowers.h.
 */
#include "Coins.h"

#include "Flowers.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// size times room gives the coin's radius; metal colours the body and ink the numerals.
struct CoinLook {
    int cents;
    double size;  // share of the room
    Rgb metal;
    Rgb ink;
};
// copper, silver, steel blue, gold, and a rose-gold dollar with a red rim
const CoinLook kCoins[kCoinKinds] = {
    {1, 0.56, {0.80, 0.47, 0.25}, {0.4, 0.18, 0.06}},
    {5, 0.66, {0.80, 0.82, 0.85}, {0.25, 0.27, 0.32}},
    {10, 0.75, {0.45, 0.68, 0.88}, {0.08, 0.2, 0.4}},
    {25, 0.86, {0.98, 0.78, 0.2}, {0.45, 0.28, 0.02}},
    {100, 1.0, {0.98, 0.72, 0.3}, {0.6, 0.05, 0.1}},
};
}  // namespace

int coinValue(int kind) { return kCoins[kind].cents; }

void drawCoin(cairo_t* cr, int kind, double cx, double cy, double room, double shine)
{
    const CoinLook& c = kCoins[kind];
    // With room 20 the cent has radius 11.2 and the dollar 20.
    const double r = room * c.size;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // shadow
    cairo_arc(cr, r * 0.08, r * 0.12, r, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    // rim and face
    cairo_pattern_t* g = cairo_pattern_create_linear(-r, -r, r, r);
    addShadeStop(g, 0, c.metal, 1.4);
    addShadeStop(g, 0.5, c.metal, 1.0);
    addShadeStop(g, 1, c.metal, 0.6);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_set_source(cr, g);
    // The preserved circle is stroked next as the outer edge.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // A dark edge sets the coin apart from flowers of any colour.
    cairo_set_source_rgba(cr, 0.16, 0.08, 0.02, 0.9);
    // The edge is at least 1.2 units wide so small coins keep it: r = 10 gives max(1.2, 1.0) =
    // 1.2.
    cairo_set_line_width(cr, std::max(1.2, r * 0.1));
    cairo_stroke(cr);
    if (kind == 4) {  // the dollar has a red enamel ring
        cairo_arc(cr, 0, 0, r * 0.86, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 0.78, 0.1, 0.15);
        cairo_set_line_width(cr, r * 0.12);
        cairo_stroke(cr);
    }
    // The face's gradient runs opposite to the rim's, so the rim reads as a raised border around
    // it.
    cairo_pattern_t* f = cairo_pattern_create_linear(r, r, -r, -r);
    addShadeStop(f, 0, c.metal, 1.25);
    addShadeStop(f, 1, c.metal, 0.8);
    cairo_arc(cr, 0, 0, r * 0.76, 0, 2 * kPi);
    cairo_set_source(cr, f);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(f);
    setShade(cr, c.metal, 0.55, 0.8);
    cairo_set_line_width(cr, std::max(0.8, r * 0.05));
    cairo_stroke(cr);
    // the value, embossed
    const std::string text = std::to_string(c.cents);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // Longer values get smaller type: with r = 20, "1" is 21, "25" is 16.4 and "100" is 12.
    const double size = r * (text.size() == 1 ? 1.05 : text.size() == 2 ? 0.82 : 0.6);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Pen offsets that centre the numeral's ink on the coin, as in Canvas::centredText.
    const double tx = -e.width / 2 - e.x_bearing, ty = -e.height / 2 - e.y_bearing;
    // A lighter copy shifted down and right, drawn first under the ink copy, gives the embossed
    // look.
    cairo_move_to(cr, tx + r * 0.04, ty + r * 0.04);
    setShade(cr, c.metal, 1.5, 0.7);
    cairo_show_text(cr, text.c_str());
    cairo_move_to(cr, tx, ty);
    setShade(cr, c.ink, 1.0);
    cairo_show_text(cr, text.c_str());
    // a glint sweeping across the face
    if (shine > 0) {
        // Clipping to the coin disc keeps the painted glint on the coin.
        cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
        cairo_clip(cr);
        // The glint's centre runs from -1.6r at shine near 0, through 0 at shine 0.5, to 1.6r at
        // shine 1, starting and ending beside the coin; shine 0 draws none.
        const double x = -1.6 * r + shine * 3.2 * r;
        cairo_pattern_t* s = cairo_pattern_create_linear(x - r * 0.22, -r * 0.4, x + r * 0.22, r * 0.4);
        cairo_pattern_add_color_stop_rgba(s, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(s, 0.5, 1, 1, 0.95, 0.6);
        cairo_pattern_add_color_stop_rgba(s, 1, 1, 1, 1, 0);
        cairo_set_source(cr, s);
        cairo_paint(cr);
        cairo_pattern_destroy(s);
    }
    cairo_restore(cr);
}
