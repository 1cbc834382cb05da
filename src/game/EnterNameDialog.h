#pragma once
#include "widgets/UiDialog.h"

#include <string>

class UiButton;
class UiEditBox;

// Asks for the player's name when a finished game's score enters the
// high-score table. Fades in over a dimmed screen; OK, Enter and Escape all
// close it, and the opener reads name() in its onChildClosed.
class EnterNameDialog : public UiDialog {
public:
    // Laid out by "mui/entername_dlg.txt": the OK button and a name box of
    // at most 15 characters, focused from the start; `context` must outlive the dialog.
    explicit EnterNameDialog(UiContext& context);
    ~EnterNameDialog() override;
    // Fade, dimming, background picture, controls, music and pointer.
    void render() override;
    // The OK button closes the dialog with result 0.
    void onControl(UiControl* control) override;
    // Whether the background picture is drawn.
    void setBackgroundVisible(bool visible) { backgroundVisible_ = visible; }
    // The text of the name box.
    const std::string& name() const;
    // The name box (tests type into it).
    UiEditBox& nameBox() { return *nameBox_; }

    static constexpr int kMaxNameLength = 15;

private:
    UiButton* okButton_;
    UiEditBox* nameBox_;
    bool backgroundVisible_ = true;
};
