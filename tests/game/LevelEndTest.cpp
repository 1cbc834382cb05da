// The end of a level on the real screen: judgement, score, lives, money,
// the message, the next level, game over and the name entry.
#include "GameHarness.h"

#include "core/PropertyFile.h"
#include "game/GameResources.h"
#include "rules/BonusEffect.h"
#include "rules/Player.h"
#include "rules/SoloGoal.h"
#include "game/EnterNameDialog.h"
#include "widgets/UiEditBox.h"

#include <algorithm>
#include <string>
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
    // Dark pixels of the summary panel's left margin, beside its figures.
    int darkPanelPixels() const
    {
        const auto rgb = readPixels(135, 250, 45, 210);
        int n = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3) n += rgb[i] < 70 && rgb[i + 1] < 50 && rgb[i + 2] < 40;
        return n;
    }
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
    const int life = gameResources->price(BonusEffect::kLife);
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
        // The panel sums the level up: both zones, its points, the lives left for what follows.
        const GameScreen::LevelSummary summary = screen->levelSummary();
        EXPECT_EQ(summary.humanZone, h);
        EXPECT_EQ(summary.computerZone, w - 1 - h);
        EXPECT_EQ(summary.points, h);
        EXPECT_EQ(summary.lives, k.livesAfter);
        EXPECT_GT(darkPanelPixels(), 2000) << "no panel behind the message";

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

// A solo garden level played by the gardener's line: completed in par, the
// panel shows the garden and its target, the moves and the par, and the points.
TEST_F(LevelEnd, TheSoloGardenShowsMovesAndPar)
{
    startGame(GameScreen::kMoving, 4242);
    const SoloGoal goal = screen->session().soloGoal();
    int moves = 0;
    while (!screen->field().finished() && moves < 100) {
        ASSERT_TRUE(runUntil([&] { return screen->field().finished() || (screen->human()->turnState == Player::kToMove &&
                                                                          screen->field().state() == Field::kIdle); }));
        if (screen->field().finished()) break;
        ASSERT_EQ(screen->session().playColour(SoloGoal::gardenerColour(screen->field())), GameSession::MoveResult::kMoved);
        ++moves;
    }
    ASSERT_TRUE(runUntil([&] { return screen->field().finished(); }));
    for (int i = 0; i < 60; ++i) step();
    EXPECT_FALSE(screen->lifeLost());
    EXPECT_EQ(moves, goal.par);
    const GameScreen::LevelSummary summary = screen->levelSummary();
    EXPECT_GE(summary.humanZone, goal.target);
    EXPECT_EQ(summary.target, goal.target);
    EXPECT_EQ(summary.moves, goal.par);
    EXPECT_EQ(summary.par, goal.par);
    EXPECT_EQ(summary.points, SoloGoal::kParPoints);
    EXPECT_EQ(screen->totalScore(), SoloGoal::kParPoints);
    EXPECT_GT(messagePixels(), 200) << "no message after the level";
    EXPECT_GT(darkPanelPixels(), 2000) << "no panel behind the message";
    click(400, 300);
    ASSERT_TRUE(runUntil([&] { return screen->field().state() == Field::kIntro; }));
    EXPECT_EQ(screen->levelNumber(), 1);
}

// The coins the level's moves took, counted apart from what bonuses cost.
TEST_F(LevelEnd, TheSummaryCountsTheCoinsTheLevelTook)
{
    startGame(GameScreen::kClassic, 99);
    int spent = 0;
    for (int move = 0; move < 12 && !screen->field().finished(); ++move) {
        ASSERT_TRUE(waitForHumanTurn());
        if (screen->field().finished()) break;
        if (move == 2 && screen->session().buyBonus(BonusEffect::kSingleRepaint)) {
            spent += gameResources->price(BonusEffect::kSingleRepaint);
            ASSERT_TRUE(runUntil([&] { return screen->effectCount() == 0; }));
            ASSERT_TRUE(waitForHumanTurn());
        }
        Field::Position cell;
        ASSERT_EQ(screen->session().playColour(bestColour(cell)), GameSession::MoveResult::kMoved);
    }
    ASSERT_TRUE(waitForHumanTurn());
    EXPECT_GT(screen->levelSummary().coinsTaken, 0) << "twelve moves took no coin";
    EXPECT_EQ(screen->levelSummary().coinsTaken, screen->human()->money + spent - 25);
}

