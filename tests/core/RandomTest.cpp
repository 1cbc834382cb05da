#include "core/Random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, FollowsTheRuntimeSequence)
{
    Random generator(1);
    EXPECT_EQ(generator.next(), 41);
    EXPECT_EQ(generator.next(), 18467);
    EXPECT_EQ(generator.next(), 6334);
    generator.seed(1);
    EXPECT_EQ(generator.next(), 41);
}

TEST(Random, SharedGeneratorIsWhatGameRandDraws)
{
    Random::shared().seed(7);
    Random copy(7);
    for (int i = 0; i < 100; ++i) {
        const int value = gameRand();
        EXPECT_EQ(value, copy.next());
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 0x7FFF);
    }
    EXPECT_EQ(Random::shared().state(), copy.state());
}

}  // namespace
