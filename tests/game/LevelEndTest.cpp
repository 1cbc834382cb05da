// The end of a level on the real screen: judgement, score, lives, money,
// the message, the next level, game over and the name entry.
#include "GameHarness.h"

#include "core/PropertyFile.h"
#include "game/GameResources.h"
#include "rules/Player.h"
#include "ui/EnterNameDialog.h"
#include "ui/UiEditBox.h"

#include <algorithm>
#include <vector>

namespace {

class LevelEnd : public GameHarness {
protected:
    // A classic game whose first level ends with `humanCells` of the middle
    // row for the human (the rest, minus one hole, for the computer).
    void endLevel(int humanCells, int lives, int money)
    {
        startGame(GameScreen::kClassic);
        ASSERT_TRUE(waitForHumanTurn());
        screen->human()->lives = lives;
        screen->human()->money = money;
        decideLevel(humanCells);
        ASSERT_TRUE(runUntil([&] { return screen->field().finished(); }));
        // Enough drawn frames for the message to fade in fully.
        for (int i = 0; i < 60; ++i) step();
    }
    static void pressEnter()
    {
        platform::Event enter;
        enter.type = platform::Event::Type::KeyDown;
        enter.key = platform::Keyboard::kEnter;
        platform::Events::inject(enter);
    }
    int middleWidth() const { return screen->field().width(); }
    // Bright pixels where the messages stand.
    int messagePixels() const
    {
        const auto rgb = readPixels(200, 260, 400, 50);
        int n = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3) n += rgb[i] > 240 && rgb[i + 1] > 240 && rgb[i + 2] > 240;
        return n;
    }
};

