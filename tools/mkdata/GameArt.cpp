// The pictures of the game screen, one section each, in this order: the
// flower sheet, the coin sheet, the insects, the marker, the background (the
// flower bed, the HUD's plaques from the game's table of places, the shelf
// with the colour legend; and the solo garden's caption of the target's
// plaque), the bonus panel (button faces, the bonus icons,
// the menu button and their layout file), and for the contact sheet a
// preview of the game screen in play; last, addGameArt, which adds them all.
#include "Art.h"
#include "Canvas.h"
#include "Coins.h"
#include "Flowers.h"
#include "GameScreenLayout.h"
#include "HintArt.h"
#include "MaskRules.h"
#include "SpriteSheets.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

namespace {


// ---- flower sheet -------------------------------------------------------------

// The flower sheet: one group per colour; frames 0-6 are the change
// animation (full bloom, folding into a bud at frame 3, where the game
// switches to the new colour's group, and opening again), frame 7 a hole.
constexpr int kFlowerFrames = 8, kHoleFrame = 7;
constexpr double kOpenness[kHoleFrame] = {1.0, 0.72, 0.42, 0.0, 0.42, 0.72, 1.0};

void addFlowerSheet(ContentSink& sink)
{
    addSpriteSheet(sink, "dat/skin01.spr", "dat/skin01.tga", kFlowerFrames, kFlowerColours, 96, 96, true,
                   [](cairo_t* cr, int group, int frame, double w, double h) {
                       if (frame == kHoleFrame) drawHoleSocket(cr, w / 2, h / 2, w / 2);
                       else drawFlower(cr, group, w / 2, h / 2, w / 2 - 2, kOpenness[frame]);
                   });
}

// ---- coins --------------------------------------------------------------------

// One group per coin kind; a glint crosses the face in the first frames of a
// long cycle, so a coin on the board twinkles about once a second.
void addCoinSheet(ContentSink& sink)
{
    constexpr int kFrames = 24, kGlintFrames = 6;
    addSpriteSheet(sink, "dat/bonus.spr", "dat/bonus.tga", kFrames, kCoinKinds, 48, 48, true,
                   [](cairo_t* cr, int kind, int frame, double w, double h) {
                       const double shine = frame < kGlintFrames ? (frame + 0.5) / kGlintFrames : 0;
                       drawCoin(cr, kind, w / 2, h / 2, w / 2 - 3, shine);
                   });
}

// ---- insects ------------------------------------------------------------------

// A bumblebee seen from above, head up (the flying sprite turns it to its
// heading); `beat` 0..1 is the wing stroke.
void drawBee(cairo_t* cr, double w, double h, double beat)
{
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    const double s = w / 76;
    cairo_scale(cr, s, s);
    // wings: translucent, swept forward and back with the stroke
    for (int side : {-1, 1}) {
        for (int pair = 0; pair < 2; ++pair) {
            cairo_save(cr);
            cairo_translate(cr, side * 4, -4 + pair * 5);
            cairo_rotate(cr, side * ((pair ? 40 : 15) - beat * 55) * kPi / 180);
            cairo_scale(cr, 1, pair ? 0.55 : 0.75);
            cairo_arc(cr, side * (pair ? 11 : 15), 0, pair ? 11 : 15, 0, 2 * kPi);
            cairo_restore(cr);
            cairo_set_source_rgba(cr, 0.88, 0.95, 1.0, 0.55);
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 0.35, 0.45, 0.55, 0.7);
            cairo_set_line_width(cr, 0.9);
            cairo_stroke(cr);
        }
    }
    // body: striped abdomen, thorax, head
    cairo_save(cr);
    cairo_translate(cr, 0, 9);
    cairo_scale(cr, 1, 1.35);
    cairo_arc(cr, 0, 0, 9, 0, 2 * kPi);
    cairo_restore(cr);
    fillLinear(cr, -9, 0, 9, 0, {{0, 0.85, 0.6, 0.05}, {0.4, 1.0, 0.85, 0.25}, {1, 0.8, 0.55, 0.05}}, true);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.15, 0.1, 0.05);
    for (double y : {5.0, 11.5, 18.0}) {
        cairo_rectangle(cr, -12, y, 24, 3.4);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_arc(cr, 0, -4, 7, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 0.3, 0.2, 0.08);
    cairo_fill(cr);
    cairo_arc(cr, 0, -13, 5, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 0.12, 0.08, 0.05);
    cairo_fill(cr);
    for (int side : {-1, 1}) {  // eyes and feelers
        cairo_arc(cr, side * 2.6, -14.5, 1.3, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        cairo_move_to(cr, side * 2, -17);
        cairo_curve_to(cr, side * 3, -21, side * 6, -23, side * 8, -24);
        cairo_set_source_rgb(cr, 0.12, 0.08, 0.05);
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void addInsectSheet(ContentSink& sink)
{
    constexpr double kBeat[] = {0.0, 0.5, 1.0, 0.5};
    addSpriteSheet(sink, "dat/insects.spr", "dat/insects.tga", 4, 1, 64, 64, true,
                   [&](cairo_t* cr, int, int frame, double w, double h) { drawBee(cr, w, h, kBeat[frame]); });
}

// ---- marker --------------------------------------------------------------------

// A ring of golden dashes turning around the cell under the mouse.
void addMarkerSheet(ContentSink& sink)
{
    constexpr int kFrames = 8, kDashes = 12;
    addSpriteSheet(sink, "dat/marker.spr", "dat/marker.tga", kFrames, 1, 64, 64, true,
                   [](cairo_t* cr, int, int frame, double w, double h) {
                       const double r = w / 2 - 5;
                       const double pulse = 0.5 + 0.5 * std::sin(frame * 2 * kPi / kFrames);
                       cairo_arc(cr, w / 2, h / 2, r, 0, 2 * kPi);
                       cairo_set_source_rgba(cr, 1, 0.95, 0.6, 0.25 + 0.2 * pulse);
                       cairo_set_line_width(cr, 8);
                       cairo_stroke(cr);
                       const double step = 2 * kPi / kDashes, turn = frame * step / kFrames;
                       cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                       cairo_set_line_width(cr, 4);
                       for (int i = 0; i < kDashes; ++i) {
                           const double a = turn + i * step;
                           cairo_new_sub_path(cr);
                           cairo_arc(cr, w / 2, h / 2, r, a, a + step * 0.55);
                       }
                       cairo_set_source_rgba(cr, 0.55, 0.3, 0.02, 0.9);
                       cairo_set_line_width(cr, 5);
                       cairo_stroke_preserve(cr);
                       cairo_set_source_rgb(cr, 1.0, 0.85, 0.25);
                       cairo_set_line_width(cr, 3);
                       cairo_stroke(cr);
                   });
}

// ---- background ---------------------------------------------------------------

// A repeatable stream of numbers for scattering grass and grain.
struct Scatter {
    uint32_t state;
    double next() { state = state * 1664525u + 1013904223u; return (state >> 8) / 16777216.0; }
};

// The outline of the flower bed: the hexagon every board fits into.
void bedPath(cairo_t* cr, double grow)
{
    using namespace layout;
    const double mid = (kBoardTop + kBoardBottom) / 2;
    cairo_move_to(cr, kBoardLeft - grow, mid);
    cairo_line_to(cr, 146 - grow * 0.5, kBoardTop - 4 - grow);
    cairo_line_to(cr, 654 + grow * 0.5, kBoardTop - 4 - grow);
    cairo_line_to(cr, kBoardRight + grow, mid);
    cairo_line_to(cr, 654 + grow * 0.5, kBoardBottom + 4 + grow);
    cairo_line_to(cr, 146 - grow * 0.5, kBoardBottom + 4 + grow);
    cairo_close_path(cr);
}

void drawWoodPanel(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha)
{
    roundedRect(cr, x, y, w, h, radius);
    fillLinear(cr, 0, y, 0, y + h, {{0, 0.47, 0.3, 0.16, alpha}, {1, 0.3, 0.18, 0.09, alpha}}, true);
    cairo_set_source_rgba(cr, 0.85, 0.68, 0.4, 0.8 * alpha);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void drawCaption(const Canvas& c, const std::string& text, double x, double y, double size)
{
    c.font(size, true);
    cairo_set_source_rgba(c.cr(), 0.15, 0.08, 0.02, 0.8);
    c.centredText(text, x + 1, y + 1);
    cairo_set_source_rgb(c.cr(), 1.0, 0.92, 0.7);
    c.centredText(text, x, y);
}

// The HUD places: a dark wooden plaque behind each value, its caption above
// or below; in the solo garden the target's plaque has its own caption.
void drawHudPlaques(const Canvas& c, bool solo)
{
    for (const auto& v : kHudPlaces) {
        const double w = HudPlace::kPlaqueWidth, top = v.plaqueTop();
        drawWoodPanel(c.cr(), v.plaqueLeft(), top, w, v.plaqueHeight(), 9, 0.92);
        const bool target = solo && &v == &kHudPlaces[kSoloTargetPlace];
        drawCaption(c, target ? kSoloTargetCaption : v.caption, v.x, v.captionY(), 10.5);
        // a darker well where the number stands
        roundedRect(c.cr(), v.x - w / 2 + 8, v.y - v.size - 1, w - 16, v.size + 3, 5);
        cairo_set_source_rgba(c.cr(), 0.1, 0.05, 0.02, 0.35);
        cairo_fill(c.cr());
    }
}

// The shelf along the bottom: buttons on its left, the colour legend with the
// keys 1-6 on its right.
void drawShelf(const Canvas& c)
{
    using namespace layout;
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, -200, kShelfTop, 1200, 300);
    fillLinear(cr, 0, kShelfTop, 0, 600, {{0, 0.55, 0.36, 0.19}, {0.1, 0.45, 0.28, 0.14}, {1, 0.33, 0.2, 0.1}});
    Scatter grain{7};
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 40; ++i) {
        const double y = kShelfTop + 4 + grain.next() * 42, x = -100 + grain.next() * 900;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 60, y - 2, x + 120, y + 2, x + 200 + grain.next() * 100, y);
        cairo_set_source_rgba(cr, 0.2, 0.1, 0.04, 0.18);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, -200, kShelfTop, 1200, 2);
    cairo_set_source_rgba(cr, 1, 0.85, 0.55, 0.6);
    cairo_fill(cr);
    // the legend: each flower over the key that chooses it
    const double legendW = kLegendStep * kFlowerColours + 8;
    drawWoodPanel(cr, kLegendLeft - 6, kShelfTop + 3, legendW, 600 - kShelfTop - 6, 7, 0.9);
    for (int i = 0; i < kFlowerColours; ++i) {
        const double x = kLegendLeft + kLegendStep * (i + 0.5) - 2;
        drawFlower(cr, i, x, kShelfTop + 16, 13);
        roundedRect(cr, x - 8, kShelfTop + 31, 16, 14, 3);
        cairo_set_source_rgb(cr, 0.95, 0.9, 0.78);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.3, 0.2, 0.1);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        c.font(11, true);
        cairo_set_source_rgb(cr, 0.2, 0.12, 0.05);
        c.centredText(std::to_string(i + 1), x, kShelfTop + 38);
    }
}

