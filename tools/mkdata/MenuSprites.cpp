// The two menu sprites: the flock of little dragons and the mouse pointer.
// Sprite sheets hold their groups as rows (group 0 on top) and their frames
// as columns; sprites are drawn centred on their position.
#include "MenuParts.h"
#include "MenuTheme.h"

#include <cmath>
#include <string>

namespace menuart {

namespace {

constexpr int kDragonCell = 64;
constexpr int kDragonFrames = 16;
constexpr int kCursorCell = 64;
constexpr int kCursorFrames = 8;

struct DragonLook {
    Rgb body, belly, wing;
};

// A dragon seen from above, heading up the cell (the menus rotate it to its
// course), at wing-beat phase 0..1: wings spread wide at 0, folded at 0.5.
void dragon(cairo_t* cr, const DragonLook& look, double phase)
{
    const double beat = 0.5 + 0.5 * std::cos(2 * kPi * phase);  // 1 spread, 0 folded
    const double span = 8 + 18 * beat, sweep = 6 + 6 * (1 - beat);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Tail, swaying against the wings.
    const double sway = 4 * std::sin(2 * kPi * phase);
    cairo_move_to(cr, -3, 6);
    cairo_curve_to(cr, -3 + sway, 16, -sway, 22, sway * 1.5, 26);
    cairo_line_to(cr, sway * 1.5 + 1.5, 26);
    cairo_curve_to(cr, 1.5 - sway * 0.5, 22, 3 + sway, 16, 3, 6);
    cairo_close_path(cr);
    fillOutlined(cr, look.body, kWoodDark, 1.2);
    // Spade at the tail's end.
    cairo_move_to(cr, sway * 1.5 + 0.7, 24);
    cairo_line_to(cr, sway * 1.5 - 4, 29);
    cairo_line_to(cr, sway * 1.5 + 0.7, 31);
    cairo_line_to(cr, sway * 1.5 + 5.5, 29);
    cairo_close_path(cr);
    fillOutlined(cr, look.wing, kWoodDark, 1.2);
    // Wings: a membrane from the shoulder to the tip with scalloped edge.
    for (int side = -1; side <= 1; side += 2) {
        const double tipX = side * (5 + span), tipY = -8 - sweep * 0.5;
        cairo_move_to(cr, side * 4, -6);
        cairo_curve_to(cr, side * (4 + span * 0.4), -14, tipX - side * 4, tipY - 4, tipX, tipY);
        const double ex = side * 5, ey = 6;
        for (int k = 1; k <= 3; ++k) {
            const double t = k / 3.0;
            const double x = tipX + (ex - tipX) * t, y = tipY + (ey - tipY) * t + 2;
            const double px = tipX + (ex - tipX) * (t - 1 / 6.0), py = tipY + (ey - tipY) * (t - 1 / 6.0) + 7;
            cairo_curve_to(cr, px, py, px, py, x, y);
        }
        cairo_close_path(cr);
        fillOutlined(cr, look.wing, kWoodDark, 1.2);
        // Two wing bones.
        for (int k = 1; k <= 2; ++k) {
            const double t = k / 3.0;
            cairo_move_to(cr, side * 4, -6);
            cairo_line_to(cr, tipX + (ex - tipX) * t, tipY + (ey - tipY) * t + 2);
        }
        setColour(cr, mix(look.wing, {0, 0, 0}, 0.4));
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
    // Body and belly.
    ellipse(cr, 0, 0, 6.5, 12);
    fillOutlined(cr, look.body, kWoodDark, 1.2);
    ellipse(cr, 0, 0, 3, 8);
    setColour(cr, look.belly);
    cairo_fill(cr);
    // Head with horns and eyes.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 3, -18);
        cairo_line_to(cr, side * 6, -25);
        cairo_line_to(cr, side * 5, -17);
        cairo_close_path(cr);
    }
    fillOutlined(cr, kParchment, kWoodDark, 1);
    ellipse(cr, 0, -17, 5.5, 7);
    fillOutlined(cr, look.body, kWoodDark, 1.2);
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, side * 2.6, -19, 1.4, 0, 2 * kPi);
        setColour(cr, {1, 1, 0.85});
        cairo_fill(cr);
        cairo_arc(cr, side * 2.6, -19.3, 0.7, 0, 2 * kPi);
        setColour(cr, {0.1, 0.05, 0});
        cairo_fill(cr);
    }
}

