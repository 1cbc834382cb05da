/*
 * The root menu keeps the high scores, the game in progress and every window or dialog it opens as
 * owned pointers. Its buttons create and push these windows. onScreenPopped and onChildClosed
 * react when each window returns, deleting, keeping or acting on it. State goes to disk through
 * the writer: the high scores on any score change and at destruction, and the saved game and
 * settings from the game's progress hook. offeredGame_ ties a continue dialog to the game that
 * existed when it opened, and askingNewGame_ marks which message dialog is the new-game question.
 */
#include "menus/MainMenuWindow.h"

#include "core/AppSettings.h"
#include "core/Application.h"
#include "core/Canvas.h"
#include "core/DiskWriter.h"
#include "core/FileSystem.h"
#include "core/PropertyFile.h"
#include "game/GameScreen.h"
#include "media/CSoundManager.h"
#include "menus/ContinueDialog.h"
#include "menus/CustomLevelWindow.h"
#include "menus/HelpWindow.h"
#include "menus/HighScoreWindow.h"
#include "menus/MessageDialog.h"
#include "menus/OptionsWindow.h"
#include "platform/Shell.h"
#include "rules/GameType.h"
#include "widgets/UiButton.h"
#include "widgets/UiContext.h"

namespace {

constexpr float kDesignWidth = kCanvasWidthUnits;
constexpr float kDesignHeight = kCanvasHeightUnits;

// Pairs a button's layout key with its picture; the rows of kButtons must stay in the order of
// MainMenuWindow::Button.
struct ButtonSpec {
    const char* name;
    UiResources::Picture picture;
};
// Indexed by MainMenuWindow::Button.
constexpr ButtonSpec kButtons[] = {
    {"m_game_btn", UiResources::kNewGameBtn}, {"m_quit_game_btn", UiResources::kQuitGameBtn},
    {"m_help_btn", UiResources::kHelpBtn},    {"m_top_btn", UiResources::kTop7Btn},
    {"m_options_btn", UiResources::kOptionsBtn}, {"m_ov_btn", UiResources::kOvBtn},
    {"m_gift_btn", UiResources::kGiftBtn},
};

}  // namespace

MainMenuWindow::MainMenuWindow(std::string stateDir, DiskWriter& writer, Random& random, GameResources& game,
                               AppSettings& settings, UiContext& context)
    : MenuScreen(kDesignWidth, kDesignHeight, settings, context), stateDir_(std::move(stateDir)), writer_(writer),
      random_(random), game_(game)
{
    // The background is held before the buttons are placed.
    holdBackground(UiResources::kMainWindowBack);
    const PropertyFile layout = context.resources().layout("mui/main_wnd.txt");
    setMovable(true);
    // buttons_[b] gets the button named and pictured by kButtons[b], so button(kHelp) is the one
    // laid out as "m_help_btn".
    for (int b = 0; b < kButtonCount; ++b)
        buttons_[static_cast<size_t>(b)] = placeButton(layout, kButtons[b].name, kButtons[b].picture);

    if (Application* app = context.application()) app->music().setVolume(settings.musicVolume);
    context.sound().setEnabled(settings.soundOn);

    // A missing or unreadable file gives the default tables.
    std::vector<uint8_t> bytes;
    // A failed read clears any partial bytes, so loadFileBytes gets an empty buffer.
    if (!FileSystem::readDiskFile(statePath(kHighScoreFile), bytes)) bytes.clear();
    highScores_.loadFileBytes(bytes);
}

MainMenuWindow::~MainMenuWindow()
{
    // The scores are written before the game is deleted.
    storeHighScores();
    // The windows and dialogs first, then the game they may lie over.
    continueDialog_.reset();
    messageDialog_.reset();
    optionsWindow_.reset();
    helpWindow_.reset();
    highScoreWindow_.reset();
    customLevelWindow_.reset();
    gameScreen_.reset();
}

void MainMenuWindow::storeHighScores() const { writer_.write(statePath(kHighScoreFile), highScores_.fileBytes()); }

bool MainMenuWindow::loadSavedGame()
{
    PropertyFile saved;
    // The file is decoded with the saved-game key; a file that cannot be loaded leaves any held
    // game untouched.
    if (!saved.loadFromDisk(statePath(kSavedGameFile), true, PropertyFile::kSavedGameKey)) return false;
    // The new game replaces any earlier one, so a continue dialog still offering the old game no
    // longer stands.
    offeredGame_ = nullptr;
    gameScreen_ = std::make_unique<GameScreen>(0, &highScores_, random_, game_, settings(), context());
    // A file that loads but does not restore leaves no game rather than a half-built one.
    if (!gameScreen_->restoreGame(saved)) {
        gameScreen_.reset();
        return false;
    }
    watchGame();
    return true;
}

