#include "game/GameMusic.h"

#include "core/AppSettings.h"
#include "media/MusicPlayer.h"

#include <string>
#include <vector>

const std::array<const char*, 5> GameMusic::kPlaylist = {
    "music/game01.xm", "music/game02.xm", "music/game03.xm", "music/menu.xm", "music/game04.xm",
};

void GameMusic::restart()
{
    MusicControl& music = AppSettings::instance().music();
    // The silent stand-in of a program without music has no play list.
    if (auto* player = dynamic_cast<MusicPlayer*>(&music))
        player->setPlaylist(std::vector<std::string>(kPlaylist.begin(), kPlaylist.end()));
    music.stop();
    music.play(-1);
}

void GameMusic::next() { AppSettings::instance().music().play(-1); }
