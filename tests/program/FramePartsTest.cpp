// Where the buffer swap keeps no pace (a software renderer, a virtual
// display), frames after which only time passed redraw and present only what
// moved. The back buffer then holds the picture on screen: it must be the
// picture a drawing of the whole window gives, on the main menu and on the
// game screen.
#include "ProgramFixture.h"

#include "game/FieldRenderer.h"
#include "game/GameScreen.h"
#include "media/PictureSet.h"
#include "menus/CustomLevelWindow.h"
#include "widgets/UiButton.h"
#include "rules/BonusEffect.h"
#include "rules/Field.h"
#include "rules/Player.h"

#include <GL/gl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> backBuffer(int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

int differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int n = 0;
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
}

// Where two pictures `width` pixels wide differ: the box around the
// differing pixels, in pixels from the top-left corner.
std::string whereDiffering(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int width)
{
    int left = width, top = 1 << 30, right = -1, bottom = -1;
    const int height = static_cast<int>(a.size() / 3) / width;
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3) {
        if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2]) continue;
        const int x = static_cast<int>(i / 3) % width;
        const int y = height - 1 - static_cast<int>(i / 3) / width;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    return "x " + std::to_string(left) + ".." + std::to_string(right) + ", y " + std::to_string(top) + ".." +
           std::to_string(bottom);
}

}  // namespace

