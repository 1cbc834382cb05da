#pragma once
#include "game/LayerCache.h"
#include "rules/GameSession.h"
#include "ui/UiWindow.h"

#include <functional>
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

// The window a game is played in. Its game session holds the flow (board,
// players, turns, judgement, score, money, lives, bonuses, saved game); the
// screen drives it frame by frame, turns clicks (and the keys 1 to 6) into
// moves, plays the sounds and shows the messages of what the session
// reports, and offers the bonus panel and the tutorial hints. The main menu
// creates and pushes it; it leaves with pop(false). Mouse positions arrive
// in client-area pixels and are used in canvas units.
class GameScreen : public UiWindow {
public:
    // Game types.
    enum Type : int { kClassic = GameSession::kClassic, kAdvanced = GameSession::kAdvanced, kMoving = GameSession::kMoving };
    // What the owner is asked to write to disk.
    enum class Progress { kGame, kHighScores };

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
    // Slot 14: writes the game as it was at the start of the human's last
    // turn (type, score, money, lives, board) into `file`; nothing once the game is over.
    virtual void saveGame(PropertyFile& file);
    // Slot 15: rebuilds a saved game; false (the game as it was) when the
    // type or the board is not valid.
    virtual bool restoreGame(const PropertyFile& file);
    // Called when the saved game or the high scores have changed (a human
    // turn began, the game ended, a name was entered), so the owner can
    // write them at once.
    void setProgressHook(std::function<void(Progress)> hook) { progressHook_ = std::move(hook); }

    // ---- queries of the menus ----
    // The level index (0 for the first level).
    int levelNumber() const;
    // The score so far plus the human's zone now.
    int currentScore() const;
    bool isGameOver() const { return session_->isGameOver(); }
    // The game ended and its name was entered.
    bool isFinished() const { return finished_; }
    int gameType() const { return session_->gameType(); }
    // Starts afresh at a level: new players (25 cents, 3 lives), new board.
    void restartAtLevel(int level);

    // ---- state, for tools and tests ----
    GameSession& session() { return *session_; }
    Field& field() { return session_->field(); }
    const Field& field() const { return session_->field(); }
    // The human player (index 0), or null while the players are being replaced.
    Player* human() const { return session_->human(); }
    int currentPlayer() const { return session_->currentPlayer(); }
    int totalScore() const { return session_->totalScore(); }
    bool lifeLost() const { return session_->lifeLost(); }
    bool opponentSkips() const { return session_->opponentSkips(); }
    int opponentStrength() const { return session_->opponentStrength(); }
    size_t effectCount() const { return session_->effects().size(); }
    const std::vector<std::unique_ptr<Hint>>& hints() const { return hints_; }
    int hintCounter() const { return hintCounter_; }
    int wrongClickHints() const { return wrongClickHints_; }
    float messageAlpha() const { return messageAlpha_; }
    EnterNameDialog* nameDialog() const { return nameDialog_.get(); }
    BonusPanel& bonusPanel() { return *panel_; }
    // Where the marker is drawn now (valid only while it is shown).
    const Sprite& marker() const { return *marker_; }
    // Whether the resting layers are drawn from their kept picture (on by
    // default); turning it off forgets the picture unless `keepPicture`.
    void setLayerCache(bool on, bool keepPicture = false)
    {
        layerCacheOn_ = on;
        if (!keepPicture) layers_.clear();
    }
    // How many frames redrew only the changed areas into the kept picture.
    unsigned patchedFrames() const { return patchedFrames_; }
    bool layerPictureKept() const { return layers_.holdsPicture(); }

private:
    void createHints();
    void showHint(int index);
    // Sounds, messages and saving for what the session reported.
    void handleEvents();
    // The current player receives a click on a cell (the human's refusals
    // may show the wrong-click hint).
    void clickCell(Field::Position cell);
    // No hint showing and no bonus in flight: the board takes clicks.
    bool boardTakesInput() const { return hints_.empty() && session_->effects().empty(); }
    void reportProgress(Progress what);
    void openNameDialog();
    void close();
    // What the HUD shows, in the order of its slots.
    struct HudValues {
        enum { kHumanZone, kComputerZone, kScore, kMoney, kLives, kLevel, kCount };
        float values[kCount];
    };
    HudValues hudValues() const;
    void drawHud(const HudValues& hud) const;
    // Background, HUD and resting flowers: all, or only what reaches into `area`.
    void drawLowerLayers(const Texture* background, const HudValues& hud, const LayerCache::Area* area);
    // Fades the end-of-level message in or out by the frame's `dt` ms.
    void fadeMessage(float dt);
    void drawMessages();
    void drawPreviewAndMarker();
    // Whether the human may choose a colour now.
    bool humanMayChoose(int colour) const;

    float messageAlpha_ = 0.0f;
    GameResources* resources_;
    std::unique_ptr<EnterNameDialog> nameDialog_;
    std::unique_ptr<GameSession> session_;
    // The session's board (it keeps the same one for the whole game).
    Field* field_ = nullptr;
    int pressX_ = -1;
    int pressY_ = -1;
    HighScoreTable* highScores_;
    bool finished_ = false;
    std::unique_ptr<BonusPanel> panel_;
    std::function<void(Progress)> progressHook_;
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
    // The resting flowers the kept picture shows.
    std::vector<float> keptFaces_;
    unsigned patchedFrames_ = 0;
    bool layerCacheOn_ = true;
};
