#pragma once
#include "game/LayerCache.h"
#include "ui/UiWindow.h"

#include <memory>
#include <vector>

class BonusEffect;
class BonusPanel;
class EnterNameDialog;
class Field;
class GameResources;
class HighScoreTable;
class Hint;
class Player;
class PropertyFile;
class Sprite;

// The window a game is played in: it owns the board and the two players,
// drives them frame by frame, turns clicks (and the keys 1 to 6) into moves,
// passes the turns, judges each level, keeps score, money and lives, offers
// the bonus panel and the tutorial hints, and saves and restores a running
// game. The main menu creates and pushes it; it leaves with pop(false).
// Mouse positions are canvas units as they come (no design-size scaling).
class GameScreen : public UiWindow {
public:
    // Game types.
    enum Type : int { kClassic = 0, kAdvanced = 1, kMoving = 2 };
    // The level-set folder of each game type.
    static const char* levelDirectory(int gameType);

    // A new game of a type (another value plays classic); `highScores` (not
    // owned, may be null) gets the name of a qualifying finished game.
    GameScreen(int gameType, HighScoreTable* highScores);
    ~GameScreen() override;

    // Slot 1: marker, turn highlight and hints, effects, hints, field and
    // current player, turn change, judgement, next level, music and buttons.
    void update(float dt) override;
    // Slot 2: background, HUD, board, preview and marker, effects, hints,
    // messages, controls, bonus description, pointer.
    void render() override;
    // Slot 3: restarts the game music (unless the name dialog is open) and polls the input.
    void activate() override;
    // Slot 4: the cancel key closes the screen; 1 to 6 choose a colour.
    void onKeyDown(int key) override;
    // Slot 6: controls, hints, and the pointer the board follows.
    void onMouseMove(int x, int y, int flags) override;
    // Slot 7: controls, hints, then the click on the board.
    void onLButtonUp(int x, int y, int flags) override;
    // Slot 8: controls, hints, the press position; cuts the level intro short.
    void onLButtonDown(int x, int y, int flags) override;
    // Slot 9: controls; the magnifier stops.
    void onRButtonUp(int x, int y, int flags) override;
    // Slot 10: bonus purchase; the main-menu button closes the screen.
    void onControl(UiControl* control) override;
    // Slot 11: the name dialog closed: the name enters the high scores.
    void onChildClosed(int result, WindowSlots* window) override;
    // Slot 13: the program closes.
    void onCloseRequest() override;
    // Slot 14: writes the game (type, score, money, lives, board) into `file`.
    virtual void saveGame(PropertyFile& file);
    // Slot 15: rebuilds a saved game; false (the game as it was) when the
    // type or the board is not valid.
    virtual bool restoreGame(const PropertyFile& file);

    // ---- queries of the menus ----
    // The level index (0 for the first level).
    int levelNumber() const;
    // The score so far plus the human's zone now.
    int currentScore() const;
    bool isGameOver() const { return gameOver_; }
    // The game ended and its name was entered.
    bool isFinished() const { return finished_; }
    int gameType() const { return gameType_; }
    // Starts afresh at a level: new players (25 cents, 3 lives), new board.
    void restartAtLevel(int level);

    // ---- state, for tools and tests ----
    Field& field() { return *field_; }
    const Field& field() const { return *field_; }
    // The human player (index 0), or null while the players are being replaced.
    Player* human() const;
    int currentPlayer() const { return currentPlayer_; }
    int totalScore() const { return totalScore_; }
    bool lifeLost() const { return lifeLost_; }
    bool opponentSkips() const { return opponentSkips_; }
    int opponentStrength() const { return opponentStrength_; }
    size_t effectCount() const { return effects_.size(); }
    const std::vector<std::unique_ptr<Hint>>& hints() const { return hints_; }
    int hintCounter() const { return hintCounter_; }
    int wrongClickHints() const { return wrongClickHints_; }
    float messageAlpha() const { return messageAlpha_; }
    EnterNameDialog* nameDialog() const { return nameDialog_.get(); }
    BonusPanel& bonusPanel() { return *panel_; }
    // Where the marker is drawn now (valid only while it is shown).
    const Sprite& marker() const { return *marker_; }
    // Whether the resting layers are drawn from their kept picture (on by
    // default; off, every frame draws them afresh, for comparisons).
    void setLayerCache(bool on) { layerCacheOn_ = on; layers_.clear(); }
    bool layerPictureKept() const { return layers_.holdsPicture(); }

private:
    void createPlayers();
    void destroyPlayers();
    void nextLevel();
    void judgeLevel(bool wasFinished);
    void changeTurn();
    void createHints();
    void showHint(int index);
    void updateEffects(float dt);
    // The current player receives a click at (x, y) (the human's refusals
    // may show the wrong-click hint).
    void clickBoard(float x, float y);
    // No hint showing and no bonus in flight: the board takes clicks.
    bool boardTakesInput() const { return hints_.empty() && effects_.empty(); }
    // The human's turn on an idle, undecided board: bonuses may be bought.
    bool bonusesOpen() const;
    void buyBonus(int kind);
    void openNameDialog();
    void close();
    // What the HUD shows, in the order of its slots.
    struct HudValues {
        enum { kHumanZone, kComputerZone, kScore, kMoney, kLives, kLevel, kCount };
        float values[kCount];
    };
    HudValues hudValues() const;
    void drawHud(const HudValues& hud) const;
    void drawMessages();
    void drawPreviewAndMarker();
    // Whether the human may choose a colour now.
    bool humanMayChoose(int colour) const;

    float messageAlpha_ = 0.0f;
    GameResources* resources_;
    std::unique_ptr<EnterNameDialog> nameDialog_;
    std::unique_ptr<Field> field_;
    std::vector<std::unique_ptr<Player>> players_;
    int currentPlayer_ = 0;
    bool gameOver_ = false;
    bool lifeLost_ = false;
    int pressX_ = -1;
    int pressY_ = -1;
    int gameType_ = kClassic;
    int opponentStrength_ = 0;
    int totalScore_ = 0;
    HighScoreTable* highScores_;
    bool finished_ = false;
    std::unique_ptr<BonusPanel> panel_;
    std::vector<std::unique_ptr<BonusEffect>> effects_;
    bool opponentSkips_ = false;
    bool endSoundPlayed_ = false;
    int hintCounter_ = 0;
    int wrongClickHints_ = 0;
    std::vector<std::unique_ptr<Hint>> hints_;
    std::unique_ptr<Sprite> marker_;
    // The pointer as the last mouse event gave it, and whether the right button is held.
    int mouseX_ = -1;
    int mouseY_ = -1;
    bool rightHeld_ = false;
    // The background, HUD and resting board as one picture, and the key of this frame's layers.
    LayerCache layers_;
    std::vector<float> layerKey_;
    bool layerCacheOn_ = true;
};
