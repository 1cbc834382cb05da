#pragma once
#include "widgets/UiDialog.h"

#include <memory>

class UiButton;

// Offers the game in progress when the player presses Play: shows its level
// and score and lets the player continue it, start a new game or cancel.
// Fades in over the screen; the main menu reads the choice once it is closed.
class ContinueDialog : public UiDialog {
public:
    enum Choice : int { kCancel = 0, kContinue = 1, kNewGame = 2 };

    // level is 1-based. Loads "mui/continue_dlg.txt" and its three buttons.
    ContinueDialog(int level, int score, UiContext& context);
    ~ContinueDialog() override;

    // Fade, dimming, background, the level and score, the buttons, the pointer.
    void render() override;
    // Continue and new game close with result 0, cancel with result 1.
    void onControl(UiControl* control) override;

    int choice() const { return choice_; }
    int level() const { return level_; }
    int score() const { return score_; }
    float alpha() const { return fadeAlpha(); }
    UiButton* continueButton() const { return continue_.get(); }
    UiButton* newGameButton() const { return newGame_.get(); }
    UiButton* cancelButton() const { return cancel_.get(); }

private:
    std::unique_ptr<UiButton> continue_;
    std::unique_ptr<UiButton> newGame_;
    std::unique_ptr<UiButton> cancel_;
    int level_;
    int score_;
    int choice_ = kCancel;
};