// The background as the game screen shows it (its 800x600 units in the
// middle of a picture of 1024x1024) painted onto `c` with the screen's point
// (left, top) at the canvas's top-left corner; with the solo garden's
// captions when `solo`.
void paintBackground(const Canvas& c, double left, double top, bool solo)
{
    cairo_t* cr = c.cr();
    cairo_translate(cr, -left, -top);
    // a warm meadow
    cairo_rectangle(cr, -112, -212, 1024, 1024);
    fillLinear(cr, 0, -212, 0, 812, {{0, 0.62, 0.74, 0.34}, {1, 0.42, 0.58, 0.22}});
    Scatter grass{42};
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 2600; ++i) {
        const double x = -112 + grass.next() * 1024, y = -212 + grass.next() * 1024, lean = grass.next() * 6 - 3;
        const double len = 4 + grass.next() * 6, tone = grass.next();
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + lean, y - len);
        cairo_set_source_rgba(cr, 0.25 + tone * 0.4, 0.45 + tone * 0.35, 0.12 + tone * 0.1, 0.45);
        cairo_stroke(cr);
    }
    // the flower bed: dark soft soil-and-moss under the board, with a stone edge
    bedPath(cr, 10);
    cairo_set_source_rgba(cr, 0.2, 0.14, 0.07, 0.35);
    cairo_fill(cr);
    bedPath(cr, 4);
    cairo_pattern_t* bed = cairo_pattern_create_radial(400, 282, 40, 400, 282, 430);
    cairo_pattern_add_color_stop_rgb(bed, 0, 0.4, 0.52, 0.22);
    cairo_pattern_add_color_stop_rgb(bed, 1, 0.27, 0.38, 0.14);
    cairo_set_source(cr, bed);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(bed);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 0.62, 0.5, 0.36);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 0.9, 0.82, 0.65, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Scatter moss{9};
    for (int i = 0; i < 900; ++i) {
        const double x = 12 + moss.next() * 776, y = 16 + moss.next() * 532, r = 0.8 + moss.next() * 1.6;
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 0.5, 0.62, 0.3, 0.25);
        cairo_fill(cr);
    }
    drawHudPlaques(c, solo);
    drawShelf(c);
    cairo_identity_matrix(cr);
}

