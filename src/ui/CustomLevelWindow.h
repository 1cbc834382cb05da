#pragma once
#include "ui/MenuScreen.h"

#include <memory>

class Field;
class UiButton;
class UiCheckBox;
class UiTrackBar;

// Where a new game starts: the game type (classic or advanced) and the level,
// with a live preview of that level and its number. Levels beyond the
// furthest one reached in that type are locked. The main menu makes it once
// and reads the choice each time it is closed.
class CustomLevelWindow : public MenuScreen {
public:
    // Controls from "mui/custom_wnd.txt"; the type last played ticked (classic
    // at first), level 1, previewed.
    CustomLevelWindow(float designWidth, float designHeight);
    ~CustomLevelWindow() override;

    // Controls, pointer, dragons; the preview follows the thumb.
    void update(float dt) override;
    // Background, level number, preview, lock, controls, dragons, pointer.
    void render() override;
    // Close (or Escape) and start leave; the boxes act as a pair of radio buttons.
    void onControl(UiControl* control) override;

    // Whether the window was left with the start button on an open level.
    bool isConfirmed() const { return confirmed_; }
    // 0 classic, 1 advanced.
    int gameType() const;
    // The chosen level, 0-based.
    int level() const;
    // Whether the chosen level has been reached in the chosen type.
    bool levelOpen() const;
    // Ticks one box and clears the other; loads that type's level set into the preview.
    void chooseType(int gameType);
    const Field* preview() const { return preview_.get(); }

    UiButton* closeButton() const { return close_; }
    UiButton* okButton() const { return ok_; }
    UiCheckBox* classicBox() const { return classic_; }
    UiCheckBox* advancedBox() const { return advanced_; }
    UiTrackBar* levelBar() const { return levelBar_; }

private:
    // Shows the chosen level in the preview unless it already does.
    void followLevel();
    // Enables the start button only while the chosen level is open.
    void followLock();

    UiButton* close_;
    UiButton* ok_;
    UiCheckBox* classic_;
    UiCheckBox* advanced_;
    UiTrackBar* levelBar_;
    std::unique_ptr<Field> preview_;
    bool confirmed_ = false;
};
