#pragma once
// Small helpers shared by the rules tests: fields whose masks come from
// memory, hand-built boards and running the clock until the board rests.
#include "core/Random.h"
#include "rules/Field.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fixtures {

constexpr int kHole = -3;

// Level 6 is the board of most hand-built tests: W = 18, 15 rows, middle row 7.
constexpr int kLevel = 6;
constexpr int kMid = 7;
constexpr int kLast = 17;
// Cells in a row of that board.
inline int rowLength(int r) { return 18 - (r < kMid ? kMid - r : r - kMid); }

// Mask files held in memory, and every name the field asked for.
struct MaskFiles {
    std::map<std::string, std::vector<uint8_t>> files;
    std::vector<std::string> requested;
    std::vector<BoardEvent> events;
    // The levels the field reported reached: number from 1, game type.
    std::vector<std::pair<int, int>> reached;

    RulesResources resources()
    {
        RulesResources r;
        r.readFile = [this](const std::string& name) {
            requested.push_back(name);
            FileData fd;
            auto it = files.find(name);
            if (it != files.end()) {
                fd.bytes = it->second;
                fd.found = true;
            }
            return fd;
        };
        r.onEvent = [this](BoardEvent e) { events.push_back(e); };
        r.onLevelReached = [this](int level, int gameType) { reached.emplace_back(level, gameType); };
        return r;
    }
};

// Runs the field's clock in long steps until it is idle (or cleared).
inline void settle(Field& field)
{
    for (int i = 0; i < 200 && field.state() != Field::kIdle && field.state() != Field::kCleared; ++i)
        field.update(5000.0f);
}

// A field with the generator it draws from; used like a pointer to the field.
struct SeededField {
    std::unique_ptr<Random> random;
    std::unique_ptr<Field> field;
    Field* operator->() const { return field.get(); }
    Field& operator*() const { return *field; }
};

// A classic field at `level` with no mask (every cell playable), past its intro.
inline SeededField makeField(MaskFiles& masks, int level, unsigned seed = 7)
{
    SeededField made;
    made.random = std::make_unique<Random>(seed);
    made.field = std::make_unique<Field>("dat/levels_classic", 20, false, *made.random, masks.resources());
    if (level != 0) made->setLevel(level);
    settle(*made);
    return made;
}

// Paints every cell by `code(row, col)`: a colour 0..5, or kHole. Coins are removed.
inline void paintBoard(Field& field, const std::function<int(int, int)>& code)
{
    for (int r = 0; r < field.rows(); ++r)
        for (int c = 0; c < field.rowLength(r); ++c) {
            Cell* cell = field.cell(r, c);
            const int v = code(r, c);
            cell->isHole = v == kHole;
            cell->setColour(v == kHole ? 0 : v);
            field.setCoin(r, c, -1);
        }
}

// Decides the level on the middle row alone: `humanCells` flowers of the
// human's colour from the left, a hole, the computer's colour on the rest;
// every other cell becomes a hole and no coin is left. The board then
// settles and is finished.
inline void decideLevel(Field& f, int humanCells)
{
    const int m = f.rows() / 2;
    const Field::Position c = f.computerStart();
    const Field::Position h = f.humanStart();
    const int humanColour = f.colourCode(h.row, h.col);
    const int computerColour = f.colourCode(c.row, c.col);
    for (int r = 0; r < f.rows(); ++r)
        for (int col = 0; col < f.rowLength(r); ++col) {
            f.cell(r, col)->isHole = r != m || col == humanCells;
            f.setCoin(r, col, -1);
            if (r == m && col != humanCells) f.setColour(r, col, col < humanCells ? humanColour : computerColour);
        }
    f.beginSettling();
}

// The colour codes of the whole board, row by row.
inline std::vector<int> codes(const Field& field) { return field.colourMatrix().values(); }

}
