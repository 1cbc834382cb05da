/*
 * Checks a FlyingSprite seeded with Random(1). Its speed must fall in 1.5..2.5 and it must start
 * arrived. After flyTo with a 200 ms delay it must stay put for 160 ms, then fly and stop exactly
 * on the target.
 */
#include "core/Random.h"
#include "rules/FlyingSprite.h"

#include <gtest/gtest.h>

TEST(Flight, WaitsForItsDelayThenArrivesExactly)
{
    Random random(1);
    FlyingSprite insect(random);
    EXPECT_GE(insect.speed, 1.5f);
    EXPECT_LT(insect.speed, 2.5f);
    EXPECT_EQ(insect.flightState, FlyingSprite::kArrived);
    insect.position = {100.0f, 500.0f, 0.0f};
    insect.flyTo({400.0f, 120.0f, 0.0f}, 200.0f);
    for (int i = 0; i < 10; ++i) insect.update(16.0f);   // 160 ms of its 200
    EXPECT_EQ(insect.position.x, 100.0f);
    EXPECT_EQ(insect.position.y, 500.0f);
    EXPECT_EQ(insect.angle, 0.0f);
    int frames = 0;
    // The 10000-frame cap ends the loop if the sprite never arrives.
    while (insect.flightState != FlyingSprite::kArrived && frames < 10000) {
        insect.update(16.0f);
        ++frames;
    }
    EXPECT_EQ(insect.flightState, FlyingSprite::kArrived);
    EXPECT_EQ(insect.position.x, 400.0f);
    EXPECT_EQ(insect.position.y, 120.0f);
}
