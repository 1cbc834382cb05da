/*
 * Shows the player's settings as a volume bar and four check boxes, and writes each change back
 * into the shared settings. The constructor takes the controls' places from the options layout and
 * their starting states from the settings and the screen mode. onControl copies the volume, sound,
 * hints and dragons values into the settings. The full-screen box is followed in update, and F11
 * only flips the box. render also passes the volume to the music every frame.
 */
#include "menus/OptionsWindow.h"

#include "core/AppSettings.h"
#include "core/Application.h"
#include "core/PropertyFile.h"
#include "media/CSoundManager.h"
#include "widgets/UiButton.h"
#include "widgets/UiCheckBox.h"
#include "widgets/UiContext.h"
#include "widgets/UiTrackBar.h"

#include <cmath>

namespace {

// Makes a check box with the menu's check-box picture, a label width and a starting state. The
// caller hands it straight to place, which takes ownership.
UiCheckBox* box(MenuScreen* parent, float labelWidth, bool ticked)
{
    auto* b = new UiCheckBox(parent, parent->picture(UiResources::kCheckBox), labelWidth);
    b->setTicked(ticked);
    return b;
}

}  // namespace

OptionsWindow::OptionsWindow(float designWidth, float designHeight, AppSettings& settings, UiContext& context)
    : MenuScreen(designWidth, designHeight, settings, context)
{
    const PropertyFile layout = context.resources().layout("mui/options_wnd.txt");
    holdBackground(UiResources::kOptionsWindowBack);
    const Application* app = context.application();

    close_ = placeButton(layout, "m_close_btn", UiResources::kBackBtn);
    setCloseControl(close_);
    // The raw pointers kept in the fields are owned by the base window's control list once placed.
    volume_ = place(new UiTrackBar(this, picture(UiResources::kMusicTrackBar)), layout, "m_musik_volume_track_bar");
    volume_->setRange(0.0f, 64.0f);
    volume_->setLength(204.0f);
    volume_->setValue(static_cast<float>(settings.musicVolume));
    // Sixteen key presses from silence to the loudest.
    volume_->setStep(4.0f);
    sound_ = place(box(this, 110.0f, settings.soundOn), layout, "m_sound_cb");
    hints_ = place(box(this, 80.0f, settings.showHints), layout, "m_hints_cb");
    dragons_ = place(box(this, 165.0f, settings.showDragons), layout, "m_dragons_cb");
    // Without an application the box starts unticked, and update never acts on it.
    fullScreen_ = place(box(this, 165.0f, app && app->isFullScreen()), layout, "m_fs_cb");
}

void OptionsWindow::onControl(UiControl* control)
{
    MenuScreen::onControl(control);
    AppSettings& settings = this->settings();
    if (control == volume_) {
        // The bar's value is a float from 0 to 64; trunc keeps the whole part, so 37.9 is stored
        // as 37.
        settings.musicVolume = static_cast<int>(std::trunc(volume_->value()));
    } else if (control == sound_) {
        settings.soundOn = sound_->isTicked();
        context().sound().setEnabled(settings.soundOn);
    } else if (control == hints_) {
        settings.showHints = hints_->isTicked();
    } else if (control == dragons_) {
        settings.showDragons = dragons_->isTicked();
    }
}

void OptionsWindow::update(float dt)
{
    MenuScreen::update(dt);
    // A refused switch leaves the box as it is, and the next frame tries again.
    if (const Application* app = context().application(); app && fullScreen_->isTicked() != app->isFullScreen())
        applyScreenMode(fullScreen_->isTicked());
}

void OptionsWindow::render()
{
    beginFrame();
    MenuScreen::render();
    endFrame();
    // The music follows the thumb while it is dragged.
    AppSettings& settings = this->settings();
    // Read every frame rather than only on a control event, so the volume changes while the thumb
    // is still held.
    settings.musicVolume = static_cast<int>(std::trunc(volume_->value()));
    if (Application* app = context().application()) app->music().setVolume(settings.musicVolume);
    finishFrame();
}

void OptionsWindow::toggleScreenMode() { fullScreen_->setTicked(!fullScreen_->isTicked()); }
