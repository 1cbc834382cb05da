#pragma once
#include <string>
#include <vector>

// The program's desktop icon: seven flowers of the board, the centre one in
// the player's colour, on a transparent background.

// The square sizes the icon is drawn at, in pixels (the usual hicolor sizes).
const std::vector<int>& iconSizes();

// Writes the icon theme folder GAME_DIR/icons/hicolor/: NxN/apps/tintra.png
// for every size of iconSizes() and scalable/apps/tintra.svg. False when a
// file cannot be written.
bool writeIcon(const std::string& gameDir);
