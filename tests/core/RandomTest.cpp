/*
 * Checks that Random seeded with 1 yields a fixed sequence, and that seed restarts it.
 */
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

}  // namespace
