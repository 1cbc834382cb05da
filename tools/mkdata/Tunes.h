#pragma once
#include "media/xm/XmModule.h"

#include <string>
#include <utility>
#include <vector>

// The game's five tunes, each with its data name ("music/menu.xm").
std::vector<std::pair<std::string, XmModule>> composeTunes();
