// Placeholder until the audio content generator lands.
#include "Content.h"

void addAudioContent(ContentSink&) {}
