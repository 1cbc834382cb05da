#pragma once
#include "core/Random.h"
#include "game/FieldRenderer.h"
#include "menus/MenuScreen.h"

#include <memory>

class Field;
class GameResources;
class UiButton;
class UiCheckBox;
class UiTrackBar;

// Where a new game starts: the game type (classic, advanced or the solo
// garden) and the level,
// with a live preview of that level and its number. Levels beyond the
// furthest one reached in that type are locked. The main menu makes it once
// and reads the choice each time it is closed.
class CustomLevelWindow : public MenuScreen {
public:
    // Controls from "mui/custom_wnd.txt"; the type last played ticked (classic
    // at first), level 1, previewed.
    CustomLevelWindow(float designWidth, float designHeight, GameResources& game, AppSettings& settings,
                      UiContext& context);
    ~CustomLevelWindow() override;

    // Controls, pointer, dragons; the preview follows the thumb.
    void update(float dt) override;
    // Background, level number, preview, lock, controls, dragons, pointer.
    void render() override;
    // Close (or Escape) and start leave; the boxes act as radio buttons.
    void onControl(UiControl* control) override;

    // Whether the window was left with the start button on an open level.
    bool isConfirmed() const { return confirmed_; }
    // 0 classic, 1 advanced, 2 solo garden.
    int gameType() const;
    // The chosen level, 0-based.
    int level() const;
    // Whether the chosen level has been reached in the chosen type.
    bool levelOpen() const;
    // Ticks one box and clears the others; loads that type's level set into the preview.
    void chooseType(int gameType);
    const Field* preview() const { return preview_.get(); }

    UiButton* closeButton() const { return close_; }
    UiButton* okButton() const { return ok_; }
    UiCheckBox* classicBox() const { return classic_; }
    UiCheckBox* advancedBox() const { return advanced_; }
    UiCheckBox* soloBox() const { return solo_; }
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
    UiCheckBox* solo_;
    UiTrackBar* levelBar_;
    // The game's level counts and board pictures (not owned).
    GameResources& game_;
    // The preview boards draw from a generator of their own, never from the game's.
    Random previewDraws_{Random::clockSeed()};
    std::unique_ptr<Field> preview_;
    FieldRenderer previewRenderer_;
    bool confirmed_ = false;
};