// The whole 1024x1024 background picture; the game shows its middle 800x600.
std::unique_ptr<Canvas> drawBackground()
{
    auto canvas = std::make_unique<Canvas>(1024, 1024);
    paintBackground(*canvas, -112, -212, false);
    return canvas;
}

void addBackground(ContentSink& sink)
{
    const std::unique_ptr<Canvas> bg = drawBackground();
    const Canvas& c = *bg;
    sink.add("dat/game_bg.jpg", c.jpeg(92), false);
    // the contact sheet shows what the player sees, with the board area marked
    Canvas view(800, 600);
    cairo_set_source_surface(view.cr(), c.surface(), -112, -212);
    cairo_paint(view.cr());
    cairo_rectangle(view.cr(), layout::kBoardLeft, layout::kBoardTop, layout::kBoardRight - layout::kBoardLeft,
                    layout::kBoardBottom - layout::kBoardTop);
    cairo_set_source_rgba(view.cr(), 1, 0, 0, 0.6);
    cairo_set_line_width(view.cr(), 1);
    cairo_stroke(view.cr());
    sink.preview("background", "dat/game_bg.jpg (visible part)", view.width(), view.height(), view.rgba());
}

// The solo garden's caption of the target's plaque: the band of the
// background around that caption, painted again with the other words. The
// game draws it over the plaque in a solo game; lossless, so its letters
// stay as crisp as the background's.
void addSoloCaption(ContentSink& sink)
{
    const HudPlace& place = kHudPlaces[kSoloTargetPlace];
    Canvas band(static_cast<int>(HudPlace::kCaptionBandWidth), static_cast<int>(HudPlace::kCaptionBandHeight));
    paintBackground(band, place.captionBandLeft(), place.captionBandTop(), true);
    sink.add("dat/hud_target.tga", band.tga(false, false), false);
    sink.preview("background", "dat/hud_target.tga", band.width(), band.height(), band.rgba());
}

