// What the game screen shows: the marker over the hovered flower, the level
// counter, the money, and a whole level played by a scripted player.
#include "GameHarness.h"

#include "game/BonusPanel.h"
#include "game/FieldRenderer.h"
#include "game/GameResources.h"
#include "ui/UiButton.h"
#include "rules/Cell.h"
#include "rules/Player.h"

#include <GL/gl.h>

#include <cstdlib>
#include <vector>

namespace {

class ScreenPicture : public GameHarness {
protected:
    // How many pixels of two pictures of the same rectangle differ clearly.
    static int differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
    {
        int n = 0;
        for (size_t i = 0; i + 2 < a.size(); i += 3)
            n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30;
        return n;
    }
    void hover(int x, int y)
    {
        inject(platform::Event::Type::MouseMove, x, y);
        step();
    }
};

TEST_F(ScreenPicture, TheMarkerShowsOverTheFlowerUnderTheMouse)
{
    startGame(GameScreen::kClassic);
    ASSERT_TRUE(waitForHumanTurn());
    // The computer's start: its colour may not be chosen, so only the marker is drawn there.
    int x = 0, y = 0;
    cellPoint(screen->field().computerStart(), x, y);
    const int half = static_cast<int>(screen->field().grid().cellSize() * 0.6f);
    hover(5, 5);
    const auto away = readPixels(x - half, y - half, 2 * half, 2 * half);
    hover(x, y);
    const auto over = readPixels(x - half, y - half, 2 * half, 2 * half);
    EXPECT_GT(differing(away, over), half * half / 4);
    EXPECT_FLOAT_EQ(screen->marker().position().x, screen->field().centre(screen->field().computerStart().row,
                                                                          screen->field().computerStart().col).x);
    // Off the board nothing follows the mouse.
    hover(x + 200, 595);
    EXPECT_LT(differing(away, readPixels(x - half, y - half, 2 * half, 2 * half)), 10);
}

TEST_F(ScreenPicture, TheBonusUnderTheMouseIsDescribedAboveThePanel)
{
    startGame(GameScreen::kClassic);
    ASSERT_TRUE(waitForHumanTurn());
    // The box: white and centred, standing between y 526 and 549.
    hover(400, 300);
    const auto without = readPixels(300, 528, 200, 18);
    const UiButton& life = screen->bonusPanel().bonusButton(BonusEffect::kLife);
    ASSERT_TRUE(life.isDisabled()) << "a disabled button is described too";
    hover(static_cast<int>(life.position().x) + 5, static_cast<int>(life.position().y) + 5);
    EXPECT_GT(differing(without, readPixels(300, 528, 200, 18)), 1000);
}

TEST_F(ScreenPicture, HudShowsTheLevelCountedFromOneAndTheMoneyInDollars)
{
    struct Case {
        int level, money;
        std::string levelText, moneyText;
    };
    const Case cases[] = {{0, 5, "1", "$0,05"}, {4, 125, "5", "$1,25"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.levelText);
        startGame(GameScreen::kClassic);
        screen->restartAtLevel(k.level);
        screen->human()->money = k.money;
        step();
        const auto level = readPixels(690, 520, 55, 35);
        const auto money = readPixels(17, 62, 100, 34);
        // The same texts drawn by hand over the background alone.
        glClear(GL_COLOR_BUFFER_BIT);
        UiWindow::drawBackground(GameResources::instance().background());
        const GameResources& font = GameResources::instance();
        font.drawTextOutlined(k.levelText, 24.0f, 717.0f, 550.0f, 0.0f, 1, 1, 1, 1, false, true);
        font.drawTextOutlined(k.moneyText, 22.0f, 67.0f, 90.0f, 0.0f, 1, 1, 0, 1, false, true);
        EXPECT_LT(differing(level, readPixels(690, 520, 55, 35)), 5);
        EXPECT_LT(differing(money, readPixels(17, 62, 100, 34)), 5);
    }
}

TEST_F(ScreenPicture, AScriptedPlayerPlaysAClassicLevelToItsJudgement)
{
    startGame(GameScreen::kClassic, 4242);
    int moves = 0;
    while (moves < 200) {
        ASSERT_TRUE(waitForHumanTurn());
        if (screen->field().finished()) break;
        Field::Position cell;
        ASSERT_GE(bestColour(cell), 0);
        int x = 0, y = 0;
        cellPoint(cell, x, y);
        click(x, y);
        ASSERT_EQ(screen->human()->turnState, Player::kMoved) << "move " << moves;
        ++moves;
    }
    ASSERT_TRUE(screen->field().finished());
    const Field& f = screen->field();
    const int h = f.zoneSize(f.humanStart().row, f.humanStart().col);
    const int c = f.zoneSize(f.computerStart().row, f.computerStart().col);
    EXPECT_EQ(h + c, f.presentCellCount());
    EXPECT_EQ(screen->totalScore(), h);
    EXPECT_EQ(screen->lifeLost(), h < c);
    for (int i = 0; i < 60; ++i) step();
    EXPECT_FLOAT_EQ(screen->messageAlpha(), 1.0f);

    click(400, 300);
    ASSERT_TRUE(runUntil([&] { return screen->field().state() == Field::kIntro; }));
    EXPECT_EQ(screen->levelNumber(), h < c ? 0 : 1);
    EXPECT_EQ(screen->human()->lives, h < c ? 2 : 3);
    EXPECT_EQ(screen->totalScore(), h);
}

}  // namespace

