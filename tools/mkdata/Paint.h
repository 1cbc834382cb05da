#pragma once
// Small drawing helpers shared by the picture generators.
#include <cairo.h>

#include <initializer_list>

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};

// Sets a colour scaled in brightness (k < 1 darker, k > 1 towards white).
void setShade(cairo_t* cr, Rgb c, double k, double alpha = 1.0);
// Adds a colour stop scaled in brightness like setShade.
void addShadeStop(cairo_pattern_t* p, double offset, Rgb c, double k, double alpha = 1.0);
// A colour stop of a gradient.
struct Stop {
    double offset, r, g, b, a = 1;
};
// Fills the current path with a linear gradient from (x0, y0) to (x1, y1);
// with `preserve` the path is kept for a stroke.
void fillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops,
                bool preserve = false);
// A rounded rectangle path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
