// Stand-in until the game screen's pictures land; removed when they do.
#include "Art.h"

void addGameArt(ContentSink&) {}
