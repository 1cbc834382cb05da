#include "Icon.h"

#include "Canvas.h"

#include <cairo-svg.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

// The design is drawn on a square of this many units and scaled to each size.
constexpr double kDesign = 64.0;
// The six flower colours of the board, the centre cell in the player's colour.
constexpr double kColours[7][3] = {
    {0.95, 0.80, 0.20}, {0.85, 0.25, 0.25}, {0.30, 0.70, 0.30}, {0.25, 0.45, 0.85},
    {0.65, 0.35, 0.80}, {0.95, 0.55, 0.15}, {0.20, 0.75, 0.80},
};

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

// Draws the icon filling a square of `size` pixels at the origin.
void drawIcon(cairo_t* cr, double size)
{
    cairo_save(cr);
    cairo_scale(cr, size / kDesign, size / kDesign);
    const double pi = std::acos(-1.0);
    const double cell = 11.0;                   // centre to corner of one cell
    const double step = cell * std::sqrt(3.0);  // centre to centre of neighbours
    const double c = kDesign / 2.0;
    // The outlines stay at least about a pixel wide at the small sizes.
    const double outline = std::max(1.4, 0.9 * kDesign / size);
    for (int k = 0; k < 7; ++k) {
        double x = c, y = c;
        if (k > 0) {
            const double a = (k - 1) * pi / 3.0;
            x += step * std::cos(a);
            y += step * std::sin(a);
        }
        hexagon(cr, x, y, cell - 0.8);
        cairo_set_source_rgb(cr, kColours[k][0], kColours[k][1], kColours[k][2]);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.9);
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

bool writePng(const std::filesystem::path& path, int size)
{
    // Icon sizes are pixels, whatever the picture set being drawn.
    Canvas canvas(size, size, 1);
    drawIcon(canvas.cr(), size);
    cairo_surface_flush(canvas.surface());
    return cairo_surface_write_to_png(canvas.surface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool writeSvg(const std::filesystem::path& path)
{
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), kDesign, kDesign);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    drawIcon(cr, kDesign);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

const std::vector<int>& iconSizes()
{
    static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256};
    return sizes;
}

bool writeIcon(const std::string& gameDir)
{
    const std::filesystem::path theme = std::filesystem::path(gameDir) / "icons" / "hicolor";
    std::error_code ec;
    bool ok = true;
    for (int size : iconSizes()) {
        const std::filesystem::path dir = theme / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(dir, ec);
        ok = writePng(dir / "tintra.png", size) && ok;
    }
    std::filesystem::create_directories(theme / "scalable" / "apps", ec);
    return writeSvg(theme / "scalable" / "apps" / "tintra.svg") && ok;
}
