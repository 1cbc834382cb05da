// The tintra program: the game's data is read from the game folder (the
// program's own folder in a build, the installed data folder), the player's settings, high scores, saved game and log are kept in the
// player's data folder.
#include "core/GameFolder.h"
#include "platform/Paths.h"
#include "menus/GameProgram.h"

#include <filesystem>
#include <system_error>

int main()
{
    // The game's data paths are relative to the game folder.
    const std::string dir = GameFolder::find(platform::Paths::executableDir());
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::current_path(dir, ignored);

    GameProgram program(GameProgram::playerFolder());
    if (!program.startUp()) {
        program.shutDown();
        return 1;
    }
    const int code = program.run();
    program.shutDown();
    return code;
}
