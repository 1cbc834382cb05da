#pragma once
// The look shared by every menu picture: a warm garden palette, parchment
// panels in wooden frames, outlined captions, and the helpers that hand a
// finished picture to the sink.
#include "Canvas.h"
#include "Content.h"
#include "Paint.h"

#include <cstdint>
#include <string>

namespace menuart {

using ::Rgb;
using ::roundedRect;

// The palette.
constexpr Rgb kLeaf{0.22, 0.47, 0.20};        // button face
constexpr Rgb kLeafLight{0.42, 0.68, 0.28};
constexpr Rgb kLeafDark{0.11, 0.28, 0.10};
constexpr Rgb kWood{0.45, 0.27, 0.12};        // frames and outlines
constexpr Rgb kWoodDark{0.28, 0.16, 0.06};
constexpr Rgb kParchment{0.99, 0.95, 0.84};   // panels
constexpr Rgb kParchmentShade{0.93, 0.85, 0.68};
constexpr Rgb kHoney{0.98, 0.78, 0.25};       // highlights, hover
constexpr Rgb kCream{1.0, 0.98, 0.90};        // text on dark faces
constexpr Rgb kInk{0.30, 0.17, 0.07};         // text on parchment
constexpr Rgb kTerracotta{0.84, 0.42, 0.20};  // ribbons
// Six flower colours for the menus' pictures of the board.
constexpr Rgb kBoardColours[6] = {{0.90, 0.22, 0.20}, {0.98, 0.70, 0.12}, {0.96, 0.92, 0.30},
                                  {0.30, 0.68, 0.25}, {0.25, 0.52, 0.90}, {0.62, 0.36, 0.80}};

// The design canvas of every window and where it sits on a 1024 x 1024
// background (the game draws backgrounds centred on the 800 x 600 canvas).
constexpr int kScreenW = 800;
constexpr int kScreenH = 600;
constexpr int kBackSize = 1024;
constexpr int kBackLeft = (kBackSize - kScreenW) / 2;
constexpr int kBackTop = (kBackSize - kScreenH) / 2;

// A small deterministic generator for scattering decorations.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : state_(seed) {}
    // A value in [0, 1).
    double next();
    // A value in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    uint32_t state_;
};

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);
// Fills the current path with a vertical gradient from `top` at y0 to `bottom` at y1, keeping the path.
void gradientFill(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom);
// Fills the current path in one colour and outlines it.
void fillOutlined(cairo_t* cr, Rgb fill, Rgb line, double width);
// Outlines the current path.
void outline(cairo_t* cr, Rgb line, double width);
// An ellipse path.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// The colour a fraction t of the way from a to b.
Rgb mix(Rgb a, Rgb b, double t);

// Text in DejaVu Sans Bold centred on (x, y), filled and outlined.
void outlinedText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb fill,
                  Rgb outline, double outlineWidth);
// Text in DejaVu Sans Bold starting at x, vertically centred on y (its capital height).
void captionText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb fill);
// The advance width of a text in DejaVu Sans Bold at a size.
double textAdvance(cairo_t* cr, const std::string& text, double size);

// A sky, rolling hills and a meadow of flowers over the whole surface; the
// context must be translated so that (0, 0) is the canvas's top-left corner.
void gardenScene(cairo_t* cr, uint32_t seed, double width, double height);
// A parchment panel with a wooden frame, leaves on its corners unless it fills a dialog.
void panel(cairo_t* cr, double x, double y, double w, double h, bool leaves = true);
// A sunken parchment well (frames for previews, tracks and text areas).
void well(cairo_t* cr, double x, double y, double w, double h, double r);
// A terracotta ribbon carrying a window's title, centred on (cx, cy), with
// folded tails at its ends unless there are buttons beside it.
void titleRibbon(cairo_t* cr, const std::string& title, double cx, double cy, double width, bool tails = true);
// A simple flower of n petals.
void flower(cairo_t* cr, double x, double y, double radius, int petals, Rgb petal, Rgb heart, double turn = 0);
// A board cell of colour 0..5 (a flower on a hexagon), or -1 for a plain parchment cell.
void flowerCell(cairo_t* cr, double x, double y, double radius, int colour);
// The game's board cell shape: a hexagon with a pointed top, of the given radius.
void hexagon(cairo_t* cr, double x, double y, double radius);

// Adds a picture drawn whole (backgrounds, Texture::drawAt pictures, control
// bands) as a bottom-up 32-bit TGA, and shows it in the preview sheets.
void addPicture(ContentSink& sink, const std::string& name, const Canvas& canvas);
// Adds a sprite sheet (group 0 is the top band) as a top-down 32-bit TGA.
void addSheet(ContentSink& sink, const std::string& name, const Canvas& canvas);
// Adds an opaque picture as a JPEG.
void addJpeg(ContentSink& sink, const std::string& name, const Canvas& canvas);
// Adds a property-file text (layouts, sprite descriptions), stored scrambled.
void addText(ContentSink& sink, const std::string& name, const std::string& text);

}  // namespace menuart
