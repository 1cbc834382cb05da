#pragma once
// Plays the real game screen inside a test: the Application on a private
// Xvfb, the generated pack (build/game/data/data.pk), the menu and game
// resources, and a GameScreen pushed as the top screen. Frames run with a
// fixed frame time, so a seed replays a game exactly; input goes through
// injected window events, as a player's would.
#include "support/AppHarness.h"
#include "core/AppSettings.h"
#include "game/GameResources.h"
#include "media/CSoundManager.h"
#include "game/GameScreen.h"
#include "core/FileSystem.h"
#include "media/PictureSet.h"
#include "media/TextureManager.h"
#include "rules/Field.h"
#include "rules/HighScoreTable.h"
#include "widgets/MenuCursor.h"
#include "widgets/UiContext.h"
#include "widgets/UiResources.h"

#include <memory>
#include <vector>


class GameHarness : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the screen with a new game of a type, seeded, and pushes it.
    void startGame(int gameType, uint32_t seed = 12345);
    // One frame of `dt` ms: waiting events, update, and (with draw) render.
    void step(float dt = 30.0f, bool draw = true);
    // Frames until the condition holds or `limit` frames have run; whether it held.
    template <class Pred>
    bool runUntil(Pred done, int limit = 2000, bool draw = false)
    {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            step(30.0f, draw);
        }
        return done();
    }
    // Frames until the human may move on an idle board (or the level is decided).
    bool waitForHumanTurn();
    // A player's click: move there, press, release (optionally elsewhere), handled at once.
    void click(int x, int y, int releaseX = -1, int releaseY = -1);
    // The centre of a cell, in whole canvas units.
    void cellPoint(Field::Position p, int& x, int& y) const;
    // The allowed colour whose move would add most cells to the human's zone,
    // and one of the cells it would add; colour -1 when there is none.
    int bestColour(Field::Position& cell) const;
    // The human's zone size.
    int humanZone() const;
    // Decides the level on the middle row alone: `humanCells` flowers of the
    // human's colour from the left, a hole, the computer's colour on the rest;
    // every other cell becomes a hole. The board then settles and is finished.
    void decideLevel(int humanCells);
    // The colour of the 800 x 600 canvas's pixels in a rectangle, row by row (RGB).
    std::vector<unsigned char> readPixels(int x, int y, int width, int height) const;

    // The screen under the game (the main menu's place): it hears of the game's close.
    std::unique_ptr<Recorder> menu;
    // The game's generator, seeded by startGame, the settings, the sound
    // effects and the resources; declared before the game that uses them.
    Random random;
    AppSettings settings;
    CSoundManager sound;
    // The game's data and the menus' pictures, declared before the resources loaded from them.
    std::unique_ptr<FileSystem> files;
    PictureSet pictures;  // the main set only
    std::unique_ptr<TextureManager> textures;
    std::unique_ptr<GameResources> gameResources;
    std::unique_ptr<GameScreen> screen;
    HighScoreTable highScores;
    // The menus' resources and the pointer the screen and its name dialog are given.
    std::unique_ptr<UiResources> ui;
    MenuCursor cursor;
    std::unique_ptr<UiContext> uiContext;
    // Messages the program would have shown in a message box.
    std::vector<std::string> messages;
};
