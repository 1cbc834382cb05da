// A running game written to the saved-game file and read back into a new screen.
#include "GameHarness.h"

#include "core/PropertyFile.h"
#include "game/GameResources.h"
#include "rules/Player.h"
#include "support/TestFiles.h"

namespace {

class SaveRestore : public GameHarness {};

TEST_F(SaveRestore, AGameSavedDuringTheComputersTurnResumesAtTheHumansTurn)
{
    startGame(GameScreen::kAdvanced);
    ASSERT_TRUE(waitForHumanTurn());
    const std::string atHumanTurn = screen->field().snapshot();
    const int moneyAtHumanTurn = screen->human()->money;
    const int livesAtHumanTurn = screen->human()->lives;
    Field::Position cell;
    bestColour(cell);
    int x = 0, y = 0;
    cellPoint(cell, x, y);
    click(x, y);
    // Waiting for the computer's turn means the save below happens after the human has moved, so
    // the test can tell which moment a restore goes back to.
    ASSERT_TRUE(runUntil([&] { return screen->currentPlayer() == 1; }));
    // Money and lives are changed after the human's turn, so a restore that took them from the
    // moment of saving would show 137 and 2 instead.
    screen->human()->money = 137;
    screen->human()->lives = 2;

    // The main menu's round trip through the scrambled file.
    const std::string path = (testfiles::freshDir("game_save_restore") / "saved.dat").string();
    PropertyFile out;
    out.setString("menudata.gamename", "tintra game");
    screen->saveGame(out);
    ASSERT_TRUE(out.save(path, PropertyFile::kSavedGameKey));
    PropertyFile in;
    // The file is read with the same key it was written with; a round trip through other keys is
    // not tested here.
    ASSERT_TRUE(in.loadFromDisk(path, true, PropertyFile::kSavedGameKey));

    // The level is read now because startGame below replaces the screen.
    const int level = screen->levelNumber();
    // A classic game is running before the restore, so the type check below proves the restore
    // switched it to the advanced game.
    startGame(GameScreen::kClassic);
    ASSERT_TRUE(screen->restoreGame(in));
    EXPECT_EQ(screen->gameType(), GameScreen::kAdvanced);
    EXPECT_TRUE(screen->field().isDuel());
    EXPECT_EQ(screen->levelNumber(), level);
    EXPECT_EQ(screen->field().snapshot(), atHumanTurn);
    // The board of the human's turn goes with the money and lives of that
    // moment, not with those of the moment of saving.
    EXPECT_EQ(screen->human()->money, moneyAtHumanTurn);
    EXPECT_EQ(screen->human()->lives, livesAtHumanTurn);
    EXPECT_EQ(screen->currentPlayer(), 0);
    // The tutorial counter at the hint limit means no hint is left to show.
    EXPECT_EQ(screen->hintCounter(), gameResources->hintLimit()) << "a continued game shows no tutorial";
    ASSERT_TRUE(waitForHumanTurn());
    bestColour(cell);
    cellPoint(cell, x, y);
    click(x, y);
    EXPECT_EQ(screen->human()->turnState, Player::kMoved) << "the restored game plays on";
}

TEST_F(SaveRestore, ARestoreThatCannotBeDoneLeavesTheGameAsItWas)
{
    startGame(GameScreen::kClassic);
    ASSERT_TRUE(waitForHumanTurn());
    PropertyFile good;
    screen->saveGame(good);
    // The untouched board, for checking that every failed restore below leaves it as it was.
    const std::string snapshot = screen->field().snapshot();
    struct Case {
        const char* what;
        const char* key;
        std::string value;
    };
    const Case cases[] = {
        {"no game type", "gamedata.gametype", "(none)"},
        {"unknown game type", "gamedata.gametype", "3"},
        {"no board", "gamedata.fieldstate", ""},
        {"a board cut short", "gamedata.fieldstate", snapshot.substr(0, snapshot.size() / 2)},
        {"a board of another level", "gamedata.fieldstate", "012 " + snapshot.substr(4)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // "(none)" leaves the key out, as a file saved without a game has it.
        PropertyFile bad;
        for (const auto& [key, value] : good.values())
            if (key != k.key) bad.setString(key, value);
        if (k.value != "(none)") bad.setString(k.key, k.value);
        // Money is set to an unusual value before each attempt, so a failed restore that still
        // reset the player shows up.
        screen->human()->money = 55;
        EXPECT_FALSE(screen->restoreGame(bad));
        EXPECT_EQ(screen->field().snapshot(), snapshot);
        EXPECT_EQ(screen->levelNumber(), 0);
        ASSERT_NE(screen->human(), nullptr);
        EXPECT_EQ(screen->human()->money, 55);
        // Reaching the human's turn again shows the game still plays after the failed restore.
        ASSERT_TRUE(waitForHumanTurn());
    }
}

}  // namespace
