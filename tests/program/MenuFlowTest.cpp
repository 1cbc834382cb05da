// The program's menus driven through queued mouse and key events: every
// window opens and closes, games start, leave and continue, the options take
// effect at once, and the custom level window locks what was not reached.
#include "ProgramFixture.h"
#include "support/EnvVar.h"

#include "core/AppSettings.h"
#include "core/FileSystem.h"
#include "game/GameResources.h"
#include "game/GameScreen.h"
#include "media/CSoundManager.h"
#include "media/MusicPlayer.h"
#include "media/Texture.h"
#include "widgets/UiContext.h"
#include "widgets/UiResources.h"
#include "media/xm/XmWriter.h"
#include "platform/GlState.h"
#include "platform/InputFeed.h"
#include "platform/Keyboard.h"
#include "music/XmTestSongs.h"
#include "rules/Field.h"
#include "rules/GameSession.h"
#include "rules/Player.h"
#include "menus/ContinueDialog.h"
#include "menus/CustomLevelWindow.h"
#include "menus/HelpWindow.h"
#include "menus/HighScoreWindow.h"
#include "menus/MenuDragon.h"
#include "menus/MessageDialog.h"
#include "menus/OptionsWindow.h"
#include "widgets/UiButton.h"
#include "widgets/UiCheckBox.h"
#include "widgets/UiTrackBar.h"

#include <GL/gl.h>

#include <array>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// 27 is the ASCII Escape character. Every window in these tests treats it as close or back, and on
// the main menu it asks the program to quit.
constexpr int kEscape = 27;
constexpr int kF11 = 122;

// Helpers in canvas units on top of ProgramTest: clicks aimed at the middle of a control, thumb
// drags worked out from a value, and shortcuts that start a classic game, make one move or force a
// lost game. All of them feed queued input except loseWithAQualifyingScore, which edits the player
// and the board directly before it lets the game run.
class MenuFlow : public ProgramTest {
protected:
    // Aims at the middle of the control: half its texture's width across and half of
    // bandHeight(texture, 4) down from its position. Dialogs pass their own x and y as dx and dy,
    // so their controls' positions are taken relative to the dialog. A null control fails the test
    // and returns before any click is sent.
    void clickOn(const UiControl* c, float dx = 0.0f, float dy = 0.0f)
    {
        ASSERT_NE(c, nullptr);
        // The width comes from the texture rather than the control, so the aim point follows the
        // drawn picture.
        const float w = UiControl::textureWidth(c->texture());
        const float h = UiControl::bandHeight(c->texture(), 4);
        click(c->position().x + dx + w / 2.0f, c->position().y + dy + h / 2.0f);
    }
    // Main-menu buttons are looked up by enum, so tests name a button and never its coordinates.
    void clickButton(MainMenuWindow::Button b) { clickOn(menu().button(b)); }
    // Drags a track bar's thumb so that it lands on a value.
    void dragThumb(const UiTrackBar* bar, float toValue, float minimum, float maximum, float length)
    {
        // thumbDrag fills all three values; the drag then runs along the single row y, from the
        // thumb's current centre to the target.
        float x0, x1, y;
        thumbDrag(bar, toValue, minimum, maximum, length, x0, x1, y);
        drag(x0, y, x1, y);
    }
    // Where a drag of the thumb to a value starts and ends (canvas units).
    static void thumbDrag(const UiTrackBar* bar, float toValue, float minimum, float maximum, float length,
                          float& fromX, float& toX, float& y)
    {
        // bandHeight here takes 2, where clickOn passes 4, so the vertical centre is worked out
        // differently for a bar than for a button.
        const float w = UiControl::textureWidth(bar->texture());
        const float h = UiControl::bandHeight(bar->texture(), 2);
        y = bar->position().y + h / 2.0f;
        // The drag starts on the thumb's current centre, so a press there grabs the thumb and does
        // not count as a press on the track.
        fromX = bar->thumbLeft() + w / 2.0f;
        // Maps the value linearly onto the track's length and adds half a unit. For the level bar
        // (0..99 over 495) that is 5 units per level, so level 50 lies 250.5 right of the bar's x
        // plus half the texture width. For the volume bar (0..64 over 204), 32 lands 102.5 along.
        toX = bar->position().x + w / 2.0f + (toValue - minimum) * length / (maximum - minimum) + 0.5f;
    }
    // Play, then (with the classic box ticked) start; the game's intro is cut short.
    GameScreen* startClassicGame()
    {
        // On a fresh start Play opens the custom level window. When a game is held it opens the
        // continue dialog instead, and then this returns null.
        clickButton(MainMenuWindow::kPlay);
        CustomLevelWindow* custom = menu().customLevelWindow();
        // Returns null unless the custom level window is the top screen. A game left over from an
        // earlier run therefore fails the caller's ASSERT rather than being continued by accident.
        if (!custom || app->topScreen() != custom) return nullptr;
        // Ticks classic explicitly, because the window opens on the type last played.
        clickOn(custom->classicBox());
        clickOn(custom->okButton());
        GameScreen* game = menu().gameScreen();
        // A game that never hands the human a move on a settled board counts as not started.
        if (game && !humanToMove(*game)) return nullptr;
        return game;
    }
    // Runs until the human may choose a colour on a settled board.
    bool humanToMove(GameScreen& game)
    {
        // Clicks at the 800x600 canvas's centre while waiting, which cuts short the game's intro
        // and any screen that waits for a click.
        return ProgramTest::humanToMove(game, [this] { click(400, 300); });
    }
    // Clicks a cell whose colour the human may take; true once the move has been made.
    bool makeMove(GameScreen& game)
    {
        // The human's own colour is read from its start cell, and only a different allowed colour
        // makes a legal choice.
        const Field& f = game.field();
        const int humanColour = f.colourCode(f.humanStart().row, f.humanStart().col);
        for (int r = 0; r < f.rows(); ++r)
            for (int c = 0; c < f.width(); ++c) {
                // A negative colour code marks a cell outside the playable board, so it is skipped
                // along with the human's own colour and disallowed ones.
                const int colour = f.colourCode(r, c);
                if (colour < 0 || colour == humanColour || !f.colourAllowed(colour)) continue;
                const Vec3 p = f.centre(r, c);
                // Only the first eligible cell is clicked; the method returns right after that one
                // click.
                click(p.x, p.y);
                // The move counts as made once the human's turnState is no longer 1 or the turn
                // has passed from player 0. A click that changed neither returns false.
                return game.human()->turnState != 1 || game.currentPlayer() != 0;
            }
        // No eligible cell anywhere (a board fully taken or not yet filled) gives false without a
        // click.
        return false;
    }
    // The last life and no money to buy another: the computer takes the whole
    // board; true once the finished game asks for the name.
    bool loseWithAQualifyingScore(GameScreen& game)
    {
        Player& human = *game.human();
        // Zero lives and zero money leave no way to buy a life, so losing this board ends the game
        // rather than the level.
        human.lives = 0;
        human.money = 0;
        Field& field = game.field();
        const Field::Position own = field.humanStart();
        const Field::Position theirs = field.computerStart();
        // The computer's colour is taken from its own start cell, so painted cells join its zone.
        const int colour = field.colourCode(theirs.row, theirs.col);
        for (int r = 0; r < field.rows(); ++r)
            for (int c = 0; c < field.width(); ++c)
                if (field.colourCode(r, c) >= 0 && !(r == own.row && c == own.col)) field.setColour(r, c, colour);
        // The painted board must settle before the game notices the loss. Without this the edited
        // cells would sit unchecked.
        field.beginSettling();
        return until([&] {
            // Once the game is over but before the name dialog shows, centre clicks dismiss
            // whatever screens come first. Clicks stop once the dialog is up, so no click lands on
            // it.
            if (game.isGameOver() && !game.nameDialog()) click(400, 300);
            return game.nameDialog() != nullptr;
        });
    }
};

// Counts the frame loop's calls of the music's update.
class CountingMusic : public MusicControl {
public:
    // Reports no song, so code that waits for playback never sees one while this stands in. Only
    // update() keeps a count.
    bool isSongPlaying() const override { return false; }
    void setPlaylist(std::vector<std::string>) override {}
    void play(int) override {}
    void stop() override {}
    void setVolume(int) override {}
    void update() override { ++updates; }
    // Incremented by update() alone; the test compares it with the number of frames run.
    int updates = 0;
};

