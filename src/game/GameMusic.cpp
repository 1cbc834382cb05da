#include "game/GameMusic.h"

#include "core/AppSettings.h"

namespace {

GameMusic::PlaylistInstaller& installer()
{
    static GameMusic::PlaylistInstaller slot;
    return slot;
}

}  // namespace

const std::array<const char*, 5> GameMusic::kPlaylist = {
    "music/game01.xm", "music/game02.xm", "music/game03.xm", "music/menu.xm", "music/game04.xm",
};

void GameMusic::setPlaylistInstaller(PlaylistInstaller f) { installer() = std::move(f); }

void GameMusic::restart()
{
    if (installer()) installer()(std::vector<std::string>(kPlaylist.begin(), kPlaylist.end()));
    MusicControl& music = AppSettings::instance().music();
    music.stop();
    music.play(-1);
}

void GameMusic::next() { AppSettings::instance().music().play(-1); }
