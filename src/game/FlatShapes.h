#pragma once

// Untextured shapes on the canvas, in the colour set before: the marks and
// panels the game screen draws over its pictures. Expects texturing off.
class FlatShapes {
public:
    // The rectangle from (x0, y0) to (x1, y1).
    static void rect(float x0, float y0, float x1, float y1);
    // A band `half` units to either side of the line from (x0, y0) to (x1, y1).
    static void band(float x0, float y0, float x1, float y1, float half);
    // A ring of radius r round (x, y), `half` units to either side of it.
    static void ring(float x, float y, float r, float half);
};