TEST_F(MenuFlow, FirstRunIsFullScreenAndStoresTheDefaults)
{
    // No settings file exists yet, so the first start uses the defaults. Those put the program in
    // full screen.
    start();
    EXPECT_TRUE(app->isFullScreen());
    EXPECT_EQ(app->topScreen(), program->mainMenu());
    // Escape on the main menu requests quit; stop() then lets the program write its state files.
    key(kEscape);
    EXPECT_TRUE(app->quitRequested());
    stop();

    // The files are decoded with their own key names ("settings", "highscores", "savedgame"), then
    // read as key/value pairs.
    const PropertyFile cfg = decode("data/dx.cfg", "settings");
    const std::pair<const char*, const char*> expected[] = {
        {"m_is_full_screen_loaded", "1"}, {"m_music_volume", "40"}, {"m_classic_level", "3"},
        {"m_adv_level", "3"},             {"m_sound", "1"},         {"m_hints", "1"},
        {"m_show_dragons", "1"},          {"m_sound_invert", "0"},  {"m_solo_level", "3"},
    };
    // Each missing key reads as "absent", which matches no expected value and names the key in the
    // failure.
    for (const auto& [k, v] : expected) EXPECT_EQ(cfg.getString(k, "absent"), v) << k;

    const PropertyFile top = decode("data/top7.tbl", "highscores");
    // 42 is three tables times seven rows times a name and a points entry.
    EXPECT_EQ(top.values().size(), 42u) << "three tables of seven names and points";
    EXPECT_EQ(top.getString("top7.rec_name001006", ""), "Nemo");
    EXPECT_EQ(top.getString("top7.rec_points000000", ""), "0");

    const PropertyFile saved = decode("data/saved.dat", "savedgame");
    // With no game played the saved file holds only the game name, one entry, and no gamedata
    // keys.
    EXPECT_EQ(saved.values().size(), 1u);
    EXPECT_EQ(saved.getString("menudata.gamename", ""), "tintra game");
    EXPECT_TRUE(std::filesystem::exists(path("game.log")));
}

TEST_F(MenuFlow, EveryWindowOpensAndClosesWithTheMouseAndWithEscape)
{
    windowedSettings();
    start();
    struct Case {
        // kept records whether the menu still holds the window after it closes. Only the custom
        // level window is kept; help and options are deleted.
        MainMenuWindow::Button button;
        std::function<MenuScreen*()> window;
        std::function<UiControl*()> close;
        bool kept;
    };
    MainMenuWindow& m = menu();
    // Each close lambda calls its window afresh, so it reads the window that is open at that
    // moment and never a pointer from an earlier round.
    const Case cases[] = {
        {MainMenuWindow::kHelp, [&] { return m.helpWindow(); }, [&] { return m.helpWindow()->closeButton(); }, false},
        {MainMenuWindow::kOptions, [&] { return m.optionsWindow(); },
         [&] { return m.optionsWindow()->closeButton(); }, false},
        {MainMenuWindow::kPlay, [&] { return m.customLevelWindow(); },
         [&] { return m.customLevelWindow()->closeButton(); }, true},
    };
    // Each window is closed by mouse in the first pass and by Escape in the second. The second
    // pass also proves that a kept window opens again.
    for (bool escape : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.button) + (escape ? " escape" : " mouse"));
            clickButton(c.button);
            ASSERT_NE(c.window(), nullptr);
            EXPECT_EQ(app->topScreen(), c.window());
            if (escape) key(kEscape);
            else clickOn(c.close());
            EXPECT_EQ(app->topScreen(), &m);
            // A deleted window's getter reads null after closing, and the kept one's does not.
            EXPECT_EQ(c.window() != nullptr, c.kept);
        }
        // The high-score window is the toolkit's; the menu opens and deletes it.
        clickButton(MainMenuWindow::kTop);
        ASSERT_NE(m.highScoreWindow(), nullptr);
        // The high-score window always opens on page 0, whichever way it was closed before.
        EXPECT_EQ(m.highScoreWindow()->page(), 0);
        if (escape) key(kEscape);
        else clickOn(m.highScoreWindow()->closeButton());
        EXPECT_EQ(app->topScreen(), &m);
        EXPECT_EQ(m.highScoreWindow(), nullptr);
    }
    // The custom level window was opened and closed twice without its OK, so no game may exist.
    EXPECT_EQ(m.gameScreen(), nullptr) << "closing the custom level window never starts a game";
    EXPECT_FALSE(app->quitRequested());
    key(kEscape);
    EXPECT_TRUE(app->quitRequested());
}

// The large backgrounds of the full-screen windows hold their pixels only
// while their window is open, the menu's own for the whole run; the kept
// custom level window lets its picture go when it closes and takes it again
// when it opens. An open window's background comes back with the other set.
TEST_F(MenuFlow, AWindowsBackgroundIsLoadedOnlyWhileTheWindowIsOpen)
{
    windowedSettings();
    start();
    const UiResources* ui = &program->ui()->resources();
    // A picture counts as loaded while its texture has a nonzero OpenGL name.
    auto loaded = [&](UiResources::Picture p) { return ui->picture(p)->glName() != 0; };
    // The centre of the screen's left edge, where no window has a control.
    auto leftEdge = [&] {
        // Renders before reading so the pixel shows what is open now, not a frame from before.
        app->render();
        std::array<unsigned char, 3> rgb{};
        // glReadPixels counts rows from the bottom. Row 300 is the middle of a 600-high window
        // from either end, so the flip does not matter here.
        glReadPixels(4, 300, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    };
    struct Case {
        MainMenuWindow::Button button;
        UiResources::Picture background;
    };
    const Case cases[] = {{MainMenuWindow::kHelp, UiResources::kHelpWindowBack},
                          {MainMenuWindow::kOptions, UiResources::kOptionsWindowBack},
                          {MainMenuWindow::kPlay, UiResources::kCustLevWnd},
                          {MainMenuWindow::kTop, UiResources::kTopWindowBack}};
    // The menu's own edge colour, kept to check that closing every window leaves the menu drawn as
    // before.
    const auto menuEdge = leftEdge();
    // Two rounds show that a background released on close is loaded again when its window reopens.
    // The second round also toggles F11 while the window is open.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(round) + " " + UiResources::kPictureKeys[c.background]);
            // Before each window opens, none of the four backgrounds may be held, including the
            // one just closed.
            for (const Case& other : cases) EXPECT_FALSE(loaded(other.background));
            clickButton(c.button);
            ASSERT_NE(app->topScreen(), &menu());
            EXPECT_TRUE(loaded(c.background));
            // An all-zero pixel would mean nothing was drawn at the edge.
            EXPECT_NE(leftEdge(), (std::array<unsigned char, 3>{})) << "the window draws its background";
            if (round == 1) {
                // F11 switches the picture set. The open window's background must be loaded again
                // for the new mode, then again on the way back.
                key(kF11);
                EXPECT_TRUE(loaded(c.background)) << "in use: loaded again for the full screen";
                key(kF11);
            }
            key(kEscape);
            ASSERT_EQ(app->topScreen(), &menu());
            EXPECT_FALSE(loaded(c.background));
        }
    }
    // The main window's background stays loaded through every open and close.
    EXPECT_TRUE(loaded(UiResources::kMainWindowBack));
    EXPECT_EQ(leftEdge(), menuEdge);
}

