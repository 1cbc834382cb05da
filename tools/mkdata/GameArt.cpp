#include "Art.h"

void addGameArt(ContentSink&) {}
