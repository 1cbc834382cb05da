// The OpenAL stream on OpenAL Soft's null back end (set up by ctest): it
// queues a ring of blocks and refills exactly the ones that have been played.
#include "platform/AudioStream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(AudioStream, RefillsOnlyThePlayedBlocks)
{
    AudioStream stream;
    if (!stream.open())
        GTEST_SKIP() << "no audio device";
    long frames = 0;
    const AudioStream::Fill fill = [&](int16_t* pcm, int n) {
        std::fill(pcm, pcm + 2 * n, int16_t{0});
        frames += n;
    };
    stream.start(fill);
    EXPECT_EQ(frames, AudioStream::kBlocks * AudioStream::kBlockFrames);
    int played = 0;
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const long before = frames;
        const int n = stream.service(fill);
        EXPECT_GE(n, 0);
        EXPECT_LE(n, AudioStream::kBlocks);
        EXPECT_EQ(frames - before, n * AudioStream::kBlockFrames);
        played += n;
    }
    EXPECT_GT(played, 0);   // 400 ms went by: the device has played some blocks
    stream.stop();
    EXPECT_EQ(stream.service(fill), 0);
    stream.close();
    EXPECT_FALSE(stream.isOpen());
}

}  // namespace
