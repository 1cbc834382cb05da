#include "rules/AutoMatch.h"

#include "rules/ComputerPlayer.h"
#include "rules/Field.h"

#include <time.h>

namespace {
// Long enough for every delay and animation of a frame to run out.
constexpr float kStep = 5000.0f;
// Frames without progress after which a level counts as stuck.
constexpr int kFrameLimit = 50;

// Processor time of this thread in microseconds: on a busy machine the
// wall clock would time the other programs too.
double threadMicros()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1.0e6 + static_cast<double>(t.tv_nsec) / 1.0e3;
}
}

AutoMatch::Result AutoMatch::play(Field& field, int humanStrength, int computerStrength, bool moving, int maxMoves)
{
    Result result;
    const Field::Position h = field.humanStart();
    const Field::Position k = field.computerStart();
    ComputerPlayer human(field, h.row, h.col, humanStrength);
    ComputerPlayer computer(field, k.row, k.col, computerStrength);
    ComputerPlayer* players[2] = {&human, &computer};
    int current = 0;
    human.turnState = Player::kToMove;

    int idleFrames = 0;
    while (result.humanMoves + result.computerMoves < maxMoves && idleFrames < kFrameLimit) {
        field.update(kStep);
        if (field.finished()) break;
        ComputerPlayer& p = *players[current];
        if (p.turnState == Player::kToMove && field.state() != Field::kIdle) {
            ++idleFrames;
            continue;
        }
        const bool wasToMove = p.turnState == Player::kToMove;
        const double begin = threadMicros();
        p.update(kStep);
        const double end = threadMicros();
        if (wasToMove) {
            if (p.turnState == Player::kMoved) {
                idleFrames = 0;
                (current == 0 ? result.humanMoves : result.computerMoves) += 1;
            } else {
                ++idleFrames;
            }
            if (current == 1) result.decisionMicros.push_back(end - begin);
        }
        if (p.turnState != Player::kWaiting) continue;
        if (moving) {
            human.turnState = Player::kToMove;
            field.shift(1);
        } else {
            current = 1 - current;
            players[current]->turnState = Player::kToMove;
        }
    }
    result.finished = field.finished();
    result.humanZone = field.zoneSize(h.row, h.col);
    result.computerZone = field.zoneSize(k.row, k.col);
    return result;
}
