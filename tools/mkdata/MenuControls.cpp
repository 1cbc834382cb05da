// The control pictures. Controls draw band k of n with v from k/n at their top
// edge down to (k - 1)/n at the bottom; the game uploads rows in the order a
// TGA stores them, and these pictures are stored bottom row first, so band 1
// is the bottom band of the picture seen upright. From top to bottom a
// picture therefore holds its states in reverse: button disabled, pressed,
// hover, normal; check box ticked under the cursor, ticked, clear under the
// cursor, clear; thumb dragged, idle; edit box focused, not focused.
#include "MenuLayout.h"
#include "MenuParts.h"
#include "MenuTheme.h"

#include <cmath>
#include <functional>

namespace menuart {

namespace {

enum class Look { Normal, Hover, Pressed, Disabled };

// Draws a picture of `count` bands of `band` size; paint(cr, state) draws
// state 1..count into the band at the origin.
void addBands(ContentSink& sink, const std::string& path, Size band, int count,
              const std::function<void(cairo_t*, int)>& paint)
{
    Canvas canvas(band.w, band.h * count);
    for (int state = 1; state <= count; ++state) {
        cairo_t* cr = canvas.cr();
        cairo_save(cr);
        cairo_translate(cr, 0, (count - state) * band.h);
        cairo_rectangle(cr, 0, 0, band.w, band.h);
        cairo_clip(cr);
        paint(cr, state);
        cairo_restore(cr);
    }
    addPicture(sink, path, canvas);
}

Look buttonLook(int state)
{
    switch (state) {
    case 2: return Look::Hover;
    case 3: return Look::Pressed;
    case 4: return Look::Disabled;
    default: return Look::Normal;
    }
}

// What a button carries on its face, drawn in `ink` centred on (cx, cy).
using Label = std::function<void(cairo_t*, double cx, double cy, Rgb ink, Rgb edge)>;

Label textLabel(const std::string& text, double size)
{
    return [text, size](cairo_t* cr, double cx, double cy, Rgb ink, Rgb edge) {
        outlinedText(cr, text, cx, cy, size, ink, edge, 3.5);
    };
}

void arrowPath(cairo_t* cr, double cx, double cy, double dir)
{
    cairo_move_to(cr, cx + dir * 13, cy);
    cairo_line_to(cr, cx - dir * 9, cy - 15);
    cairo_line_to(cr, cx - dir * 9, cy - 6);
    cairo_line_to(cr, cx - dir * 15, cy - 6);
    cairo_line_to(cr, cx - dir * 15, cy + 6);
    cairo_line_to(cr, cx - dir * 9, cy + 6);
    cairo_line_to(cr, cx - dir * 9, cy + 15);
    cairo_close_path(cr);
}

Label arrowLabel(double dir)
{
    return [dir](cairo_t* cr, double cx, double cy, Rgb ink, Rgb edge) {
        arrowPath(cr, cx, cy, dir);
        setColour(cr, edge);
        cairo_set_line_width(cr, 4);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        setColour(cr, ink);
        cairo_fill(cr);
    };
}

// A small icon left of a short text.
Label iconLabel(const std::string& text, const std::function<void(cairo_t*, Rgb, Rgb)>& icon)
{
    return [text, icon](cairo_t* cr, double cx, double cy, Rgb ink, Rgb edge) {
        const double size = 17;
        const double w = textAdvance(cr, text, size);
        const double left = cx - (w + 30) / 2;
        cairo_save(cr);
        cairo_translate(cr, left + 11, cy);
        icon(cr, ink, edge);
        cairo_restore(cr);
        outlinedText(cr, text, left + 30 + w / 2, cy, size, ink, edge, 3);
    };
}

void globeIcon(cairo_t* cr, Rgb ink, Rgb edge)
{
    cairo_arc(cr, 0, 0, 10, 0, 2 * kPi);
    fillOutlined(cr, edge, ink, 2);
    cairo_save(cr);
    cairo_scale(cr, 0.45, 1);
    cairo_arc(cr, 0, 0, 10, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_move_to(cr, -10, 0);
    cairo_line_to(cr, 10, 0);
    cairo_move_to(cr, -8.5, -5);
    cairo_line_to(cr, 8.5, -5);
    cairo_move_to(cr, -8.5, 5);
    cairo_line_to(cr, 8.5, 5);
    cairo_stroke(cr);
}

void giftIcon(cairo_t* cr, Rgb ink, Rgb edge)
{
    cairo_rectangle(cr, -9, -4, 18, 13);
    cairo_rectangle(cr, -10.5, -8, 21, 5);
    fillOutlined(cr, edge, ink, 2);
    cairo_move_to(cr, 0, -8);
    cairo_line_to(cr, 0, 9);
    cairo_stroke(cr);
    // The bow.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 0, -8);
        cairo_curve_to(cr, side * 3, -15, side * 9, -14, side * 2, -8);
        cairo_stroke(cr);
    }
}

void addButton(ContentSink& sink, const std::string& key, Size band, const Label& label)
{
    addBands(sink, picturePath(key), band, 4, [&](cairo_t* cr, int state) {
        const Look look = buttonLook(state);
        const double inset = 4, w = band.w - 2 * inset, h = band.h - 2 * inset - 3;
        const double r = std::min(18.0, h * 0.4);
        const double drop = look == Look::Pressed ? 3 : 0;
        const double x = inset, y = inset + drop;
        Rgb top = kLeafLight, bottom = kLeaf, ink = kCream, edge = kLeafDark, rim = kWoodDark;
        if (look == Look::Hover) {
            top = mix(kLeafLight, kHoney, 0.35);
            bottom = mix(kLeaf, kLeafLight, 0.45);
            ink = {1, 1, 0.85};
            rim = kHoney;
        } else if (look == Look::Pressed) {
            top = kLeaf;
            bottom = kLeafDark;
            ink = {0.9, 0.95, 0.8};
        } else if (look == Look::Disabled) {
            top = {0.78, 0.76, 0.70};
            bottom = {0.62, 0.60, 0.55};
            ink = {0.93, 0.92, 0.88};
            edge = {0.45, 0.44, 0.40};
            rim = {0.45, 0.44, 0.40};
        }
        // Shadow below the face (none while pressed: it sits on the ground).
        if (look != Look::Pressed) {
            roundedRect(cr, x + 1, y + 4, w, h, r);
            setColour(cr, {0, 0, 0}, 0.3);
            cairo_fill(cr);
        }
        if (look == Look::Hover) {  // a warm glow around the face
            roundedRect(cr, x - 2, y - 2, w + 4, h + 4, r + 2);
            setColour(cr, kHoney, 0.55);
            cairo_fill(cr);
        }
        roundedRect(cr, x, y, w, h, r);
        gradientFill(cr, y, y + h, top, bottom);
        outline(cr, rim, look == Look::Hover ? 3 : 2.5);
        if (look != Look::Pressed && look != Look::Disabled) {  // gloss on the upper half
            roundedRect(cr, x + 5, y + 3, w - 10, h * 0.42, r * 0.8);
            setColour(cr, {1, 1, 1}, 0.18);
            cairo_fill(cr);
        }
        label(cr, band.w / 2.0, y + h / 2.0, ink, edge);
    });
}

// A square box (check box) or a round one (radio box) in a 64 x 64 cell.
void addTickBox(ContentSink& sink, const std::string& key, bool round)
{
    addBands(sink, picturePath(key), kCheckCell, 4, [&](cairo_t* cr, int state) {
        const bool ticked = state > 2, hover = state == 2 || state == 4;
        const double cx = kCheckCell.w / 2.0, cy = kCheckCell.h / 2.0, half = 19;
        auto shape = [&](double grow) {
            if (round)
                cairo_arc(cr, cx, cy, half + grow, 0, 2 * kPi);
            else
                roundedRect(cr, cx - half - grow, cy - half - grow, 2 * (half + grow), 2 * (half + grow), 8 + grow);
        };
        if (hover) {
            shape(5);
            setColour(cr, kHoney, 0.6);
            cairo_fill(cr);
        }
        shape(0);
        gradientFill(cr, cy - half, cy + half, {0.90, 0.84, 0.70}, {1, 0.98, 0.92});
        outline(cr, hover ? mix(kWood, kHoney, 0.4) : kWood, 3);
        if (!ticked) return;
        if (round) {
            flower(cr, cx, cy, 15, 6, kTerracotta, kHoney);
        } else {
            cairo_move_to(cr, cx - 12, cy + 1);
            cairo_line_to(cr, cx - 3, cy + 11);
            cairo_line_to(cr, cx + 15, cy - 13);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            setColour(cr, kLeafDark);
            cairo_set_line_width(cr, 9);
            cairo_stroke_preserve(cr);
            setColour(cr, kLeafLight);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
    });
}

// The track bar's thumb: a round knob with a flower, brighter while dragged.
void addThumb(ContentSink& sink)
{
    addBands(sink, picturePath("m_music_track_bar"), kThumb, 2, [](cairo_t* cr, int state) {
        const bool dragged = state == 2;
        const double c = kThumb.w / 2.0;
        cairo_arc(cr, c, c + 1, 14, 0, 2 * kPi);
        setColour(cr, {0, 0, 0}, 0.3);
        cairo_fill(cr);
        cairo_arc(cr, c, c, 14, 0, 2 * kPi);
        fillOutlined(cr, dragged ? kHoney : kLeaf, kWoodDark, 2);
        flower(cr, c, c, 10, 5, dragged ? Rgb{1, 1, 1} : kParchment, dragged ? kTerracotta : kHoney);
    });
}

// The name box: a dark wooden slot (the name is typed in yellow), golden rim when focused.
void addNameBox(ContentSink& sink)
{
    addBands(sink, picturePath("m_enter_name_editbox"), kNameBox, 2, [](cairo_t* cr, int state) {
        const bool focused = state == 2;
        const double x = 3, y = 3, w = kNameBox.w - 6, h = kNameBox.h - 6;
        if (focused) {
            roundedRect(cr, x - 2, y - 2, w + 4, h + 4, 12);
            setColour(cr, kHoney, 0.7);
            cairo_fill(cr);
        }
        roundedRect(cr, x, y, w, h, 10);
        gradientFill(cr, y, y + h, {0.16, 0.10, 0.05}, {0.32, 0.21, 0.10});
        outline(cr, focused ? kHoney : kWood, 3);
    });
}

}  // namespace

void addControlPictures(ContentSink& sink)
{
    const struct {
        const char* key;
        Size band;
        Label label;
    } buttons[] = {
        {"m_ov_btn", kSmallButton, iconLabel("Website", globeIcon)},
        {"m_new_game_btn", kBigButton, textLabel("Play", 28)},
        {"m_quit_game_btn", kBigButton, textLabel("Quit", 28)},
        {"m_ok_btn", kSmallButton, textLabel("OK", 26)},
        {"m_help_btn", kBigButton, textLabel("Help", 28)},
        {"m_top7_btn", kBigButton, textLabel("High scores", 28)},
        {"m_options_btn", kBigButton, textLabel("Options", 28)},
        {"m_help_next_btn", kArrowButton, arrowLabel(1)},
        {"m_help_prev_btn", kArrowButton, arrowLabel(-1)},
        {"m_back_btn", kSmallButton, textLabel("Back", 26)},
        {"m_cancel_btn", kBigButton, textLabel("Cancel", 28)},
        {"m_start_btn", kBigButton, textLabel("Start", 28)},
        {"m_gift_btn", kSmallButton, iconLabel("Gifts", giftIcon)},
        {"m_continuesaved_btn", kBigButton, textLabel("Continue", 28)},
        {"m_startnew_btn", kBigButton, textLabel("New game", 28)},
    };
    for (const auto& b : buttons) addButton(sink, b.key, b.band, b.label);
    addTickBox(sink, "m_check_box", false);
    addTickBox(sink, "m_check_box2", true);
    addThumb(sink);
    addNameBox(sink);
}

}  // namespace menuart
