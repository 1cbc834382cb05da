/*
 * Drawing helpers for the menu pictures, all working on a cairo context, plus the calls that hand
 * finished canvases to the content sink. Most helpers either build a path or consume one. A caller
 * adds a shape such as roundedRect, ellipse or hexagon, then gradientFill, outline or fillOutlined
 * paints it, and the final cairo_fill or cairo_stroke clears the path. Scatter is a seeded
 * pseudo-random source, so gardenScene draws the same backdrop for the same seed. addPicture,
 * addSheet and addJpeg store an encoded file and also send a preview; addText stores bytes only.
 */
#include "MenuTheme.h"

#include <cmath>

namespace menuart {

namespace {
// The preview group for every picture, sheet and JPEG added here. Text files get no preview.
const char* const kGroup = "menu";
}  // namespace

// This is one linear congruential step. The state is then shifted right by 8 and divided by 2^24.
// When the state holds 32 bits, this leaves 24 bits, so the result lies in [0, 1).
double Scatter::next()
{
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 16777216.0;
}

void setColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// The gradient runs along the vertical line from (0, y0) to (0, y1), so only the path's height
// picks the colours. addButton and well call outline on the same path right after this, and panel
// clears it with cairo_new_path.
void gradientFill(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom)
{
    fillLinear(cr, 0, y0, 0, y1, {{0, top.r, top.g, top.b}, {1, bottom.r, bottom.g, bottom.b}}, true);
}

// cairo_stroke clears the path, so this must be the last step on a shape.
void outline(cairo_t* cr, Rgb line, double width)
{
    setColour(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The fill keeps the path so the outline can follow it. The stroke is drawn on top, so half the
// line width covers the fill's edge.
void fillOutlined(cairo_t* cr, Rgb fill, Rgb line, double width)
{
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    outline(cr, line, width);
}

// The unit circle is drawn under a scaled matrix, and the matrix is restored before any stroke, so
// line widths stay unscaled. cairo_new_sub_path stops a line joining the arc to the current point.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// The blend is linear and unclamped: t = 0 gives a, and t = 1 gives b. For example, mix(c, black,
// 0.35) keeps 65% of each channel of c.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

namespace {

void selectFont(cairo_t* cr, double size)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

// Capital height of the current font, for centring text on a line.
double capHeight(cairo_t* cr)
{
    // y_bearing is negative for ink above the baseline, so negating it gives the height of "H"
    // above the baseline.
    cairo_text_extents_t ext;
    cairo_text_extents(cr, "H", &ext);
    return -ext.y_bearing;
}

}  // namespace

// The font settings are saved and restored so they don't leak into the caller's state. The advance
// includes the glyphs' spacing, not only their ink.
double textAdvance(cairo_t* cr, const std::string& text, double size)
{
    cairo_save(cr);
    selectFont(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    return ext.x_advance;
}

void outlinedText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb fill,
                  Rgb outline, double outlineWidth)
{
    cairo_save(cr);
    selectFont(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // This centres the text horizontally by half its advance. It puts the baseline half a cap
    // height below y, so capitals are centred on y. For example, with a cap height of 20, the
    // capitals span y - 10 to y + 10.
    cairo_move_to(cr, x - ext.x_advance / 2, y + capHeight(cr) / 2);
    cairo_text_path(cr, text.c_str());
    // The stroke is drawn before the fill, so the fill covers the inner half. With width 3.5,
    // about 1.75 shows outside the letters.
    if (outlineWidth > 0) {
        setColour(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The text is left-aligned at x and centred vertically like outlinedText, with no outline.
void captionText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb fill)
{
    cairo_save(cr);
    selectFont(cr, size);
    cairo_move_to(cr, x, y + capHeight(cr) / 2);
    setColour(cr, fill);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

// Each petal is an ellipse centred 0.55 r from the middle, with half-height 0.5 r, so it reaches
// from 0.05 r to 1.05 r. The petals are filled one by one, so each later petal overlaps the one
// before it.
void flower(cairo_t* cr, double x, double y, double radius, int petals, Rgb petal, Rgb heart, double turn)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    for (int i = 0; i < petals; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, 2 * kPi * i / petals);
        ellipse(cr, 0, -radius * 0.55, radius * 0.32, radius * 0.5);
        cairo_restore(cr);
        fillOutlined(cr, petal, mix(petal, {0, 0, 0}, 0.35), std::max(0.6, radius * 0.06));
    }
    cairo_arc(cr, 0, 0, radius * 0.28, 0, 2 * kPi);
    setColour(cr, heart);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The vertices sit at 30°, 90° and so on, which gives a point at the top and the bottom and flat
// sides on the left and right. The sub-path makes the first cairo_line_to act as a move.
void hexagon(cairo_t* cr, double x, double y, double radius)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < 6; ++i) {
        const double a = kPi / 6 + i * kPi / 3;
        cairo_line_to(cr, x + radius * std::cos(a), y + radius * std::sin(a));
    }
    cairo_close_path(cr);
}

// A negative colour draws an empty parchment cell. Otherwise the colour indexes kBoardColours, and
// the petal count is 5 + colour % 3; for example, colour 4 gives 6 petals.
void flowerCell(cairo_t* cr, double x, double y, double radius, int colour)
{
    const Rgb c = colour < 0 ? kParchment : kBoardColours[colour];
    hexagon(cr, x, y, radius * 0.96);
    fillOutlined(cr, c, kWoodDark, std::max(1.0, radius * 0.08));
    if (colour >= 0) flower(cr, x, y, radius * 0.58, 5 + colour % 3, mix(c, {1, 1, 1}, 0.55), kHoney);
}

// The sky is filled over the kBackSize square starting at (-kBackLeft, -kBackTop), so it covers
// more than width by height. The order of the rnd calls fixes the scene: 20 for the clouds, 6 for
// the hills, then 5 per flower. Adding a call earlier changes everything drawn after it.
void gardenScene(cairo_t* cr, uint32_t seed, double width, double height)
{
    Scatter rnd(seed);
    const double horizon = height * 0.58;
    // Sky: a warm morning from soft blue down to a pale gold haze.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, -kBackTop, 0, horizon);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.45, 0.68, 0.88);
    cairo_pattern_add_color_stop_rgb(sky, 0.7, 0.78, 0.88, 0.93);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.99, 0.92, 0.74);
    cairo_rectangle(cr, -kBackLeft, -kBackTop, kBackSize, kBackSize);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // The sun and a few clouds.
    cairo_pattern_t* sun = cairo_pattern_create_radial(width * 0.82, height * 0.14, 10, width * 0.82, height * 0.14, 110);
    cairo_pattern_add_color_stop_rgba(sun, 0, 1, 0.97, 0.8, 1);
    cairo_pattern_add_color_stop_rgba(sun, 0.35, 1, 0.9, 0.55, 0.9);
    cairo_pattern_add_color_stop_rgba(sun, 1, 1, 0.85, 0.5, 0);
    cairo_arc(cr, width * 0.82, height * 0.14, 110, 0, 2 * kPi);
    cairo_set_source(cr, sun);
    cairo_fill(cr);
    cairo_pattern_destroy(sun);
    for (int i = 0; i < 5; ++i) {
        const double cx = rnd.range(-60, width + 60), cy = rnd.range(-40, height * 0.35), s = rnd.range(0.7, 1.4);
        for (int k = 0; k < 5; ++k) {
            // Each cloud is five circles whose centres alternate 8 up and 4 down, with the odd
            // ones larger.
            cairo_arc(cr, cx + (k - 2) * 22 * s, cy + ((k % 2) ? -8 : 4) * s, (18 + (k % 2) * 8) * s, 0, 2 * kPi);
            setColour(cr, {1, 1, 1}, 0.55);
            cairo_fill(cr);
        }
    }
    // Three layers of hills, lighter and bluer in the distance.
    const Rgb hills[3] = {{0.55, 0.72, 0.45}, {0.40, 0.62, 0.30}, {0.27, 0.50, 0.20}};
    for (int layer = 0; layer < 3; ++layer) {
        // Each layer sits 8% of the height lower and is drawn over the one before it, so the
        // darkest, nearest hill is on top.
        const double base = horizon + layer * height * 0.08;
        cairo_move_to(cr, -kBackLeft, kBackSize);
        const double phase = rnd.range(0, 2 * kPi), wave = rnd.range(0.006, 0.012);
        for (double xx = -kBackLeft; xx <= width + kBackLeft; xx += 8)
            cairo_line_to(cr, xx, base - 26 * std::sin(xx * wave + phase) - 12 * std::sin(xx * wave * 2.7 + phase));
        cairo_line_to(cr, width + kBackLeft, kBackSize);
        cairo_close_path(cr);
        setColour(cr, hills[layer]);
        cairo_fill(cr);
    }
    // A meadow of small flowers, larger towards the viewer.
    const Rgb petals[5] = {{0.95, 0.40, 0.35}, {0.99, 0.85, 0.30}, {0.70, 0.50, 0.90}, {1, 1, 1}, {0.98, 0.60, 0.20}};
    for (int i = 0; i < 140; ++i) {
        const double fy = rnd.range(horizon + height * 0.16, height + 150);
        // Flowers start 16% of the height below the horizon. There, depth is 0.16 / 0.42 ≈ 0.38,
        // which gives a radius of about 5.7. At the bottom edge, depth is 1 and the radius is 10.
        // Below the edge they grow further.
        const double depth = (fy - horizon) / (height - horizon);
        const double fx = rnd.range(-kBackLeft, width + kBackLeft);
        const Rgb p = petals[static_cast<int>(rnd.range(0, 5))];
        flower(cr, fx, fy, 3 + 7 * depth, 5, p, {0.98, 0.75, 0.2}, rnd.range(0, kPi));
    }
}

void panel(cairo_t* cr, double x, double y, double w, double h, bool leaves)
{
    // Drop shadow, wooden frame, then the parchment with a soft inner shade.
    roundedRect(cr, x + 6, y + 8, w, h, 22);
    setColour(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    roundedRect(cr, x, y, w, h, 22);
    gradientFill(cr, y, y + h, {0.58, 0.37, 0.18}, kWood);
    // gradientFill leaves the frame's path in place. Without clearing it, the inner rectangle
    // would be added to the frame and both would get the paper fill.
    cairo_new_path(cr);
    roundedRect(cr, x + 10, y + 10, w - 20, h - 20, 14);
    cairo_pattern_t* paper = cairo_pattern_create_radial(x + w / 2, y + h / 2, 10, x + w / 2, y + h / 2, std::max(w, h) * 0.7);
    cairo_pattern_add_color_stop_rgb(paper, 0, kParchment.r, kParchment.g, kParchment.b);
    cairo_pattern_add_color_stop_rgb(paper, 1, kParchmentShade.r, kParchmentShade.g, kParchmentShade.b);
    cairo_set_source(cr, paper);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(paper);
    outline(cr, kWoodDark, 2);
    if (!leaves) return;
    // Leaves on the frame's corners.
    const double corners[4][3] = {{x + 4, y + 4, -2.3}, {x + w - 4, y + 4, -0.8}, {x + 4, y + h - 4, 2.3}, {x + w - 4, y + h - 4, 0.8}};
    for (const auto& c : corners) {
        for (int k = -1; k <= 1; k += 2) {
            cairo_save(cr);
            cairo_translate(cr, c[0], c[1]);
            cairo_rotate(cr, c[2] + k * 0.45);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, 8, -10, 24, -10, 32, 0);
            cairo_curve_to(cr, 24, 10, 8, 10, 0, 0);
            fillOutlined(cr, k < 0 ? kLeafLight : kLeaf, kLeafDark, 1.2);
            cairo_restore(cr);
        }
    }
}

void well(cairo_t* cr, double x, double y, double w, double h, double r)
{
    roundedRect(cr, x, y, w, h, r);
    // The gradient spans only the top 40% of the height.
    gradientFill(cr, y, y + h * 0.4, {0.86, 0.76, 0.58}, {0.97, 0.92, 0.81});
    outline(cr, kWood, 2);
}

void titleRibbon(cairo_t* cr, const std::string& title, double cx, double cy, double width, bool tails)
{
    const double h = 54, x = cx - width / 2, y = cy - h / 2;
    // The tails are drawn first, 12 units lower, so the ribbon covers their inner ends. When tails
    // is false, the loop does not run.
    for (int side = -1; side <= 1 && tails; side += 2) {
        const double ex = side < 0 ? x + 14 : x + width - 14;
        const double tx = ex + side * 44;
        cairo_move_to(cr, ex, y + 12);
        cairo_line_to(cr, tx, y + 12);
        cairo_line_to(cr, tx - side * 14, y + h / 2 + 12);
        cairo_line_to(cr, tx, y + h + 12);
        cairo_line_to(cr, ex, y + h + 12);
        cairo_close_path(cr);
        fillOutlined(cr, mix(kTerracotta, {0, 0, 0}, 0.3), kWoodDark, 2);
    }
    roundedRect(cr, x, y, width, h, 8);
    gradientFill(cr, y, y + h, {0.95, 0.58, 0.32}, mix(kTerracotta, {0, 0, 0}, 0.15));
    outline(cr, kWoodDark, 2.5);
    outlinedText(cr, title, cx, cy, 32, kCream, kWoodDark, 4);
}

void addPicture(ContentSink& sink, const std::string& name, const Canvas& canvas)
{
    // This differs from addSheet only in the flag passed to tga.
    sink.add(name, canvas.tga(false), false);
    sink.preview(kGroup, name, canvas.width(), canvas.height(), canvas.rgba());
}

void addSheet(ContentSink& sink, const std::string& name, const Canvas& canvas)
{
    sink.add(name, canvas.tga(true), false);
    sink.preview(kGroup, name, canvas.width(), canvas.height(), canvas.rgba());
}

void addJpeg(ContentSink& sink, const std::string& name, const Canvas& canvas)
{
    sink.add(name, canvas.jpeg(90), false);
    sink.preview(kGroup, name, canvas.width(), canvas.height(), canvas.rgba());
}

void addText(ContentSink& sink, const std::string& name, const std::string& text)
{
    sink.add(name, textBytes(text), true);
}

}  // namespace menuart
