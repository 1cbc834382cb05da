#pragma once

// What the board tells its listener as it happens, for the game screen to
// make heard (RulesResources::onEvent).
enum class BoardEvent {
    kPainted,         // a move repainted a zone (either player's)
    kColourRefused,   // the human chose a colour a start cell has
    kBonusLanded,     // a bonus's insect reached the board and its effect began
};
