/*
 * Colour and path helpers for the picture generators. setShade and addShadeStop both go through
 * the local shade, so a colour at a given k looks the same as a solid source and as a gradient
 * stop.
 */
#include "Paint.h"

#include <algorithm>

namespace {

// k up to 1 scales towards black; above 1 it blends towards white by k - 1, capped at white, so k
// = 1.5 takes a channel of 0.4 to 0.7.
Rgb shade(Rgb c, double k)
{
    if (k <= 1) return {c.r * k, c.g * k, c.b * k};
    const double t = std::min(1.0, k - 1);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t};
}

}  // namespace

void setShade(cairo_t* cr, Rgb c, double k, double alpha)
{
    const Rgb s = shade(c, k);
    cairo_set_source_rgba(cr, s.r, s.g, s.b, alpha);
}

void addShadeStop(cairo_pattern_t* p, double offset, Rgb c, double k, double alpha)
{
    const Rgb s = shade(c, k);
    cairo_pattern_add_color_stop_rgba(p, offset, s.r, s.g, s.b, alpha);
}

void fillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops,
                bool preserve)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const Stop& s : stops) cairo_pattern_add_color_stop_rgba(g, s.offset, s.r, s.g, s.b, s.a);
    cairo_set_source(cr, g);
    if (preserve) cairo_fill_preserve(cr);
    else cairo_fill(cr);
    // The context keeps its own reference once the source is set, so the pattern can be released
    // right after the fill.
    cairo_pattern_destroy(g);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