TEST_F(MenuFlow, AGameStaysContinuesAndResumesAtTheStartOfTheHumansLastTurn)
{
    windowedSettings();
    start();
    GameScreen* game = startClassicGame();
    ASSERT_NE(game, nullptr);
    // Type 0 and level 0 are what a classic game started from startClassicGame reports.
    EXPECT_EQ(game->gameType(), 0);
    EXPECT_EQ(game->levelNumber(), 0);
    EXPECT_EQ(app->topScreen(), game);
    ASSERT_TRUE(makeMove(*game));
    // One human move, then waiting until the human is to move again, puts the game at the start of
    // a later human turn.
    ASSERT_TRUE(humanToMove(*game)) << "the computer answered and the turn came back";

    key(kEscape);
    EXPECT_EQ(app->topScreen(), program->mainMenu());
    // Escape from a running game returns to the menu and keeps the game.
    EXPECT_EQ(menu().gameScreen(), game) << "a game left before it is over stays";

    clickButton(MainMenuWindow::kPlay);
    ContinueDialog* dialog = menu().continueDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(app->topWindow(), dialog);
    // The dialog shows the level one-based: level number 0 appears as 1.
    EXPECT_EQ(dialog->level(), 1);
    // The current score includes the zone still on the board and the total does not. Asserting
    // they differ makes the next check able to tell which one the dialog shows.
    ASSERT_GT(game->currentScore(), game->totalScore()) << "the zone on the board must not count yet";
    EXPECT_EQ(dialog->score(), game->totalScore()) << "the score the game's panel shows";
    // The continue button sits in the dialog, so the dialog's origin is added to the click.
    clickOn(dialog->continueButton(), dialog->x(), dialog->y());
    // Two frames let the dialog close and the game come back on top.
    frames(2);
    EXPECT_EQ(app->topWindow(), nullptr);
    EXPECT_EQ(app->topScreen(), game);

    // Board and money are recorded at the start of the human's turn, and the saved file must hold
    // exactly these.
    const std::string snapshot = game->field().snapshot();
    const int money = game->human()->money;
    key(kEscape);
    // The first Escape leaves the game for the menu, the second quits, and stop() then writes
    // saved.dat.
    key(kEscape);
    EXPECT_TRUE(app->quitRequested());
    stop();

    const PropertyFile saved = decode("data/saved.dat", "savedgame");
    EXPECT_EQ(saved.getString("menudata.gamename", ""), "tintra game");
    EXPECT_EQ(saved.getString("gamedata.gametype", ""), "0");
    EXPECT_EQ(saved.getString("gamedata.level_num", ""), "0");
    EXPECT_EQ(saved.getString("gamedata.m_game_type", ""), "0");
    // find returning 0 means the stored path pattern starts with the classic levels folder.
    EXPECT_EQ(saved.getString("gamedata.dir_pattern", "").find("dat/levels_classic"), 0u);
    EXPECT_EQ(saved.getString("gamedata.playerlifes", ""), "3");
    EXPECT_EQ(saved.getInt("gamedata.playermoney", -1), money);
    EXPECT_EQ(saved.getString("gamedata.fieldstate", ""), snapshot);
    // rfind with position 0 can only match at the start, so this checks the snapshot's prefix.
    EXPECT_EQ(snapshot.rfind("000 ", 0), 0u);

    start();
    // The game is rebuilt from saved.dat at start-up, before Play is pressed.
    GameScreen* restored = menu().gameScreen();
    ASSERT_NE(restored, nullptr) << "the saved game is offered again";
    EXPECT_EQ(restored->field().snapshot(), snapshot);
    clickButton(MainMenuWindow::kPlay);
    ASSERT_NE(menu().continueDialog(), nullptr);
    clickOn(menu().continueDialog()->continueButton(), menu().continueDialog()->x(), menu().continueDialog()->y());
    frames(2);
    EXPECT_EQ(app->topScreen(), restored);
    EXPECT_EQ(restored->human()->money, money);
    // A continued game starts with its hint counter already at the limit, so no tutorial hints
    // run.
    EXPECT_EQ(restored->hintCounter(), program->gameResources()->hintLimit()) << "no tutorial in a continued game";
}

TEST_F(MenuFlow, ContinueAfterTheOfferedGameWasReplacedNeverShowsIt)
{
    windowedSettings();
    start();
    ASSERT_NE(startClassicGame(), nullptr);
    key(kEscape);
    // stop() writes the held game to saved.dat, so the next start finds one to offer.
    stop();   // stores the game
    start();
    clickButton(MainMenuWindow::kPlay);
    ContinueDialog* dialog = menu().continueDialog();
    ASSERT_NE(dialog, nullptr);
    // The held game is replaced while the dialog still offers the old one.
    ASSERT_TRUE(menu().loadSavedGame());
    clickOn(dialog->continueButton(), dialog->x(), dialog->y());
    frames(2);
    // The cast gives both sides the same pointer type for comparison. The freshly loaded game must
    // not become the top screen.
    EXPECT_NE(app->topScreen(), static_cast<WindowSlots*>(menu().gameScreen()));
    EXPECT_EQ(app->topScreen(), menu().customLevelWindow()) << "a new game is offered instead";
}

TEST_F(MenuFlow, ANewGameOverAGameInProgressAsksBeforeThrowingItAway)
{
    windowedSettings();
    start();
    GameScreen* game = startClassicGame();
    ASSERT_NE(game, nullptr);
    key(kEscape);
    ASSERT_EQ(menu().gameScreen(), game);
    // Play with a held game opens the continue dialog, and its new-game button raises a confirming
    // question. Null is returned when either dialog is missing.
    auto askForANewGame = [&]() -> MessageDialog* {
        clickButton(MainMenuWindow::kPlay);
        ContinueDialog* offer = menu().continueDialog();
        if (!offer) return nullptr;
        // The new-game button is also placed relative to the dialog's origin.
        clickOn(offer->newGameButton(), offer->x(), offer->y());
        frames(2);
        return menu().messageDialog();
    };
    // Cancel and Escape keep the game and stay on the menu.
    const std::function<void(MessageDialog&)> refusals[] = {
        [&](MessageDialog& question) { clickOn(question.cancelButton(), question.x(), question.y()); },
        [&](MessageDialog&) { key(kEscape); },
    };
    // Both refusals run on the same held game; the second pass shows the first refusal left
    // everything as it was.
    for (const auto& refuse : refusals) {
        MessageDialog* question = askForANewGame();
        ASSERT_NE(question, nullptr) << "a new game asks first";
        EXPECT_EQ(app->topWindow(), question);
        EXPECT_EQ(app->topScreen(), program->mainMenu());
        // Checked before refuse() so the cancel case never clicks through a null control.
        ASSERT_NE(question->cancelButton(), nullptr);
        refuse(*question);
        frames(2);
        EXPECT_EQ(menu().messageDialog(), nullptr);
        EXPECT_EQ(app->topWindow(), nullptr);
        EXPECT_EQ(app->topScreen(), program->mainMenu());
        EXPECT_EQ(menu().gameScreen(), game) << "the game in progress is kept";
    }
    // OK leads on to the choice of the new game.
    MessageDialog* question = askForANewGame();
    ASSERT_NE(question, nullptr);
    // OK throws the held game away and opens the custom level window in place of the question.
    clickOn(question->okButton(), question->x(), question->y());
    frames(2);
    EXPECT_EQ(app->topWindow(), nullptr);
    ASSERT_NE(menu().customLevelWindow(), nullptr);
    EXPECT_EQ(app->topScreen(), menu().customLevelWindow());
}

TEST_F(MenuFlow, TheNewGameWindowOpensOnClassicThenOnTheTypeLastPlayed)
{
    windowedSettings();
    start();
    clickButton(MainMenuWindow::kPlay);
    CustomLevelWindow* custom = menu().customLevelWindow();
    ASSERT_NE(custom, nullptr);
    EXPECT_TRUE(custom->classicBox()->isTicked()) << "the gentle start";
    EXPECT_FALSE(custom->advancedBox()->isTicked());
    EXPECT_EQ(custom->gameType(), 0);
    clickOn(custom->advancedBox());
    // Ticking advanced and starting a game makes type 1 the last played, and stop() stores it as
    // m_last_game_type.
    clickOn(custom->okButton());
    ASSERT_NE(menu().gameScreen(), nullptr);
    EXPECT_EQ(menu().gameScreen()->gameType(), 1);
    stop();
    EXPECT_EQ(decode("data/dx.cfg", "settings").getString("m_last_game_type", ""), "1");

    // Without this, the game stored at stop would make Play open the continue dialog instead of
    // the custom level window.
    std::filesystem::remove(path("data/saved.dat"));
    start();
    clickButton(MainMenuWindow::kPlay);
    custom = menu().customLevelWindow();
    ASSERT_NE(custom, nullptr);
    // The window now opens on the stored type rather than on classic.
    EXPECT_TRUE(custom->advancedBox()->isTicked()) << "the type last played";
    EXPECT_FALSE(custom->classicBox()->isTicked());

    // The solo garden starts from its own box, and the window opens on it next time.
    clickOn(custom->soloBox());
    clickOn(custom->okButton());
    ASSERT_NE(menu().gameScreen(), nullptr);
    // The solo box gives a game of type kMoving, which the settings store as "2".
    EXPECT_EQ(menu().gameScreen()->gameType(), GameScreen::kMoving);
    stop();
    EXPECT_EQ(decode("data/dx.cfg", "settings").getString("m_last_game_type", ""), "2");
    // Removed again so that the next Play opens the new-game window.
    std::filesystem::remove(path("data/saved.dat"));
    start();
    clickButton(MainMenuWindow::kPlay);
    custom = menu().customLevelWindow();
    ASSERT_NE(custom, nullptr);
    EXPECT_TRUE(custom->soloBox()->isTicked());
    EXPECT_FALSE(custom->advancedBox()->isTicked());
    EXPECT_FALSE(custom->classicBox()->isTicked());
}

