#pragma once
#include <string>

// Writes the program's desktop icon, "tintra.png" (64 x 64, transparent
// background), into the game folder. False when it cannot be written.
bool writeIcon(const std::string& gameDir);
