// A level's phases take the same time whatever the frame time: the intro,
// a move's capture wave, the computer's answer, a bonus flight and the outro
// end at frame times from half a millisecond to the 30 ms a frame is clamped
// to, and last alike. A phase ends within a frame; the session tells how long
// before the frame's end, and what follows it starts from there.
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
    Random random{11};
    std::unique_ptr<GameSession> session;
    float dt;
    std::vector<Event> events;
    // The game time at the end of the last frame.
    double clock = 0.0;

    explicit FixedFrames(float frameMs) : dt(frameMs)
    {
        session = std::make_unique<GameSession>(GameSession::kClassic, cheapBonuses(masks), random);
    }
    void frame()
    {
        session->highlightTurn();
        session->update(dt);
        for (Event e : session->takeEvents()) events.push_back(e);
        clock += dt;
    }
    // Runs frames until `done`; the game time at which it came about (within
    // the frame that brought it), or -1 when it never came.
    double timeUntil(const std::function<bool()>& done)
    {
        const long limit = static_cast<long>(kPhaseLimitMs / dt);
        for (long i = 0; i <= limit; ++i) {
            if (done()) return clock - session->restingFor();
            frame();
        }
        return -1.0;
    }
    Field& field() { return session->field(); }
    bool humanToMove()
    {
        return session->currentPlayer() == 0 && session->human()->turnState == Player::kToMove &&
               field().state() == Field::kIdle && !field().finished();
    }
};

struct Durations {
    double intro = -1, move = -1, computer = -1, bonus = -1, outro = -1;
};

// The time from `start` to `end`, or -1 when the phase never ended.
double lasted(double start, double end) { return end < 0 ? -1.0 : end - start; }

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
    // The human's move ends where the computer's turn begins.
    const double moved = game.clock;
    const double handedOver = game.timeUntil([&] { return game.session->currentPlayer() != 0; });
    d.move = lasted(moved, handedOver);
    if (handedOver < 0) return d;
    d.computer = lasted(handedOver, game.timeUntil([&] { return game.humanToMove(); }));
    if (d.computer < 0) return d;

    EXPECT_TRUE(game.session->buyBonus(BonusEffect::kSingleRepaint));
    const double bought = game.clock;
    d.bonus = lasted(bought, game.timeUntil([&] { return game.session->effects().empty() && f.state() == Field::kIdle; }));
    if (d.bonus < 0) return d;

    decideLevel(f, (f.width() - 1) / 2 + 1);
    if (game.timeUntil([&] { return game.session->awaitsContinue(); }) < 0) return d;
    game.session->startOutro();
    game.events.clear();
    const double outroStart = game.clock;
    d.outro = lasted(outroStart, game.timeUntil([&] {
        return std::find(game.events.begin(), game.events.end(), Event::kLevelStarted) != game.events.end();
    }));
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
            double took, expected;
        } phases[] = {
            {"intro", d.intro, reference.intro},
            {"the human's move", d.move, reference.move},
            {"the computer's move", d.computer, reference.computer},
            {"bonus flight", d.bonus, reference.bonus},
            {"outro", d.outro, reference.outro},
        };
        for (const auto& p : phases) {
            ASSERT_GE(p.took, 0.0) << "the " << p.phase << " never ends";
            ASSERT_GT(p.expected, 0.0) << "the " << p.phase << " never ends with millisecond frames";
            // Within one animation tick of the reference, at any frame time.
            EXPECT_NEAR(p.took, p.expected, Cell::kTickMs) << p.phase;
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
