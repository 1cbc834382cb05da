/*
 * Draws the six flower colours, their opening from bud to bloom, and the empty socket of a hole,
 * with Cairo. drawFlower translates to the flower's centre, paints a ground shadow, then by
 * openness draws petals and centre, a green bud, or both with the bud fading on top, so frames at
 * rising openness show a bud unfolding. Petal shape, count, start angle and centre look are chosen
 * by colour through a switch and small tables, so colour must be 0-5. The two public drawing
 * functions save and restore the context; the helpers work inside drawFlower's save.
 */
#include "Flowers.h"

#include <algorithm>
#include <cmath>

namespace {


// One petal pointing along +x from the centre, `len` long; the shape says
// which flower it belongs to.
void petalPath(cairo_t* cr, int colour, double len)
{
    // Builds the path only, in a frame already rotated so the petal points along +x; the caller
    // fills and strokes it. Colour 5 falls to the default.
    switch (colour) {
    case 0:  // round: a broad disc-like petal
        cairo_new_sub_path(cr);
        // A new sub-path keeps the arc from joining the current point; the disc spans 0.16 to 1.0
        // of len along x.
        cairo_arc(cr, len * 0.58, 0, len * 0.42, 0, 2 * kPi);
        break;
    case 1:  // pointed star ray
        cairo_move_to(cr, len * 0.1, 0);
        cairo_curve_to(cr, len * 0.3, -len * 0.3, len * 0.6, -len * 0.2, len, 0);
        cairo_curve_to(cr, len * 0.6, len * 0.2, len * 0.3, len * 0.3, len * 0.1, 0);
        cairo_close_path(cr);
        break;
    case 2:  // heart: the point at the middle, two round lobes and a deep notch outside
        cairo_move_to(cr, len * 0.1, 0);
        cairo_curve_to(cr, len * 0.3, -len * 0.5, len * 1.1, -len * 0.7, len * 0.98, -len * 0.12);
        cairo_curve_to(cr, len * 0.94, -len * 0.03, len * 0.8, -len * 0.02, len * 0.66, 0);
        cairo_curve_to(cr, len * 0.8, len * 0.02, len * 0.94, len * 0.03, len * 0.98, len * 0.12);
        cairo_curve_to(cr, len * 1.1, len * 0.7, len * 0.3, len * 0.5, len * 0.1, 0);
        cairo_close_path(cr);
        break;
    case 3:  // square: a broad petal with a straight outer edge
        // A rounded box from 0.18 to 0.98 of len along x and 0.6 len across.
        roundedRect(cr, len * 0.18, -len * 0.3, len * 0.8, len * 0.6, len * 0.1);
        break;
    case 4:  // rose: wide overlapping cups
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, len * 0.2, -len * 0.75, len * 1.05, -len * 0.55, len, 0);
        cairo_curve_to(cr, len * 1.05, len * 0.55, len * 0.2, len * 0.75, 0, 0);
        cairo_close_path(cr);
        break;
    default:  // thin daisy ray
        cairo_move_to(cr, len * 0.15, -len * 0.045);
        cairo_line_to(cr, len * 0.9, -len * 0.075);
        cairo_curve_to(cr, len * 1.02, -len * 0.07, len * 1.02, len * 0.07, len * 0.9, len * 0.075);
        cairo_line_to(cr, len * 0.15, len * 0.045);
        cairo_close_path(cr);
        break;
    }
}

// turn is where petal 0 points; the others follow at equal angles.
struct Shape {
    int petals;
    double turn;  // start angle in degrees
};
// Hearts start at -45 degrees and squares at 0, so the four-petal colours differ in orientation
// too; eight star rays sit 45 degrees apart.
const Shape kShapes[kFlowerColours] = {{5, -90}, {8, -90}, {4, -45}, {4, 0}, {6, -90}, {16, -90}};

