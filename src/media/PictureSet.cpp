/*
 * Chooses between two picture sets. offer() records the main and finer file systems and puts the
 * main set in use. select() compares the window's pixels with the canvas units to switch sets.
 * read() and readFromSet() take a picture from the finer pack only for that scale and only through
 * the main file system, and otherwise read it through the given file system at scale 1.
 */
#include "media/PictureSet.h"

#include "core/FileSystem.h"

void PictureSet::offer(const FileSystem* base, const FileSystem* fine, int scale)
{
    base_ = base;
    fine_ = fine;
    fineScale_ = fine && scale > 1 ? scale : 1;
    inUse_ = 1;
}

bool PictureSet::select(int pixelWidth, int pixelHeight, int canvasWidth, int canvasHeight)
{
    // A canvas drawn over no pixels (a minimised window) keeps its set.
    if (pixelWidth <= 0 || pixelHeight <= 0) return false;
    const int wanted = fine_ && scaleFor(pixelWidth, pixelHeight, canvasWidth, canvasHeight) > 1 ? fineScale_ : 1;
    if (wanted == inUse_) return false;
    inUse_ = wanted;
    return true;
}

int PictureSet::scaleFor(int pixelWidth, int pixelHeight, int canvasWidth, int canvasHeight)
{
    if (canvasWidth <= 0 || canvasHeight <= 0) return 1;
    // For example, a 640x480 canvas over 960x720 pixels is exactly 1.5 times on both sides and
    // gets 2, but 959 pixels wide gets 1.
    const bool wide = pixelWidth >= kFineFactor * canvasWidth;
    const bool high = pixelHeight >= kFineFactor * canvasHeight;
    return wide && high ? 2 : 1;
}

PictureSet::Picture PictureSet::read(const FileSystem& fs, const std::string& name) const
{
    return readFromSet(fs, name, inUse_);
}

PictureSet::Picture PictureSet::readFromSet(const FileSystem& fs, const std::string& name, int scale) const
{
    if (scale > 1 && scale == fineScale_ && fine_ && &fs == base_) {
        FileData file = fine_->readPacked(name);
        if (file.found) return Picture{std::move(file), scale};
    }
    return Picture{fs.read(name), 1};
}
