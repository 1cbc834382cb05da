// The game's play list in the application's music player.
#include "GameHarness.h"

#include "game/GameMusic.h"
#include "media/MusicPlayer.h"

#include <memory>

namespace {

class GameMusicTest : public GameHarness {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        // Its device is never opened: it keeps the play list and plays nothing.
        auto p = std::make_unique<MusicPlayer>();
        player = p.get();
        app->setMusic(std::move(p));
    }
    MusicPlayer* player = nullptr;
};

TEST_F(GameMusicTest, TheGameInstallsItsPlayListWhenItBecomesActive)
{
    player->setPlaylist({"music/menu.xm"});
    startGame(GameScreen::kClassic);
    const std::vector<std::string> expected(GameMusic::kPlaylist.begin(), GameMusic::kPlaylist.end());
    EXPECT_EQ(player->playlist(), expected);
    EXPECT_EQ(player->playlist()[3], "music/menu.xm");
}

}  // namespace
