// The tutorial hints on the game screen: one group at a time, closed by a
// press, and the check box that switches them off.
#include "GameHarness.h"

#include "core/AppSettings.h"
#include "game/BonusPanel.h"
#include "game/GameResources.h"
#include "game/Hint.h"
#include "rules/Cell.h"
#include "rules/Player.h"
#include "ui/UiButton.h"
#include "ui/UiCheckBox.h"

#include <string>

namespace {

class Hints : public GameHarness {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        AppSettings::instance().showHints = true;
    }
    // Waits for the shown hint to fade in, then presses off its check box.
    void closeHint()
    {
        ASSERT_FALSE(screen->hints().empty());
        runUntil([&] { return screen->hints().front()->alpha() >= 1.0f; }, 100);
        click(400, 20);
        ASSERT_TRUE(runUntil([&] { return screen->hints().empty(); }, 100));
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
            ASSERT_TRUE(runUntil([&] { return !screen->hints().empty(); }))
                << "hint counter " << screen->hintCounter() << ", board state " << screen->field().state();
            if (!coinHintShown()) closeHint();
        }
        ASSERT_TRUE(coinHintShown());
        const Field& f = screen->field();
        ASSERT_EQ(f.levelNumber(), level);
        const GameResources::HintRect& rect = GameResources::instance().hints()[7];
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
    EXPECT_FALSE(AppSettings::instance().showHints);
    for (int i = 0; i < 30; ++i) step(30.0f, false);
    EXPECT_TRUE(screen->hints().empty());
}

}  // namespace
