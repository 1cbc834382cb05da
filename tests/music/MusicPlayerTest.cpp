// The play list front end, on a stand-in output that "plays" a set number of
// blocks per frame.
#include "XmTestSongs.h"
#include "core/FileSystem.h"
#include "media/MusicPlayer.h"
#include "media/xm/XmWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Stands in for the device: start renders a whole ring of kBlocks blocks through the fill callback
// at once, service renders and reports blocksPerUpdate blocks while playing, and every effect
// lands in public fields that the tests read or set.
struct FakeOutput : AudioStream {
    bool device = true;
    int starts = 0;
    // Blocks each service call claims were played and refills; a test sets 0 to stand for a device
    // that played nothing since the last update.
    int blocksPerUpdate = 1;
    long framesRendered = 0;
    bool playing = false;
    float gain = 1.0f;
    std::vector<float> gains;   // every gain set, in order

    // Returning device lets a test make initDevice fail by clearing it, as
    // WithoutDeviceNothingHappens does.
    bool open() override { return device; }
    void close() override {}
    void start(const Fill& fill) override
    {
        ++starts;
        playing = true;
        // Priming the full ring is why framesRendered equals kBlocks * kBlockFrames right after
        // play, which UpdateRendersOnlyWhatWasPlayed checks.
        for (int i = 0; i < kBlocks; ++i)
            renderBlock(fill);
    }
    void stop() override { playing = false; }
    void setGain(float g) override
    {
        gain = g;
        gains.push_back(g);
    }
    int service(const Fill& fill) override
    {
        // Once stopped nothing is rendered and 0 is returned, the same answer the real stream
        // gives to service after stop.
        if (!playing)
            return 0;
        for (int i = 0; i < blocksPerUpdate; ++i)
            renderBlock(fill);
        return blocksPerUpdate;
    }
    void renderBlock(const Fill& fill)
    {
        // Two int16 values per frame, because fill writes interleaved left and right samples.
        std::vector<int16_t> pcm(2 * kBlockFrames);
        fill(pcm.data(), kBlockFrames);
        framesRendered += kBlockFrames;
    }
};

// A song of `rows` rows at speed 1 (20 ms a row at 125 BPM).
std::vector<uint8_t> songBytes(int rows)
{
    XmModule m = xmtest::simpleSong(1, rows);
    // One tick per row, so each row lasts 20 ms and a 2-row song ends inside the first block.
    m.speed = 1;
    // A note with instrument 1 in the first cell, so the song is not silent.
    m.patterns[0].at(0, 0) = {49, 1, 0, 0, 0};
    return XmWriter::write(m);
}

// Each test gets four 64-row songs, a 2-row song and a file that is not XM in an in-memory
// FileSystem, and a player that owns the fake output.
class MusicPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"music/a.xm", "music/b.xm", "music/c.xm", "music/d.xm"})
            files.addData(name, songBytes(64), false);
        files.addData("music/short.xm", songBytes(2), false);
        files.addData("music/bad.xm", {'n', 'o', 't', ' ', 'x', 'm'}, false);
        auto out = std::make_unique<FakeOutput>();
        // The pointer is taken before ownership moves into the player; it stays valid as long as
        // player lives.
        output = out.get();
        player = std::make_unique<MusicPlayer>(std::move(out), &files);
    }

    // Declared before player so it is destroyed after it: the player keeps &files.
    FileSystem files;
    FakeOutput* output = nullptr;
    std::unique_ptr<MusicPlayer> player;
};

TEST_F(MusicPlayerTest, IndexRules)
{
    ASSERT_TRUE(player->initDevice());
    player->setPlaylist({"music/a.xm", "music/b.xm", "music/c.xm", "music/d.xm"});
    EXPECT_EQ(player->currentIndex(), -1);
    // (call, index afterwards)
    const std::pair<int, int> steps[] = {{2, 0}, {-1, 1}, {-1, 2}, {-1, 3}, {-1, 0}, {0, 0}, {-5, 1}};
    // Each step calls play(arg) and checks the index afterwards: a negative argument moves to the
    // next entry, wrapping from 3 back to 0, and every step must leave a song playing.
    for (const auto& [arg, index] : steps) {
        player->play(arg);
        EXPECT_EQ(player->currentIndex(), index) << "play(" << arg << ")";
        EXPECT_TRUE(player->isSongPlaying());
    }
    player->setPlaylist({"music/a.xm"});
    // Replacing the play list resets the index to -1 even while a song plays.
    EXPECT_EQ(player->currentIndex(), -1);
}

TEST_F(MusicPlayerTest, WithoutDeviceNothingHappens)
{
    output->device = false;
    EXPECT_FALSE(player->initDevice());
    player->setPlaylist({"music/a.xm"});
    player->play(0);
    // Without a device the volume is not stored either: volume() still reads 100 below.
    player->setVolume(30);
    player->update();
    EXPECT_FALSE(player->isSongPlaying());
    EXPECT_EQ(output->starts, 0);
    EXPECT_EQ(player->volume(), 100);
}

TEST_F(MusicPlayerTest, VolumeZeroStopsAndANewVolumeRestartsWithTheNextEntry)
{
    ASSERT_TRUE(player->initDevice());
    player->setPlaylist({"music/a.xm", "music/b.xm"});
    player->setVolume(100);
    // Asking for 100 reads back 64, so the player caps the volume at 64.
    EXPECT_EQ(player->volume(), 64);
    player->play(0);
    player->setVolume(0);
    EXPECT_FALSE(player->isSongPlaying());
    EXPECT_FALSE(player->enabled());
    player->play(-1);   // disabled: ignored
    EXPECT_FALSE(player->isSongPlaying());
    player->setVolume(20);
    EXPECT_TRUE(player->enabled());
    // A non-zero volume re-enables and starts the entry after the one that was stopped, index 1.
    EXPECT_TRUE(player->isSongPlaying());
    EXPECT_EQ(player->currentIndex(), 1);
    EXPECT_EQ(player->volume(), 20);
}