TEST_F(LevelEnd, JudgementScoreLivesAndMoney)
{
    struct Case {
        const char* what;
        int humanShare;   // cells of the middle row: -1 fewer than the computer, 0 as many, 1 more
        int lives, money;
        bool lifeLost, gameOver;
        int livesAfter, moneyAfter, levelAfter;
    };
    const int life = GameResources::instance().price(BonusEffect::kLife);
    const Case cases[] = {
        {"won", 1, 3, 25, false, false, 3, 25, 1},
        {"equal zones win", 0, 3, 25, false, false, 3, 25, 1},
        {"lost with lives left", -1, 3, 25, true, false, 2, 25, 0},
        {"lost, the last life bought", -1, 0, life + 7, true, false, 0, 7, 0},
        {"lost, nothing left", -1, 0, life - 1, false, true, 0, life - 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        startGame(GameScreen::kClassic);
        const int w = middleWidth();   // odd: the hole leaves an even number of flowers
        const int half = (w - 1) / 2;
        endLevel(half + k.humanShare, k.lives, k.money);
        const int h = half + k.humanShare;
        EXPECT_EQ(screen->totalScore(), h) << "the score grows by the human's zone, won or lost";
        EXPECT_EQ(screen->lifeLost(), k.lifeLost);
        EXPECT_EQ(screen->isGameOver(), k.gameOver);
        EXPECT_FLOAT_EQ(screen->messageAlpha(), 1.0f);
        EXPECT_GT(messagePixels(), 200) << "no message after the level";

        // The outcome is judged once although every frame sees a finished board.
        for (int i = 0; i < 20; ++i) step(30.0f, false);
        EXPECT_EQ(screen->totalScore(), h);
        EXPECT_EQ(screen->human()->money, k.moneyAfter);

        click(400, 300);
        if (k.gameOver) {
            EXPECT_NE(screen->nameDialog(), nullptr) << "the score enters the empty table";
            pressEnter();
            ASSERT_TRUE(runUntil([&] { return screen->nameDialog() == nullptr; }, 10));
            continue;
        }
        ASSERT_TRUE(runUntil([&] { return screen->field().state() == Field::kIntro; }));
        EXPECT_EQ(screen->levelNumber(), k.levelAfter);
        EXPECT_EQ(screen->human()->lives, k.livesAfter);
        EXPECT_EQ(screen->human()->money, k.moneyAfter);
        EXPECT_FALSE(screen->lifeLost());
    }
}

TEST_F(LevelEnd, NoMessageWhileTheLevelRuns)
{
    startGame(GameScreen::kClassic);
    ASSERT_TRUE(waitForHumanTurn());
    for (int i = 0; i < 5; ++i) step();
    EXPECT_LT(messagePixels(), 50);
}

// A click on a decided board while a bought bonus still flies does not end
// the level: the outro would start under the insect.
TEST_F(LevelEnd, TheLevelEndClickWaitsForFlyingBonuses)
{
    startGame(GameScreen::kClassic);
    ASSERT_TRUE(waitForHumanTurn());
    screen->human()->money = 200;
    ASSERT_TRUE(screen->session().buyBonus(BonusEffect::kOpponentRandomize));
    decideLevel((middleWidth() - 1) / 2 + 1);
    // Short frames: the insect is still on its way when the board is decided.
    for (int i = 0; i < 400 && !screen->field().finished(); ++i) step(1.0f, false);
    ASSERT_TRUE(screen->field().finished());
    ASSERT_GT(screen->effectCount(), 0u);
    click(400, 300);
    step(1.0f, false);
    EXPECT_NE(screen->field().state(), Field::kOutro) << "the level ended under a flying bonus";
    ASSERT_TRUE(runUntil([&] { return screen->effectCount() == 0; }));
    click(400, 300);
    step(1.0f, false);
    EXPECT_EQ(screen->field().state(), Field::kOutro);
}

// The saved game is written at the start of every human turn; the game
// over writes it again without the game, so that closing the program (or
// a crash) while GAME OVER shows never offers the finished game.
TEST_F(LevelEnd, AGameOverLeavesNoGameToContinue)
{
    startGame(GameScreen::kClassic);
    std::vector<PropertyFile> written;
    screen->setProgressHook([&](GameScreen::Progress what) {
        if (what != GameScreen::Progress::kGame) return;
        written.emplace_back();
        screen->saveGame(written.back());
    });
    ASSERT_TRUE(waitForHumanTurn());
    ASSERT_FALSE(written.empty());
    EXPECT_TRUE(written.back().has("gamedata.gametype")) << "the human's turn is saved";
    screen->human()->lives = 0;
    screen->human()->money = 0;
    decideLevel((middleWidth() - 1) / 2 - 1);
    ASSERT_TRUE(runUntil([&] { return screen->isGameOver(); }));
    EXPECT_FALSE(written.back().has("gamedata.gametype")) << "the finished game is still saved";
}

TEST_F(LevelEnd, GameOverAsksForTheNameAndClosesTheScreen)
{
    struct Case {
        std::string typed, stored;
    };
    for (const Case& k : {Case{"Ann", "Ann"}, Case{"", "Nemo"}}) {
        SCOPED_TRACE(k.stored);
        highScores = HighScoreTable();
        startGame(GameScreen::kClassic);
        const int w = middleWidth();
        endLevel((w - 1) / 2 - 1, 0, 0);
        ASSERT_TRUE(screen->isGameOver());
        click(400, 300);
        EnterNameDialog* dialog = screen->nameDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(app->topWindow(), dialog);
        dialog->nameBox().setText(k.typed);
        pressEnter();
        ASSERT_TRUE(runUntil([&] { return screen->nameDialog() == nullptr; }, 10));
        EXPECT_TRUE(screen->isFinished());
        EXPECT_EQ(highScores.entryName(0, 0), k.stored);
        EXPECT_EQ(highScores.entryPoints(0, 0), screen->totalScore());
        log.clear();
        ASSERT_TRUE(runUntil([&] { return app->topScreen() == menu.get(); }));
        EXPECT_NE(std::find(log.begin(), log.end(), "menu activate"), log.end());
    }
}

}  // namespace
