// Placeholder until the art content generator lands.
#include "Content.h"

void addArtContent(ContentSink&) {}
