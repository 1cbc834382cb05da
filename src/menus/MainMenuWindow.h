#pragma once
#include "rules/HighScoreTable.h"
#include "menus/MenuScreen.h"

#include <functional>
#include <memory>
#include <string>

class ContinueDialog;
class DiskWriter;
class GameResources;
class Random;
class CustomLevelWindow;
class GameScreen;
class HelpWindow;
class HighScoreWindow;
class MessageDialog;
class OptionsWindow;
class UiButton;

// The program's hub, at the bottom of the screen stack for the whole run. It
// owns the high-score table, every other menu window and
// the game in progress, which survives a return to the menu until it is over
// or replaced and is stored, at the start of each human turn and at
// shutdown, for the next start.
class MainMenuWindow : public MenuScreen {
public:
    // The player's state files, under the player's data folder (a path prefix ending in '/', or "").
    static constexpr const char* kHighScoreFile = "data/top7.tbl";
    static constexpr const char* kSavedGameFile = "data/saved.dat";

    // Loads the layout, the buttons, the dragons and the high scores from
    // stateDir + "data/top7.tbl"; the state files are written through
    // `writer`, the games draw from `random` and show `game`, the windows
    // share `settings` and every window it opens gets `context`, all of which
    // must outlive the window.
    MainMenuWindow(std::string stateDir, DiskWriter& writer, Random& random, GameResources& game,
                   AppSettings& settings, UiContext& context);
    // Stores the high scores; deletes the windows, the dialogs and the game.
    ~MainMenuWindow() override;

    // The projection, the drag switch, the controls and the menu music.
    void activate() override;
    // Background, buttons, dragons, pointer.
    void render() override;
    // Between inputs only the dragons and the pointer move: their areas now
    // and where they were last drawn.
    bool changedAreas(std::vector<View::CanvasArea>& areas) override;
    // Escape ends the program, Enter minimises it (leaving full screen first).
    void onKeyDown(int key) override;
    // The buttons: play, help, high scores, options, the maker's pages, quit.
    void onControl(UiControl* control) override;
    // The continue dialog's choice (continue, a new game, or nothing) and the
    // answer to throwing the game in progress away.
    void onChildClosed(int result, WindowSlots* window) override;
    // A game, a menu window or the custom level window came back.
    void onScreenPopped(WindowSlots* screen) override;
    // Ends the program.
    void onCloseRequest() override;

    // Reads stateDir + "data/saved.dat" into a new game screen held for the
    // continue dialog; a missing or broken file leaves no game. True when a game was restored.
    bool loadSavedGame();
    // Hands the game in progress (or only the file's name key without one)
    // to the disk writer for stateDir + "data/saved.dat".
    void storeGame() const;
    // Hands the high scores to the disk writer for stateDir + "data/top7.tbl".
    void storeHighScores() const;
    // Who writes the settings when they change (the options closed, a new
    // level reached); without one they are written only at the end.
    void setSettingsSaver(std::function<void()> saver) { settingsSaver_ = std::move(saver); }

    HighScoreTable& highScores() { return highScores_; }
    GameScreen* gameScreen() const { return gameScreen_.get(); }
    ContinueDialog* continueDialog() const { return continueDialog_.get(); }
    // The question or notice shown over the menu, or null.
    MessageDialog* messageDialog() const { return messageDialog_.get(); }
    CustomLevelWindow* customLevelWindow() const { return customLevelWindow_.get(); }
    OptionsWindow* optionsWindow() const { return optionsWindow_.get(); }
    HelpWindow* helpWindow() const { return helpWindow_.get(); }
    HighScoreWindow* highScoreWindow() const { return highScoreWindow_.get(); }
    UiButton* button(int index) const { return buttons_[static_cast<size_t>(index)]; }

    // The buttons, in the order they are created.
    enum Button : int { kPlay, kQuit, kHelp, kTop, kOptions, kSite, kGifts, kButtonCount };

private:
    // Where the dragons and the pointer were when the window was last drawn.
    std::vector<View::CanvasArea> drawnMoving_;

    void play();
    void openCustomLevel();
    // Asks before a new game replaces the one in progress; straight to the
    // custom level window when there is none to lose.
    void offerNewGame();
    void showMessage(const char* title, const char* text, int kind);
    void openHighScores(int page);
    void startGame(int gameType, int level);
    // The game screen's progress is written as it happens, so a crash loses
    // at most the turn being played.
    void watchGame();
    void storeSettings();
    void leaveForWebPage(const std::string& address);
    std::string statePath(const char* file) const { return stateDir_ + file; }

    std::string stateDir_;
    // Writes the state files without holding up the frames (not owned).
    DiskWriter& writer_;
    // The games' random sequence (not owned).
    Random& random_;
    // The game screens' pictures, sounds and prices (not owned).
    GameResources& game_;
    std::function<void()> settingsSaver_;
    // The levels reached as the settings last written hold them.
    int storedClassicLevel_ = -1;
    int storedAdvancedLevel_ = -1;
    int storedSoloLevel_ = -1;
    HighScoreTable highScores_;
    std::array<UiButton*, kButtonCount> buttons_{};
    std::unique_ptr<GameScreen> gameScreen_;
    std::unique_ptr<OptionsWindow> optionsWindow_;
    std::unique_ptr<HelpWindow> helpWindow_;
    std::unique_ptr<HighScoreWindow> highScoreWindow_;
    std::unique_ptr<CustomLevelWindow> customLevelWindow_;
    std::unique_ptr<ContinueDialog> continueDialog_;
    std::unique_ptr<MessageDialog> messageDialog_;
    // What the open message dialog asks; OK on the new-game question opens the custom level window.
    bool askingNewGame_ = false;
    // The game the open continue dialog offers; "continue" shows it only while it is still the game held.
    const GameScreen* offeredGame_ = nullptr;
};
