// The tutorial hints on the game screen: one group at a time, closed by a
// press, and the check box that switches them off.
#include "GameHarness.h"

#include "core/AppSettings.h"
#include "game/BonusPanel.h"
#include "game/FieldRenderer.h"
#include "game/GameResources.h"
#include "game/Hint.h"
#include "rules/Cell.h"
#include "rules/Player.h"
#include "widgets/UiButton.h"
#include "widgets/UiCheckBox.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class Hints : public GameHarness {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        settings.showHints = true;
    }
    // Waits for the shown hint to fade in, then presses off its check box.
    void closeHint()
    {
        ASSERT_FALSE(screen->hints().empty());
        runUntil([&] { return screen->hints().front()->alpha() >= 1.0f; }, 100);
        click(400, 20);
        ASSERT_TRUE(runUntil([&] { return screen->hints().empty(); }, 100));
    }
    // Makes a move whose new cells leave `keep` out, then waits for the
    // human's next turn; false when there is none.
    bool moveAvoiding(Field::Position keep)
    {
        if (!waitForHumanTurn()) return false;
        const Field& f = screen->field();
        for (int k = 0; k < Field::kColourCount; ++k) {
            if (!f.colourAllowed(k)) continue;
            const auto cells = FieldRenderer::previewCells(f, f.humanStart(), k);
            if (std::find(cells.begin(), cells.end(), keep) != cells.end()) continue;
            if (screen->session().playColour(k) != GameSession::MoveResult::kMoved) continue;
            return waitForHumanTurn();
        }
        return false;
    }
    // Closes every hint as it comes until the human's turn has shown all it
    // will (nothing new within `frames`); the indices shown, in order.
    std::vector<int> hintsOfThisTurn(int frames = 150)
    {
        std::vector<int> shown;
        for (;;) {
            bool more = false;
            for (int i = 0; i < frames && !more; ++i) {
                EXPECT_LE(screen->hints().size(), 1u) << "two hints at once";
                more = !screen->hints().empty();
                if (!more) step(30.0f, false);
            }
            if (!more) return shown;
            shown.push_back(screen->hints().front()->index());
            closeHint();
        }
    }
};

TEST_F(Hints, OneHintAtATimeAndClicksOnlyReachTheHint)
{
    startGame(GameScreen::kClassic);
    ASSERT_TRUE(runUntil([&] { return !screen->hints().empty(); }));
    ASSERT_EQ(screen->hints().size(), 1u);
    EXPECT_EQ(screen->hints().front()->index(), 0);
    step();
    EXPECT_FALSE(screen->bonusPanel().mainMenuButton().isVisible()) << "the main-menu button hides under a hint";

    // A click on the board while the hint shows is no move: it closes the hint.
    for (int i = 0; i < 20; ++i) step(30.0f, false);
    Field::Position cell;
    bestColour(cell);
    int x = 0, y = 0;
    cellPoint(cell, x, y);
    click(x, y);
    EXPECT_EQ(screen->human()->turnState, Player::kToMove);
    EXPECT_TRUE(screen->hints().front()->closing());

    // Hint 1 comes once hint 0 has gone, not before.
    int frames = 0;
    while (!screen->hints().empty() && screen->hints().front()->index() == 0 && frames++ < 100) step(30.0f, false);
    ASSERT_TRUE(screen->hints().empty()) << "hint 0 left and another came in the same frame";
    ASSERT_TRUE(runUntil([&] { return !screen->hints().empty(); }, 10));
    EXPECT_EQ(screen->hints().front()->index(), 1);
}

// The menu builds the game screen, then sets the level chosen: the coin
// hint must point at a coin of that board, the one played, at its cell
// (rows / 3, 4).
TEST_F(Hints, TheCoinHintPointsAtACoinOfTheBoardTheMenuStarts)
{
    for (int level : {0, 2, 7}) {
        SCOPED_TRACE("level " + std::to_string(level));
        startGame(GameScreen::kClassic, 4242u + static_cast<unsigned>(level));
        screen->restartAtLevel(level);
        auto coinHintShown = [&] {
            for (const auto& h : screen->hints())
                if (h->index() == 7) return true;
            return false;
        };
        for (int i = 0; i < 20 && !coinHintShown(); ++i) {
            // Later hints wait for the next turn: a move that leaves the coin lying.
            if (!runUntil([&] { return !screen->hints().empty(); }, 200)) {
                ASSERT_TRUE(moveAvoiding(screen->field().firstCoinCell()));
                continue;
            }
            if (!coinHintShown()) closeHint();
        }
        ASSERT_TRUE(coinHintShown());
        const Field& f = screen->field();
        ASSERT_EQ(f.levelNumber(), level);
        const GameResources::HintRect& rect = gameResources->hints()[7];
        const Field::Position pointed = f.cellAt(rect.left, rect.top);
        EXPECT_EQ(pointed, (Field::Position{f.rows() / 3, 4}));
        ASSERT_TRUE(f.valid(pointed.row, pointed.col));
        EXPECT_GE(f.cell(pointed.row, pointed.col)->coin, 0) << "the hint points at a flower without a coin";
    }
}