TEST_F(ScreenPicture, TheKeptPictureOfTheRestingBoardLooksExactlyLikeAFreshDrawing)
{
    startGame(GameScreen::kClassic);
    ASSERT_TRUE(waitForHumanTurn());
    // Once before and once after a move: the kept picture must follow the board and the HUD.
    for (int moment = 0; moment < 2; ++moment) {
        SCOPED_TRACE(moment == 0 ? "first turn" : "after a move");
        if (moment == 1) {
            Field::Position cell;
            ASSERT_GE(bestColour(cell), 0);
            int x = 0, y = 0;
            cellPoint(cell, x, y);
            const int before = humanZone();
            click(x, y);
            ASSERT_TRUE(runUntil([&] { return humanZone() > before; }));
            ASSERT_TRUE(waitForHumanTurn());
        }
        hover(5, 5);
        ASSERT_TRUE(runUntil([&] { return screen->layerPictureKept(); }, 200, true));
        screen->render();
        const auto kept = readPixels(0, 0, 800, 600);
        screen->setLayerCache(false);
        screen->render();
        const auto fresh = readPixels(0, 0, 800, 600);
        screen->setLayerCache(true);
        EXPECT_TRUE(kept == fresh) << differing(kept, fresh) << " pixels differ clearly";
    }
}

// While flowers change, only their areas are drawn again into the kept
// picture: every frame of a move's wave, of a bonus flight and of a move
// that takes a coin must still match a fresh drawing pixel for pixel.
TEST_F(ScreenPicture, APartlyRedrawnPictureLooksExactlyLikeAFreshDrawing)
{
    enum Action { kMove, kBonus, kCoin };
    const struct {
        const char* what;
        Action action;
        bool fullScreen;   // two pixels a canvas unit: a quarter of the screen is compared
    } cases[] = {{"a move", kMove, false},
                 {"a bonus flight", kBonus, false},
                 {"a move that takes a coin", kCoin, false},
                 {"a move in full screen", kMove, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        startGame(GameScreen::kClassic);
        ASSERT_TRUE(waitForHumanTurn());
        if (k.fullScreen) {
            ASSERT_TRUE(app->setFullScreen(800, 600));
            drain();
            ASSERT_EQ(app->clientRect().width(), 1600);
        }
        hover(5, 5);
        ASSERT_TRUE(runUntil([&] { return screen->layerPictureKept(); }, 200, true));
        Field& f = screen->field();
        if (k.action == kBonus) {
            screen->human()->money = 1000;
            ASSERT_TRUE(screen->session().buyBonus(BonusEffect::kZoneRepaint));
        } else {
            // A colour that adds flowers to the zone; for the coin, one of them carries one.
            int chosen = -1;
            std::vector<Field::Position> gained;
            for (int colour = 0; colour < Field::kColourCount && chosen < 0; ++colour) {
                if (!f.colourAllowed(colour)) continue;
                gained = FieldRenderer::previewCells(f, f.humanStart(), colour);
                if (!gained.empty()) chosen = colour;
            }
            ASSERT_GE(chosen, 0);
            const Field::Position target = gained.back();
            if (k.action == kCoin) f.setCoin(target.row, target.col, 2);
            ASSERT_EQ(screen->session().playColour(chosen), GameSession::MoveResult::kMoved);
            if (k.action == kCoin) {
                EXPECT_EQ(f.cell(target.row, target.col)->coin, -1) << "the coin was not taken";
            }
        }
        const unsigned patchedBefore = screen->patchedFrames();
        // Every frame is drawn, as in the game, and compared with a fresh
        // drawing until the board rests again.
        int compared = 0;
        for (int frame = 0; frame < 400; ++frame) {
            step(30.0f, false);
            screen->render();
            const auto kept = readPixels(0, 0, 800, 600);
            screen->setLayerCache(false, true);
            screen->render();
            const auto fresh = readPixels(0, 0, 800, 600);
            screen->setLayerCache(true, true);
            ASSERT_TRUE(kept == fresh) << "frame " << frame << ": " << differing(kept, fresh) << " pixels differ clearly";
            ++compared;
            if (f.state() == Field::kIdle && screen->session().effects().empty()) break;
        }
        EXPECT_GE(compared, 3);
        EXPECT_GT(screen->patchedFrames(), patchedBefore) << "the picture was never patched";
    }
}

TEST_F(ScreenPicture, InFullScreenTheMouseFindsTheSameFlowers)
{
    startGame(GameScreen::kClassic);
    ASSERT_TRUE(waitForHumanTurn());
    // The display is twice the canvas each way, so the canvas fills it at scale 2.
    ASSERT_TRUE(app->setFullScreen(800, 600));
    drain();
    ASSERT_EQ(app->clientRect().width(), 1600);
    const Field::Position target = screen->field().computerStart();
    int x = 0, y = 0;
    cellPoint(target, x, y);
    hover(2 * x, 2 * y);
    const Vec3 centre = screen->field().centre(target.row, target.col);
    EXPECT_FLOAT_EQ(screen->marker().position().x, centre.x);
    EXPECT_FLOAT_EQ(screen->marker().position().y, centre.y);
}