TEST_F(MenuFlow, TheLevelBarAnswersTheArrowKeysTheWheelAndAPressOnTheTrack)
{
    windowedSettings();
    start();
    clickButton(MainMenuWindow::kPlay);
    CustomLevelWindow* custom = menu().customLevelWindow();
    ASSERT_NE(custom, nullptr);
    // The level index starts at 0 and is zero-based throughout.
    ASSERT_EQ(custom->level(), 0);
    key(platform::Keyboard::kRight);
    key(platform::Keyboard::kRight);
    key(platform::Keyboard::kLeft);
    // Two right presses and one left press move the index 0 -> 1 -> 2 -> 1.
    EXPECT_EQ(custom->level(), 1);
    EXPECT_EQ(custom->preview()->levelNumber(), 1) << "the preview follows";

    // A wheel step of 3 from level 1 gives 4, then -2 gives 2. The three frames give the program
    // time to read each wheel event.
    ASSERT_TRUE(platform::InputFeed::wheel(3));
    frames(3);
    EXPECT_EQ(custom->level(), 4);
    ASSERT_TRUE(platform::InputFeed::wheel(-2));
    frames(3);
    EXPECT_EQ(custom->level(), 2);

    float fromX, toX, y;
    // Only the target point is used, for a single press on the track. At 5 units per level, level
    // 50 lies 250.5 units along the track.
    thumbDrag(custom->levelBar(), 50.0f, 0.0f, 99.0f, 495.0f, fromX, toX, y);
    click(toX, y);
    EXPECT_EQ(custom->level(), 50) << "a press on the track brings the thumb there";
    // A press on the track moves the thumb there without starting a drag.
    EXPECT_FALSE(custom->levelBar()->isDragging());
    EXPECT_EQ(app->topScreen(), custom);
}

TEST_F(MenuFlow, WithoutABrowserTheMakersPagesSayTheyCouldNotBeOpened)
{
    windowedSettings();
    start();
    // Nothing on the PATH: no opener to be found.
    const std::string nowhere = path("no-programs");
    std::filesystem::create_directories(nowhere);
    // PATH points at the empty directory from here on in this test.
    const EnvVar noOpener("PATH", nowhere.c_str());
    for (const MainMenuWindow::Button page : {MainMenuWindow::kSite, MainMenuWindow::kGifts}) {
        SCOPED_TRACE(page);
        clickButton(page);
        MessageDialog* notice = menu().messageDialog();
        ASSERT_NE(notice, nullptr) << "the player is told";
        EXPECT_EQ(notice->title(), "The page could not be opened");
        // A notice with only an OK button: no cancel control is created.
        EXPECT_EQ(notice->cancelButton(), nullptr);
        EXPECT_EQ(app->topWindow(), notice);
        // A failed open must not minimise the program.
        EXPECT_FALSE(app->isMinimized()) << "the game stays in view";
        clickOn(notice->okButton(), notice->x(), notice->y());
        frames(2);
        EXPECT_EQ(menu().messageDialog(), nullptr);
        EXPECT_EQ(app->topWindow(), nullptr);
        EXPECT_EQ(app->topScreen(), program->mainMenu());
    }
}

TEST_F(MenuFlow, BrokenStateFilesStartNormallyWithDefaults)
{
    // The two-argument constructor keeps all 30 bytes, including the embedded zero byte that a
    // plain C string would end at.
    const std::string garbage = std::string("\x07\xff\x00 not a property file = \n\x80\x81", 30);
    PropertyFile shortBoard;
    shortBoard.setInt("gamedata.gametype", 0);
    // A well-formed file whose field state is too short for a board.
    shortBoard.setString("gamedata.fieldstate", "000 60 01");
    shortBoard.setString("gamedata.dir_pattern", "dat/levels_classic/lev%03d.raw");
    shortBoard.setInt("gamedata.levels_count", 20);
    shortBoard.setInt("gamedata.m_game_type", 0);
    struct Case {
        const char* name;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"garbage saved game", [&] { testfiles::writeBytes(path("data/saved.dat"), garbage); }},
        {"board too short", [&] { ASSERT_TRUE(shortBoard.save(path("data/saved.dat"), PropertyFile::kSavedGameKey)); }},
        {"no game type", [&] {
             PropertyFile p;
             p.setString("menudata.gamename", "tintra game");
             ASSERT_TRUE(p.save(path("data/saved.dat"), PropertyFile::kSavedGameKey));
         }},
        {"garbage settings and scores", [&] {
             testfiles::writeBytes(path("data/dx.cfg"), garbage);
             testfiles::writeBytes(path("data/top7.tbl"), garbage);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty data directory, so only its own broken file is present.
        std::filesystem::remove_all(stateDir / "data");
        std::filesystem::create_directories(stateDir / "data");
        c.write();
        start();
        EXPECT_EQ(menu().gameScreen(), nullptr);
        // The high-score table falls back to defaults with named entries even when its file is
        // garbage.
        EXPECT_EQ(menu().highScores().entryName(0, 0).empty(), false);
        clickButton(MainMenuWindow::kPlay);
        // No game was restored, so Play skips the continue dialog and goes straight to the
        // new-game window.
        EXPECT_EQ(menu().continueDialog(), nullptr);
        EXPECT_EQ(app->topScreen(), menu().customLevelWindow());
        stop();
    }
}

TEST_F(MenuFlow, FullScreenAndBackRestoresTheWindowFromTheBoxAndFromF11)
{
    windowedSettings(100, 120);
    start();
    int left, top, right, bottom;
    // The windowed rectangle before any switch; both ways back to windowed must restore it
    // exactly.
    ASSERT_TRUE(app->windowRect(left, top, right, bottom));
    const std::array<int, 4> before{left, top, right, bottom};

    clickButton(MainMenuWindow::kOptions);
    OptionsWindow* options = menu().optionsWindow();
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->fullScreenBox()->isTicked());
    clickOn(options->fullScreenBox());
    EXPECT_TRUE(app->isFullScreen());
    // A full-screen window cannot be moved; it becomes movable again once windowed.
    EXPECT_FALSE(options->isMovable());
    // In full screen the client area is wider than the 800-unit canvas.
    EXPECT_GT(app->clientRect().width(), 800);
    clickOn(options->fullScreenBox());
    EXPECT_FALSE(app->isFullScreen());
    EXPECT_TRUE(options->isMovable());
    ASSERT_TRUE(app->windowRect(left, top, right, bottom));
    EXPECT_EQ((std::array<int, 4>{left, top, right, bottom}), before);

    key(kF11);
    EXPECT_TRUE(app->isFullScreen());
    // F11 switches through the options window's box, so the box ticks as well.
    EXPECT_TRUE(options->fullScreenBox()->isTicked()) << "F11 goes through the box";
    // Escape closes the options window here; the second F11 then works from the main menu.
    key(kEscape);
    key(kF11);
    EXPECT_FALSE(app->isFullScreen());
    ASSERT_TRUE(app->windowRect(left, top, right, bottom));
    EXPECT_EQ((std::array<int, 4>{left, top, right, bottom}), before);
    key(kEscape);
    stop();
    // The last mode was windowed, so the stored full-screen flag is "0".
    EXPECT_EQ(decode("data/dx.cfg", "settings").getString("m_is_full_screen_loaded", ""), "0");
}

TEST_F(MenuFlow, VolumeZeroStopsTheMusicAndRaisingItRestartsIt)
{
    windowedSettings();
    start();
    // The test needs the real player to read its playlist, so a different music implementation
    // stops the test here.
    auto* music = dynamic_cast<MusicPlayer*>(&app->music());
    ASSERT_NE(music, nullptr);
    FileSystem& files = *program->files();
    // Without a menu tune in the data, a short generated module is added under the same name. The
    // menu music is then started again so the player picks it up.
    if (!files.read("music/menu.xm").found) {
        // Data built without music: a tune of a few seconds stands in.
        XmModule tune = xmtest::simpleSong(2, 64);
        tune.orders.assign(8, 0);
        tune.patterns[0].at(0, 0) = {49, 1, 0, 0, 0};
        files.addData("music/menu.xm", XmWriter::write(tune), false);
        MenuScreen::playMenuMusic(app->music(), true);
    }
    // Playback that never starts means no audio output, and the test is skipped rather than
    // failed.
    if (!until([&] { return music->isSongPlaying(); }, 50)) GTEST_SKIP() << "no audio output";
    EXPECT_EQ(music->playlist(), std::vector<std::string>{"music/menu.xm"});

    clickButton(MainMenuWindow::kOptions);
    UiTrackBar* bar = menu().optionsWindow()->volumeBar();
    // Volume 0 over a 204-unit track must stop playback outright.
    dragThumb(bar, 0.0f, 0.0f, 64.0f, 204.0f);
    EXPECT_EQ(settings().musicVolume, 0);
    EXPECT_FALSE(music->isSongPlaying());
    dragThumb(bar, 32.0f, 0.0f, 64.0f, 204.0f);
    // 32 lies 102.5 units along the track, and rounding in the bar may give 31 to 33.
    EXPECT_NEAR(settings().musicVolume, 32, 1);
    EXPECT_TRUE(until([&] { return music->isSongPlaying(); }, 50));
    key(kEscape);
    key(kEscape);
    stop();
    // The stored volume matches the last drag, again within one.
    EXPECT_NEAR(decode("data/dx.cfg", "settings").getInt("m_music_volume", -1), 32, 1);
}