void drawPetals(cairo_t* cr, int colour, double len, double twist)
{
    const Rgb hue = flowerHue(colour);
    const Shape s = kShapes[colour];
    // Only the rose has a second, inner layer: 70% long, turned 30 degrees and darker at the base.
    const int layers = colour == 4 ? 2 : 1;
    for (int layer = 0; layer < layers; ++layer) {
        const double l = len * (layer ? 0.7 : 1.0);
        for (int i = 0; i < s.petals; ++i) {
            cairo_save(cr);
            // For colour 0, petal 2, no twist: -90 + 144 = 54 degrees.
            cairo_rotate(cr, (s.turn + twist + 360.0 * i / s.petals + layer * 30) * kPi / 180);
            petalPath(cr, colour, l);
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, l, 0);
            // The gradient darkens the base and brightens the tip; the white daisy uses the
            // narrower range 0.8 to 1.0, and the rose's inner layer starts at 0.6.
            addShadeStop(g, 0, hue, colour == 5 ? 0.8 : 0.7 - layer * 0.1);
            addShadeStop(g, 0.6, hue, 1.0);
            addShadeStop(g, 1, hue, colour == 5 ? 1.0 : 1.25);
            cairo_set_source(cr, g);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(g);
            setShade(cr, hue, colour == 5 ? 0.55 : 0.45, 0.9);
            // Outlines widen with the petals but stay at least 0.8: len 28 gives 1.0.
            cairo_set_line_width(cr, std::max(0.8, len / 28));
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
}

void drawCentre(cairo_t* cr, int colour, double len)
{
    // The rose's spiral runs a from 0 to 4.2 pi in 0.1 steps, just over two turns, its radius
    // growing linearly from 0.05 len to about 0.41 len; it replaces the disc, so the function
    // returns before the disc code.
    if (colour == 4) {  // the rose shows a spiral where others have a disc
        cairo_set_line_width(cr, std::max(1.0, len / 14));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setShade(cr, flowerHue(4), 0.55);
        for (double a = 0; a < 4.2 * kPi; a += 0.1) {
            const double r = len * 0.05 + len * 0.36 * a / (4.2 * kPi);
            if (a == 0) cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
            else cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
        }
        cairo_stroke(cr);
        return;
    }
    // The rose's entries are never read because of the return above.
    const double sizes[kFlowerColours] = {0.26, 0.3, 0.2, 0.26, 0, 0.3};
    const Rgb cores[kFlowerColours] = {{0.98, 0.85, 0.25}, {0.45, 0.25, 0.1}, {0.98, 0.98, 0.85},
                                       {0.98, 0.86, 0.3}, {0, 0, 0}, {0.98, 0.8, 0.15}};
    const double r = len * sizes[colour];
    // The highlight's focus sits up and to the left of the centre.
    cairo_pattern_t* g = cairo_pattern_create_radial(-r * 0.3, -r * 0.3, r * 0.1, 0, 0, r);
    addShadeStop(g, 0, cores[colour], 1.35);
    addShadeStop(g, 1, cores[colour], 0.8);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setShade(cr, cores[colour], 0.5, 0.8);
    cairo_set_line_width(cr, std::max(0.6, len / 40));
    cairo_stroke(cr);
    if (colour == 1) {  // sunflower seeds
        setShade(cr, cores[1], 0.6);
        for (int i = 0; i < 12; ++i) {
            // Seeds step 2.4 radians apart with distance growing as the square root of the index,
            // spreading them over the disc: seed 0 at about 0.15r, seed 11 at about 0.73r.
            const double a = i * 2.4, d = r * 0.75 * std::sqrt((i + 0.5) / 12.0);
            cairo_arc(cr, d * std::cos(a), d * std::sin(a), r * 0.09, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
}

// The green bud the petals fold into while a flower changes colour.
void drawBud(cairo_t* cr, int colour, double len, double cover)
{
    const Rgb green{0.3, 0.62, 0.22};
    const Rgb hue = flowerHue(colour);
    // A disc of the flower's own hue shows between the five sepals, which sit 72 degrees apart
    // starting straight up.
    cairo_arc(cr, 0, 0, len * 0.42, 0, 2 * kPi);
    setShade(cr, hue, 1.0, cover);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, (i * 72 - 90) * kPi / 180);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, len * 0.15, -len * 0.35, len * 0.55, -len * 0.25, len * 0.6, 0);
        cairo_curve_to(cr, len * 0.55, len * 0.25, len * 0.15, len * 0.35, 0, 0);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, len * 0.6, 0);
        addShadeStop(g, 0, green, 0.7, cover);
        addShadeStop(g, 1, green, 1.3, cover);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setShade(cr, green, 0.5, cover);
        cairo_set_line_width(cr, std::max(0.6, len / 40));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

}  // namespace

// Indexed directly by colour, which must be 0-5.
Rgb flowerHue(int colour)
{
    static const Rgb hues[kFlowerColours] = {{0.86, 0.15, 0.2},  {0.98, 0.8, 0.12},  {0.22, 0.48, 0.93},
                                             {0.6, 0.3, 0.82},   {0.98, 0.52, 0.12}, {0.97, 0.96, 0.93}};
    return hues[colour];
}


void drawFlower(cairo_t* cr, int colour, double cx, double cy, double radius, double openness)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // a soft shadow on the ground
    cairo_pattern_t* sh = cairo_pattern_create_radial(radius * 0.06, radius * 0.1, 0, radius * 0.06, radius * 0.1, radius);
    // The shadow strengthens as the flower opens: alpha 0.14 at openness 0, 0.35 at 1.
    cairo_pattern_add_color_stop_rgba(sh, 0, 0.1, 0.15, 0.05, 0.35 * (0.4 + 0.6 * openness));
    cairo_pattern_add_color_stop_rgba(sh, 1, 0.1, 0.15, 0.05, 0);
    cairo_arc(cr, radius * 0.06, radius * 0.1, radius, 0, 2 * kPi);
    cairo_set_source(cr, sh);
    cairo_fill(cr);
    cairo_pattern_destroy(sh);

    // Values outside 0-1 are clamped before they size or turn the petals.
    const double open = std::clamp(openness, 0.0, 1.0);
    // With radius 40, petals are 36.8 long in full bloom and 16.56 when closed.
    const double len = radius * 0.92 * (0.45 + 0.55 * open);
    // Closed petals are turned 25 degrees, unwinding to 0 in full bloom.
    const double twist = (1 - open) * 25;
    // Above 0.2 the petals show and below 0.6 the bud shows; between the two both are drawn, the
    // bud on top.
    if (open > 0.2) {
        drawPetals(cr, colour, len, twist);
        drawCentre(cr, colour, len);
    }
    // The bud shrinks from 0.69 of radius as it opens, and its cover is 1 up to openness 0.25,
    // then falls: at 0.4 it is about 0.57, reaching 0 at 0.6.
    if (open < 0.6) drawBud(cr, colour, radius * 0.92 * (0.75 - 0.25 * open), std::min(1.0, (0.6 - open) / 0.35));
    cairo_restore(cr);
}

