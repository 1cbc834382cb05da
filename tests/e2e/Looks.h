#pragma once
// How the player tells the game's screens apart at a glance: each check looks
// at a few places of the 800 x 600 picture where that screen, and no other,
// shows a button, a panel or a title in its own colour.
#include "e2e/Screen.h"

namespace e2e::looks {

// The green of the menu buttons' faces (and of sunny grass).
bool buttonGreen(Rgb c);

bool intro(const Image& s);        // the start-up picture
bool mainMenu(const Image& s);     // Play ... Quit
bool options(const Image& s);      // the options window
bool help(const Image& s);         // the help window
bool highScores(const Image& s);   // the high-score window
bool customLevel(const Image& s);  // new game: type, level, preview
bool continueDialog(const Image& s);
bool gameScreen(const Image& s);   // the board, the HUD and the shelf
bool nameDialog(const Image& s);   // the enter-name dialog over the game screen

// The first bonus button (the cheapest bonus) shows in colour: it is the
// player's turn, the board is still and the level goes on.
bool bonusesOpen(const Image& s);

}  // namespace e2e::looks
