// The whole program played from the keyboard alone: the focus ring through
// the menus and dialogs, a game started, played and left, the program quit.
#include "ProgramFixture.h"

#include "core/AppSettings.h"
#include "game/GameScreen.h"
#include "platform/GamePads.h"
#include "platform/Keyboard.h"
#include "platform/VirtualPad.h"
#include "rules/Field.h"
#include "rules/Player.h"
#include "game/BonusPanel.h"
#include "game/FieldRenderer.h"
#include "game/FieldView.h"
#include "game/LegendKey.h"
#include "rules/BonusEffect.h"
#include "menus/CustomLevelWindow.h"
#include "menus/OptionsWindow.h"
#include "widgets/UiButton.h"
#include "widgets/UiCheckBox.h"
#include "widgets/UiTrackBar.h"

namespace {

namespace Key = platform::Keyboard;

// The helpers send input only through the two replaceable hooks below, so the same walks drive the
// menus by keyboard or, once the pad test reassigns the hooks, by gamepad buttons.
class KeyboardPlay : public ProgramTest {
protected:
    // How the player moves about (an arrow key's code) and confirms: the keys unless a test says otherwise.
    std::function<void(int)> arrow = [this](int code) { key(code); };
    // The pad test replaces this with a press of A followed by three frames.
    std::function<void()> confirm = [this] { key(Key::kEnter); };

