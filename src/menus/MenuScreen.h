#pragma once
#include "menus/MenuDragon.h"
#include "widgets/UiResources.h"
#include "widgets/UiWindow.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

class AppSettings;
class MusicControl;
class PropertyFile;
class Texture;
class UiButton;
class UiControl;

// What the full-screen menu windows share: the design size they are laid out
// in, their controls (owned here), a window that can be dragged only when it
// is not full screen, the flock of dragons, the centred background, the menu
// music and F11 for full screen. Each window adds its own controls and behaviour.
class MenuScreen : public UiWindow {
public:
    // The key that switches between full screen and the window.
    static constexpr int kFullScreenKey = 122;   // F11

    // Laid out in the design size; the flock starts below the screen and
    // shows as `settings` (which must outlive the window) choose.
    MenuScreen(float designWidth, float designHeight, AppSettings& settings, UiContext& context);
    ~MenuScreen() override;

    // Controls, the pointer's animation and the dragons.
    void update(float dt) override;
    // The window became the top: its background is loaded again if it was put away.
    void activate() override;
    // The window left the stack but stays made: its background's pixels may
    // go until it is shown again.
    void putAway();
    // The cancel key (Escape) acts as the close control, F11 switches the
    // screen mode; then the controls get the key.
    void onKeyDown(int key) override;
    // The close control pops the window.
    void onControl(UiControl* control) override;

    // Slot 2: the dragons, then the controls over them, so that no dragon
    // ever covers a button's label.
    void render() override;

    const std::vector<MenuDragon>& dragons() const { return dragons_; }
    std::vector<MenuDragon>& dragons() { return dragons_; }

    // A picture of the menu resources, or null before they are loaded.
    Texture* picture(UiResources::Picture p) const;
    // Installs the menu's play list ("music/menu.xm"); with restart it plays
    // again from the start, otherwise it starts only when nothing plays.
    static void playMenuMusic(MusicControl& music, bool restart);
    // The pointer, the very last step of every frame of the menu windows.
    void finishFrame() const;
    // The projection over the design size for the current client area (the
    // state every menu window draws in).
    void setUpProjection() const;
    // Switches the program to full screen or back to its window, and follows
    // with the drag switch and the projection. False when the switch failed.
    bool applyScreenMode(bool fullScreen);
    // What F11 and the desktop's full-screen shortcut do: the main menu and
    // most windows switch at once.
    virtual void toggleScreenMode();

protected:
    // Takes ownership of a control, places it by its layout name and adds it to the list.
    template <class Control>
    Control* place(Control* control, const PropertyFile& layout, const char* name)
    {
        adopt(control, layout, name);
        return control;
    }
    // The player's settings, shared by every window of the program.
    AppSettings& settings() const { return settings_; }
    // The control that closes the window (Escape acts as it); none by default.
    void setCloseControl(UiControl* control) { closeControl_ = control; }
    // A button with a picture of the menu resources, placed and added.
    UiButton* placeButton(const PropertyFile& layout, const char* name, UiResources::Picture p);
    // Drag only in a window.
    void followScreenMode();
    // The window's background picture, held (and so loaded) while the window is in use.
    void holdBackground(UiResources::Picture background);
    // Clears the frame and draws the background held; the matrix stays pushed.
    void beginFrame() const;
    // Draws the dragons and pops the matrix beginFrame pushed.
    void endFrame() const;
    // The canvas areas the flock (when shown) and the pointer cover now.
    std::vector<View::CanvasArea> movingAreas() const;

private:
    void adopt(UiControl* control, const PropertyFile& layout, const char* name);

    AppSettings& settings_;
    std::vector<std::unique_ptr<UiControl>> owned_;
    // The dragons' own generator, declared before them: each window's flock
    // flies its own course, and nothing it draws touches a game's sequence.
    Random dragonDraws_{std::random_device{}()};
    std::vector<MenuDragon> dragons_;
    UiControl* closeControl_ = nullptr;
    UiResources::Picture backgroundKey_ = UiResources::kPictureCount;   // none
    TextureUse background_;
};
