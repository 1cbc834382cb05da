#include "media/PictureSet.h"

#include "core/FileSystem.h"

namespace {

struct State {
    const FileSystem* base = nullptr;
    const FileSystem* fine = nullptr;
    int fineScale = 1;
    int inUse = 1;
};

State& state()
{
    static State s;
    return s;
}

}  // namespace

void PictureSet::offer(const FileSystem* base, const FileSystem* fine, int scale)
{
    state() = State{base, fine, fine && scale > 1 ? scale : 1, 1};
}

void PictureSet::reset() { state() = State{}; }

bool PictureSet::select(int pixelWidth, int pixelHeight, int canvasWidth, int canvasHeight)
{
    State& s = state();
    // A canvas drawn over no pixels (a minimised window) keeps its set.
    if (pixelWidth <= 0 || pixelHeight <= 0) return false;
    const int wanted = s.fine && scaleFor(pixelWidth, pixelHeight, canvasWidth, canvasHeight) > 1 ? s.fineScale : 1;
    if (wanted == s.inUse) return false;
    s.inUse = wanted;
    return true;
}

int PictureSet::scale() { return state().inUse; }

int PictureSet::scaleFor(int pixelWidth, int pixelHeight, int canvasWidth, int canvasHeight)
{
    if (canvasWidth <= 0 || canvasHeight <= 0) return 1;
    const bool wide = pixelWidth >= kFineFactor * canvasWidth;
    const bool high = pixelHeight >= kFineFactor * canvasHeight;
    return wide && high ? 2 : 1;
}

PictureSet::Picture PictureSet::read(const FileSystem& fs, const std::string& name)
{
    return readFromSet(fs, name, state().inUse);
}

PictureSet::Picture PictureSet::readFromSet(const FileSystem& fs, const std::string& name, int scale)
{
    const State& s = state();
    if (scale > 1 && scale == s.fineScale && s.fine && &fs == s.base) {
        FileData file = s.fine->readPacked(name);
        if (file.found) return Picture{std::move(file), scale};
    }
    return Picture{fs.read(name), 1};
}
