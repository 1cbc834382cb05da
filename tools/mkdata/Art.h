#pragma once
#include "Content.h"

// The picture content, split by who draws it.
void addGameArt(ContentSink& sink);   // the game screen: flowers, coins, insects, HUD, hints
void addMenuArt(ContentSink& sink);   // the menus: font, controls, backgrounds, layouts, help
