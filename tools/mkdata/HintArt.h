#pragma once
#include "Content.h"

// The tutorial hints: "dat/hints/hints.xml", the pictures hint00.tga to
// hint10.tga, the demonstration sprites of the first hint and the check box.
void addHints(ContentSink& sink);
