#include "core/Random.h"

#include <ctime>

Random& Random::shared()
{
    static Random generator(static_cast<uint32_t>(std::time(nullptr)));
    return generator;
}

void Random::seedFromClock()
{
    shared().seed(static_cast<uint32_t>(std::time(nullptr)));
}
