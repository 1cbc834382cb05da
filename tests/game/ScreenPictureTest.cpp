// What the game screen shows: the marker over the hovered flower, the level
// counter, the money, and a whole level played by a scripted player.
#include "GameHarness.h"

#include "game/BonusPanel.h"
#include "game/FieldRenderer.h"
#include "game/GameResources.h"
#include "game/HudPlace.h"
#include "media/Sprite.h"
#include "media/Texture.h"
#include "widgets/UiButton.h"
#include "widgets/UiResources.h"
#include "rules/Cell.h"
#include "rules/Player.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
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

// Drawing changes nothing of what it draws: a frame drawn twice, with the
// pointer on a flower the human may choose (it grows there), is the same
// picture, and the flower keeps its size.
TEST_F(ScreenPicture, DrawingAFrameAgainDrawsTheSamePicture)
{
    startGame(GameScreen::kClassic);
    ASSERT_TRUE(waitForHumanTurn());
    Field& f = screen->field();
    Field::Position choice{};
    for (int k = 0; k < Field::kColourCount && !f.valid(choice.row, choice.col); ++k)
        if (f.colourAllowed(k))
            for (const Field::Position& p : FieldRenderer::previewCells(f, f.humanStart(), k))
                if (!f.cell(p.row, p.col)->turnHighlight) choice = p;
    ASSERT_TRUE(f.valid(choice.row, choice.col));
    int x = 0, y = 0;
    cellPoint(choice, x, y);
    hover(x, y);
    const float size = screen->fieldView().look(choice.row, choice.col).size;
    EXPECT_GT(size, f.grid().cellSize()) << "the flower under the pointer grows";
    screen->render();
    const auto first = readPixels(0, 0, 800, 600);
    screen->render();
    EXPECT_FLOAT_EQ(screen->fieldView().look(choice.row, choice.col).size, size);
    EXPECT_TRUE(readPixels(0, 0, 800, 600) == first);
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

// A description stands on an opaque panel: over a black and over a white
// screen everything inside its border looks the same (a see-through box let
// the busy board show through the words).
TEST_F(ScreenPicture, ABonusDescriptionStandsOnAnOpaquePanel)
{
    startGame(GameScreen::kClassic);
    const std::string text = BonusPanel::kDescriptions[BonusEffect::kLife];
    const Font& font = ui->font();
    const int width = static_cast<int>(font.textWidth(text, 15.0f));
    const int left = (800 - width - 8) / 2;
    // The canvas as the game's frame sets it up: y down, 800 x 600 units.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 800, 600, 0, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    auto boxOver = [&](float grey) {
        glClearColor(grey, grey, grey, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        BonusPanel::drawDescriptionBox(font, text, 50.0f, 530.0f, 15.0f, false, true, 0, 0);
        // Inside the border: from two units past each edge.
        return readPixels(left + 2, 528, width + 4, 19);
    };
    const auto overBlack = boxOver(0.0f);
    const auto overWhite = boxOver(1.0f);
    EXPECT_EQ(differing(overBlack, overWhite), 0);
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
        UiWindow::drawBackground(gameResources->background());
        const GameResources& font = *gameResources;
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

// The top-right plaque counts the computer's zone in a classic game and the
// garden's target in a solo one. Its caption in a classic game is the
// background's own; in a solo game it is the solo caption's picture, texel
// for pixel, with the same wood around it and other words.
TEST_F(ScreenPicture, ASoloGardenCaptionsItsTargetsPlaqueWithItsOwnWords)
{
    const HudPlace& place = kHudPlaces[kSoloTargetPlace];
    const int left = static_cast<int>(place.captionBandLeft()), top = static_cast<int>(place.captionBandTop());
    const int width = static_cast<int>(HudPlace::kCaptionBandWidth);
    const int height = static_cast<int>(HudPlace::kCaptionBandHeight);
    // The caption's band and a little of the plaque on either side.
    auto band = [&] { return readPixels(left - 3, top, width + 6, height); };
    std::vector<unsigned char> shown[2];
    for (int type : {GameScreen::kClassic, GameScreen::kMoving}) {
        SCOPED_TRACE(type == GameScreen::kClassic ? "classic" : "solo");
        startGame(type);
        ASSERT_TRUE(waitForHumanTurn());
        // Drawn afresh, then from the kept picture.
        for (int i = 0; i < 3; ++i) step();
        shown[type == GameScreen::kMoving] = band();
    }
    const Texture* caption = gameResources->soloCaption();
    ASSERT_TRUE(caption && caption->glName() != 0) << "no solo caption among the game's pictures";
    EXPECT_EQ(caption->width(), width);
    EXPECT_EQ(caption->height(), height);
    // The background drawn alone, and the solo caption's picture over it.
    auto drawnAlone = [&](const Texture* over) {
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        UiWindow::drawBackground(gameResources->background());
        if (over) {
            over->bind();
            over->drawAt(place.captionBandLeft(), place.captionBandTop(), 0.0f);
        }
        return band();
    };
    EXPECT_TRUE(shown[0] == drawnAlone(nullptr)) << "a classic game's caption is not the background's";
    EXPECT_TRUE(shown[1] == drawnAlone(caption)) << "a solo game's caption is not the solo caption's picture";
    EXPECT_GT(differing(shown[0], shown[1]), 100) << "a solo game shows the classic game's caption";
}

// The insects that carry the coins in at a level's start, and away again,
// fly behind the HUD's plaques: over many flights (a level's start on
// several seeds, to the last insect gone) every plaque, its number and its
// caption look the same in every frame, whatever insect crosses its place.
TEST_F(ScreenPicture, InsectsFlyBehindTheHudPlaques)
{
    // The wooden plaques of the background picture: your zone, the
    // computer's, money, lives, score, level.
    const struct Plaque {
        int left, top, right, bottom;
    } plaques[] = {{30, 10, 130, 61}, {668, 10, 768, 61}, {17, 62, 117, 111},
                   {22, 459, 122, 504}, {31, 509, 131, 554}, {667, 509, 767, 554}};
    // An insect turns: its picture reaches this far from its centre in any direction.
    const Sprite* sheet = gameResources->insects();
    ASSERT_NE(sheet, nullptr);
    const float reach = sheet->frameWidth() * 0.71f;
    auto overlaps = [&](const FlyingSprite& f, const Plaque& p) {
        return f.position.x + reach > p.left && f.position.x - reach < p.right && f.position.y + reach > p.top &&
               f.position.y - reach < p.bottom;
    };
    int crossings = 0;
    for (uint32_t seed : {12345u, 7u, 99u, 2024u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        startGame(GameScreen::kClassic, seed);
        hover(400, 300);
        // Each frame: the plaques' pixels, and which plaques an insect crosses.
        std::vector<std::vector<std::vector<unsigned char>>> frames;
        std::vector<std::vector<bool>> crossed;
        for (int frame = 0; frame < 600; ++frame) {
            step();
            const auto& flights = screen->field().coinsInFlight();
            std::vector<std::vector<unsigned char>> pixels;
            std::vector<bool> crossing;
            for (const Plaque& p : plaques) {
                // Inside its edge, which a flower of the board may touch while it grows in.
                pixels.push_back(readPixels(p.left + 2, p.top + 2, p.right - p.left - 4, p.bottom - p.top - 4));
                crossing.push_back(std::any_of(flights.begin(), flights.end(),
                                               [&](const Field::FlyingCoin& c) { return overlaps(*c.sprite, p); }));
            }
            frames.push_back(std::move(pixels));
            crossed.push_back(std::move(crossing));
            if (flights.empty() && screen->field().state() == Field::kIdle) break;
        }
        ASSERT_TRUE(screen->field().coinsInFlight().empty()) << "insects still in flight";
        // The last frame, every insect gone, shows the plaques as they are.
        for (size_t p = 0; p < std::size(plaques); ++p)
            for (size_t f = 0; f < frames.size(); ++f) {
                crossings += crossed[f][p];
                const int differ = differing(frames[f][p], frames.back()[p]);
                EXPECT_EQ(differ, 0) << "plaque " << p << " in frame " << f
                                     << (crossed[f][p] ? ", an insect crossing it" : "");
                if (differ != 0) break;
            }
    }
    EXPECT_GT(crossings, 10) << "too few insects crossed a plaque to tell";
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
// picture, and where only numbers of the HUD change, only their corners:
// every frame of a move's wave, of a bonus flight, of a move that takes a
// coin and of a HUD change must still match a fresh drawing pixel for pixel.
TEST_F(ScreenPicture, APartlyRedrawnPictureLooksExactlyLikeAFreshDrawing)
{
    enum Action { kMove, kBonus, kCoin, kHud };
    const struct {
        const char* what;
        Action action;
        bool fullScreen;   // two pixels a canvas unit: a quarter of the screen is compared
    } cases[] = {{"a move", kMove, false},
                 {"a bonus flight", kBonus, false},
                 {"a move that takes a coin", kCoin, false},
                 {"a move in full screen", kMove, true},
                 {"money and a life won", kHud, false},
                 {"money and a life won in full screen", kHud, true}};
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
        if (k.action == kHud) {
            screen->human()->money += 125;
            screen->human()->lives += 1;
        } else if (k.action == kBonus) {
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
        EXPECT_GE(compared, k.action == kHud ? 1 : 3);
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
