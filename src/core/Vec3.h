#pragma once

// A position in canvas units (z is the drawing depth).
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
