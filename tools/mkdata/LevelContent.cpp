// Placeholder until the level content generator lands.
#include "Content.h"

void addLevelContent(ContentSink&) {}