    // Arrows toward a control until the focus rests on it; false when it never does.
    bool walkTo(const UiWindow& window, const UiControl* target)
    {
        // The cap of forty steps ends the walk when the ring cannot reach the target, for example
        // when the steps go round in a circle.
        for (int i = 0; i < 40; ++i) {
            const UiControl* at = window.keyFocus();
            // Without a ring there is no place to steer from. startWithoutMouse presses an arrow
            // first so that the ring appears.
            if (!at) return false;
            if (at == target) return true;
            // The direction comes from the two areas' centres. For example, with the focus centred
            // at y 200 and the target at y 260, dy is 60, which is over 20, so Down is pressed.
            const UiControl::Area a = at->area(), b = target->area();
            const float dx = (b.left + b.width / 2) - (a.left + a.width / 2);
            const float dy = (b.top + b.height / 2) - (a.top + a.height / 2);
            // The 20-pixel margin treats controls whose centres sit close together vertically as
            // one row, so only a real change of row gives a vertical step.
            if (std::abs(dy) > 20.0f) arrow(dy > 0 ? Key::kDown : Key::kUp);
            else arrow(dx > 0 ? Key::kRight : Key::kLeft);
        }
        // The last arrow of the loop may have landed on the target, so the focus is checked once
        // more.
        return window.keyFocus() == target;
    }
    // Runs until the human may choose a colour on a settled board, cutting the intro short.
    bool humanToMove(GameScreen& game)
    {
        // The confirmation is handed over so that the intro is cut short with whatever input the
        // test uses, Enter or the pad's A.
        return ProgramTest::humanToMove(game, [this] { confirm(); });
    }
    // A colour the human may take that adds the most flowers to the zone, or -1.
    static int colourToPlay(const GameScreen& game)
    {
        const Field& f = game.field();
        // The colour of the human's start cell is skipped.
        const int own = f.colourCode(f.humanStart().row, f.humanStart().col);
        int best = -1;
        size_t most = 0;
        for (int colour = 0; colour < Field::kColourCount; ++colour) {
            if (colour == own || !f.colourAllowed(colour)) continue;
            const size_t gain = FieldRenderer::previewCells(f, f.humanStart(), colour).size();
            // The best < 0 test takes the first allowed colour even if it gains nothing, so -1
            // comes only when no other colour is allowed. The strict > keeps the lower colour on
            // ties. For example, with gains 1:3, 2:5, 3:5, the answer is colour 2.
            if (best < 0 || gain > most) {
                best = colour;
                most = gain;
            }
        }
        return best;
    }
    // From the main menu: Play, then Start on the new-game window.
    GameScreen* startWithoutMouse()
    {
        // The first arrow only shows the ring, on Play as the first test shows, so walkTo has a
        // focus to start from.
        arrow(Key::kDown);
        if (!walkTo(menu(), menu().button(MainMenuWindow::kPlay))) return nullptr;
        confirm();
        CustomLevelWindow* custom = menu().customLevelWindow();
        // Every step checks which screen is on top, so an unexpected window makes the helper
        // return null instead of pressing on it.
        if (!custom || app->topScreen() != custom || !walkTo(*custom, custom->okButton())) return nullptr;
        confirm();
        return app->topScreen() == menu().gameScreen() ? menu().gameScreen() : nullptr;
    }
    // Three moves chosen on the legend, the cheapest bonus bought, the menu
    // button, and Quit on the main menu.
    void playMovesBuyABonusAndQuit(GameScreen* game, const std::function<void(int colour)>& toColour)
    {
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(humanToMove(*game));
        const Field::Position start = game->field().humanStart();
        // The zone is measured before the moves so that its growth can be checked after them.
        const int zoneBefore = game->field().zoneSize(start.row, start.col);
        for (int move = 0; move < 3; ++move) {
            const int colour = colourToPlay(*game);
            ASSERT_GE(colour, 0);
            toColour(colour);
            // Confirming picks the colour of the legend key that holds the focus, so the focus
            // must rest on the chosen colour's key first.
            ASSERT_EQ(game->keyFocus(), &game->bonusPanel().legendKey(colour)) << "move " << move;
            confirm();
            // Right after the confirmation, the human must not still be waiting on an idle board.
            // Otherwise the legend key started no move.
            EXPECT_FALSE(game->currentPlayer() == 0 && game->human()->turnState == 1 &&
                         game->field().state() == Field::kIdle)
                << "the legend's colour made move " << move;
            ASSERT_TRUE(humanToMove(*game)) << "after move " << move;
        }
        EXPECT_GT(game->field().zoneSize(start.row, start.col), zoneBefore);

        UiButton& bonus = game->bonusPanel().bonusButton(BonusEffect::kSingleRepaint);
        ASSERT_TRUE(walkTo(*game, &bonus));
        const int money = game->human()->money;
        const int price = game->session().price(BonusEffect::kSingleRepaint);
        // Checking the money first makes a shortage fail here, not as a failed purchase.
        ASSERT_GE(money, price);
        confirm();
        // The money must drop by exactly the price, which shows the confirmation bought the bonus
        // once.
        EXPECT_EQ(game->human()->money, money - price) << "bought";
        ASSERT_TRUE(humanToMove(*game)) << "the bonus lands and the turn comes back";

        ASSERT_TRUE(walkTo(*game, &game->bonusPanel().mainMenuButton()));
        confirm();
        ASSERT_EQ(app->topScreen(), &menu()) << "the menu button took the game back to the menu";
        // Leaving through the menu button keeps the same GameScreen object.
        EXPECT_EQ(menu().gameScreen(), game) << "the game waits there";
        ASSERT_TRUE(walkTo(menu(), menu().button(MainMenuWindow::kQuit)));
        confirm();
        // Quit is checked through the request flag.
        EXPECT_TRUE(app->quitRequested());
    }
};

TEST_F(KeyboardPlay, TheMenusLeadIntoAGameWithKeysAlone)
{
    windowedSettings();
    start();
    ASSERT_EQ(app->topScreen(), &menu());
    // Before any key the menu is in mouse mode, with no ring.
    EXPECT_FALSE(menu().keysInUse());
    key(Key::kDown);
    EXPECT_TRUE(menu().keysInUse());
    // The first Down only shows the ring; it does not step past Play.
    EXPECT_EQ(menu().keyFocus(), menu().button(MainMenuWindow::kPlay)) << "the first key shows the ring on Play";
    key(Key::kDown);
    key(Key::kDown);
    // The order down the menu is Play, Options, Help, so two Ups return to Play.
    EXPECT_EQ(menu().keyFocus(), menu().button(MainMenuWindow::kHelp));
    key(Key::kUp);
    key(Key::kUp);
    key(Key::kEnter);
    CustomLevelWindow* custom = menu().customLevelWindow();
    ASSERT_NE(custom, nullptr);
    ASSERT_EQ(app->topScreen(), custom) << "Enter pressed Play";
    // The window opened while the keys were in use, so its ring shows at once.
    EXPECT_EQ(custom->keyFocus(), custom->levelBar()) << "the new window shows its ring at once, on the level";
    key(Key::kUp);
    key(Key::kUp);
    key(Key::kUp);
    ASSERT_EQ(custom->keyFocus(), custom->classicBox());
    key(Key::kSpace);
    EXPECT_TRUE(custom->classicBox()->isTicked()) << "Space chose the type";
    // Tab cycles classic, advanced, solo, then the level bar.
    key(Key::kTab);
    EXPECT_EQ(custom->keyFocus(), custom->advancedBox());
    key(Key::kTab);
    EXPECT_EQ(custom->keyFocus(), custom->soloBox());
    key(Key::kTab);
    EXPECT_EQ(custom->keyFocus(), custom->levelBar());
    key(Key::kDown);
    // Down from the level bar goes to the row of buttons, where Close comes before OK.
    EXPECT_EQ(custom->keyFocus(), custom->closeButton()) << "Down from the level: the buttons' row";
    key(Key::kRight);
    EXPECT_EQ(custom->keyFocus(), custom->okButton());
    key(Key::kEnter);
    GameScreen* game = menu().gameScreen();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(app->topScreen(), game);
    EXPECT_EQ(game->gameType(), GameScreen::kClassic);
    EXPECT_EQ(game->levelNumber(), 0);
}

// Whether the keys are in use belongs to the run: the next one in the same
// process starts with the mouse, without a focus ring.
TEST_F(KeyboardPlay, ANewRunStartsWithTheMouse)
{
    windowedSettings();
    start();
    key(Key::kDown);
    ASSERT_TRUE(menu().keysInUse());
    stop();
    start();
    // A second start in the same process resets keysInUse.
    EXPECT_FALSE(menu().keysInUse());
    stop();
}

TEST_F(KeyboardPlay, TheOptionsTakeTheArrowsOnTheVolumeAndSpaceOnTheBoxes)
{
    windowedSettings();
    start();
    // The first Tab shows the ring. Up to four more Tabs reach Options, and the assertion below
    // stops the test otherwise.
    key(Key::kTab);
    for (int i = 0; i < 4 && menu().keyFocus() != menu().button(MainMenuWindow::kOptions); ++i) key(Key::kTab);
    ASSERT_EQ(menu().keyFocus(), menu().button(MainMenuWindow::kOptions));
    // Space presses the focused button as Enter does.
    key(Key::kSpace);
    auto* options = dynamic_cast<OptionsWindow*>(app->topScreen());
    ASSERT_NE(options, nullptr);
    ASSERT_NE(options->keyFocus(), nullptr);
    const auto* volume = dynamic_cast<const UiTrackBar*>(options->keyFocus());
    ASSERT_NE(volume, nullptr) << "the volume comes first in reading order";
    const float before = volume->value();
    key(Key::kLeft);
    key(Key::kLeft);
    // Each Left lowers the volume by 4: two presses from 50 give 42. The setting changes at once,
    // not on closing.
    EXPECT_FLOAT_EQ(volume->value(), before - 8.0f);
    EXPECT_EQ(settings().musicVolume, static_cast<int>(before) - 8) << "the settings follow at once";
    key(Key::kTab);
    auto* sound = dynamic_cast<UiCheckBox*>(options->keyFocus());
    ASSERT_NE(sound, nullptr);
    const bool wasOn = settings().soundOn;
    // Enter toggles the focused check box.
    key(Key::kEnter);
    EXPECT_NE(settings().soundOn, wasOn);
    // 27 is the Escape key's code, the kEscape of DesktopWindowTest.
    key(27);
    EXPECT_EQ(app->topScreen(), &menu()) << "Escape keeps closing the window";
}

TEST_F(KeyboardPlay, AWholeGameOfMovesABonusTheMenuAndQuittingWithKeysAlone)
{
    windowedSettings();
    start();
    GameScreen* game = startWithoutMouse();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(humanToMove(*game));
    EXPECT_EQ(game->keyFocus(), &game->bonusPanel().legendKey(0)) << "the keys start on the legend";
    // By keyboard, walkTo arrows from the current legend key to the chosen colour's key.
    playMovesBuyABonusAndQuit(game, [&](int colour) { walkTo(*game, &game->bonusPanel().legendKey(colour)); });
}

TEST_F(KeyboardPlay, EnterGoesOnAfterALevelsEndAndMSwitchesTheMagnifier)
{
    windowedSettings();
    start();
    GameScreen* game = startWithoutMouse();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(humanToMove(*game));

    // The magnifier on a board of small flowers, over the flower under the pointer.
    int level = 0;
    while (level < 100 && !FieldView::magnifierOn(game->field().grid().cellSize())) game->restartAtLevel(++level);
    ASSERT_LT(level, 100) << "a board the magnifier works on";
    ASSERT_TRUE(humanToMove(*game));
    const Field::Position own = game->field().humanStart();
    const Vec3 p = game->field().centre(own.row, own.col + 1);
    send(platform::Event::Type::MouseMove, static_cast<int>(p.x), static_cast<int>(p.y));
    frames(3);
    // The pointer lies on the flower beside the start cell. Without the magnifier, hover gives no
    // valid cell; with M it gives that flower.
    EXPECT_FALSE(game->field().valid(game->fieldView().hover().row, game->fieldView().hover().col));
    key('M');
    EXPECT_TRUE(game->magnifierKeyOn());
    EXPECT_EQ(game->fieldView().hover(), (Field::Position{own.row, own.col + 1}));
    key('M');
    EXPECT_FALSE(game->field().valid(game->fieldView().hover().row, game->fieldView().hover().col));

    // The board won: Enter goes on to the next level as a click does.
    Field& field = game->field();
    const int colour = field.colourCode(own.row, own.col);
    // Every cell with a colour code of 0 or more takes the zone's colour, so the zone covers the
    // board. Settling then lets the level end.
    for (int r = 0; r < field.rows(); ++r)
        for (int c = 0; c < field.rowLength(r); ++c)
            if (field.colourCode(r, c) >= 0) field.setColour(r, c, colour);
    field.beginSettling();
    ASSERT_TRUE(until([&] { return game->session().awaitsContinue(); }));
    key(Key::kEnter);
    // The next level is level + 1, because level is the one the game was restarted at.
    ASSERT_TRUE(until([&] { return game->levelNumber() == level + 1; })) << "the next level came";
    EXPECT_EQ(app->topScreen(), game);
}

TEST_F(KeyboardPlay, AWholeGameWithAPadConnectedWhileTheProgramRuns)
{
    windowedSettings();
    start();
    platform::VirtualPad pad;
    if (!pad.ok()) GTEST_SKIP() << "no virtual joystick";
    // The pad is plugged in after start, so this checks that it is picked up while the program
    // runs.
    ASSERT_TRUE(until([] { return platform::GamePads::count() == 1; }, 50)) << "the pad is taken at once";
    arrow = [&](int code) {
        // Up, Down and Left map to their pad buttons, and every other code maps to Right. The
        // three frames let the program see each press.
        const int button = code == Key::kUp     ? platform::GamePads::kUp
                           : code == Key::kDown ? platform::GamePads::kDown
                           : code == Key::kLeft ? platform::GamePads::kLeft
                                                : platform::GamePads::kRight;
        ASSERT_TRUE(pad.press(button));
        frames(3);
    };
    confirm = [&] {
        ASSERT_TRUE(pad.press(platform::GamePads::kA));
        frames(3);
    };

    confirm();
    // Like the first key, the first A only shows the ring.
    EXPECT_EQ(app->topScreen(), &menu()) << "the first A only shows the ring";
    EXPECT_EQ(menu().keyFocus(), menu().button(MainMenuWindow::kPlay));
    EXPECT_TRUE(app->input().padInUse()) << "the drawn pointer hides";
    // The stick pushed down and back to the middle is one step down; resting noise none.
    ASSERT_TRUE(pad.stick(0, 30000));
    // The small reading of 3000 on the way back must not count as a second push, so only one step
    // down to Options follows.
    ASSERT_TRUE(pad.stick(0, 3000));
    ASSERT_TRUE(pad.stick(0, 0));
    frames(3);
    EXPECT_EQ(menu().keyFocus(), menu().button(MainMenuWindow::kOptions));
    ASSERT_TRUE(pad.stick(0, -30000));
    ASSERT_TRUE(pad.stick(0, 0));
    frames(3);
    EXPECT_EQ(menu().keyFocus(), menu().button(MainMenuWindow::kPlay));

    // The ring is already on Play, so startWithoutMouse's first Down moves it, and walkTo brings
    // it back.
    GameScreen* game = startWithoutMouse();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(humanToMove(*game));
    ASSERT_TRUE(pad.press(platform::GamePads::kX));
    frames(3);
    EXPECT_TRUE(game->magnifierKeyOn()) << "X switches the magnifier";
    ASSERT_TRUE(pad.press(platform::GamePads::kStart));
    frames(3);
    ASSERT_EQ(app->topScreen(), &menu()) << "Start opens the menu from a game";
    // A mouse move ends pad mode and shows the drawn pointer again.
    send(platform::Event::Type::MouseMove, 400, 300);
    frames(2);
    EXPECT_FALSE(app->input().padInUse()) << "the pointer comes back with the mouse";
    // B is Escape; on the continue dialog it cancels.
    confirm();
    ASSERT_NE(app->topWindow(), nullptr) << "Play offers to continue the game";
    ASSERT_TRUE(pad.press(platform::GamePads::kB));
    frames(3);
    // B closes the dialog without a choice.
    EXPECT_EQ(app->topWindow(), nullptr);
    ASSERT_TRUE(walkTo(menu(), menu().button(MainMenuWindow::kPlay)));
    confirm();
    ASSERT_NE(app->topWindow(), nullptr);
    confirm();   // the first choice: continue
    ASSERT_EQ(app->topScreen(), game);

    // The shoulders walk the legend.
    playMovesBuyABonusAndQuit(game, [&](int colour) {
        // Each shoulder press moves the legend focus. Six presses at most are allowed before the
        // check in the helper.
        for (int i = 0; i < 6 && game->keyFocus() != &game->bonusPanel().legendKey(colour); ++i) {
            ASSERT_TRUE(pad.press(platform::GamePads::kRightShoulder));
            frames(2);
        }
    });
}

}  // namespace
