#pragma once
#include "rules/BonusEffect.h"

#include <array>
#include <memory>
#include <string>

class Field;
class Font;
class LegendKey;
class GameSession;
class GameResources;
class Player;
class UiButton;
class UiControl;
class UiWindow;

// The game screen's row of eleven bonus buttons and its main-menu button:
// placed by "dat/bonuses_buttons.txt", added to the screen's controls,
// enabled by what the human can afford, and the description of the bonus
// under the mouse or, while the keys move about, of the focused one. The
// colour legend's six places on the shelf, where the keyboard focus can rest
// too, come from the same file.
class BonusPanel {
public:
    static constexpr int kBonusCount = 11;
    // The description of each bonus, in BonusEffect::Kind order.
    static const std::array<const char*, kBonusCount> kDescriptions;

    // Creates the twelve buttons (main menu first) and adds them to `screen`;
    // the descriptions are written in the menu font of the screen's context.
    BonusPanel(UiWindow& screen, const GameResources& resources);
    ~BonusPanel();
    BonusPanel(const BonusPanel&) = delete;
    BonusPanel& operator=(const BonusPanel&) = delete;

    // Enables each bonus the session can sell now.
    void refresh(const GameSession& session);
    // The bonus a control buys, or -1 for any other control.
    int bonusOf(const UiControl* control) const;
    bool isMainMenu(const UiControl* control) const;
    // The colour a legend place chooses, or -1 for any other control.
    int colourOf(const UiControl* control) const;
    LegendKey& legendKey(int colour) { return *legend_[static_cast<size_t>(colour)]; }
    UiButton& mainMenuButton() { return *mainMenu_; }
    UiButton& bonusButton(BonusEffect::Kind kind) { return *bonuses_[static_cast<size_t>(kind)]; }
    // The description of the focused bonus button while the keys are in use,
    // else of the first one under (x, y), if any, in its box at y 530.
    void drawDescription(int x, int y) const;
    // A description box: an opaque parchment panel framed in dark wood, brown
    // text of `font` (the menu font); beside the anchor (the mouse or x, y), or centred on the canvas.
    static void drawDescriptionBox(const Font& font, const std::string& text, float x, float y, float size,
                                   bool atMouse, bool centred, int mouseX, int mouseY);

private:
    const UiWindow& screen_;
    const Font& font_;
    std::unique_ptr<UiButton> mainMenu_;
    std::array<std::unique_ptr<UiButton>, kBonusCount> bonuses_;
    std::array<std::unique_ptr<LegendKey>, 6> legend_;
};