void addDragons(ContentSink& sink)
{
    const DragonLook looks[3] = {
        {{0.35, 0.66, 0.25}, {0.90, 0.88, 0.45}, {0.62, 0.82, 0.35}},   // meadow green
        {{0.86, 0.33, 0.20}, {0.99, 0.80, 0.45}, {0.98, 0.60, 0.20}},   // poppy red
        {{0.42, 0.40, 0.82}, {0.75, 0.85, 0.98}, {0.45, 0.75, 0.85}},   // bluebell
    };
    Canvas canvas(kDragonCell * kDragonFrames, kDragonCell * 3);
    cairo_t* cr = canvas.cr();
    for (int g = 0; g < 3; ++g)
        for (int f = 0; f < kDragonFrames; ++f) {
            cairo_save(cr);
            cairo_rectangle(cr, f * kDragonCell, g * kDragonCell, kDragonCell, kDragonCell);
            cairo_clip(cr);
            cairo_translate(cr, f * kDragonCell + kDragonCell / 2.0, g * kDragonCell + kDragonCell / 2.0);
            dragon(cr, looks[g], static_cast<double>(f) / kDragonFrames);
            cairo_restore(cr);
        }
    addSheet(sink, "mui/dragon.tga", canvas);
    addText(sink, "mui/dragon.spr",
            "file_name mui/dragon.tga\ngroups 3\nframes " + std::to_string(kDragonFrames) + "\n");
}

// The pointer: its tip is the centre of the cell, the point the game draws the
// sprite at; a gleam runs down the arrow and a sparkle twinkles at the tip.
void addCursor(ContentSink& sink)
{
    Canvas canvas(kCursorCell * kCursorFrames, kCursorCell);
    cairo_t* cr = canvas.cr();
    const double arrow[][2] = {{0, 0}, {0, 24}, {6, 18.5}, {10.5, 28}, {15, 26}, {10.5, 17}, {18, 17}};
    for (int f = 0; f < kCursorFrames; ++f) {
        const double t = static_cast<double>(f) / kCursorFrames;
        cairo_save(cr);
        cairo_rectangle(cr, f * kCursorCell, 0, kCursorCell, kCursorCell);
        cairo_clip(cr);
        cairo_translate(cr, f * kCursorCell + kCursorCell / 2.0, kCursorCell / 2.0);
        auto shape = [&](double dx, double dy) {
            cairo_new_path(cr);
            for (const auto& p : arrow) cairo_line_to(cr, p[0] + dx, p[1] + dy);
            cairo_close_path(cr);
        };
        shape(1.5, 2);
        setColour(cr, {0, 0, 0}, 0.35);
        cairo_fill(cr);
        shape(0, 0);
        gradientFill(cr, 0, 28, {1.0, 0.86, 0.35}, {0.90, 0.50, 0.14});
        // The gleam: a pale band across the arrow, moving from tip to tail.
        cairo_save(cr);
        cairo_clip(cr);
        const double g = -6 + 40 * t;
        cairo_move_to(cr, g - 20, g + 20);
        cairo_line_to(cr, g + 20, g - 20);
        cairo_line_to(cr, g + 26, g - 14);
        cairo_line_to(cr, g - 14, g + 26);
        cairo_close_path(cr);
        setColour(cr, {1, 1, 0.9}, 0.75);
        cairo_fill(cr);
        cairo_restore(cr);
        shape(0, 0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        outline(cr, kWoodDark, 2);
        // Sparkle: a four-pointed star just off the tip, growing and fading.
        const double s = 3 + 5 * std::sin(kPi * t);
        cairo_save(cr);
        cairo_translate(cr, -7, -7);
        cairo_rotate(cr, t * kPi / 2);
        for (int k = 0; k < 4; ++k) {
            cairo_rotate(cr, kPi / 2);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, s * 0.25, -s * 0.25);
            cairo_line_to(cr, 0, -s);
            cairo_line_to(cr, -s * 0.25, -s * 0.25);
            cairo_close_path(cr);
        }
        setColour(cr, {1, 1, 0.8}, 0.4 + 0.6 * std::sin(kPi * t));
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_restore(cr);
    }
    addSheet(sink, "mui/cursor.tga", canvas);
    addText(sink, "mui/cursor.spr",
            "file_name mui/cursor.tga\ngroups 1\nframes " + std::to_string(kCursorFrames) + "\n");
}

}  // namespace

void addMenuSprites(ContentSink& sink)
{
    addDragons(sink);
    addCursor(sink);
}

}  // namespace menuart
