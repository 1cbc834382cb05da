#pragma once
#include "widgets/UiDialog.h"

#include <memory>
#include <string>

class UiButton;

// A short word to the player in the menus' style: a title and a line of text
// on a small panel over the dimmed screen, closed with OK; a question also
// offers Cancel. It fades in like the other dialogs; the opener reads
// `accepted` once it is closed.
class MessageDialog : public UiDialog {
public:
    enum Kind : int { kNotice, kQuestion };
    // The dialog's size and its place on the canvas, for its opener.
    static constexpr int kWidth = 512, kHeight = 256, kLeft = 144, kTop = 172;

    // Loads "mui/message_dlg.txt"; a question gets OK and Cancel, a notice OK alone.
    MessageDialog(std::string title, std::string text, Kind kind, UiContext& context);
    ~MessageDialog() override;

    // Fade, dimming, panel, the title and the text, the buttons, the pointer.
    void render() override;
    // OK closes with result 0, Cancel with result 1.
    void onControl(UiControl* control) override;

    // Whether it was closed with OK or Enter (not Cancel or Escape).
    bool accepted() const { return result() == 0; }
    const std::string& title() const { return title_; }
    const std::string& text() const { return text_; }
    UiButton* okButton() const { return ok_.get(); }
    // Null for a notice.
    UiButton* cancelButton() const { return cancel_.get(); }

private:
    std::string title_;
    std::string text_;
    std::unique_ptr<UiButton> ok_;
    std::unique_ptr<UiButton> cancel_;
};
