#pragma once
#include <string>

// Where the game's own data lives, found from the folder of the running
// program: next to it in a build folder (build/game/data/data.pk), or in the
// installed data folder beside the program's prefix (/usr/games/tintra and
// /usr/games/tintra-tool read /usr/share/games/tintra/data/data.pk). The
// installed place is taken relative to the program, so an unpacked copy of
// the installed tree finds its own data wherever it lies.
namespace GameFolder {

// The installed data folder as seen from the folder of an installed program.
extern const char* const kInstalledFromProgram;

// The folder, ending in '/', whose "data/data.pk" the game reads for a
// program in `programDir`: programDir itself when the pack is there or
// nowhere; "" when programDir is empty (the current folder).
std::string find(const std::string& programDir);

// find()'s folder with "data/data.pk" appended.
std::string packPath(const std::string& programDir);

// The program's icon of size x size pixels (a PNG of the hicolor theme) for
// the game folder `gameDir` ("" for the current folder); "" when there is none.
std::string iconPath(const std::string& gameDir, int size);

}  // namespace GameFolder
