// The board's coins and insects are drawn from the frames the rules counted
// for them: they show what a sprite of their sheet, run through the same
// frames, shows.
#include "core/Random.h"
#include "media/Sprite.h"
#include "rules/Cell.h"
#include "rules/FlyingSprite.h"

#include <gtest/gtest.h>

TEST(BoardAnimation, CoinsAndInsectsCountTheFramesTheirSpriteShows)
{
    Random random(5);
    Cell cell({100.0f, 100.0f, 0.0f}, 40.0f, random);
    FlyingSprite insect(random);
    cell.setCoin(3);
    constexpr int kCoinFrames = 7;
    constexpr int kWingFrames = 6;
    Sprite coin;
    coin.setSheet(nullptr, 5, kCoinFrames);
    coin.setFrameTime(cell.coinAnimation().clock.frameTime());
    Sprite wings;
    wings.setSheet(nullptr, 1, kWingFrames);
    wings.setFrameTime(FlyingSprite::kFrameTimeMs);
    // Frames shorter than a millisecond, longer than a sheet's frame and between.
    const float frameTimes[] = {0.4f, 7.5f, 16.0f, 33.3f, 100.0f, 2.0f};
    for (int i = 0; i < 240; ++i) {
        const float dt = frameTimes[i % 6];
        cell.update(dt);
        insect.update(dt);
        coin.update(dt);
        wings.update(dt);
        // Taken, the coin fades on where it was, its animation running.
        const bool taken = i >= 200;
        if (i == 200) cell.setCoin(-1);
        const Cell::CoinAnimation& shown = taken ? cell.previousCoin() : cell.coinAnimation();
        if (shown.kind < 0) break;
        EXPECT_EQ(shown.kind, 3);
        EXPECT_EQ(shown.framesRun % kCoinFrames, coin.frame()) << "update " << i;
        EXPECT_EQ(insect.framesRun() % kWingFrames, wings.frame()) << "update " << i;
    }
    EXPECT_GT(coin.frame() + wings.frame(), 0) << "the animations ran";
}
