#pragma once
#include "widgets/UiWindow.h"

#include <memory>

class FileSystem;
class PictureSet;
class Texture;

// The start-up picture ("mui/bgs/intro.jpg") that stands while the game's
// data loads. It keeps its own texture, gone with the window.
class IntroWindow : public UiWindow {
public:
    // Loads the picture through `files` from the set `pictures` has in use.
    IntroWindow(UiContext& context, FileSystem& files, const PictureSet& pictures);
    ~IntroWindow() override;

    // The 2D state and the projection over the canvas.
    void activate() override;
    // The picture over the whole canvas.
    void render() override;

private:
    std::unique_ptr<Texture> picture_;
};
