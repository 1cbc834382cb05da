#pragma once
#include "game/ColourLegend.h"
#include "game/FieldRenderer.h"
#include "game/LayerCache.h"
#include "game/ZoneOutline.h"
#include "rules/GameSession.h"
#include "widgets/UiWindow.h"

#include <functional>
#include <memory>
#include <vector>

class AppSettings;
class BonusEffect;
class BonusPanel;
class EnterNameDialog;
class Field;
class FieldView;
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
    // owned, may be null) gets the name of a qualifying finished game; the
    // game draws from `random`, shows `resources` and follows the hints
    // switch of `settings`; the name dialog and the pointer come with
    // `context`. All must outlive the screen.
    GameScreen(int gameType, HighScoreTable* highScores, Random& random, GameResources& resources,
               AppSettings& settings, UiContext& context);
    ~GameScreen() override;

    // Slot 1: marker, turn highlight and hints, effects, hints, field and
    // current player, turn change, judgement, next level and buttons.
    void update(float dt) override;
    // Slot 2: background, HUD, board, preview and marker, effects, hints,
    // messages, controls, bonus description, pointer.
    void render() override;
    // Where the next picture can differ when only time passed: the areas of
    // the kept picture of the resting layers that changed (flowers, HUD
    // numbers), and of what is drawn over it that may move (the flowers under
    // the pointer and magnified, the start flowers, coins, insects, the
    // marker, the bonus rings, a refusal, the pointer) as drawn last and as
    // they are now. False while a hint or the name dialog shows, and when the
    // picture changes as a whole or in too many places (the layers' key, the
    // move preview, the shelf's controls, the message).
    bool changedAreas(std::vector<View::CanvasArea>& areas) override;
    void partsDrawn() override;
    // Slot 3: restarts the game music (unless the name dialog is open) and polls the input.
    void activate() override;
    // Slot 4: the cancel key closes a showing hint, or else the screen; 1 to 6
    // choose a colour; M switches the magnifier on and off.
    void onKeyDown(int key) override;
    // Enter and Space close the showing hints, cut the level's intro short or
    // go on after a level's end; otherwise they and the arrows and Tab move
    // about the shelf (the colour legend, the bonuses, the menu button).
    bool onNavigationKey(int key) override;
    // The pad: A as Enter (also before the ring shows, for what Enter does on
    // the board), Start the menu, X the magnifier's switch, the shoulders the
    // legend's colours in turn; the rest as in every window.
    void onPadButton(int button) override;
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
    // How the board is shown: the flowers' sizes, pulse and turning, the magnifier.
    const FieldView& fieldView() const { return *view_; }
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
    // What the panel at a level's end shows: both zones (the solo garden:
    // the garden and its target, the moves and the par), the cents the
    // human's coins paid in this level, the level's points (its score) and
    // the lives left for what follows.
    struct LevelSummary {
        int humanZone = 0;
        int computerZone = 0;
        int target = 0;
        int moves = 0;
        int par = 0;
        int coinsTaken = 0;
        int points = 0;
        int lives = 0;
    };
    LevelSummary levelSummary() const;
    EnterNameDialog* nameDialog() const { return nameDialog_.get(); }
    BonusPanel& bonusPanel() { return *panel_; }
    // Whether the magnifier key has switched the magnifier on.
    bool magnifierKeyOn() const { return magnifierKey_; }
    // Where the marker is drawn now (valid only while it is shown).
    const Sprite& marker() const { return *marker_; }
    // Whether the resting layers are drawn from their kept picture (on by
    // default); turning it off forgets the picture unless `keepPicture`.
    void setLayerCache(bool on, bool keepPicture = false)
    {
        layerCacheOn_ = on;
        if (!keepPicture) layers_.clear();
    }
    const ZoneOutline& zoneOutline() const { return zones_; }
    const ColourLegend& legend() const { return legend_; }
    const ColourLegend::Entries& legendEntries() const { return legendEntries_; }
    // How many frames redrew only the changed areas into the kept picture.
    unsigned patchedFrames() const { return patchedFrames_; }
    bool layerPictureKept() const { return layers_.holdsPicture(); }

