// The computer's decision and a move with capture on the widest board.
#include "core/Random.h"
#include "rules/ComputerPlayer.h"
#include "rules/Field.h"
#include "rules/Player.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {
constexpr int kWidestLevel = 89;   // W = 43

// Level 89 without a mask (every cell playable), past its intro, drawing from `random`.
std::unique_ptr<Field> widestField(Random& random)
{
    auto field = std::make_unique<Field>("dat/levels_classic", 20, false, random);
    field->setLevel(kWidestLevel);
    // Advances the field in large steps, at most 100 of them, until it reports kIdle.
    for (int i = 0; i < 100 && field->state() != Field::kIdle; ++i) field->update(5000.0f);
    return field;
}

// The first decision is made untimed, and the run is skipped unless it searched to depth 3 with a
// taken ratio under 0.1. The timed calls then repeat it on the unchanged field.
void strongestDecision(benchmark::State& state)
{
    Random random(1);
    auto field = widestField(random);
    const Field::Position h = field->humanStart();
    const Field::Position k = field->computerStart();
    Player human(*field, h.row, h.col);
    ComputerPlayer computer(*field, k.row, k.col, 5);
    int colour = computer.chooseColour();
    if (computer.lastDepth() != 3 || computer.lastTakenRatio() >= 0.1f) state.SkipWithError("not a depth-3 decision");
    for (auto _ : state) {
        colour = computer.chooseColour();
        benchmark::DoNotOptimize(colour);
    }
    state.counters["width"] = field->width();
    state.counters["ratio"] = computer.lastTakenRatio();
}
BENCHMARK(strongestDecision)->Unit(benchmark::kMicrosecond);

void moveWithCapture(benchmark::State& state)
{
    Random random(1);
    auto field = widestField(random);
    // The two players start on the middle row, at the left and right ends.
    const int m = field->grid().middle();
    Player human(*field, m, 0);
    Player computer(*field, m, field->width() - 1);
    // The left column is the human's zone; a pocket at the top-left corner
    // closes when the zone takes colour 5.
    const auto colourOf = [&](int r, int c) {
        if (c == 0) return 0;
        if (r == 0 && (c == 1 || c == 2)) return 3 + c - 1;
        if (r == 1 && c >= 1 && c <= 3) return 5;
        return 1 + (r * 7 + c * 3) % 4;   // 1..4
    };
    // Restores every cell's colour and hole flag, clears their change and animation marks, and
    // lets the field settle. Each timed move therefore starts from the same board.
    const auto reset = [&] {
        for (int r = 0; r < field->rows(); ++r)
            for (int c = 0; c < field->rowLength(r); ++c) {
                Cell* cell = field->cell(r, c);
                cell->isHole = r == 0 && c == 3;
                cell->setColour(colourOf(r, c));
                cell->changed = false;
                cell->animState = Cell::kIdle;
            }
        for (int i = 0; i < 10 && field->state() != Field::kIdle; ++i) field->update(5000.0f);
    };
    for (auto _ : state) {
        state.PauseTiming();
        reset();
        state.ResumeTiming();
        // The human's zone, anchored at (m, 0), takes colour 5.
        if (!field->move(m, 0, 5)) state.SkipWithError("move refused");
    }
    // Only the last iteration's result is checked: the pocket cell must have turned to colour 5.
    if (field->colourCode(0, 1) != 5) state.SkipWithError("pocket not captured");
}
BENCHMARK(moveWithCapture)->Unit(benchmark::kMicrosecond);
}
