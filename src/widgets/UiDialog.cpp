/*
 * Places a window's controls inside a pop-up rectangle of the 800 x 600 design area. Pointer
 * coordinates are shifted by the dialog's corner in toLogical. The same corner is applied as a
 * translation when drawing, so controls see one coordinate system for both. Escape and Enter set
 * the result before the application pops the dialog. renderFadingIn is the per-frame drawing path
 * for the menus' dialogs: it advances the fade, draws the dimming, the background and the texts,
 * then the controls and finally the pointer.
 */
#include "widgets/UiDialog.h"

#include "core/Application.h"
#include "core/Canvas.h"
#include "platform/Keyboard.h"
#include "widgets/MenuCursor.h"
#include "widgets/UiContext.h"
#include "widgets/UiControl.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

UiDialog::UiDialog(UiContext& context) : UiWindow(context)
{
    setDesignSize(kCanvasWidthUnits, kCanvasHeightUnits);
}

void UiDialog::setPosition(int x, int y)
{
    x_ = static_cast<float>(x);
    y_ = static_cast<float>(y);
}

void UiDialog::setSize(int width, int height)
{
    width_ = width;
    height_ = height;
}

void UiDialog::toLogical(int& x, int& y) const
{
    // Example: the base gives (450, 320) for a dialog at (200.7, 100); the truncated corner (200,
    // 100) leaves (250, 220).
    UiWindow::toLogical(x, y);
    x -= static_cast<int>(std::trunc(x_));
    y -= static_cast<int>(std::trunc(y_));
}

void UiDialog::render()
{
    // The matrix is restored so that whatever is drawn next (the pointer, the
    // next dialog) is not shifted.
    glPushMatrix();
    // The z of 0.5 lifts the controls over the dim layer and background drawn at depth 0.
    glTranslatef(x_, y_, 0.5f);
    glEnable(GL_TEXTURE_2D);
    UiWindow::render();
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

void UiDialog::onKeyDown(int key)
{
    Application* app = context().application();
    if (key == platform::Keyboard::kEscape || key == platform::Keyboard::kEnter) {
        // The result is set before popping so it is already in place when the dialog closes. The
        // key still goes on to the controls afterwards.
        setResult(key == platform::Keyboard::kEscape ? 1 : 0);
        if (app) app->pop(false);
    }
    UiWindow::onKeyDown(key);
}

void UiDialog::drawDim(float r, float g, float b, float a) const
{
    // With dimming off nothing is drawn and no GL state changes.
    if (!dimBackground_) return;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, 0.5f);
    glColor4f(r, g, b, a);
    glBegin(GL_TRIANGLE_STRIP);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, designHeight(), 0.0f);
    glVertex3f(designWidth(), 0.0f, 0.0f);
    glVertex3f(designWidth(), designHeight(), 0.0f);
    glEnd();
    glPopMatrix();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_BLEND);
}

void UiDialog::renderFadingIn(const Texture* back, const std::function<void()>& content)
{
    glPushMatrix();
    // Example: after 20 frames the alpha is 0.5, where the dimming stops darkening; after 40 it
    // reaches 1.
    if (fadeAlpha_ < 1.0f) fadeAlpha_ += 0.025f;
    // Dimming is forced on each frame, whatever was set before.
    setDimBackground(true);
    drawDim(0.0f, 0.0f, 0.0f, std::min(fadeAlpha_, 0.5f));
    if (back) {
        glColor4f(1.0f, 1.0f, 1.0f, fadeAlpha_);
        // Drawn untranslated, so the corner is added here; band 1 of 1 is the whole picture.
        UiControl::drawBand(back, x_, y_, static_cast<float>(width_), static_cast<float>(height_), 1, 1);
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (content) content();
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    // Called by name so that an override of render in the concrete dialog is not re-entered.
    UiDialog::render();
    glPopMatrix();
    // The pointer comes last so that it is drawn over the dialog.
    context().cursor().draw(context().application());
}

// Concrete dialogs must override it, but may call it: it stops a drag as the window base does.
void UiDialog::onControl(UiControl* control) { UiWindow::onControl(control); }