TEST_F(ProgramTest, TheMainMenuDrawnInPartsLooksExactlyLikeTheWholePicture)
{
    const struct {
        int width, height;
        const char* what;
    } cases[] = {{800, 600, "the canvas's own size"},
                 {1000, 600, "bars left and right"},
                 {1600, 1200, "the pictures at twice the pixels"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        windowedSettings(0, 0, 0, k.width, k.height);
        start();
        // The pointer lies on the window, so the menu's own pointer moves too.
        send(platform::Event::Type::PointerEntered);
        send(platform::Event::Type::MouseMove, k.width / 2, k.height / 2);
        // The frame loop as a player's: the first frames tell that the swap
        // keeps no pace; from then on the flying dragons are drawn in parts.
        const unsigned before = app->partialFrames();
        for (int pass = 0; pass < 400 && app->partialFrames() < before + 60; ++pass) app->runPass();
        ASSERT_GE(app->partialFrames(), before + 60) << "the menu was never drawn in parts";
        const auto& dragons = menu().dragons();
        EXPECT_TRUE(std::any_of(dragons.begin(), dragons.end(), [](const MenuDragon& d) {
            return d.position().y < 560.0f && d.position().y > 40.0f;
        })) << "no dragon flies over the menu";
        const auto parts = backBuffer(k.width, k.height);
        app->render();
        const auto whole = backBuffer(k.width, k.height);
        EXPECT_EQ(differing(parts, whole), 0);
        stop();
    }
}

namespace {

// The game screen of a program test: a classic game started from the menu.
class GameInParts : public ProgramTest {
protected:
    GameScreen* startGame()
    {
        clickOn(*menu().button(MainMenuWindow::kPlay));
        CustomLevelWindow* custom = menu().customLevelWindow();
        if (!custom || app->topScreen() != custom) return nullptr;
        clickOn(*custom->okButton());
        GameScreen* game = menu().gameScreen();
        return game && app->topScreen() == game ? game : nullptr;
    }
    void clickOn(const UiControl& c)
    {
        click(c.position().x + UiControl::textureWidth(c.texture()) / 2.0f,
              c.position().y + UiControl::bandHeight(c.texture(), 4) / 2.0f);
    }
    // Frames as in the game's loop until `done`; after every frame drawn in
    // parts, the back buffer must hold the picture a whole frame draws.
    // Returns how many frames in parts were compared (-1 after a difference).
    int compareUntil(const std::function<bool()>& done, int most = 3000)
    {
        const int width = app->windowWidth();
        const int height = app->windowHeight();
        int compared = 0;
        for (int i = 0; i < most && !done(); ++i) {
            const unsigned before = app->partialFrames();
            app->runPass();
            if (app->partialFrames() == before) continue;
            const auto parts = backBuffer(width, height);
            app->render();
            const auto whole = backBuffer(width, height);
            const int wrong = differing(parts, whole);
            EXPECT_EQ(wrong, 0) << "frame " << i << ": " << whereDiffering(parts, whole, width);
            if (wrong != 0) return -1;
            ++compared;
        }
        return compared;
    }
    static bool humanToMove(GameScreen& game)
    {
        return game.currentPlayer() == 0 && game.human() && game.human()->turnState == Player::kToMove &&
               game.field().state() == Field::kIdle && game.session().effects().empty();
    }
};

}  // namespace

TEST_F(GameInParts, TheGameScreenDrawnInPartsLooksExactlyLikeTheWholePicture)
{
    const struct {
        bool fullScreen;
        int width, scale;
        const char* what;
    } cases[] = {{false, 800, 1, "a window of 800 x 600"}, {true, 1600, 2, "full screen at 1600 x 1200"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // A game of its own: the last one's saved game would be offered to continue.
        stateDir = testfiles::freshDir(stateDir.filename().string() + (k.fullScreen ? "_full" : "_window"));
        windowedSettings();
        if (k.fullScreen) {
            PropertyFile cfg;
            ASSERT_TRUE(cfg.loadFromDisk(path("data/dx.cfg"), true, PropertyFile::kSettingsKey));
            cfg.setInt("m_is_full_screen_loaded", 1);
            ASSERT_TRUE(cfg.save(path("data/dx.cfg"), PropertyFile::kSettingsKey));
        }
        start();
        ASSERT_EQ(app->isFullScreen(), k.fullScreen);
        GameScreen* game = startGame();
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(app->windowWidth(), k.width);
        EXPECT_EQ(program->pictures().scale(), k.scale);

        // The level's intro: the insects bring the coins in.
        EXPECT_GT(compareUntil([&] { return humanToMove(*game); }), 0) << "the intro";
        ASSERT_TRUE(humanToMove(*game));
        Field& f = game->field();
        // A colour that adds flowers to the zone; the last of them carries a coin.
        int colour = -1;
        std::vector<Field::Position> gained;
        for (int c = 0; c < Field::kColourCount && colour < 0; ++c) {
            if (!f.colourAllowed(c)) continue;
            gained = FieldRenderer::previewCells(f, f.humanStart(), c);
            if (!gained.empty()) colour = c;
        }
        ASSERT_GE(colour, 0);
        const Field::Position coin = gained.back();
        f.setCoin(coin.row, coin.col, 2);

        // The pointer comes onto a flower of that colour: the preview, the
        // marker, the flower under the pointer growing.
        const Vec3 at = f.centre(gained.front().row, gained.front().col);
        send(platform::Event::Type::PointerEntered);
        send(platform::Event::Type::MouseMove, static_cast<int>(at.x * k.width / 800.0f),
             static_cast<int>(at.y * k.width / 800.0f));
        const unsigned partsBefore = app->partialFrames();
        EXPECT_GT(compareUntil([&] { return app->partialFrames() >= partsBefore + 30; }), 0)
            << "the resting board under the pointer";

        // A move: the flowers change, the coin is taken, the computer answers.
        ASSERT_EQ(game->session().playColour(colour), GameSession::MoveResult::kMoved);
        EXPECT_EQ(f.cell(coin.row, coin.col)->coin, -1) << "the coin was not taken";
        EXPECT_GT(compareUntil([&] { return humanToMove(*game); }), 0) << "a move";

        // A bonus's insect flies in, repaints the zone and flies out.
        game->human()->money = 1000;
        ASSERT_TRUE(game->session().buyBonus(BonusEffect::kZoneRepaint));
        EXPECT_GT(compareUntil([&] { return humanToMove(*game); }), 0) << "a bonus flight";
        stop();
    }
}