// The controls of every window click through the program's own sound
// effects, and the options' sound box silences them at once.
TEST_F(MenuFlow, ControlsClickThroughTheProgramsSoundEffects)
{
    windowedSettings();
    start();
    CSoundManager* sound = program->sound();
    ASSERT_NE(sound, nullptr);
    // Click sounds are counted only with a device and a loaded click effect; otherwise the test is
    // skipped.
    if (!sound->hasDevice() || !sound->has(CSoundManager::kButtonClick)) GTEST_SKIP() << "no audio device";
    const auto clicks = [&] { return sound->starts(CSoundManager::kButtonClick); };
    // The count since start-up is unknown, so every expectation is relative to this baseline.
    const int before = clicks();

    clickButton(MainMenuWindow::kOptions);
    OptionsWindow* options = menu().optionsWindow();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(clicks(), before + 1) << "the main menu's button";
    clickOn(options->hintsBox());
    EXPECT_EQ(clicks(), before + 2) << "the options window's box";
    clickOn(options->soundBox());
    // The sound box's own click counts before it turns the sound off.
    EXPECT_EQ(clicks(), before + 3) << "the sound box clicks as it is pressed, before it switches the sound off";
    EXPECT_FALSE(program->settings().soundOn);
    clickOn(options->hintsBox());
    EXPECT_EQ(clicks(), before + 3) << "no click while the sound is off";
}

TEST_F(MenuFlow, CustomLevelLocksLevelsBeyondTheFurthestReached)
{
    windowedSettings();
    start();
    clickButton(MainMenuWindow::kPlay);
    CustomLevelWindow* custom = menu().customLevelWindow();
    ASSERT_NE(custom, nullptr);
    EXPECT_TRUE(custom->classicBox()->isTicked());
    EXPECT_FALSE(custom->advancedBox()->isTicked());
    EXPECT_EQ(custom->level(), 0);

    // Each type keeps its own furthest level.
    settings().soloLevel = 6;
    struct Case {
        int type;
        int level;
        bool open;
    };
    // Zero-based levels below the type's furthest level are open. Solo with 6: index 5 is open and
    // 6 is locked. Advanced and classic with 3: index 2 is open and 3 is locked.
    const Case cases[] = {{2, 5, true}, {2, 6, false}, {1, 3, false}, {1, 2, true}, {0, 3, false}, {0, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " level " + std::to_string(c.level + 1));
        UiCheckBox* const boxes[3] = {custom->classicBox(), custom->advancedBox(), custom->soloBox()};
        clickOn(boxes[c.type]);
        EXPECT_EQ(custom->gameType(), c.type);
        // The three boxes act as one choice: ticking one unticks the other two.
        for (int t = 0; t < 3; ++t) EXPECT_EQ(boxes[t]->isTicked(), t == c.type) << "one box ticked";
        // At 5 units per level, level 3 lies 15.5 units along the track.
        dragThumb(custom->levelBar(), static_cast<float>(c.level), 0.0f, 99.0f, 495.0f);
        ASSERT_EQ(custom->level(), c.level);
        // Two frames let the preview load the chosen level before its number is checked.
        frames(2);
        EXPECT_EQ(custom->preview()->levelNumber(), c.level);
        EXPECT_EQ(custom->levelOpen(), c.open);
        // A locked level greys the start button.
        EXPECT_EQ(custom->okButton()->isDisabled(), !c.open);
    }
    // Locked: the start button does nothing.
    dragThumb(custom->levelBar(), 3.0f, 0.0f, 99.0f, 495.0f);
    frames(2);
    clickOn(custom->okButton());
    // Classic level index 3 is locked, so the click leaves the custom window on top and creates no
    // game.
    EXPECT_EQ(app->topScreen(), custom);
    EXPECT_EQ(menu().gameScreen(), nullptr);
}