void MainMenuWindow::watchGame()
{
    // The hook handles two cases. A high-score change writes only the table. Any other progress
    // writes the game, and writes the settings too when a level differs from the last written.
    gameScreen_->setProgressHook([this](GameScreen::Progress what) {
        if (what == GameScreen::Progress::kHighScores) {
            storeHighScores();
            return;
        }
        storeGame();
        // A new level reached is a change of the settings.
        const AppSettings& settings = this->settings();
        // The stored levels start at -1, so the first progress after start writes the settings
        // whenever a level is 0 or more.
        if (settings.classicLevel != storedClassicLevel_ || settings.advancedLevel != storedAdvancedLevel_ ||
            settings.soloLevel != storedSoloLevel_)
            storeSettings();
    });
}

void MainMenuWindow::storeSettings()
{
    const AppSettings& settings = this->settings();
    // The levels are recorded before the saver runs, so the hook compares against what is being
    // written.
    storedClassicLevel_ = settings.classicLevel;
    storedAdvancedLevel_ = settings.advancedLevel;
    storedSoloLevel_ = settings.soloLevel;
    if (settingsSaver_) settingsSaver_();
}

void MainMenuWindow::storeGame() const
{
    PropertyFile saved;
    // Without a game, the file holds only this name key, which is how a finished game's save is
    // replaced.
    saved.setString("menudata.gamename", "tintra game");
    if (gameScreen_) gameScreen_->saveGame(saved);
    writer_.write(statePath(kSavedGameFile), saved.bytes(PropertyFile::kSavedGameKey));
}

void MainMenuWindow::activate()
{
    setUpProjection();
    followScreenMode();
    MenuScreen::activate();
    // The menu tune starts only if no song is playing; a tune already heard goes on.
    if (Application* app = context().application()) playMenuMusic(app->music(), false);
}

void MainMenuWindow::render()
{
    beginFrame();
    MenuScreen::render();
    endFrame();
    finishFrame();
    // The areas are recorded after drawing, so the next changedAreas can report where the dragons
    // and pointer were drawn as well as where they are now.
    drawnMoving_ = movingAreas();
}

bool MainMenuWindow::changedAreas(std::vector<View::CanvasArea>& areas)
{
    const std::vector<View::CanvasArea> now = movingAreas();

    // The old areas come first, then the current ones. Always returning true reports that
    // something may have moved.
    areas.insert(areas.end(), drawnMoving_.begin(), drawnMoving_.end());
    areas.insert(areas.end(), now.begin(), now.end());
    return true;
}

void MainMenuWindow::onKeyDown(int key)
{
    Application* app = context().application();
    if (key == UiWindow::kCancelKey) {
        onCloseRequest();
    } else if (key == UiWindow::kConfirmKey && app) {
        app->music().stop();
        // Full screen is left before minimising, so the desktop gets its mode back.
        applyScreenMode(false);
        app->minimize();
    }
    MenuScreen::onKeyDown(key);
}

void MainMenuWindow::onControl(UiControl* control)
{
    // The base runs first, so its handling of a close control happens before these buttons.
    MenuScreen::onControl(control);
    Application* app = context().application();
    if (!app) return;
    if (control == buttons_[kPlay]) {
        play();
    } else if (control == buttons_[kHelp]) {
        // Each opening builds a fresh window, and onScreenPopped deletes it when it returns.
        helpWindow_ = std::make_unique<HelpWindow>(designWidth(), designHeight(), settings(), context());
        app->pushScreen(helpWindow_.get());
    } else if (control == buttons_[kTop]) {
        openHighScores(0);
    } else if (control == buttons_[kOptions]) {
        optionsWindow_ = std::make_unique<OptionsWindow>(designWidth(), designHeight(), settings(), context());
        app->pushScreen(optionsWindow_.get());
    } else if (control == buttons_[kSite]) {
        leaveForWebPage(context().resources().siteAddress());
    } else if (control == buttons_[kGifts]) {
        leaveForWebPage(context().resources().giftsAddress());
    } else if (control == buttons_[kQuit]) {
        onCloseRequest();
    }
}

void MainMenuWindow::play()
{
    if (!gameScreen_) {
        openCustomLevel();
        return;
    }
    // The score the game's own panel shows: the levels judged so far.
    continueDialog_ =
        std::make_unique<ContinueDialog>(gameScreen_->levelNumber() + 1, gameScreen_->totalScore(), context());
    // The dialog's game is remembered, so onChildClosed can tell whether that same game is still
    // held.
    offeredGame_ = gameScreen_.get();
    continueDialog_->setDesignSize(kDesignWidth, kDesignHeight);
    continueDialog_->setDimBackground(false);
    continueDialog_->setPosition(144, 44);
    continueDialog_->setSize(512, 512);
    if (Application* app = context().application()) app->pushWindow(continueDialog_.get());
}

void MainMenuWindow::openCustomLevel()
{
    // Made once and kept, so it remembers the type and level between games.
    if (!customLevelWindow_)
        customLevelWindow_ =
            std::make_unique<CustomLevelWindow>(designWidth(), designHeight(), game_, settings(), context());
    if (Application* app = context().application()) app->pushScreen(customLevelWindow_.get());
}

