/*
 * Draws the desktop icon as seven hexagonal cells, one in the centre and six around it, each
 * filled from kColours and outlined in dark grey. The 64-pixel canvas is then flushed and saved as
 * gameDir/tintra.png.
 */
#include "Icon.h"

#include "Canvas.h"

#include <cmath>
#include <filesystem>

namespace {

constexpr int kSize = 64;
// The six flower colours of the board, the centre cell in the player's colour.
constexpr double kColours[7][3] = {
    {0.95, 0.80, 0.20}, {0.85, 0.25, 0.25}, {0.30, 0.70, 0.30}, {0.25, 0.45, 0.85},
    {0.65, 0.35, 0.80}, {0.95, 0.55, 0.15}, {0.20, 0.75, 0.80},
};

// Traces a pointy-topped hexagon of circumradius radius, with its first corner at 30 degrees, and
// leaves the path for the caller to fill and stroke.
void hexagon(cairo_t* cr, double cx, double cy, double radius)
{
    const double pi = std::acos(-1.0);
    for (int k = 0; k < 6; ++k) {
        const double a = pi / 6.0 + k * pi / 3.0;
        const double x = cx + radius * std::cos(a);
        const double y = cy + radius * std::sin(a);
        if (k == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

}  // namespace

bool writeIcon(const std::string& gameDir)
{
    Canvas canvas(kSize, kSize, 1);
    cairo_t* cr = canvas.cr();
    const double pi = std::acos(-1.0);
    const double cell = 11.0;                   // centre to corner of one cell
    // For example, 11 * sqrt(3) is about 19.05 pixels, the centre distance of two pointy-topped
    // hexagons sharing an edge.
    const double step = cell * std::sqrt(3.0);  // centre to centre of neighbours
    const double c = kSize / 2.0;
    for (int k = 0; k < 7; ++k) {
        double x = c, y = c;
        if (k > 0) {
            // Cells 1 to 6 sit at 0, 60, ..., 300 degrees.
            const double a = (k - 1) * pi / 3.0;
            x += step * std::cos(a);
            y += step * std::sin(a);
        }
        // The 0.8 shrink leaves a thin gap so neighbouring outlines stay apart.
        hexagon(cr, x, y, cell - 0.8);
        cairo_set_source_rgb(cr, kColours[k][0], kColours[k][1], kColours[k][2]);
        // The path is preserved so the stroke below outlines the same hexagon.
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.9);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    cairo_surface_flush(canvas.surface());
    const std::string path = (std::filesystem::path(gameDir) / "tintra.png").string();
    // Any cairo status other than success gives false.
    return cairo_surface_write_to_png(canvas.surface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}
