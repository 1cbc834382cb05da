#include "game/GameMusic.h"

#include "core/Application.h"

#include <string>
#include <vector>

const std::array<const char*, 5> GameMusic::kPlaylist = {
    "music/game01.xm", "music/game02.xm", "music/game03.xm", "music/menu.xm", "music/game04.xm",
};

void GameMusic::restart()
{
    Application* app = Application::instance();
    if (!app) return;
    MusicControl& music = app->music();
    music.setPlaylist(std::vector<std::string>(kPlaylist.begin(), kPlaylist.end()));
    // What is heard fades out before the list's first tune starts.
    music.play(-1);
}

void GameMusic::next()
{
    if (Application* app = Application::instance()) app->music().play(-1);
}
