#pragma once
#include "core/FileData.h"
#include "rules/BoardEvent.h"

#include <functional>
#include <string>

// What the rules borrow from the game layer: the rules read no file by name
// and keep no settings themselves. Every member may be left empty: events
// then go unheard and level masks read as missing (every cell playable).
struct RulesResources {
    // Hears what the board does (a paint, a refused colour, a bonus landing).
    std::function<void(BoardEvent event)> onEvent;
    // Hears that a level was reached: its number counted from 1, and the
    // game type of its level set (the game keeps the furthest one of each).
    std::function<void(int levelNumber, int gameType)> onLevelReached;
    // Reads a whole data file ("dat/levels_classic/lev000.raw").
    std::function<FileData(const std::string& name)> readFile;
};