void drawHoleSocket(cairo_t* cr, double cx, double cy, double radius)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The socket fills 86% of the radius.
    const double r = radius * 0.86;
    // raised rim of loose earth
    cairo_pattern_t* rim = cairo_pattern_create_radial(0, 0, r * 0.7, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(rim, 0, 0.55, 0.4, 0.25, 1);
    cairo_pattern_add_color_stop_rgba(rim, 0.7, 0.47, 0.33, 0.2, 1);
    cairo_pattern_add_color_stop_rgba(rim, 1, 0.35, 0.24, 0.14, 0);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    // the dark empty socket, its far side shaded
    cairo_pattern_t* pit = cairo_pattern_create_radial(0, r * 0.18, r * 0.05, 0, 0, r * 0.72);
    cairo_pattern_add_color_stop_rgb(pit, 0, 0.1, 0.06, 0.03);
    cairo_pattern_add_color_stop_rgb(pit, 0.8, 0.2, 0.13, 0.07);
    cairo_pattern_add_color_stop_rgb(pit, 1, 0.3, 0.2, 0.11);
    cairo_arc(cr, 0, 0, r * 0.72, 0, 2 * kPi);
    cairo_set_source(cr, pit);
    cairo_fill(cr);
    cairo_pattern_destroy(pit);
    // a few pebbles on the rim
    const double pebbles[][3] = {{-0.62, -0.42, 0.1}, {0.7, 0.2, 0.08}, {0.15, 0.78, 0.09}, {-0.45, 0.6, 0.06}};
    for (const auto& p : pebbles) {
        cairo_arc(cr, p[0] * r, p[1] * r, p[2] * r, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 0.72, 0.68, 0.6);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}
