/*
 * Builds a dialog of three buttons made from UiResources pictures, placed from a layout file and
 * registered with addControl. render draws the fading background with the level and score, and
 * onControl turns a button press into a choice and a result, then closes the dialog.
 */
#include "menus/ContinueDialog.h"

#include "core/Application.h"
#include "core/PropertyFile.h"
#include "media/Font.h"
#include "media/Texture.h"
#include "menus/MenuScreen.h"
#include "widgets/UiButton.h"
#include "widgets/UiContext.h"
#include "widgets/UiResources.h"

#include <cstdio>

// The buttons are owned here through unique_ptr and passed to addControl as raw pointers.
ContinueDialog::ContinueDialog(int level, int score, UiContext& context)
    : UiDialog(context),
      continue_(std::make_unique<UiButton>(this, context.resources().picture(UiResources::kContinuesavedBtn))),
      newGame_(std::make_unique<UiButton>(this, context.resources().picture(UiResources::kStartnewBtn))),
      cancel_(std::make_unique<UiButton>(this, context.resources().picture(UiResources::kCancelBtn))),
      level_(level), score_(score)
{
    const PropertyFile layout = context.resources().layout("mui/continue_dlg.txt");
    continue_->loadPosition(layout, "m_continuesaved_btn");
    newGame_->loadPosition(layout, "m_startnew_btn");
    cancel_->loadPosition(layout, "m_cancel_btn");
    addControl(continue_.get());
    addControl(newGame_.get());
    addControl(cancel_.get());
}

ContinueDialog::~ContinueDialog() = default;

void ContinueDialog::render()
{
    const UiResources& menus = context().resources();
    renderFadingIn(menus.picture(UiResources::kContinueDlgBack), [&] {
        // 40 bytes holds the label and any int; snprintf would cut the text rather than overrun.
        char text[40];
        std::snprintf(text, sizeof text, "LEVEL : %d", level_);
        // Only the x position follows the dialog's x(); the y positions are fixed.
        menus.font().drawTextOutlined(text, 25.0f, x() + 162.0f, 275.0f, 0.0f, 1, 1, 1, 1);
        std::snprintf(text, sizeof text, "SCORE : %d", score_);
        menus.font().drawTextOutlined(text, 25.0f, x() + 164.0f, 305.0f, 0.0f, 1, 1, 1, 1);
    });
}

void ContinueDialog::onControl(UiControl* control)
{
    // The base handler runs for every control; any other control returns here, leaving choice and
    // result unchanged.
    UiWindow::onControl(control);
    if (control == continue_.get()) choice_ = kContinue;
    else if (control == newGame_.get()) choice_ = kNewGame;
    else if (control == cancel_.get()) choice_ = kCancel;
    else return;
    setResult(choice_ == kCancel ? 1 : 0);
    // The dialog is popped only when an application is attached; without one, choice and result
    // are still set.
    if (Application* app = context().application()) app->pop(false);
}
