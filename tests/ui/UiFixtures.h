#pragma once
// Shared pieces of the UI tests: band pictures made in memory, the context
// the test windows are given, a window and a dialog that record what their
// controls report, a fixture that drives a window as a player would (move,
// press, release, keys), and the menus' data held in memory.
#include "core/FileSystem.h"
#include "media/CSoundManager.h"
#include "media/GlCanvas.h"
#include "media/Texture.h"
#include "media/PictureSet.h"
#include "media/TextureManager.h"
#include "platform/Events.h"
#include "widgets/MenuCursor.h"
#include "widgets/UiButton.h"
#include "widgets/UiContext.h"
#include "widgets/UiControl.h"
#include "widgets/UiDialog.h"
#include "widgets/UiResources.h"
#include "widgets/UiWindow.h"

#include <memory>
#include <string>
#include <vector>

namespace uitest {

// The colour of band k (1-based) of a band picture.
inline const Pixel kBandColours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {255, 255, 0, 255}, {255, 0, 255, 255}};

// A picture of `bands` equal bands, width x (bandHeight * bands) pixels,
// uploaded without mipmaps; band k shows kBandColours[k - 1].
inline std::unique_ptr<Texture> bandTexture(int width, int bandHeight, int bands)
{
    Image image;
    image.width = width;
    image.height = bandHeight * bands;
    image.components = 4;
    // Row 0 is the first row OpenGL gets: the bottom of the picture, band 1.
    for (int row = 0; row < image.height; ++row) {
        const Pixel p = kBandColours[row / bandHeight];
        for (int x = 0; x < width; ++x) image.pixels.insert(image.pixels.end(), {p.r, p.g, p.b, 255});
    }
    auto texture = std::make_unique<Texture>();
    texture->upload(image, false, false);
    return texture;
}

// What a test's windows are given: menu resources that were never loaded
// (no pictures, a font that draws nothing), a pointer without a sprite,
// sound effects without a device or sounds, and the test's application if it
// has one.
struct BareContext {
    explicit BareContext(Application* app = nullptr) : context{resources, cursor, sound, app} {}
    UiResources resources;
    MenuCursor cursor;
    CSoundManager sound;
    UiContext context;
};

// Counts what its controls report and which control it was.
class RecordingWindow : public UiWindow {
public:
    explicit RecordingWindow(UiContext& context) : UiWindow(context) {}
    void onControl(UiControl* control) override
    {
        UiWindow::onControl(control);
        reports.push_back(control);
    }
    int reportsOf(const UiControl* c) const
    {
        int n = 0;
        for (const UiControl* r : reports) n += r == c;
        return n;
    }
    std::vector<UiControl*> reports;
};

class RecordingDialog : public UiDialog {
public:
    explicit RecordingDialog(UiContext& context) : UiDialog(context) {}
    void onControl(UiControl* control) override { reports.push_back(control); }
    std::vector<UiControl*> reports;
};

// A control that keeps the last point and key it was given.
class ProbeControl : public UiControl {
public:
    ProbeControl(UiWindow* parent) : UiControl(parent, nullptr) {}
    bool onMouseMove(int x, int y, int flags) override { return note("move", x, y); }
    bool onLButtonDown(int x, int y, int flags) override { return note("down", x, y); }
    bool onLButtonUp(int x, int y, int flags) override { return note("up", x, y); }
    void onKeyDown(int key) override { keys.push_back(key); }
    std::vector<std::string> points;
    std::vector<int> keys;

private:
    bool note(const char* what, int x, int y)
    {
        points.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
        return false;
    }
};

// Player actions on a window: each goes through the window's slots.
struct Player {
    UiWindow& window;
    void move(int x, int y) { window.onMouseMove(x, y, 0); }
    void press(int x, int y) { window.onLButtonDown(x, y, platform::Events::kLeftButton); }
    void release(int x, int y) { window.onLButtonUp(x, y, 0); }
    void click(int x, int y) { move(x, y); press(x, y); release(x, y); }
    void key(int code) { window.onKeyDown(code); }
    void type(const std::string& s)
    {
        for (char c : s) window.onChar(static_cast<unsigned char>(c), 1);
    }
};

// A context whose menu resources read a file system held in memory: what is
// added as text before load() is what the windows read (their layouts, the
// help). Its sound effects have no device or sounds; there is no application.
struct MenuData {
    // Adds a text file.
    void add(const std::string& name, const std::string& text)
    {
        files.addData(name, {text.begin(), text.end()}, false);
    }
    // Loads the menu resources (no pictures: those files are absent).
    void load() { resources.load(textures); }

    FileSystem files;
    PictureSet pictures;
    TextureManager textures{&files, pictures};
    UiResources resources;
    MenuCursor cursor;
    CSoundManager sound;
    UiContext context{resources, cursor, sound, nullptr};
};

// A recording window on the shared canvas, with a player at its controls.
class WindowCanvas : public GlCanvas {
protected:
    // A button of a 64 x 16 band picture at (x, y), added to the window.
    UiButton& addButton(float x, float y)
    {
        pictures.push_back(bandTexture(64, 16, 4));
        buttons.push_back(std::make_unique<UiButton>(&window, pictures.back().get()));
        buttons.back()->setPosition(x, y);
        window.addControl(buttons.back().get());
        return *buttons.back();
    }

    BareContext bare;
    RecordingWindow window{bare.context};
    Player player{window};
    std::vector<std::unique_ptr<Texture>> pictures;
    std::vector<std::unique_ptr<UiButton>> buttons;
};

}  // namespace uitest