private:
    // Whether this turn may show another hint.
    bool mayShowHint();
    // The next hint of the tutorial, if there is one to show.
    void createHints();
    void showHint(int index);
    // Starts every showing hint's fade-out.
    void closeHints();
    // Sounds, messages and saving for what the session reported.
    void handleEvents();
    // What Enter does on the board: closes the showing hints, cuts the intro
    // short or goes on after a level's end; false when there is none of these.
    bool enterOnTheBoard();
    // The human chooses a colour as a click on a flower of it would.
    void chooseColour(int colour);
    // A click or key after a level's end: the next level, the name, or the way out.
    void continueAfterLevel();
    // The current player receives a click on a cell (the human's refusals
    // are marked, and may show the wrong-click hint); `byKey` when a colour
    // key chose it, so the mark stays on the legend.
    void clickCell(Field::Position cell, bool byKey = false);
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
    // The HUD's numbers over the background's plaques (and, in the solo
    // garden, the target's own caption).
    void drawHud(const HudValues& hud) const;
    // The corners of the canvas whose HUD numbers differ between two states.
    static std::vector<LayerCache::Area> changedHudCorners(const HudValues& before, const HudValues& now);
    // The background picture, opaque, over the whole canvas.
    void drawOpaqueBackground(const Texture* background) const;
    // The HUD's plaques an insect crosses now.
    std::vector<LayerCache::Area> plaquesUnderInsects() const;
    // Background, HUD and resting flowers: all, or only what reaches into `area`.
    void drawLowerLayers(const Texture* background, const HudValues& hud, const LayerCache::Area* area);
    // Fades the end-of-level message in or out by the frame's `dt` ms.
    void fadeMessage(float dt);
    // The outcome's title, the summary panel and "click to continue".
    void drawMessages();
    void drawSummaryPanel(float alpha) const;
    // Where the bonuses on their way will land, the flowers one just changed,
    // and the computer's skipped turn.
    void drawBonusMarks() const;
    void drawPreviewAndMarker();
    // The canvas's size in units, from the application's view when there is one.
    void canvasSize(int& width, int& height) const;
    // Gathers the resting flowers, the HUD's values and the key of the
    // layers as they are now, for the frame's drawing.
    void gatherLowerLayers();
    // The areas of what is drawn over the resting layers that may change
    // from frame to frame with no input (see changedAreas).
    std::vector<View::CanvasArea> movingAreas() const;
    // What the picture shows that, once changed, changes it as a whole or in
    // too many places to follow.
    std::vector<float> wholeLook() const;
    // The flower under the pointer (may be invalid).
    Field::Position pointerCell() const;
    // Whether the marker is shown on the flower under the pointer.
    bool markerShown() const;
    // The flowers the move preview outlines now (none without a preview).
    std::vector<Field::Position> previewShown() const;
    // The flower under the pointer, when the human may choose its colour,
    // grows a little each frame (the view eases it back).
    void growHoveredChoice();
    // Whether the human may choose a colour now.
    bool humanMayChoose(int colour) const;

    float messageAlpha_ = 0.0f;
    GameResources* resources_;
    std::unique_ptr<EnterNameDialog> nameDialog_;
    std::unique_ptr<GameSession> session_;
    // The session's board (it keeps the same one for the whole game) and its view.
    Field* field_ = nullptr;
    std::unique_ptr<FieldView> view_;
    // Draws the board; keeps its resting flowers from frame to frame.
    FieldRenderer renderer_;
    int pressX_ = -1;
    int pressY_ = -1;
    HighScoreTable* highScores_;
    AppSettings& settings_;
    bool finished_ = false;
    std::unique_ptr<BonusPanel> panel_;
    std::function<void(Progress)> progressHook_;
    int hintCounter_ = 0;
    int wrongClickHints_ = 0;
    // The human's turns the hints have seen (the first is the one before the
    // first move), the last of them (the board's snapshot count), and how
    // many hints it showed.
    int humanTurns_ = 0;
    unsigned hintTurn_ = 0;
    int hintsThisTurn_ = 0;
    // The last press fell while a hint showed: its release is no click.
    bool pressClosedHint_ = false;
    std::vector<std::unique_ptr<Hint>> hints_;
    std::unique_ptr<Sprite> marker_;
    // The pointer as the last mouse event gave it, and whether the right button is held.
    int mouseX_ = -1;
    int mouseY_ = -1;
    bool rightHeld_ = false;
    // The magnifier key's switch: on, the magnifier works as with the right button held.
    bool magnifierKey_ = false;
    // The background, HUD and resting board as one picture, and the key of this frame's layers.
    LayerCache layers_;
    std::vector<float> layerKey_;
    // The resting flowers the kept picture shows.
    std::vector<float> keptFaces_;
    // The HUD the kept picture shows.
    HudValues keptHud_{};
    unsigned patchedFrames_ = 0;
    // The zones' borders and the legend's greyed colours (both in the kept
    // picture), and the mark of a refused choice.
    ZoneOutline zones_;
    ColourLegend::Entries legendEntries_{};
    ColourLegend legend_;
    // How many running bonuses had landed at the last update, and how long
    // the flowers the last one changed stay ringed.
    size_t appliedEffects_ = 0;
    float landedMs_ = 0.0f;
    bool layerCacheOn_ = true;
    // The HUD the frame draws; whether the lower layers were gathered for
    // a frame drawn in parts (all its parts draw what was gathered).
    HudValues frameHud_{};
    bool partsGathered_ = false;
    // What the last frame drew over the resting layers, and its whole look.
    std::vector<View::CanvasArea> drawnMoving_;
    std::vector<float> drawnLook_;
};
