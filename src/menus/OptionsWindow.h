#pragma once
#include "menus/MenuScreen.h"

class UiButton;
class UiCheckBox;
class UiTrackBar;

// The music volume, sound effects, tutorial hints, menu dragons and full
// screen. Every change takes effect at once and lives on in the settings,
// which are written when the program ends.
class OptionsWindow : public MenuScreen {
public:
    // Controls from "mui/options_wnd.txt", showing `settings` as they are
    // now; the sound box switches the context's sound effects.
    OptionsWindow(float designWidth, float designHeight, AppSettings& settings, UiContext& context);

    // Controls, pointer, dragons; follows the full-screen box into the screen mode.
    void update(float dt) override;
    // Background, controls, dragons; the music follows the volume thumb.
    void render() override;
    // Close (or Escape), and the settings behind the boxes and the volume bar.
    void onControl(UiControl* control) override;

    UiButton* closeButton() const { return close_; }
    UiTrackBar* volumeBar() const { return volume_; }
    UiCheckBox* soundBox() const { return sound_; }
    UiCheckBox* hintsBox() const { return hints_; }
    UiCheckBox* dragonsBox() const { return dragons_; }
    UiCheckBox* fullScreenBox() const { return fullScreen_; }

protected:
    // F11 goes through the full-screen box, so the two always agree.
    void toggleScreenMode() override;

private:
    UiButton* close_;
    UiTrackBar* volume_;
    UiCheckBox* sound_;
    UiCheckBox* hints_;
    UiCheckBox* dragons_;
    UiCheckBox* fullScreen_;
};
