/*
 * Seeds from wall-clock seconds, so runs started within one second match.
 */
#include "core/Random.h"

#include <ctime>

uint32_t Random::clockSeed() { return static_cast<uint32_t>(std::time(nullptr)); }