TEST_F(Hints, ATickedOffBoxStopsEveryFurtherHint)
{
    startGame(GameScreen::kClassic);
    ASSERT_TRUE(runUntil([&] { return !screen->hints().empty(); }));
    Hint& hint = *screen->hints().front();
    runUntil([&] { return screen->hints().front()->alpha() >= 1.0f; }, 100);
    // A press and release on the box toggles it and leaves the hint open.
    const Vec3 box = hint.checkBox().position();
    click(static_cast<int>(box.x) + 3, static_cast<int>(box.y) + 3);
    EXPECT_FALSE(hint.checkBox().isTicked());
    EXPECT_FALSE(hint.closing());
    closeHint();
    EXPECT_FALSE(settings.showHints);
    for (int i = 0; i < 30; ++i) step(30.0f, false);
    EXPECT_TRUE(screen->hints().empty());
}

// The first turn teaches at most three things, one at a time; every later
// turn at most one (the coin on the board comes with the coins hint); the
// advanced game shows only what is new to it.
TEST_F(Hints, OneHintAtATimeThreeBeforeTheFirstMoveThenOnePerTurn)
{
    struct TypeCase {
        int type;
        std::vector<int> firstTurn;
        size_t mostLater;
    };
    const TypeCase cases[] = {{GameScreen::kClassic, {0, 1, 9}, 2}, {GameScreen::kAdvanced, {5}, 0}};
    for (const TypeCase& c : cases) {
        SCOPED_TRACE("game type " + std::to_string(c.type));
        settings.showHints = true;
        startGame(c.type, 777u);
        ASSERT_TRUE(waitForHumanTurn());
        EXPECT_EQ(hintsOfThisTurn(), c.firstTurn);
        std::vector<int> later;
        for (int turn = 0; turn < 8 && !screen->field().finished(); ++turn) {
            Field::Position cell;
            const int colour = bestColour(cell);
            ASSERT_GE(colour, 0);
            ASSERT_EQ(screen->session().playColour(colour), GameSession::MoveResult::kMoved);
            ASSERT_TRUE(waitForHumanTurn());
            const std::vector<int> shown = hintsOfThisTurn();
            EXPECT_LE(shown.size(), c.mostLater) << "turn " << turn;
            if (shown.size() == 2) {
                EXPECT_EQ(shown[1], 7) << "only the coin's pointer follows another hint";
            }
            later.insert(later.end(), shown.begin(), shown.end());
        }
        if (c.type == GameScreen::kAdvanced) EXPECT_TRUE(later.empty()) << "the advanced game repeats the basics";
        else EXPECT_GE(later.size(), 4u) << "the tutorial goes on after the first move";
    }
}

// A press that closes a hint is no move, however long the button is held.
TEST_F(Hints, TheClickThatClosesAHintIsNoMove)
{
    startGame(GameScreen::kClassic);
    ASSERT_TRUE(runUntil([&] { return !screen->hints().empty(); }));
    runUntil([&] { return screen->hints().front()->alpha() >= 1.0f; }, 100);
    Field::Position cell;
    ASSERT_GE(bestColour(cell), 0);
    int x = 0, y = 0;
    cellPoint(cell, x, y);
    const int zone = humanZone();
    inject(platform::Event::Type::MouseMove, x, y);
    inject(platform::Event::Type::LButtonDown, x, y);
    drain();
    ASSERT_TRUE(runUntil([&] { return screen->hints().empty(); }, 100)) << "the press closes the hint";
    inject(platform::Event::Type::LButtonUp, x, y);
    drain();
    for (int i = 0; i < 5; ++i) step(30.0f, false);
    EXPECT_EQ(screen->human()->turnState, Player::kToMove);
    EXPECT_EQ(humanZone(), zone);
}

// Escape closes a showing hint first; only the next one leaves the game.
TEST_F(Hints, EscapeClosesTheHintBeforeItLeavesTheGame)
{
    startGame(GameScreen::kClassic);
    ASSERT_TRUE(runUntil([&] { return !screen->hints().empty(); }));
    runUntil([&] { return screen->hints().front()->alpha() >= 1.0f; }, 100);
    log.clear();
    screen->onKeyDown(UiWindow::kCancelKey);
    step();
    EXPECT_EQ(app->topScreen(), screen.get()) << "the game was left with a hint showing";
    EXPECT_TRUE(screen->hints().empty() || screen->hints().front()->closing());
    ASSERT_TRUE(runUntil([&] { return screen->hints().empty(); }, 100));
    screen->onKeyDown(UiWindow::kCancelKey);
    step();
    EXPECT_NE(app->topScreen(), screen.get());
}

}  // namespace
