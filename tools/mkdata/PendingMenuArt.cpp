// Temporary: stands in for the menu art until that branch is merged.
#include "Art.h"

void addMenuArt(ContentSink&) {}