// ---- bonus panel ----------------------------------------------------------------

#define CENT "\xc2\xa2"  // the cent sign in UTF-8
struct Bonus {
    const char* key;    // layout key and texture name
    const char* file;   // picture under dat/bonus_btn
    const char* price;  // as printed on the button
};
const Bonus kBonuses[layout::kBonusCount] = {
    {"m_bonus_single_repaint", "single_repaint", "1" CENT},
    {"m_bonus_zone_repaint", "zone_repaint", "2" CENT},
    {"m_bonus_free_randomize", "free_randomize", "3" CENT},
    {"m_bonus_forward3", "forward3", "5" CENT},
    {"m_bonus_forward6", "forward6", "10" CENT},
    {"m_bonus_self_repaint", "self_repaint", "15" CENT},
    {"m_bonus_skip_move", "skip_move", "25" CENT},
    {"m_bonus_backward3", "backward3", "30" CENT},
    {"m_bonus_backward6", "backward6", "40" CENT},
    {"m_bonus_apponent_randomize", "apponent_randomize", "50" CENT},
    {"m_bonus_life", "life", "$1"},
};

// Looks of the four button states: 1 normal, 2 hover, 3 pressed, 4 disabled.
struct ButtonLook {
    double light, dx, dy, ink;
    bool grey;
};
ButtonLook buttonLook(int state)
{
    switch (state) {
    case 2: return {1.18, 0, 0, 1.0, false};
    case 3: return {0.85, 1, 1, 1.0, false};
    case 4: return {0.9, 0, 0, 0.45, true};
    default: return {1.0, 0, 0, 1.0, false};
    }
}