void MainMenuWindow::offerNewGame()
{
    if (!gameScreen_ || gameScreen_->isGameOver()) {
        openCustomLevel();
        return;
    }
    showMessage("Start a new game?", "The game in progress will be lost.", MessageDialog::kQuestion);
    // The flag is set after showMessage, because showMessage clears it for every message it shows.
    askingNewGame_ = true;
}

void MainMenuWindow::showMessage(const char* title, const char* text, int kind)
{
    // Any earlier message dialog is deleted when its pointer is replaced.
    messageDialog_ = std::make_unique<MessageDialog>(title, text, static_cast<MessageDialog::Kind>(kind), context());
    askingNewGame_ = false;
    if (Application* app = context().application()) app->pushWindow(messageDialog_.get());
}

void MainMenuWindow::openHighScores(int page)
{
    highScoreWindow_ =
        std::make_unique<HighScoreWindow>(designWidth(), designHeight(), &highScores_, settings(), context());
    // The window is built on page 0 and turned to the requested page before it is pushed.
    highScoreWindow_->setPage(page);
    if (Application* app = context().application()) app->pushScreen(highScoreWindow_.get());
}

void MainMenuWindow::leaveForWebPage(const std::string& address)
{
    // Without a browser the player stays, and is told so.
    if (!platform::Shell::openUrl(address)) {
        showMessage("The page could not be opened", "No web browser was found to show it.", MessageDialog::kNotice);
        return;
    }
    if (Application* app = context().application()) {
        app->music().stop();
        app->minimize();
    }
}

void MainMenuWindow::onChildClosed(int result, WindowSlots* window)
{
    if (messageDialog_ && window == messageDialog_.get()) {
        // The answer is read before the dialog is deleted; only the new-game question can start
        // the custom level window.
        const bool newGame = askingNewGame_ && messageDialog_->accepted();
        messageDialog_.reset();
        askingNewGame_ = false;
        if (newGame) openCustomLevel();
        return;
    }
    if (!continueDialog_ || window != continueDialog_.get()) return;
    const int choice = continueDialog_->choice();
    // The dialog offered one particular game: if that game has been replaced
    // or has ended since, there is nothing left to continue.
    const bool offerStands = gameScreen_ && gameScreen_.get() == offeredGame_ && !gameScreen_->isGameOver();
    // The dialog is deleted only after its choice and the game check have been read from it.
    continueDialog_.reset();
    offeredGame_ = nullptr;
    Application* app = context().application();
    if (!app) return;
    // Any choice other than continue or a new game does nothing.
    if (choice == ContinueDialog::kContinue && offerStands) app->pushScreen(gameScreen_.get());
    else if (choice == ContinueDialog::kContinue) openCustomLevel();
    else if (choice == ContinueDialog::kNewGame) offerNewGame();
}

void MainMenuWindow::onScreenPopped(WindowSlots* screen)
{
    if (!screen) return;
    if (gameScreen_ && screen == gameScreen_.get()) {
        // Returning from a game always restarts the menu tune.
        if (Application* app = context().application()) playMenuMusic(app->music(), true);
        if (gameScreen_->isGameOver()) {
            // Any open high-score window is dropped, so the one opened below is built fresh on the
            // right table.
            highScoreWindow_.reset();
            // Whether a name was entered and the game type are read before the game is deleted.
            const bool nameEntered = gameScreen_->isFinished();
            const int type = gameScreen_->gameType();
            gameScreen_.reset();
            // With no game left, this writes only the name key, so the next start offers no
            // finished game.
            storeGame();
            if (nameEntered) openHighScores(GameType::of(type).highScoreTable);
        }
    } else if (optionsWindow_ && screen == optionsWindow_.get()) {
        optionsWindow_.reset();
        // Closing the options window writes the settings.
        storeSettings();
    } else if (helpWindow_ && screen == helpWindow_.get()) {
        helpWindow_.reset();
    } else if (highScoreWindow_ && screen == highScoreWindow_.get()) {
        highScoreWindow_.reset();
    } else if (customLevelWindow_ && screen == customLevelWindow_.get()) {
        // Kept for its choices; its picture goes until it opens again.
        customLevelWindow_->putAway();
        // The level is checked again: the choice may have changed after the start button.
        if (customLevelWindow_->isConfirmed() && customLevelWindow_->levelOpen())
            startGame(customLevelWindow_->gameType(), customLevelWindow_->level());
    }
}

void MainMenuWindow::startGame(int gameType, int level)
{
    // The chosen type is recorded and written before the game is built.
    settings().lastGameType = gameType;
    storeSettings();
    // The old game is deleted before its replacement is made.
    gameScreen_.reset();
    gameScreen_ = std::make_unique<GameScreen>(gameType, &highScores_, random_, game_, settings(), context());
    gameScreen_->restartAtLevel(level);
    // The hook is set before the push, so the first turn's progress is already saved.
    watchGame();
    if (Application* app = context().application()) app->pushScreen(gameScreen_.get());
}

void MainMenuWindow::onCloseRequest()
{
    if (Application* app = context().application()) app->postClose();
}
