#pragma once
#include "core/FileData.h"

#include <string>

class FileSystem;

// The game's pictures come in two sets with the same names and the same
// sizes in canvas units: the main set, one pixel per unit, inside the game's
// pack, and the same pictures drawn at twice the pixels in a pack of their
// own ("data/data2x.pk"; layouts, texts, levels, sounds and music are only
// in the main pack). While the finer set is in use, every picture read
// through the main file system comes from it when it has the picture; a
// picture it lacks comes from the main set. One set is in use at a time:
// the program owns the choice and its texture managers read through it. A
// set that was never offered a finer one reads everything from the main set.
class PictureSet {
public:
    // The pack of the pictures drawn at twice the pixels, next to "data/data.pk".
    static constexpr const char* kFinePack = "data/data2x.pk";
    // A canvas shown at this many times its size or more deserves the finer set.
    static constexpr double kFineFactor = 1.5;

    // A picture file's bytes and its pixels per canvas unit.
    struct Picture {
        FileData file;
        int scale = 1;
    };

    // Makes a finer set (pack entries only, not owned; null for none) of
    // `scale` pixels per unit available for pictures read through `base`.
    // The main set is in use until select() chooses the finer one.
    void offer(const FileSystem* base, const FileSystem* fine, int scale);
    // Chooses the set for a canvas of canvasWidth x canvasHeight units drawn
    // over pixelWidth x pixelHeight pixels; true when the set in use changed
    // (every picture must then be loaded again); no pixels keep the set.
    bool select(int pixelWidth, int pixelHeight, int canvasWidth, int canvasHeight);
    // Pixels per canvas unit of the set in use.
    int scale() const { return inUse_; }
    // The set a canvas drawn at this size wants: 2 once both sides are
    // shown at kFineFactor times their units or more, else 1.
    static int scaleFor(int pixelWidth, int pixelHeight, int canvasWidth, int canvasHeight);

    // The picture from the set in use when it is read through the base file
    // system and that set has it; otherwise fs.read(name) at one pixel per unit.
    Picture read(const FileSystem& fs, const std::string& name) const;
    // The picture from the set of this scale (the partner of a picture read
    // before), or fs.read(name) at one pixel per unit for scale 1.
    Picture readFromSet(const FileSystem& fs, const std::string& name, int scale) const;

private:
    const FileSystem* base_ = nullptr;
    const FileSystem* fine_ = nullptr;
    int fineScale_ = 1;
    int inUse_ = 1;
};