void drawButtonFace(cairo_t* cr, int state, double w, double h)
{
    const ButtonLook k = buttonLook(state);
    const Rgb face = k.grey ? Rgb{0.62, 0.6, 0.56} : Rgb{0.95, 0.86, 0.66};
    if (state == 2) {  // a warm glow around a hovered button
        roundedRect(cr, 0.5, 0.5, w - 1, h - 1, 8);
        cairo_set_source_rgba(cr, 1, 0.85, 0.3, 0.8);
        cairo_fill(cr);
    }
    roundedRect(cr, 2 + k.dx, 2 + k.dy, w - 4, h - 4, 7);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    addShadeStop(g, 0, face, state == 3 ? 0.8 : 1.1 * k.light);
    addShadeStop(g, 1, face, state == 3 ? 1.0 : 0.78 * k.light);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 0.35, 0.2, 0.08, k.grey ? 0.5 : 1);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// Colours the icons use; a disabled button shows them faded.
void ink(cairo_t* cr, Rgb c, const ButtonLook& k) { setShade(cr, k.grey ? Rgb{0.4, 0.4, 0.4} : c, 1.0, k.ink); }

void arrow(cairo_t* cr, double x, double y, double len, int dir)
{
    cairo_move_to(cr, x - dir * len / 2, y - 3);
    cairo_line_to(cr, x + dir * (len / 2 - 7), y - 3);
    cairo_line_to(cr, x + dir * (len / 2 - 7), y - 8);
    cairo_line_to(cr, x + dir * len / 2, y);
    cairo_line_to(cr, x + dir * (len / 2 - 7), y + 8);
    cairo_line_to(cr, x + dir * (len / 2 - 7), y + 3);
    cairo_line_to(cr, x - dir * len / 2, y + 3);
    cairo_close_path(cr);
}

void die(cairo_t* cr, double x, double y, double s, Rgb colour, const ButtonLook& k)
{
    roundedRect(cr, x - s / 2, y - s / 2, s, s, s * 0.2);
    ink(cr, colour, k);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.2, 0.1, 0.05, k.ink);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    const double d = s * 0.26;
    for (auto [px, py] : {std::pair{-d, -d}, {d, d}, {0.0, 0.0}, {d, -d}, {-d, d}}) {
        cairo_arc(cr, x + px, y + py, s * 0.09, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 0.3, 0.1, 0.05, k.ink);
        cairo_fill(cr);
    }
}

void outlinedText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb colour,
                  const ButtonLook& k)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9 * k.ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke_preserve(cr);
    ink(cr, colour, k);
    cairo_fill(cr);
}

