/*
 * Builds, draws and closes a small message panel with OK, plus Cancel when it asks a question. The
 * constructor fixes the panel's place and size from the class constants and positions the buttons
 * from the layout file. render centres the title and the text inside the base dialog's fade-in,
 * shrinking any line too wide for the panel. onControl records which button was pressed and calls
 * the application's pop.
 */
#include "menus/MessageDialog.h"

#include "core/Application.h"
#include "core/PropertyFile.h"
#include "media/Font.h"
#include "media/Texture.h"
#include "menus/MenuScreen.h"
#include "widgets/UiButton.h"
#include "widgets/UiContext.h"
#include "widgets/UiResources.h"

namespace {

constexpr float kTitleSize = 26.0f;
constexpr float kTextSize = 18.0f;
// Room left and right of the words inside the panel.
constexpr float kMargin = 36.0f;
// Dark wood for the title, ink for the line: the panel is light.
constexpr float kTitleColour[3] = {0.45f, 0.24f, 0.06f};
constexpr float kTextColour[3] = {0.22f, 0.16f, 0.10f};
// Baselines below the dialog's top edge.
constexpr float kTitleBaseline = 70.0f;
constexpr float kTextBaseline = 125.0f;

}  // namespace

MessageDialog::MessageDialog(std::string title, std::string text, Kind kind, UiContext& context)
    : UiDialog(context), title_(std::move(title)), text_(std::move(text)),
      ok_(std::make_unique<UiButton>(this, context.resources().picture(UiResources::kOkBtn)))
{
    setPosition(kLeft, kTop);
    setSize(kWidth, kHeight);
    const PropertyFile layout = context.resources().layout("mui/message_dlg.txt");
    addControl(ok_.get());
    // A question places OK under a different layout entry from a notice's lone OK, so the two
    // kinds lay out their buttons separately.
    if (kind == kQuestion) {
        cancel_ = std::make_unique<UiButton>(this, context.resources().picture(UiResources::kCancelBtn));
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
    const UiResources& menus = context().resources();
    const Font& font = menus.font();
    const float middle = x() + static_cast<float>(width()) / 2.0f;
    const float room = static_cast<float>(width()) - 2.0f * kMargin;
    // Centred, and made smaller when a line would not fit the panel.
    const auto line = [&](const std::string& words, float size, float baseline, const float* colour) {
        const float natural = font.textWidth(words, size);
        // The size is scaled by the ratio that makes the line fit. With room 440 (the 512-wide
        // panel less two 36 margins) and a natural width of 550 at size 18, the size becomes 18 ×
        // 440 / 550 = 14.4.
        if (natural > room) size *= room / natural;
        // The width is measured again at the final size, so the line is centred on what is
        // actually drawn.
        font.drawText(words, size, middle - font.textWidth(words, size) / 2.0f, y() + baseline, 0.0f, colour[0],
                      colour[1], colour[2], 1.0f);
    };
    renderFadingIn(menus.picture(UiResources::kMessageDlgBack), [&] {
        line(title_, kTitleSize, kTitleBaseline, kTitleColour);
        line(text_, kTextSize, kTextBaseline, kTextColour);
    });
}

void MessageDialog::onControl(UiControl* control)
{
    UiWindow::onControl(control);
    // Other controls stop after the base handling. Cancel is compared only when it exists, so a
    // notice reacts to OK alone.
    if (control != ok_.get() && (!cancel_ || control != cancel_.get())) return;
    setResult(control == ok_.get() ? 0 : 1);
    if (Application* app = context().application()) app->pop(false);
}
