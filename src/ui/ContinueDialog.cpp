/*
 * A dialog offering to continue a saved game, start a new one or cancel, showing the saved level
 * and score. The constructor places three buttons from a layout file. Each frame, render fades the
 * dialog in over a dimmed screen and draws the text, buttons and cursor. onControl records the
 * button pressed, sets the result and pops the dialog from the application.
 */
#include "ui/ContinueDialog.h"

#include "core/AppSettings.h"
#include "core/Application.h"
#include "core/PropertyFile.h"
#include "media/Font.h"
#include "media/Texture.h"
#include "ui/MenuCursor.h"
#include "ui/MenuScreen.h"
#include "ui/UiButton.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

ContinueDialog::ContinueDialog(int level, int score)
    : continue_(std::make_unique<UiButton>(this, MenuScreen::picture(UiResources::kContinuesavedBtn))),
      newGame_(std::make_unique<UiButton>(this, MenuScreen::picture(UiResources::kStartnewBtn))),
      cancel_(std::make_unique<UiButton>(this, MenuScreen::picture(UiResources::kCancelBtn))), level_(level),
      score_(score)
{
    // Each button reads its position from its own key in mui/continue_dlg.txt.
    const PropertyFile layout = MenuScreen::loadLayout("mui/continue_dlg.txt");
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
    // alpha_ grows by 0.025 each frame, so the fade-in takes about 40 frames.
    if (alpha_ < 1.0f) alpha_ += 0.025f;
    glPushMatrix();
    setDimBackground(true);
    // The backdrop dims only up to half opacity, while the dialog itself fades in fully.
    drawDim(0.0f, 0.0f, 0.0f, std::min(alpha_, 0.5f));

    glColor4f(1.0f, 1.0f, 1.0f, alpha_);
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    if (const Texture* back = MenuScreen::picture(UiResources::kContinueDlgBack)) {
        back->bind();
        const float left = x(), top = y(), right = x() + static_cast<float>(width()),
                    bottom = y() + static_cast<float>(height());
        // The texture's v runs from 1 at the top to 0 at the bottom.
        glBegin(GL_TRIANGLE_STRIP);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(left, top, 0.0f);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(left, bottom, 0.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(right, top, 0.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(right, bottom, 0.0f);
        glEnd();
    }
    // The level and score text is drawn fully opaque, not faded with alpha_.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (const UiResources* res = UiResources::instance()) {
        char text[40];
        std::snprintf(text, sizeof text, "LEVEL : %d", level_);
        // The text's x follows the dialog, but its y stays fixed at 275 and 305.
        res->font().drawTextOutlined(text, 25.0f, x() + 162.0f, 275.0f, 0.0f, 1, 1, 1, 1);
        std::snprintf(text, sizeof text, "SCORE : %d", score_);
        res->font().drawTextOutlined(text, 25.0f, x() + 164.0f, 305.0f, 0.0f, 1, 1, 1, 1);
    }
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    // Buttons draw over the background inside the pushed matrix. Music is updated and the cursor
    // drawn after the pop, so the cursor sits on top.
    UiDialog::render();
    glPopMatrix();
    AppSettings::instance().music().update();
    drawCursor();
}

void ContinueDialog::onControl(UiControl* control)
{
    // The base handler runs for every control; any other control returns after it without a
    // choice.
    UiWindow::onControl(control);
    if (control == continue_.get()) choice_ = kContinue;
    else if (control == newGame_.get()) choice_ = kNewGame;
    else if (control == cancel_.get()) choice_ = kCancel;
    else return;
    // Result 1 means cancel and 0 means either continue or new game; choice_ tells the two apart.
    setResult(choice_ == kCancel ? 1 : 0);
    // The dialog is removed only when an application instance exists.
    if (Application* app = Application::instance()) app->pop(false);
}