// What each bonus does, as a picture in a 26-pixel square around (x, y).
void drawBonusIcon(cairo_t* cr, int bonus, double x, double y, const ButtonLook& k)
{
    const Rgb red{0.85, 0.15, 0.15}, green{0.2, 0.6, 0.2}, blue{0.2, 0.4, 0.85}, gold{0.95, 0.7, 0.1};
    auto flower = [&](int colour, double fx, double fy, double r) {
        cairo_push_group(cr);
        drawFlower(cr, k.grey ? 5 : colour, fx, fy, r);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, k.ink);
    };
    auto brush = [&](double bx, double by) {
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + 9, by - 9);
        cairo_set_line_width(cr, 3);
        ink(cr, {0.55, 0.35, 0.15}, k);
        cairo_stroke(cr);
        cairo_arc(cr, bx, by, 3, 0, 2 * kPi);
        ink(cr, gold, k);
        cairo_fill(cr);
    };
    switch (bonus) {
    case 0:  // one flower repainted
        flower(2, x - 3, y + 1, 10);
        brush(x + 5, y - 3);
        break;
    case 1:  // a patch of flowers repainted
        flower(2, x - 7, y - 4, 7);
        flower(2, x + 4, y - 6, 7);
        flower(2, x - 2, y + 5, 7);
        brush(x + 7, y + 2);
        break;
    case 2:  // free flowers shuffled
        die(cr, x - 5, y + 2, 15, {0.95, 0.95, 0.9}, k);
        die(cr, x + 6, y - 4, 12, {0.95, 0.95, 0.9}, k);
        break;
    case 3:  // one step forward
    case 4:  // three steps forward
        arrow(cr, x - 2, y, 22, 1);
        ink(cr, green, k);
        cairo_fill(cr);
        outlinedText(cr, bonus == 3 ? "+1" : "+3", x + 8, y + 8, 11, green, k);
        break;
    case 5:  // your zone in a random colour
        flower(0, x - 6, y - 5, 7);
        flower(3, x + 6, y - 5, 7);
        flower(1, x, y + 5, 7);
        outlinedText(cr, "?", x, y, 14, blue, k);
        break;
    case 6:  // the opponent sleeps a turn
        cairo_rectangle(cr, x - 8, y - 9, 5, 18);
        cairo_rectangle(cr, x + 1, y - 9, 5, 18);
        ink(cr, blue, k);
        cairo_fill(cr);
        outlinedText(cr, "z", x + 11, y - 7, 10, blue, k);
        break;
    case 7:  // the opponent's zone shrinks
    case 8:
        arrow(cr, x + 2, y, 22, -1);
        ink(cr, red, k);
        cairo_fill(cr);
        outlinedText(cr, bonus == 7 ? "-2" : "-4", x - 7, y + 8, 11, red, k);
        break;
    case 9:  // the opponent's zone shuffled
        die(cr, x, y, 18, {0.95, 0.55, 0.55}, k);
        break;
    default: {  // one more life
        cairo_save(cr);
        cairo_translate(cr, x, y + 1);
        cairo_move_to(cr, 0, 9);
        cairo_curve_to(cr, -14, -1, -8, -12, 0, -5);
        cairo_curve_to(cr, 8, -12, 14, -1, 0, 9);
        cairo_restore(cr);
        ink(cr, red, k);
        cairo_fill(cr);
        outlinedText(cr, "+1", x + 9, y + 7, 10, red, k);
        break;
    }
    }
}

void paintBonusButton(cairo_t* cr, int bonus, int state, double w, double h)
{
    const ButtonLook k = buttonLook(state);
    drawButtonFace(cr, state, w, h);
    cairo_translate(cr, k.dx, k.dy);
    drawBonusIcon(cr, bonus, w / 2, 16, k);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 9.5);
    cairo_text_extents_t e;
    const char* price = kBonuses[bonus].price;
    cairo_text_extents(cr, price, &e);
    cairo_move_to(cr, w / 2 - e.width / 2 - e.x_bearing, h - 5);
    ink(cr, {0.3, 0.15, 0.05}, k);
    cairo_show_text(cr, price);
}

