#pragma once
#include "core/AppSettings.h"

#include <string>

class PropertyFile;

// What sets the game types apart, one row each: 0 classic, 1 advanced,
// 2 solo garden, the moving game (GameSession::Type).
struct GameType {
    static constexpr int kCount = 3;

    const char* levelFolder;    // the level set: its masks are levelFolder/lev%03d.raw
    bool duel;                  // played by the advanced rules (Field's isDuel)
    int highScoreTable;         // the HighScoreTable its results go to; -1: none
    int fixedLevelCount;        // the levels of the set; 0: levelCountKey says
    const char* levelCountKey;  // the game configuration's key of the level count
    int AppSettings::*furthestLevel;   // the settings' furthest level reached in this type
    const char* name;           // as the menus and the high-score pages call it

    // The row of a type; any other value gives classic's.
    static const GameType& of(int type);
    // The type of a level set's file pattern ("dat/levels_moving/lev%03d.raw");
    // a pattern of no row's folder gives advanced for a duel, else classic.
    static int ofLevelSet(const std::string& pattern, bool duel);
    // The levels of the type's set under the game configuration ("dat/game.txt").
    int levelCount(const PropertyFile& config) const;
};
