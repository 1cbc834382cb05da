/*
 * Builds and drives a real game screen for the tests. SetUp opens the game pack and creates the
 * textures, the menu resources, the UI context and the game resources, each after the ones it is
 * built from, then pushes a recording screen where the menu would be. TearDown removes the screens
 * from the application and releases everything in reverse order. startGame reseeds the shared
 * generator before it makes each GameScreen. step handles waiting events before every frame, and
 * click and runUntil are built on it. The other helpers read the board: cell centres, the human's
 * best colour, zone sizes and back-buffer pixels.
 */
#include "GameHarness.h"

#include "core/AppSettings.h"
#include "core/FileSystem.h"
#include "core/Random.h"
#include "game/FieldRenderer.h"
#include "game/GameResources.h"
#include "media/TextureManager.h"
#include "platform/MessageBox.h"
#include "rules/Cell.h"
#include "rules/Player.h"
#include "rules/RulesFixtures.h"
#include "widgets/UiResources.h"

#include <GL/gl.h>

void GameHarness::SetUp()
{
    AppTest::SetUp();
    windowed();
    // windowed() can fail with a fatal assertion; returning here keeps the pack and resources from
    // being set up without a window.
    if (HasFatalFailure()) return;
    files = std::make_unique<FileSystem>();
    FileSystem* fs = files.get();
    // The password is set before openPack so the pack is opened with it.
    fs->setPassword(FileSystem::kPackPassword);
    ASSERT_TRUE(fs->openPack(std::string(TINTRA_GAME_DIR) + "/data/data.pk"));
    // The texture manager gets the raw FileSystem pointer; files owns it, and TearDown resets
    // textures before files.
    textures = std::make_unique<TextureManager>(fs, pictures);
    // A sound the pack lacks would stop the test at a message box.
    MessageBox::setHandler([this](const std::string&, const std::string& text) { messages.push_back(text); });
    ui = std::make_unique<UiResources>();
    ui->load(*textures);
    // The context takes the loaded menu resources, the cursor, the sound and the application, so
    // it is made only after ui->load.
    uiContext = std::make_unique<UiContext>(*ui, cursor, sound, app);
    // Tutorial hints would cover the board; the tests that want them turn them on.
    settings.showHints = false;
    gameResources = std::make_unique<GameResources>(settings, sound, *fs, pictures);
    menu = std::make_unique<Recorder>("menu", log);
    // The menu goes on first so each game screen pushed later sits above it.
    app->pushScreen(menu.get());
}

void GameHarness::TearDown()
{
    // Each screen is taken out of the application before its object is destroyed, the game before
    // the menu. The message handler is cleared so it no longer captures this fixture.
    if (screen && app) app->removeScreen(screen.get());
    screen.reset();
    if (menu && app) app->removeScreen(menu.get());
    menu.reset();
    gameResources.reset();
    uiContext.reset();
    ui.reset();
    textures.reset();
    files.reset();
    MessageBox::setHandler({});
    AppTest::TearDown();
}

void GameHarness::startGame(int gameType, uint32_t seed)
{
    // Any earlier game is removed and destroyed before the next one is built.
    if (screen) app->removeScreen(screen.get());
    screen.reset();
    // Seeding before construction lets the new screen draw from the start of the seed's sequence.
    random.seed(seed);
    screen = std::make_unique<GameScreen>(gameType, &highScores, random, *gameResources, settings, *uiContext);
    app->pushScreen(screen.get());
}

void GameHarness::step(float dt, bool draw)
{
    // Injected events are handled first, so the update sees their effects in the same frame.
    drain();
    app->update(dt);
    if (draw) app->render();
}

bool GameHarness::waitForHumanTurn()
{
    // A finished level also ends the wait. Otherwise it needs an idle board, player 0 on turn and
    // the human in kToMove.
    return runUntil([&] {
        const Field& f = screen->field();
        return f.finished() || (f.state() == Field::kIdle && screen->currentPlayer() == 0 &&
                                screen->human()->turnState == Player::kToMove);
    });
}

void GameHarness::click(int x, int y, int releaseX, int releaseY)
{
    // A negative release coordinate means release where pressed, so click(x, y) is a plain click.
    if (releaseX < 0) releaseX = x;
    if (releaseY < 0) releaseY = y;
    inject(platform::Event::Type::MouseMove, x, y);
    inject(platform::Event::Type::LButtonDown, x, y);
    inject(platform::Event::Type::LButtonUp, releaseX, releaseY);
    // The events are handled at once, with no frame run.
    drain();
}

void GameHarness::cellPoint(Field::Position p, int& x, int& y) const
{
    const Vec3 c = screen->field().centre(p.row, p.col);
    // The cast drops the fraction, so a centre at 123.7 gives 123.
    x = static_cast<int>(c.x);
    y = static_cast<int>(c.y);
}

int GameHarness::bestColour(Field::Position& cell) const
{
    const Field& f = screen->field();
    // best stays -1 until a colour qualifies. The strict > keeps the lower colour code on a tie:
    // if colours 2 and 5 both add 3 cells, 2 is kept.
    int best = -1;
    size_t bestCount = 0;
    for (int k = 0; k < Field::kColourCount; ++k) {
        if (!f.colourAllowed(k)) continue;
        const auto cells = FieldRenderer::previewCells(f, f.humanStart(), k);
        // With best still negative, the first usable colour is taken even if it adds no cells.
        if (best < 0 || cells.size() > bestCount) {
            // A colour that adds nothing still needs a flower of it to click.
            Field::Position any{-1, -1};
            // The outer loop stops once a flower is found, and the break ends the row being
            // scanned.
            for (int r = 0; r < f.rows() && any.row < 0; ++r)
                for (int c = 0; c < f.rowLength(r); ++c)
                    if (f.colourCode(r, c) == k) {
                        any = {r, c};
                        break;
                    }
            // A colour that adds nothing and has no flower on the board cannot be clicked, so it
            // is skipped.
            if (cells.empty() && any.row < 0) continue;
            best = k;
            bestCount = cells.size();
            // The first cell the move would add is preferred, else any flower of that colour.
            cell = cells.empty() ? any : cells.front();
        }
    }
    return best;
}

int GameHarness::humanZone() const
{
    const Field::Position h = screen->field().humanStart();
    return screen->field().zoneSize(h.row, h.col);
}

void GameHarness::decideLevel(int humanCells) { fixtures::decideLevel(screen->field(), humanCells); }

std::vector<unsigned char> GameHarness::readPixels(int x, int y, int width, int height) const
{
    // Three bytes per pixel, so a 10 x 2 rectangle takes 60 bytes.
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // Alignment 1 packs rows with no padding, since width * 3 need not be a multiple of 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // glReadPixels returns the bottom row first. With y = 0 and height = 10 it reads GL rows 590
    // to 599.
    glReadBuffer(GL_BACK);
    // OpenGL counts rows from the bottom of the 600-pixel-high window.
    glReadPixels(x, 600 - y - height, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}
