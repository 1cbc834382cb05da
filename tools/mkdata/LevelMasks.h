#pragma once
// The level masks of the three level sets: 800x600 bytes each, 0 = hole.
#include <cstdint>
#include <string>
#include <vector>

struct LevelSet {
    std::string directory;                    // "dat/levels_classic"
    std::vector<std::vector<uint8_t>> masks;  // lev000.raw, lev001.raw, ...
    int cellsOpened = 0;                      // hole cells the connectivity repair had to open
};

// Draws every mask of the classic, advanced ("duel") and moving sets; each is
// valid for every level 0-99 that uses it (the file (L mod 100) mod count).
std::vector<LevelSet> makeLevelSets();