void paintMenuButton(cairo_t* cr, int state, double w, double h)
{
    const ButtonLook k = buttonLook(state);
    drawButtonFace(cr, state, w, h);
    cairo_translate(cr, k.dx, k.dy);
    arrow(cr, 17, h / 2, 16, -1);
    ink(cr, {0.45, 0.25, 0.08}, k);
    cairo_fill(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    cairo_move_to(cr, 29, h / 2 + 5);
    ink(cr, {0.3, 0.15, 0.05}, k);
    cairo_show_text(cr, "Menu");
}

void addBonusPanel(ContentSink& sink)
{
    using namespace layout;
    std::string buttons = "// the bonus panel of the game screen: the shelf at the bottom edge\n";
    auto place = [&](const std::string& key, double x, double y) {
        buttons += key + ".x " + std::to_string(static_cast<int>(x)) + "\n" + key + ".y " +
                   std::to_string(static_cast<int>(y)) + "\n" + key + ".z 0\n";
    };
    for (int i = 0; i < kBonusCount; ++i) {
        const Bonus& b = kBonuses[i];
        addBandedPicture(sink, std::string("dat/bonus_btn/") + b.file + ".tga", 4, static_cast<int>(kBonusW),
                         static_cast<int>(kBonusH),
                         [i](cairo_t* cr, int state, double w, double h) { paintBonusButton(cr, i, state, w, h); });
        place(b.key, kBonusX + i * kBonusStep, kBonusY);
    }
    addBandedPicture(sink, "dat/maun_menu_btn.tga", 4, static_cast<int>(kMenuW), static_cast<int>(kMenuH),
                     paintMenuButton);
    place("m_main_menu_btn", kMenuX, kMenuY);
    // The legend's six colours as places the keyboard focus can rest on.
    for (int i = 0; i < kFlowerColours; ++i)
        place("m_legend_" + std::to_string(i + 1), kLegendLeft + kLegendStep * i - 2, kShelfTop + 2);
    buttons += "m_legend.w " + std::to_string(static_cast<int>(kLegendStep)) + "\nm_legend.h " +
               std::to_string(static_cast<int>(600 - kShelfTop - 4)) + "\n";
    sink.add("dat/bonuses_buttons.txt", textBytes(buttons), true);
}

// For the contact sheet only: the game screen as it looks in play at the
// board size of a level, so that the HUD places, the shelf and the board can
// be checked against one another.
void previewScreen(ContentSink& sink, int level)
{
    const std::unique_ptr<Canvas> bg = drawBackground();
    Canvas view(800, 600);
    cairo_t* cr = view.cr();
    cairo_set_source_surface(cr, bg->surface(), -112, -212);
    cairo_paint(cr);
    const HexGrid grid = levels::gridOf(level);
    const double half = grid.halfSize();
    Scatter pick{static_cast<uint32_t>(level + 1)};
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.rowLength(r); ++c) {
            const Vec3 at = grid.centre(r, c);
            const int colour = static_cast<int>(pick.next() * kFlowerColours);
            if (pick.next() < 0.03 && r != grid.middle()) drawHoleSocket(cr, at.x, at.y, half);
            else drawFlower(cr, colour, at.x, at.y, half);
            if (pick.next() < 0.02) drawCoin(cr, static_cast<int>(pick.next() * kCoinKinds), at.x, at.y, half * 0.7, 0);
        }
    const char* values[] = {"12", "9", "$0,25", "3", "1234", "1"};
    for (size_t i = 0; i < std::size(kHudPlaces); ++i) {
        const auto& v = kHudPlaces[i];
        view.font(v.size * 0.8, true);
        cairo_text_extents_t e;
        cairo_text_extents(cr, values[i], &e);
        cairo_move_to(cr, v.x - e.x_advance / 2, v.y);
        cairo_text_path(cr, values[i]);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 3);
        cairo_stroke_preserve(cr);
        if (i == 2) cairo_set_source_rgb(cr, 1, 1, 0);
        else cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }
    using namespace layout;
    for (int i = 0; i < kBonusCount; ++i) {
        cairo_save(cr);
        cairo_translate(cr, kBonusX + i * kBonusStep, kBonusY);
        paintBonusButton(cr, i, i == 3 ? 2 : i >= 8 ? 4 : 1, kBonusW, kBonusH);
        cairo_restore(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, kMenuX, kMenuY);
    paintMenuButton(cr, 1, kMenuW, kMenuH);
    cairo_restore(cr);
    sink.preview("screen", "game screen at level " + std::to_string(level + 1), view.width(), view.height(),
                 view.rgba());
}

}  // namespace

void addGameArt(ContentSink& sink)
{
    addFlowerSheet(sink);
    addCoinSheet(sink);
    addInsectSheet(sink);
    addMarkerSheet(sink);
    addBackground(sink);
    addSoloCaption(sink);
    addBonusPanel(sink);
    addHints(sink);
    for (int level : {0, 6, 89}) previewScreen(sink, level);
}
