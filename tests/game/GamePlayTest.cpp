// The game screen played through its window events: moves, turns, clicks
// that are no moves, bonuses in flight, hints, the keyboard.
#include "GameHarness.h"

#include "core/AppSettings.h"
#include "core/PropertyFile.h"
#include "game/BonusPanel.h"
#include "game/FieldRenderer.h"
#include "game/GameResources.h"
#include "game/Hint.h"
#include "rules/Cell.h"
#include "rules/Player.h"
#include "widgets/UiButton.h"

namespace {

// Adds a classic start, a best-colour click and a look at the rules' turn highlight to the
// harness.
class GamePlay : public GameHarness {
protected:
    void startClassic(uint32_t seed = 12345)
    {
        startGame(GameScreen::kClassic, seed);
        // Returns once the human may move on an idle board.
        ASSERT_TRUE(waitForHumanTurn());
    }
    // Clicks a flower of the best colour; the colour chosen.
    int clickBest()
    {
        Field::Position cell;
        const int colour = bestColour(cell);
        int x = 0, y = 0;
        cellPoint(cell, x, y);
        click(x, y);
        return colour;
    }
    // Reads the rules cell's turnHighlight flag directly, not what is drawn.
    bool highlighted(Field::Position p) const { return screen->field().cell(p.row, p.col)->turnHighlight; }
};

TEST_F(GamePlay, HumanMoveIsAnsweredByTheComputerAndTheHighlightFollowsTheTurn)
{
    startClassic();
    const Field& f = screen->field();
    // One frame after the human's turn is reached, the highlight is on the human's start and off
    // the computer's.
    step();
    EXPECT_TRUE(highlighted(f.humanStart()));
    EXPECT_FALSE(highlighted(f.computerStart()));

    const Field::Position c = f.computerStart();
    const int computerZoneBefore = f.zoneSize(c.row, c.col);
    const int before = humanZone();
    // The click is handled at once: the human's start takes the colour and the state is kMoved
    // before any frame runs.
    const int colour = clickBest();
    EXPECT_EQ(f.colourCode(f.humanStart().row, f.humanStart().col), colour);
    EXPECT_EQ(screen->human()->turnState, Player::kMoved);

    // Waits for the turn to pass to player 1; the step after it lets the highlight follow.
    ASSERT_TRUE(runUntil([&] { return screen->currentPlayer() == 1; }));
    step();
    EXPECT_TRUE(highlighted(c));
    EXPECT_FALSE(highlighted(f.humanStart()));

    ASSERT_TRUE(waitForHumanTurn());
    step();
    EXPECT_GT(humanZone(), before);
    // Both zones are compared over a full round, so this checks that the computer really moved.
    EXPECT_NE(f.zoneSize(c.row, c.col), computerZoneBefore) << "the computer made no move";
    EXPECT_TRUE(highlighted(f.humanStart()));
    EXPECT_FALSE(highlighted(c));
}

TEST_F(GamePlay, OnlyAPressAndReleaseWithinTwoUnitsIsAClick)
{
    struct Case {
        int dx, dy;
        bool moves;
    };
    // The first two offsets stay within two units on each axis and count as moves; three units on
    // either axis, or (5, 5), do not.
    const Case cases[] = {{0, 0, true}, {2, -2, true}, {3, 0, false}, {0, -3, false}, {5, 5, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "release offset " << k.dx << "," << k.dy);
        // Each case starts a new game from the same seed, so one case's move cannot carry into the
        // next.
        startClassic();
        Field::Position cell;
        bestColour(cell);
        int x = 0, y = 0;
        cellPoint(cell, x, y);
        click(x, y, x + k.dx, y + k.dy);
        EXPECT_EQ(screen->human()->turnState == Player::kMoved, k.moves);
    }
}

TEST_F(GamePlay, ClicksDuringABonusFlightMakeNoMove)
{
    startClassic();
    // Enough money to buy the life; the step lets the panel enable the button before the check.
    screen->human()->money = 500;
    step();
    UiButton& life = screen->bonusPanel().bonusButton(BonusEffect::kLife);
    ASSERT_FALSE(life.isDisabled());
    screen->onControl(&life);
    ASSERT_EQ(screen->effectCount(), 1u);
    // The price is taken on buying: at a price of 100, 400 is left.
    EXPECT_EQ(screen->human()->money, 500 - gameResources->price(BonusEffect::kLife));

    const int before = humanZone();
    // A flower clicked while the bonus is in flight leaves the human in kToMove with an unchanged
    // zone.
    clickBest();
    step();
    EXPECT_EQ(screen->human()->turnState, Player::kToMove);
    EXPECT_EQ(humanZone(), before);

    ASSERT_TRUE(runUntil([&] { return screen->effectCount() == 0; }));
    EXPECT_EQ(screen->human()->lives, 4);
    ASSERT_TRUE(waitForHumanTurn());
    // Once the flight ends and the human's turn is back, the same kind of click moves again.
    clickBest();
    EXPECT_EQ(screen->human()->turnState, Player::kMoved);
}

TEST_F(GamePlay, SkipMoveGivesTheHumanTwoMovesInARow)
{
    startClassic();
    screen->human()->money = 100;
    step();
    UiButton& skip = screen->bonusPanel().bonusButton(BonusEffect::kSkipMove);
    screen->onControl(&skip);
    // Buying the skip sets opponentSkips at once, before any frame.
    ASSERT_TRUE(screen->opponentSkips());
    step();
    EXPECT_TRUE(skip.isDisabled()) << "a second skip in the same turn";
    ASSERT_TRUE(runUntil([&] { return screen->effectCount() == 0; }));
    ASSERT_TRUE(waitForHumanTurn());

    clickBest();
    ASSERT_TRUE(waitForHumanTurn());
    // After the human's first move the skip is used up, and the turn comes back to the human
    // without the computer moving.
    EXPECT_FALSE(screen->opponentSkips());
    const Field::Position c = screen->field().computerStart();
    EXPECT_TRUE(screen->field().cell(c.row, c.col)->awake);
    const int computerZone = screen->field().zoneSize(c.row, c.col);

    // The second move gives the turn to the computer again, so its zone changes.
    clickBest();
    ASSERT_TRUE(runUntil([&] { return screen->currentPlayer() == 1; }));
    ASSERT_TRUE(waitForHumanTurn());
    EXPECT_NE(screen->field().zoneSize(c.row, c.col), computerZone) << "the computer's turn came back";
}

TEST_F(GamePlay, BonusButtonsFollowTheMoneyAndTheTurn)
{
    startClassic();
    const int price = gameResources->price(BonusEffect::kFreeRandomize);
    UiButton& button = screen->bonusPanel().bonusButton(BonusEffect::kFreeRandomize);
    // One below the price keeps the button disabled; exactly the price enables it, and buying
    // leaves 0.
    screen->human()->money = price - 1;
    step();
    EXPECT_TRUE(button.isDisabled());
    screen->human()->money = price;
    step();
    EXPECT_FALSE(button.isDisabled());
    screen->onControl(&button);
    EXPECT_EQ(screen->human()->money, 0);
    ASSERT_TRUE(runUntil([&] { return screen->effectCount() == 0; }));
    ASSERT_TRUE(waitForHumanTurn());

    screen->human()->money = 10000;
    clickBest();
    // Settling after the move, then the computer's turn: nothing can be bought.
    for (int i = 0; i < 200 && screen->currentPlayer() != 0; ++i) {
        step(30.0f, false);
        // Every bonus button is checked on every frame, for up to 200 frames, until the turn is
        // back with player 0.
        for (int k = 0; k < BonusPanel::kBonusCount; ++k)
            ASSERT_TRUE(screen->bonusPanel().bonusButton(static_cast<BonusEffect::Kind>(k)).isDisabled());
    }
}

TEST_F(GamePlay, WrongClickHintShowsAtMostTwice)
{
    startClassic();
    settings.showHints = true;
    // A continued game has its tutorial hints used up; the wrong-click hint is not one of them.
    PropertyFile saved;
    screen->saveGame(saved);
    ASSERT_TRUE(screen->restoreGame(saved));
    ASSERT_TRUE(waitForHumanTurn());
    // The wrong-click hint's index is the resources' hint limit.
    const int wrongHint = gameResources->hintLimit();

    int x = 0, y = 0;
    cellPoint(screen->field().computerStart(), x, y);
    // The first two clicks on the computer's start each show the wrong-click hint; the third
    // refuses the move with no hint.
    for (int attempt = 0; attempt < 3; ++attempt) {
        click(x, y);
        EXPECT_EQ(screen->human()->turnState, Player::kToMove);
        if (attempt < 2) {
            ASSERT_EQ(screen->hints().size(), 1u);
            EXPECT_EQ(screen->hints().front()->index(), wrongHint);
            // The hint takes the next click itself and fades out.
            runUntil([&] { return screen->hints().front()->alpha() >= 1.0f; }, 100);
            click(400, 100);
            ASSERT_TRUE(runUntil([&] { return screen->hints().empty(); }, 100));
        } else {
            EXPECT_TRUE(screen->hints().empty());
        }
    }
    // The counter stops at two shown hints even though three wrong clicks were made.
    EXPECT_EQ(screen->wrongClickHints(), 2);
}

TEST_F(GamePlay, ColourKeysPlayAsAClickOnAFlowerOfThatColour)
{
    // Two games from one seed: one clicked, one played with the keys.
    startClassic(777);
    Field::Position cell;
    const int colour = bestColour(cell);
    int x = 0, y = 0;
    cellPoint(cell, x, y);
    click(x, y);
    ASSERT_TRUE(runUntil([&] { return screen->field().state() == Field::kIdle; }));
    screen->field().takeSnapshot();
    const std::string clicked = screen->field().snapshot();

    startClassic(777);
    const Field::Position c = screen->field().computerStart();
    // Keys count colours from '1', so colour code 0 is '1' and code 2 is '3'.
    screen->onKeyDown('1' + screen->field().colourCode(c.row, c.col));
    EXPECT_EQ(screen->human()->turnState, Player::kToMove) << "the computer's colour is refused";
    EXPECT_EQ(screen->wrongClickHints(), 1);
    step();   // hints are off: the wrong-click hint goes at the next frame
    screen->onKeyDown('1' + colour);
    EXPECT_EQ(screen->human()->turnState, Player::kMoved);
    ASSERT_TRUE(runUntil([&] { return screen->field().state() == Field::kIdle; }));
    screen->field().takeSnapshot();
    // The same seed and the same colour give equal snapshots, whether the move was clicked or
    // keyed.
    EXPECT_EQ(screen->field().snapshot(), clicked);
}

TEST_F(GamePlay, InTheMovingGameTheComputerNeverMoves)
{
    startGame(GameScreen::kMoving);
    for (int move = 0; move < 3; ++move) {
        ASSERT_TRUE(waitForHumanTurn());
        ASSERT_EQ(screen->currentPlayer(), 0);
        Field::Position cell;
        ASSERT_GE(bestColour(cell), 0);
        int x = 0, y = 0;
        cellPoint(cell, x, y);
        click(x, y);
        // Each move waits for the board to leave idle before the next wait for the human's turn.
        ASSERT_TRUE(runUntil([&] { return screen->field().state() != Field::kIdle; }));
    }
    EXPECT_EQ(screen->currentPlayer(), 0);
}

}  // namespace