// From the click on a level's summary to the human's first turn on the next
// board: at most two seconds, on small boards and big ones.
TEST_F(LevelEnd, TheNextBoardIsReadyWithinTwoSecondsOfTheClick)
{
    struct Case {
        int type, level;
    };
    for (const Case& c : {Case{GameScreen::kClassic, 0}, Case{GameScreen::kAdvanced, 4}, Case{GameScreen::kClassic, 17}}) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " level " + std::to_string(c.level));
        startGame(c.type, 31u + static_cast<unsigned>(c.level));
        screen->restartAtLevel(c.level);
        ASSERT_TRUE(waitForHumanTurn());
        decideLevel((middleWidth() - 1) / 2 + 1);
        ASSERT_TRUE(runUntil([&] { return screen->session().awaitsContinue(); }));
        click(400, 300);
        float ms = 0.0f;
        auto ready = [&] {
            return screen->levelNumber() == c.level + 1 && screen->field().state() == Field::kIdle &&
                   screen->currentPlayer() == 0 && screen->human()->turnState == Player::kToMove;
        };
        while (!ready() && ms < 20000.0f) {
            step(16.0f, false);
            ms += 16.0f;
        }
        EXPECT_LE(ms, 2000.0f);
    }
}

// The name dialog over a finished game: the longest name stays inside its
// box (the text shrinks to fit), and under the dialog "click to continue"
// is gone (the click belongs to the dialog).
TEST_F(LevelEnd, TheNameDialogKeepsTheNameInItsBoxAndHidesTheClickPrompt)
{
    startGame(GameScreen::kClassic);
    endLevel((middleWidth() - 1) / 2 - 1, 0, 0);
    ASSERT_TRUE(screen->isGameOver());
    // Light grey or white on the summary's dark panel: the prompt's letters,
    // dimmed or not.
    auto promptPixels = [&] {
        const auto rgb = readPixels(250, 432, 300, 20);
        int n = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            n += std::min({rgb[i], rgb[i + 1], rgb[i + 2]}) > 100 &&
                 std::max({rgb[i], rgb[i + 1], rgb[i + 2]}) - std::min({rgb[i], rgb[i + 1], rgb[i + 2]}) < 30;
        return n;
    };
    ASSERT_GT(promptPixels(), 100) << "the prompt is not where this test looks";
    click(400, 300);
    EnterNameDialog* dialog = screen->nameDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->nameBox().setText(std::string(15, 'W'));
    for (int i = 0; i < 50; ++i) step();
    EXPECT_LT(promptPixels(), 10);
    // Right of the box, up to the OK button: no letter of the name.
    const UiControl::Area box = dialog->nameBox().area();
    const int right = 144 + static_cast<int>(box.left + box.width);
    const auto rgb = readPixels(right + 1, 172 + static_cast<int>(box.top), 10, static_cast<int>(box.height));
    int yellow = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) yellow += rgb[i] > 180 && rgb[i + 1] > 180 && rgb[i + 2] < 90;
    EXPECT_EQ(yellow, 0) << "the name runs out of its box";
}

// The summary's labels read as words: the blank between two words opens a
// gap clearly wider than any between the letters of a word.
TEST_F(LevelEnd, TheSummaryLabelsHaveClearBlanksBetweenTheirWords)
{
    startGame(GameScreen::kClassic);
    endLevel(middleWidth() / 2 + 2, 3, 0);
    ASSERT_FALSE(screen->isGameOver());
    // Two labels' rows: their baselines; the letters are 18 canvas units high.
    const struct Row {
        int baseline;
        const char* label;
    } rows[] = {{370, "Coins taken"}, {390, "Level points"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        constexpr int kLeft = 236, kWidth = 200, kHeight = 14;
        const auto rgb = readPixels(kLeft, row.baseline - kHeight, kWidth, kHeight);
        // Columns holding the labels' cream ink; the gaps between them.
        std::vector<bool> ink(kWidth, false);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
                if (p[0] > 120 && p[1] > 100) ink[static_cast<size_t>(x)] = true;
            }
        std::vector<int> gaps;
        int first = -1, last = -1;
        for (int x = 0; x < kWidth; ++x)
            if (ink[static_cast<size_t>(x)]) {
                if (last >= 0 && x - last > 1) gaps.push_back(x - last - 1);
                if (first < 0) first = x;
                last = x;
            }
        ASSERT_GE(gaps.size(), 4u) << "no label where this test looks";
        std::sort(gaps.rbegin(), gaps.rend());
        // The widest gap is the blank, at least two fifths of the letters'
        // height; the next is between two letters, at most half of it.
        EXPECT_GE(gaps[0], 7) << "the blank is only " << gaps[0] << " pixels";
        EXPECT_GE(gaps[0], 2 * gaps[1])
            << "the blank (" << gaps[0] << " px) against letters " << gaps[1] << " px apart";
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
