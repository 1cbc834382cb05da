// A level's phases take the same time whatever the frame time: the intro,
// a move's capture wave, a bonus flight and the outro end at frame times from
// half a millisecond to the 30 ms a frame is clamped to, and last alike.
#include "RulesFixtures.h"

#include "rules/GameSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace fixtures;
using Event = GameSession::Event;

namespace {

// The longest any phase may take before it counts as never ending.
constexpr float kPhaseLimitMs = 20000.0f;

GameSession::Config cheapBonuses(MaskFiles& masks)
{
    GameSession::Config c;
    c.levelCount = 20;
    c.prices = {1, 2, 3, 5, 10, 15, 25, 30, 40, 50, 100};
    c.resources = masks.resources();
    return c;
}

// A classic game driven with frames of one length.
struct FixedFrames {
    MaskFiles masks;
    std::unique_ptr<GameSession> session;
    float dt;
    std::vector<Event> events;

    explicit FixedFrames(float frameMs) : dt(frameMs)
    {
        Random::shared().seed(11);
        session = std::make_unique<GameSession>(GameSession::kClassic, cheapBonuses(masks));
    }
    void frame()
    {
        session->highlightTurn();
        session->update(dt);
        for (Event e : session->takeEvents()) events.push_back(e);
    }
    // Runs frames until `done`; the game time that took, or -1 when it never came.
    float timeUntil(const std::function<bool()>& done)
    {
        const long limit = static_cast<long>(kPhaseLimitMs / dt);
        for (long i = 0; i <= limit; ++i) {
            if (done()) return static_cast<float>(static_cast<double>(i) * dt);
            frame();
        }
        return -1.0f;
    }
    Field& field() { return session->field(); }
    bool humanToMove()
    {
        return session->currentPlayer() == 0 && session->human()->turnState == Player::kToMove &&
               field().state() == Field::kIdle && !field().finished();
    }
};

struct Durations {
    float intro = -1, move = -1, computer = -1, bonus = -1, outro = -1;
};

Durations playLevel(float frameMs)
{
    FixedFrames game(frameMs);
    Durations d;
    Field& f = game.field();
    d.intro = game.timeUntil([&] { return f.state() != Field::kIntro; });
    if (d.intro < 0 || game.timeUntil([&] { return game.humanToMove(); }) < 0) return d;

    int colour = 0;
    while (!f.colourAllowed(colour)) ++colour;
    EXPECT_EQ(game.session->playColour(colour), GameSession::MoveResult::kMoved);
    d.move = game.timeUntil([&] { return f.state() == Field::kIdle; });
    d.computer = game.timeUntil([&] { return game.humanToMove(); });
    if (d.computer < 0) return d;

    EXPECT_TRUE(game.session->buyBonus(BonusEffect::kSingleRepaint));
    d.bonus = game.timeUntil([&] { return game.session->effects().empty() && f.state() == Field::kIdle; });
    if (d.bonus < 0) return d;

    decideLevel(f, (f.width() - 1) / 2 + 1);
    if (game.timeUntil([&] { return game.session->awaitsContinue(); }) < 0) return d;
    game.session->startOutro();
    game.events.clear();
    d.outro = game.timeUntil([&] {
        return std::find(game.events.begin(), game.events.end(), Event::kLevelStarted) != game.events.end();
    });
    return d;
}

}  // namespace

TEST(FrameTime, EveryPhaseEndsAndLastsAlikeAtAnyFrameTime)
{
    const float frameTimes[] = {0.5f, 1.0f, 5.0f, 6.0f, 7.0f, 16.7f, 30.0f};
    // The reference: millisecond frames.
    const Durations reference = playLevel(1.0f);
    for (float dt : frameTimes) {
        SCOPED_TRACE("frames of " + std::to_string(dt) + " ms");
        const Durations d = playLevel(dt);
        const struct {
            const char* phase;
            float took, expected;
        } phases[] = {
            {"intro", d.intro, reference.intro},
            {"the human's move", d.move, reference.move},
            {"the computer's move", d.computer, reference.computer},
            {"bonus flight", d.bonus, reference.bonus},
            {"outro", d.outro, reference.outro},
        };
        for (const auto& p : phases) {
            ASSERT_GE(p.took, 0.0f) << "the " << p.phase << " never ends";
            ASSERT_GT(p.expected, 0.0f) << "the " << p.phase << " never ends with millisecond frames";
            // A phase is seen to end at a frame's end, and what follows an
            // arrival or a turn's hand-over starts with the next frame: within
            // two frames and one animation tick of the reference.
            EXPECT_NEAR(p.took, p.expected, 2.0f * std::max(dt, 1.0f) + Cell::kTickMs) << p.phase;
        }
    }
}

// With frames far shorter than any animation step (a fast display, or a
// board resting in its kept picture), a whole level is played out: every
// move settles and the level is judged.
TEST(FrameTime, ALevelPlayedWithMillisecondFramesIsJudged)
{
    FixedFrames game(1.0f);
    const auto judged = [&] {
        for (Event e : game.events)
            if (e == Event::kLevelWon || e == Event::kLifeLost || e == Event::kLifeBought || e == Event::kGameOver)
                return true;
        return false;
    };
    int moves = 0;
    // Ten minutes of play at most.
    for (long frame = 0; frame < 600000 && !judged(); ++frame) {
        if (game.humanToMove()) {
            int colour = 0;
            while (!game.field().colourAllowed(colour)) ++colour;
            ASSERT_EQ(game.session->playColour(colour), GameSession::MoveResult::kMoved);
            ++moves;
        }
        game.frame();
    }
    EXPECT_TRUE(judged()) << "after " << moves << " moves";
    EXPECT_TRUE(game.field().finished());
    EXPECT_GT(moves, 3);
}
