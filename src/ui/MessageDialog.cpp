/*
 * A message box with a title, one line of text and either a lone OK button (notice) or OK and
 * Cancel (question). It fades its background picture in, centres both strings on the dialog's
 * middle, and when one of its buttons is pressed it stores a result and pops itself from the
 * application.
 */
#include "ui/MessageDialog.h"

#include "core/Application.h"
#include "core/PropertyFile.h"
#include "media/Font.h"
#include "media/Texture.h"
#include "ui/MenuScreen.h"
#include "ui/UiButton.h"

#include <GL/gl.h>


namespace {

constexpr float kTitleSize = 30.0f;
constexpr float kTextSize = 20.0f;
// Baselines below the dialog's top edge.
constexpr float kTitleBaseline = 70.0f;
constexpr float kTextBaseline = 125.0f;

}  // namespace

MessageDialog::MessageDialog(std::string title, std::string text, Kind kind)
    : title_(std::move(title)), text_(std::move(text)),
      ok_(std::make_unique<UiButton>(this, MenuScreen::picture(UiResources::kOkBtn)))
{
    setDesignSize(800.0f, 600.0f);
    setPosition(kLeft, kTop);
    setSize(kWidth, kHeight);
    // A notice reads OK's place from m_notice_ok_btn; a question reads m_ok_btn and m_cancel_btn.
    const PropertyFile layout = MenuScreen::loadLayout("mui/message_dlg.txt");
    addControl(ok_.get());
    if (kind == kQuestion) {
        cancel_ = std::make_unique<UiButton>(this, MenuScreen::picture(UiResources::kCancelBtn));
        ok_->loadPosition(layout, "m_ok_btn");
        cancel_->loadPosition(layout, "m_cancel_btn");
        addControl(cancel_.get());
    } else {
        ok_->loadPosition(layout, "m_notice_ok_btn");
    }
}

MessageDialog::~MessageDialog() = default;

void MessageDialog::render()
{
    glPushMatrix();
    fadeInOver(MenuScreen::picture(UiResources::kMessageDlgBack));
    if (const UiResources* res = UiResources::instance()) {
        const Font& font = res->font();
        // In a 400-wide dialog at x 100 the middle is 300, so a title 200 wide starts at 200.
        const float middle = x() + static_cast<float>(width()) / 2.0f;
        font.drawTextOutlined(title_, kTitleSize, middle - font.textWidth(title_, kTitleSize) / 2.0f,
                              y() + kTitleBaseline, 0.0f, 1, 0.85f, 0.35f, 1);
        font.drawTextOutlined(text_, kTextSize, middle - font.textWidth(text_, kTextSize) / 2.0f,
                              y() + kTextBaseline, 0.0f, 1, 1, 1, 1);
    }
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    UiDialog::render();
    glPopMatrix();
    MenuScreen::finishFrame();
}

void MessageDialog::onControl(UiControl* control)
{
    UiWindow::onControl(control);
    // Only OK, or a Cancel that exists, closes the dialog; any other command stops here after the
    // base has ended the drag.
    if (control != ok_.get() && (!cancel_ || control != cancel_.get())) return;
    // The result is 0 for OK and 1 for Cancel.
    setResult(control == ok_.get() ? 0 : 1);
    if (Application* app = Application::instance()) app->pop(false);
}
