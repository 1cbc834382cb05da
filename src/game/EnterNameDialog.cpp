/*
 * Runs the high-score name prompt as a modal dialog with two controls, an OK button and an edit
 * box. Both are positioned from "mui/entername_dlg.txt" and owned by the dialog. Rendering uses
 * the base fade-in with the dialog's background picture, and pressing OK closes the dialog through
 * the application.
 */
#include "game/EnterNameDialog.h"

#include "core/Application.h"
#include "core/PropertyFile.h"
#include "widgets/UiButton.h"
#include "widgets/UiContext.h"
#include "widgets/UiEditBox.h"
#include "widgets/UiResources.h"

namespace {

constexpr float kFontSize = 25.0f;

}  // namespace

// Both controls are created with new and freed in the destructor.
EnterNameDialog::EnterNameDialog(UiContext& context)
    : UiDialog(context), okButton_(new UiButton(this, context.resources().picture(UiResources::kOkBtn))),
      nameBox_(new UiEditBox(this, &context.resources().font(), kFontSize,
                             context.resources().picture(UiResources::kEnterNameEditbox)))
{
    const PropertyFile layout = context.resources().layout("mui/entername_dlg.txt");
    okButton_->loadPosition(layout, "m_ok_btn");
    // A missing coordinate falls back to 0.
    nameBox_->setPosition(layout.getFloat("m_enter_name_box.x", 0.0f), layout.getFloat("m_enter_name_box.y", 0.0f),
                          0.0f);
    nameBox_->setMaxLength(kMaxNameLength);
    // Focusing the box from the start lets typing reach it without a click.
    nameBox_->setFocused(true);
    addControl(okButton_);
    addControl(nameBox_);
}

EnterNameDialog::~EnterNameDialog()
{
    delete okButton_;
    delete nameBox_;
}

const std::string& EnterNameDialog::name() const { return nameBox_->text(); }

void EnterNameDialog::render()
{
    // The dialog always dims what lies under it, whatever its opener set.
    renderFadingIn(backgroundVisible_ ? context().resources().picture(UiResources::kEnterNameDlgBack) : nullptr, {});
}

void EnterNameDialog::onControl(UiControl* control)
{
    // The base handling runs first. Without an application, the result is set but the dialog is
    // not popped.
    UiWindow::onControl(control);
    if (control != okButton_) return;
    setResult(0);
    if (Application* app = context().application()) app->pop(false);
}
