/*
 * Adds all picture content: the game screen's art, then the menus'.
 */
#include "Art.h"

void addArtContent(ContentSink& s) { addGameArt(s); addMenuArt(s); }
