#pragma once
#include "core/FileData.h"

#include <functional>
#include <string>

class Sprite;

// What the rules borrow from the game layer. Every member may be left empty:
// cells then carry blank sprites, sounds are silent and level masks are read
// through the file system registered as "main".
struct RulesResources {
    const Sprite* flower = nullptr;   // flower sheet ("skin01"), one group per colour
    const Sprite* coin = nullptr;     // coin sheet ("m_bonus"), one group per coin kind
    const Sprite* insect = nullptr;   // insect sheet ("insects") of the flying sprites
    // Plays a sound effect by id (101 paint, 102 wrong colour, 106 bonus).
    std::function<void(int id)> playSound;
    // Reads a whole data file ("dat/levels_classic/lev000.raw").
    std::function<FileData(const std::string& name)> readFile;
};