TEST_F(MusicPlayerTest, AFileThatFailsIsSkippedOnTheNextUpdate)
{
    ASSERT_TRUE(player->initDevice());
    player->setPlaylist({"music/bad.xm", "music/missing.xm", "music/a.xm"});
    player->play(0);
    // bad.xm fails to load, so nothing plays; each update then moves one entry on, past missing.xm
    // to a.xm.
    EXPECT_FALSE(player->isSongPlaying());
    player->update();
    EXPECT_EQ(player->currentIndex(), 1);
    player->update();
    EXPECT_EQ(player->currentIndex(), 2);
    EXPECT_TRUE(player->isSongPlaying());
}

TEST_F(MusicPlayerTest, AnEndedSongIsHeardOutBeforeTheNextStarts)
{
    ASSERT_TRUE(player->initDevice());
    player->setPlaylist({"music/short.xm", "music/a.xm"});
    player->play(0);
    // The two-row song is over inside the first block, but its ring plays out first.
    int updates = 0;
    // The 1000 cap ends the loop if the player never moves on, so the test fails instead of
    // hanging.
    while (player->currentIndex() == 0 && updates < 1000) {
        player->update();
        ++updates;
    }
    EXPECT_EQ(player->currentIndex(), 1);
    // With one block played per update, the queued ring of kBlocks blocks must be played out
    // before the next song starts, allowing up to two extra updates.
    EXPECT_GE(updates, AudioStream::kBlocks);
    EXPECT_LE(updates, AudioStream::kBlocks + 2);
}

TEST_F(MusicPlayerTest, ASongThatGivesWayFadesOutBeforeTheNextStarts)
{
    ASSERT_TRUE(player->initDevice());
    player->setPlaylist({"music/a.xm", "music/b.xm"});
    player->play(0);
    ASSERT_EQ(output->starts, 1);
    player->play(-1);
    EXPECT_EQ(player->currentIndex(), 1);
    EXPECT_EQ(output->starts, 1) << "the first song is still heard";
    EXPECT_TRUE(player->fading());
    // Frame after frame the gain steps down to silence, then the next song
    // starts at full gain.
    output->gains.clear();
    // At most 400 updates 5 ms apart, so a fade that never finishes fails after about two seconds.
    for (int i = 0; i < 400 && output->starts == 1; ++i) {
        player->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(output->starts, 2);
    EXPECT_FALSE(player->fading());
    ASSERT_GE(output->gains.size(), 3u);
    // The last gain is dropped: it is the reset to full gain for the new song.
    const std::vector<float> fade(output->gains.begin(), output->gains.end() - 1);
    EXPECT_TRUE(std::is_sorted(fade.rbegin(), fade.rend())) << "the gain only falls";
    EXPECT_GT(fade.front(), 0.5f) << "from about full";
    EXPECT_EQ(fade.back(), 0.0f) << "to silence before the next song";
    EXPECT_EQ(output->gain, 1.0f);
}

TEST_F(MusicPlayerTest, APlayListReplacedDuringAFadeStartsAtItsBeginning)
{
    ASSERT_TRUE(player->initDevice());
    player->setPlaylist({"music/a.xm", "music/b.xm"});
    player->play(0);
    player->play(-1);
    player->setPlaylist({"music/c.xm", "music/d.xm"});
    // The fade started for b.xm, but the next song must come from the new list, at index 0.
    for (int i = 0; i < 400 && output->starts == 1; ++i) {
        player->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(player->currentIndex(), 0);
    EXPECT_TRUE(player->isSongPlaying());
    EXPECT_EQ(output->starts, 2);
}

TEST_F(MusicPlayerTest, FadeOutEndsTheMusic)
{
    ASSERT_TRUE(player->initDevice());
    player->setPlaylist({"music/a.xm"});
    player->play(0);
    player->fadeOut();
    EXPECT_FALSE(player->isSongPlaying());
    EXPECT_FALSE(output->playing);
    ASSERT_GE(output->gains.size(), 2u);
    // The final gain set is not checked; the one before it must be 0, so the fade reached silence
    // before the stream stopped.
    EXPECT_EQ(output->gains[output->gains.size() - 2], 0.0f) << "faded to silence before it stopped";
}

TEST_F(MusicPlayerTest, UpdateRendersOnlyWhatWasPlayed)
{
    ASSERT_TRUE(player->initDevice());
    player->setPlaylist({"music/a.xm"});
    player->play(0);
    const long afterStart = output->framesRendered;
    EXPECT_EQ(afterStart, AudioStream::kBlocks * AudioStream::kBlockFrames);
    // 0 shows nothing is rendered when nothing was played; 3 shows several blocks refilled in one
    // update.
    for (int played : {0, 3, 1}) {
        output->blocksPerUpdate = played;
        const long before = output->framesRendered;
        player->update();
        EXPECT_EQ(output->framesRendered - before, played * AudioStream::kBlockFrames);
    }
    player->stop();
    // An update after stop must not restart the song.
    player->update();
    EXPECT_FALSE(player->isSongPlaying());
}

}  // namespace