// The dragons fly behind the buttons: one over a button leaves its label as it was.
TEST_F(MenuFlow, DragonsNeverCoverAButtonsLabel)
{
    windowedSettings();
    start();
    MainMenuWindow& window = menu();
    // The Play button's area in canvas units; its top-left and size mark out the pixels read.
    const UiControl::Area a = window.button(MainMenuWindow::kPlay)->area();
    const int x = static_cast<int>(a.left), y = static_cast<int>(a.top);
    const int w = static_cast<int>(a.width), h = static_cast<int>(a.height);
    auto buttonPixels = [&] {
        std::vector<uint8_t> rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        // OpenGL rows count from the bottom of the 600-high window, so the row of the button's
        // bottom edge is 600 - y - h.
        glReadPixels(x, 600 - y - h, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    };
    // The flock is moved out and the menu's list emptied, so the first render shows the button
    // with no dragons at all.
    std::vector<MenuDragon> flock = std::move(window.dragons());
    ASSERT_FALSE(flock.empty());
    window.dragons().clear();
    window.render();
    const std::vector<uint8_t> bare = buttonPixels();
    // Every dragon is placed on the button's centre, where it would cover the label if drawn in
    // front.
    for (MenuDragon& d : flock) d.setPosition({a.left + a.width / 2.0f, a.top + a.height / 2.0f, 0.0f});
    window.dragons() = std::move(flock);
    window.render();
    const std::vector<uint8_t> flown = buttonPixels();
    // Only where the button's picture is see-through (its rounded corners) may
    // a dragon show: a few dozen pixels, where one over the label changes a
    // tenth of the button.
    int differing = 0;
    for (size_t i = 0; i + 2 < bare.size(); i += 3)
        differing += std::abs(bare[i] - flown[i]) + std::abs(bare[i + 1] - flown[i + 1]) +
                         std::abs(bare[i + 2] - flown[i + 2]) > 30;
    // w*h/50 allows 2% of the button, well under the tenth a dragon over the label would change.
    EXPECT_LT(differing, w * h / 50);
}

// The lock drawn over the preview is the pack's own picture: wherever the
// picture is opaque the screen shows its colours, whatever texture the preview
// left bound (a sprite sheet of bees).
TEST_F(MenuFlow, LockedLevelShowsTheLockPicture)
{
    windowedSettings();
    start();
    // Dragons and the pointer could otherwise cover part of the lock.
    settings().showDragons = false;   // nothing may fly over the lock
    clickButton(MainMenuWindow::kPlay);
    CustomLevelWindow* custom = menu().customLevelWindow();
    ASSERT_NE(custom, nullptr);
    // Classic level index 3 is locked under the default of 3.
    dragThumb(custom->levelBar(), 3.0f, 0.0f, 99.0f, 495.0f);
    frames(2);
    ASSERT_FALSE(custom->levelOpen());

    // The lock picture is read from the program's own data and decoded, then compared pixel by
    // pixel with what is drawn.
    const FileData file = program->files()->read("mui/locked.tga");
    const Image lock = decodeTga(file.data(), file.size());
    ASSERT_TRUE(lock.valid());
    // Four components are needed, since alpha decides which pixels are compared.
    ASSERT_EQ(lock.components, 4);
    custom->render();
    std::vector<uint8_t> screen(static_cast<size_t>(lock.width) * static_cast<size_t>(lock.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // The picture's top row lies at y = 210 of the 600-pixel canvas; both count rows from the bottom.
    glReadPixels(120, 600 - 210 - lock.height, lock.width, lock.height, GL_RGBA, GL_UNSIGNED_BYTE, screen.data());
    int opaque = 0, same = 0;
    for (size_t i = 0; i < screen.size(); i += 4) {
        // Only fully opaque picture pixels are compared; blended ones depend on what lies under
        // them.
        if (lock.pixels[i + 3] != 255) continue;
        ++opaque;
        bool near = true;
        // Each colour channel may differ by up to 8 and the pixel still counts as the same.
        for (size_t c = 0; c < 3; ++c) near = near && std::abs(screen[i + c] - lock.pixels[i + c]) <= 8;
        same += near;
    }
    ASSERT_GT(opaque, 1000) << "the padlock and its label are opaque";
    // The menu pointer may cover a corner of it.
    EXPECT_GE(same, opaque * 97 / 100) << same << " of " << opaque << " opaque pixels match";
}

// Under the lock the whole preview is dimmed alike, its top rows as much as
// the rest: a level shown open and then locked loses the same share of its
// brightness in a strip along the well's top edge as in one along its left side.
TEST_F(MenuFlow, LockedLevelDimsTheWholePreview)
{
    windowedSettings();
    start();
    AppSettings& settings = program->settings();
    settings.showDragons = false;
    clickButton(MainMenuWindow::kPlay);
    CustomLevelWindow* custom = menu().customLevelWindow();
    ASSERT_NE(custom, nullptr);
    // Advanced level index 3 is open or locked depending only on advancedLevel, which the test
    // sets directly below.
    clickOn(custom->advancedBox());
    dragThumb(custom->levelBar(), 3.0f, 0.0f, 99.0f, 495.0f);
    // The preview's flowers grow in first.
    frames(150);

    // Mean brightness of canvas rectangles (left, top, width, height) as drawn now.
    struct Strip {
        const char* where;
        int left, top, width, height;
    };
    // Canvas rectangles of left, top, width and height: one along the well's top edge and one down
    // its left side.
    const Strip strips[] = {{"top edge", 180, 192, 196, 14}, {"left side", 178, 214, 56, 112}};
    const auto brightness = [&](const Strip& s) {
        custom->render();
        std::vector<uint8_t> rgb(static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        // Rows flipped as in the other reads: 600 - top - height is the rectangle's bottom row in
        // OpenGL.
        glReadPixels(s.left, 600 - s.top - s.height, s.width, s.height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        double sum = 0;
        for (uint8_t v : rgb) sum += v;
        return sum / static_cast<double>(rgb.size());
    };
    // With a furthest level of 10, index 3 is open, and this reading is the undimmed one.
    settings.advancedLevel = 10;
    ASSERT_TRUE(custom->levelOpen());
    double open[2];
    for (int i = 0; i < 2; ++i) open[i] = brightness(strips[i]);
    // Dropping the furthest level to 3 locks the same level, with no other change to the window.
    settings.advancedLevel = 3;
    ASSERT_FALSE(custom->levelOpen());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(strips[i].where);
        // The locked brightness as a share of the open one. Between 0.2 and 0.75 means dimmed but
        // still visible, in both strips alike.
        const double kept = brightness(strips[i]) / open[i];
        EXPECT_LT(kept, 0.75) << "the preview's " << strips[i].where << " is not dimmed under the lock";
        EXPECT_GT(kept, 0.2);
    }
}

// The preview is a garden seen small, insects and all: what flies in from
// beyond its edges shows only inside the well, never over the frame and the
// panel round it.
TEST_F(MenuFlow, PreviewStaysInsideItsWell)
{
    windowedSettings();
    start();
    settings().showDragons = false;
    clickButton(MainMenuWindow::kPlay);
    CustomLevelWindow* custom = menu().customLevelWindow();
    ASSERT_NE(custom, nullptr);
    // The pointer (and its sparkle) far from the preview.
    send(platform::Event::Type::MouseMove, 700, 580);
    frames(1);
    // Bands of the frame and the panel just outside the well (left, top, width, height).
    struct Band {
        int left, top, width, height;
    };
    // Four bands just outside the well, given as left, top, width and height: above, below, left
    // and right.
    const Band bands[] = {{160, 172, 236, 14}, {160, 338, 236, 14}, {158, 186, 12, 152}, {386, 186, 12, 152}};
    const auto read = [&](const Band& b) {
        std::vector<uint8_t> rgb(static_cast<size_t>(b.width) * static_cast<size_t>(b.height) * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(b.left, 600 - b.top - b.height, b.width, b.height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    };
    // As the window was drawn before anything flew in.
    custom->render();
    std::vector<std::vector<uint8_t>> first;
    for (const Band& b : bands) first.push_back(read(b));
    int mostChanged = 0;
    // The preview's insects bring its coins in during its first seconds.
    for (int frame = 0; frame < 150; ++frame) {
        frames(1);
        custom->render();
        for (size_t i = 0; i < std::size(bands); ++i) {
            const std::vector<uint8_t> now = read(bands[i]);
            int changed = 0;
            for (size_t p = 0; p < now.size(); p += 3)
                changed += std::abs(now[p] - first[i][p]) + std::abs(now[p + 1] - first[i][p + 1]) +
                                   std::abs(now[p + 2] - first[i][p + 2]) >
                           24;
            // Only the largest count over all bands and frames is kept; any nonzero value fails.
            mostChanged = std::max(mostChanged, changed);
        }
    }
    EXPECT_EQ(mostChanged, 0) << "something of the preview was drawn over its frame";
}

// The start button is refused on a locked level even when the drag to it and
// the click on start come in one batch, before any frame has greyed the
// button; and a level that is locked when the window closes starts nothing,
// whichever came first.
TEST_F(MenuFlow, ALockedLevelNeverStartsWhateverTheOrderOfEvents)
{
    windowedSettings();
    start();
    clickButton(MainMenuWindow::kPlay);
    CustomLevelWindow* custom = menu().customLevelWindow();
    ASSERT_NE(custom, nullptr);
    const UiControl* ok = custom->okButton();
    // The start button's centre is fixed before the loop; both orders of events click the same
    // point.
    const float okX = ok->position().x + UiControl::textureWidth(ok->texture()) / 2.0f;
    const float okY = ok->position().y + UiControl::bandHeight(ok->texture(), 4) / 2.0f;
    struct Case {
        const char* what;
        bool startFirst;
    };
    for (const Case& c : {Case{"drag, then start", false}, Case{"start, then drag", true}}) {
        SCOPED_TRACE(c.what);
        // The window may have closed in the first case, so Play reopens it for the second.
        if (app->topScreen() != custom) clickButton(MainMenuWindow::kPlay);
        ASSERT_EQ(app->topScreen(), custom);
        // Level index 2 is open under the classic default of 3, so the button starts enabled in
        // each case.
        dragThumb(custom->levelBar(), 2.0f, 0.0f, 99.0f, 495.0f);
        ASSERT_TRUE(custom->levelOpen());
        ASSERT_FALSE(custom->okButton()->isDisabled());
        // Both gestures are queued before the program sees any of them.
        const auto queueStart = [&] {
            send(platform::Event::Type::MouseMove, static_cast<int>(okX), static_cast<int>(okY));
            send(platform::Event::Type::LButtonDown, static_cast<int>(okX), static_cast<int>(okY), 0,
                 platform::Events::kLeftButton);
            send(platform::Event::Type::LButtonUp, static_cast<int>(okX), static_cast<int>(okY));
        };
        float fromX, toX, y;
        thumbDrag(custom->levelBar(), 3.0f, 0.0f, 99.0f, 495.0f, fromX, toX, y);
        const auto queueDrag = [&] {
            // The drag starts on the thumb's centre and moves with the left button held, ending on
            // level index 3, which is locked.
            send(platform::Event::Type::LButtonDown, static_cast<int>(fromX), static_cast<int>(y), 0,
                 platform::Events::kLeftButton);
            send(platform::Event::Type::MouseMove, static_cast<int>(toX), static_cast<int>(y), 0,
                 platform::Events::kLeftButton);
            send(platform::Event::Type::LButtonUp, static_cast<int>(toX), static_cast<int>(y));
        };
        if (c.startFirst) {
            queueStart();
            queueDrag();
        } else {
            queueDrag();
            queueStart();
        }
        // All six queued events are handled across these frames.
        frames(3);
        EXPECT_EQ(custom->level(), 3);
        EXPECT_FALSE(custom->levelOpen());
        EXPECT_EQ(menu().gameScreen(), nullptr);
        // Depending on the order, the window may stay open or have closed to the menu. Either way
        // no game starts.
        EXPECT_TRUE(app->topScreen() == custom || app->topScreen() == &menu());
    }
}

TEST_F(MenuFlow, AQualifyingFinishedGameAsksForTheNameAndShowsItsPage)
{
    windowedSettings();
    start();
    GameScreen* game = startClassicGame();
    ASSERT_NE(game, nullptr);
    const Field& field = game->field();
    // The streamed state (game over, finished, board state, lives, score) is printed only when no
    // name dialog appears.
    ASSERT_TRUE(loseWithAQualifyingScore(*game))
        << "the name is asked for; over " << game->isGameOver() << " finished " << field.finished() << " state "
        << field.state() << " lives " << game->human()->lives << " score " << game->totalScore();
    // The name goes in as three Char events, one per letter; the string's end marker is not
    // iterated.
    for (char ch : std::string("Ann")) {
        platform::Event e;
        e.type = platform::Event::Type::Char;
        e.ch = ch;
        platform::Events::inject(e);
    }
    // 13 is Enter, which accepts the typed name.
    key(13);
    ASSERT_TRUE(until([&] {
        // Clicks at the centre move past the finished game's screens until the high-score window
        // opens.
        if (app->topScreen() == game) click(400, 300);
        return menu().highScoreWindow() != nullptr;
    })) << "the high scores follow the game";
    EXPECT_EQ(app->topScreen(), menu().highScoreWindow());
    EXPECT_EQ(menu().highScoreWindow()->page(), 0);
    // The finished game is dropped once its score has been recorded.
    EXPECT_EQ(menu().gameScreen(), nullptr);
    EXPECT_EQ(menu().highScores().entryName(0, 0), "Ann");
    EXPECT_GT(menu().highScores().entryPoints(0, 0), 0);
    key(kEscape);
    key(kEscape);
    stop();
    // The new name takes the first row of the first table in the stored file.
    EXPECT_EQ(decode("data/top7.tbl", "highscores").getString("top7.rec_name000000", ""), "Ann");
}

// The program killed in the middle of a level (no shutdown, nothing written
// at exit) offers the game again at the start of the human's last turn, with
// the score, money and lives of that moment. The game starts from a saved
// game with a score, so the score has something to survive.
TEST_F(MenuFlow, AKilledProgramOffersTheGameAtTheLastHumanTurn)
{
    windowedSettings();
    {
        GameSession::Config config;
        // A price list for the session. The game's own rules are used to build a saved game with a
        // real board, without starting the program.
        config.prices = {1, 2, 3, 5, 10, 15, 25, 30, 40, 50, 100};
        Random random(1);
        // Seed 1 gives the same board each run.
        GameSession session(GameSession::kClassic, config, random);
        // Updates in 5000 steps until the field has a snapshot, giving up after 100 steps.
        for (int i = 0; i < 100 && session.field().snapshot().empty(); ++i) session.update(5000.0f);
        PropertyFile saved;
        saved.setString("menudata.gamename", "tintra game");
        session.save(saved);
        // The totals are set after save() so they overwrite what the session wrote. 345 gives the
        // score something to survive.
        saved.setInt("gamedata.totalscore", 345);
        saved.setInt("gamedata.playermoney", 40);
        saved.setInt("gamedata.playerlifes", 2);
        ASSERT_TRUE(saved.save(path("data/saved.dat"), PropertyFile::kSavedGameKey));
    }
    // The child writes this file, and its appearance tells the parent the third human turn has
    // been reached.
    const std::string note = path("at-last-turn.txt");

    // The program runs in a child process so it can be killed with no shutdown; the parent then
    // restarts it from the files left behind.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The program: continue the saved game, two moves, note the game at
        // the start of the next human turn, then move again and play on until killed.
        start();
        GameScreen* game = menu().gameScreen();
        // Each _exit code names the step that failed, and the parent reports the status if no note
        // appears.
        if (!game) _exit(3);
        clickButton(MainMenuWindow::kPlay);
        if (!menu().continueDialog()) _exit(4);
        clickOn(menu().continueDialog()->continueButton(), menu().continueDialog()->x(), menu().continueDialog()->y());
        // Two full human moves, each after waiting for the turn; the wait after them reaches the
        // start of the third turn.
        for (int turn = 0; turn < 2; ++turn)
            if (!humanToMove(*game) || !makeMove(*game)) _exit(5);
        if (!humanToMove(*game)) _exit(6);
        {
            // Score, money and lives on one line, then the board snapshot on the next.
            std::ofstream out(note + ".part");
            out << game->totalScore() << ' ' << game->human()->money << ' ' << game->human()->lives << '\n'
                << game->field().snapshot() << '\n';
        }
        // The note is written under another name and then renamed, so the parent never reads a
        // half-written file.
        std::rename((note + ".part").c_str(), note.c_str());
        // One more move, so the kill lands after the recorded turn has begun to play out.
        makeMove(*game);
        // Runs frames until the parent kills the process; the child never returns into the test.
        for (;;) frames();
    }

    int status = 0;
    bool noted = false;
    // Polls every 10 ms, up to 6000 times (60 seconds). It stops early if the child has already
    // exited on its own.
    for (int i = 0; i < 6000 && !noted; ++i) {
        if (waitpid(child, &status, WNOHANG) == child) break;
        noted = std::filesystem::exists(note);
        if (!noted) usleep(10000);
    }
    // Frames of the next turn run before the kill.
    if (noted) usleep(300000);
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ASSERT_TRUE(noted) << "the program did not reach its third turn; status " << status;
    // The child must have ended by the SIGKILL, not through one of its own exits.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    int score = -1, money = -1, lives = -1;
    std::string snapshot;
    {
        std::ifstream in(note);
        in >> score >> money >> lives;
        // Skips the newline after lives so getline reads the snapshot line.
        in.ignore();
        std::getline(in, snapshot);
    }
    // The noted score must still be the saved game's 345, since the board's zones do not count
    // yet.
    ASSERT_EQ(score, 345);
    start();
    GameScreen* restored = menu().gameScreen();
    ASSERT_NE(restored, nullptr) << "the game is offered after the crash";
    // The restored board is the one at the start of the noted turn, not the board after the later
    // move.
    EXPECT_EQ(restored->field().snapshot(), snapshot) << "the board at the start of the last human turn";
    EXPECT_EQ(restored->totalScore(), score);
    EXPECT_EQ(restored->human()->money, money);
    EXPECT_EQ(restored->human()->lives, lives);
    clickButton(MainMenuWindow::kPlay);
    ASSERT_NE(menu().continueDialog(), nullptr);
    EXPECT_EQ(menu().continueDialog()->score(), score) << "the score the game's panel shows";
}

}  // namespace

TEST_F(MenuFlow, MinimiseRequestsTheWindowSystemIgnoresLeaveTheGameDrawingAndAnswering)
{
    // The web buttons hand their address to the desktop's opener: a stand-in
    // writes it down instead of starting a browser.
    const std::filesystem::path bin = stateDir / "bin";
    std::filesystem::create_directories(bin);
    {
        std::ofstream opener(bin / "xdg-open");
        opener << "#!/bin/sh\necho \"$1\" >> '" << (stateDir / "opened").string() << "'\n";
    }
    // owner_all makes the script executable.
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Putting the script's directory first makes it the xdg-open that is found. The old PATH is
    // put back at the end of the test.
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

    // No window manager runs on the test's display: nobody minimises.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"Enter", [&] { key(13); }},
        {"Website", [&] { clickButton(MainMenuWindow::kSite); }},
        {"Gifts", [&] { clickButton(MainMenuWindow::kGifts); }},
    };
    for (const auto& [name, act] : cases) {
        SCOPED_TRACE(name);
        // Each case gets a fresh program, so one case's effect on the window cannot carry into the
        // next.
        windowedSettings();
        start();
        act();
        frames(5);
        EXPECT_FALSE(app->isMinimized());
        // Still drawn: a frame paints over whatever the buffer held.
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        app->render();
        // Starts as magenta, so a read that fills nothing also fails the check below.
        unsigned char centre[3] = {255, 0, 255};
        platform::GlState::readPixel(app->clientRect().width() / 2, app->clientRect().height() / 2, centre);
        EXPECT_NE((std::array<int, 3>{centre[0], centre[1], centre[2]}), (std::array<int, 3>{255, 0, 255}));
        frames(2);
        key(kEscape);
        EXPECT_TRUE(app->quitRequested()) << "Escape still ends the program";
        stop();
    }
    setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(MenuFlow, AfterAResizeByTheWindowSystemAClickOnADrawnButtonOpensItsWindow)
{
    // The window can only be resized from outside with xdotool; without it the test is skipped.
    if (system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is missing";
    windowedSettings();
    start();
    std::string id = testfiles::commandOutput("xdotool search --name '^Tintra$' | head -n1");
    ASSERT_FALSE(id.empty());
    // Drops the last character, the newline the command's output ends with, before the id goes
    // into commands.
    id.pop_back();
    const UiControl* help = menu().button(MainMenuWindow::kHelp);
    // The button's centre in 800x600 canvas units, mapped below through each frame's viewport.
    const float cx = help->position().x + UiControl::textureWidth(help->texture()) / 2.0f;
    const float cy = help->position().y + UiControl::bandHeight(help->texture(), 4) / 2.0f;
    // Larger and 4:3; wide (bars left and right); tall (bars above and below).
    for (const auto& size : {std::pair{1200, 900}, std::pair{1100, 600}, std::pair{700, 800}}) {
        const int width = size.first, height = size.second;
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        ASSERT_EQ(system(("xdotool windowsize " + id + " " + std::to_string(width) + " " + std::to_string(height))
                             .c_str()),
                  0);
        // Waits until the window system has applied the new size.
        ASSERT_TRUE(until([&] {
            int l, t, r, b;
            return app->windowRect(l, t, r, b) && r - l == width && b - t == height;
        }));
        frames(2);
        // Where the button is drawn: the canvas through the viewport of a frame.
        app->render();
        GLint viewport[4] = {0, 0, 0, 0};
        // The viewport holds the drawn canvas's left, bottom, width and height in window pixels.
        glGetIntegerv(GL_VIEWPORT, viewport);
        // Scales canvas x by the viewport width over 800. With a viewport of 150, 0, 800, 600, x
        // is 150 plus the canvas x.
        const int x = viewport[0] + static_cast<int>(cx * viewport[2] / 800.0f);
        // Window y counts from the top: height minus the viewport's top edge (bottom plus height),
        // plus canvas y scaled by the viewport height over 600.
        const int y = height - viewport[1] - viewport[3] + static_cast<int>(cy * viewport[3] / 600.0f);
        send(platform::Event::Type::MouseMove, x, y);
        send(platform::Event::Type::LButtonDown, x, y, 0, platform::Events::kLeftButton);
        send(platform::Event::Type::LButtonUp, x, y);
        frames(3);
        ASSERT_NE(menu().helpWindow(), nullptr);
        EXPECT_EQ(app->topScreen(), menu().helpWindow()) << "clicked at " << x << "," << y;
        key(kEscape);
        // Escape closes help, so the next size starts from the menu.
        EXPECT_EQ(app->topScreen(), &menu());
    }
}

TEST_F(MenuFlow, LeavingTheWindowHidesThePointerAndTheHoverMark)
{
    if (system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is missing";
    windowedSettings(100, 100);
    start();
    const UiButton* help = menu().button(MainMenuWindow::kHelp);
    // The same 100 passed to windowedSettings is added to reach the button's screen position.
    const int x = 100 + static_cast<int>(help->position().x + help->width() / 2.0f);
    const int y = 100 + static_cast<int>(help->position().y + help->height() / 2.0f);
    const std::string over = "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y);
    const Input& input = app->input();
    // Two rounds show the hover mark and the pointer come back after leaving.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(system(over.c_str()), 0);
        EXPECT_TRUE(until([&] { return help->state() == UiButton::kHover && input.pointerInside(); }));
        // Off the window, to the far corner of the screen.
        ASSERT_EQ(system("xdotool mousemove 1590 1190"), 0);
        EXPECT_TRUE(until([&] { return help->state() == UiButton::kNormal; })) << "the hover mark goes";
        EXPECT_FALSE(input.pointerInside()) << "the drawn pointer goes";
    }
}

TEST_F(MenuFlow, AltEnterSwitchesFullScreenInEveryScreen)
{
    if (system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is missing";
    windowedSettings();
    start();
    // The cases run in order without going back between them; each case's screen is closed with
    // Escape after its checks.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"main menu", [] {}},
        {"high scores", [&] { clickButton(MainMenuWindow::kTop); }},
        {"game", [&] { ASSERT_NE(startClassicGame(), nullptr); }},
    };
    // open() runs before the screen is read, so screen is the one the case opened.
    for (const auto& [name, open] : cases) {
        SCOPED_TRACE(name);
        open();
        WindowSlots* screen = app->topScreen();
        for (bool fullScreen : {true, false}) {
            // Alt+Enter is sent through the window system, reaching the program as a real key
            // press.
            ASSERT_EQ(system("xdotool key alt+Return"), 0);
            EXPECT_TRUE(until([&] { return app->isFullScreen() == fullScreen; }));
            EXPECT_FALSE(app->isMinimized());
            EXPECT_EQ(app->topScreen(), screen) << "the screen stays";
        }
        // The main menu is not closed, since Escape there would quit.
        if (screen != &menu()) key(kEscape);
        EXPECT_EQ(app->topScreen(), &menu());
    }
    EXPECT_FALSE(app->quitRequested());
}

TEST_F(MenuFlow, AFullScreenRoundTripNeitherRestartsTheMusicNorLosesTheTextures)
{
    // A window drawn at 1.5 times the canvas: both modes use the same picture set.
    windowedSettings(100, 100, 40, 1200, 900);
    start();
    MusicControl& music = app->music();
    ASSERT_TRUE(until([&] { return music.isSongPlaying(); }));
    // A texture of the test's own: it lives as long as the OpenGL context.
    GLuint own = 0;
    // A 1x1 texture made by the test. It stays valid only if the OpenGL context is never replaced.
    glGenTextures(1, &own);
    glBindTexture(GL_TEXTURE_2D, own);
    const unsigned char texel[4] = {1, 2, 3, 4};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    auto liveTextures = [] {
        int n = 0;
        // Counts live texture names by probing 1 to 19999 with glIsTexture. Before and after the
        // round trip the counts must be equal.
        for (GLuint name = 1; name < 20000; ++name) n += glIsTexture(name) ? 1 : 0;
        return n;
    };
    const int before = liveTextures();
    const Texture* background = program->ui()->resources().picture(UiResources::kMainWindowBack);
    // The name is kept to show the picture is not uploaded again after the switch.
    const unsigned backgroundName = background->glName();
    int silentPasses = 0;
    for (bool fullScreen : {true, false}) {
        // The F11 key is queued directly rather than through key(), so the passes below handle it.
        send(platform::Event::Type::KeyDown, 0, 0, kF11);
        // The whole loop, focus check of the music included.
        for (int i = 0; i < 100; ++i) {
            // runPass covers the whole loop, so anything it does to the music (the focus check
            // included) would show up here.
            app->runPass();
            // Any pass without a song playing counts; a single one fails the test.
            silentPasses += music.isSongPlaying() ? 0 : 1;
        }
        EXPECT_EQ(app->isFullScreen(), fullScreen);
    }
    EXPECT_EQ(silentPasses, 0) << "the music never stopped";
    EXPECT_TRUE(glIsTexture(own)) << "the same OpenGL context throughout";
    EXPECT_EQ(background->glName(), backgroundName) << "no picture uploaded again";
    EXPECT_EQ(liveTextures(), before) << "no texture leaked";
    glDeleteTextures(1, &own);
}

// Every frame gives the music exactly one turn, whichever screen or dialog is
// up and whether the frame draws the whole screen, parts of it or nothing.
TEST_F(MenuFlow, TheMusicHasOneTurnPerFrameWhateverIsOnScreen)
{
    windowedSettings();
    start();
    MainMenuWindow& m = menu();
    GameScreen* game = nullptr;
    // Each case after the first closes the previous screen with Escape before opening its own. The
    // name dialog case reuses the game from the case before it.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"main menu", [] {}},
        {"help", [&] { clickButton(MainMenuWindow::kHelp); }},
        {"options", [&] { key(kEscape); clickButton(MainMenuWindow::kOptions); }},
        {"high scores", [&] { key(kEscape); clickButton(MainMenuWindow::kTop); }},
        {"custom level", [&] { key(kEscape); clickButton(MainMenuWindow::kPlay); }},
        {"game", [&] { key(kEscape); game = startClassicGame(); ASSERT_NE(game, nullptr); }},
        {"name dialog", [&] { ASSERT_TRUE(loseWithAQualifyingScore(*game)); }},
    };
    constexpr int kFrames = 40;
    for (const auto& [name, open] : cases) {
        SCOPED_TRACE(name);
        open();
        auto owned = std::make_unique<CountingMusic>();
        CountingMusic* music = owned.get();
        app->setMusic(std::move(owned));
        frames(kFrames);
        // Exactly one update per frame: 40 frames give 40.
        EXPECT_EQ(music->updates, kFrames);
    }
    // After the name dialog case a dialog is still open, so that case ran under it.
    EXPECT_NE(app->topWindow(), nullptr) << "the last case ran under a dialog";
    // The held game is still the one started in the game case; the dialog does not drop it.
    EXPECT_EQ(m.gameScreen(), game);
}

// The high-score window is a menu window like the others: its dragons fly and
// F11 switches the screen mode there and back.
TEST_F(MenuFlow, TheHighScoreWindowHasTheDragonsAndF11OfTheMenuWindows)
{
    windowedSettings();
    start();
    clickButton(MainMenuWindow::kTop);
    HighScoreWindow* scores = menu().highScoreWindow();
    ASSERT_NE(scores, nullptr);
    ASSERT_EQ(app->topScreen(), scores);
    EXPECT_FALSE(scores->dragons().empty());
    // The first dragon's position is compared after 20 frames. A change in x or y shows the flock
    // is moving.
    const Vec3 start = scores->dragons().front().position();
    frames(20);
    const Vec3 now = scores->dragons().front().position();
    EXPECT_TRUE(now.x != start.x || now.y != start.y) << "the flock flies";
    for (bool fullScreen : {true, false}) {
        key(kF11);
        EXPECT_EQ(app->isFullScreen(), fullScreen);
        // The high-score window is movable only while windowed, like the other menu windows.
        EXPECT_EQ(scores->isMovable(), !fullScreen);
        EXPECT_EQ(app->topScreen(), scores);
    }
    key(kEscape);
    EXPECT_EQ(app->topScreen(), &menu());
}
