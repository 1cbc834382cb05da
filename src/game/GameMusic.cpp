#include "game/GameMusic.h"

#include "core/MusicControl.h"

#include <string>
#include <vector>

const std::array<const char*, 5> GameMusic::kPlaylist = {
    "music/game01.xm", "music/game02.xm", "music/game03.xm", "music/menu.xm", "music/game04.xm",
};

void GameMusic::restart(MusicControl& music)
{
    music.setPlaylist(std::vector<std::string>(kPlaylist.begin(), kPlaylist.end()));
    // What is heard fades out before the list's first tune starts.
    music.play(-1);
}

void GameMusic::next(MusicControl& music) { music.play(-1); }
