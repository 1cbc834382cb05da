/*
 * Chooses the computer's colour by simulating floods on flat integer copies of the board. For each
 * choice, prepare() rebuilds from the field a neighbour table, the colour codes with other
 * players' zones turned into holes, the breadth-first distances from the start, the taken ratio,
 * per-cell weights and the search depth. search() tries every colour except the start's, recurses,
 * and scores each line by the weight of the zone it reaches. update() moves on the kToMove turn
 * and switches to kWaiting once the field is idle again.
 */
#include "rules/ComputerPlayer.h"

#include "core/Random.h"
#include "rules/Field.h"

#include <algorithm>
#include <cstdlib>

ComputerPlayer::ComputerPlayer(Field& field, int row, int col, int initialStrength)
    : Player(field, row, col), strength(std::clamp(initialStrength, 0, 5))
{
}

int ComputerPlayer::strengthForLevel(int level)
{
    // A negative level plays as level 0.
    if (level < 0) level = 0;
    if (level < 30) {
        static constexpr int kByThirteen[13] = {0, 1, 0, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5};
        // Levels 0..29 cycle through this table; for example, level 18 gives 18 % 13 = 5, which is
        // strength 2.
        return kByThirteen[level % 13];
    }
    // For example, level 47 gives 7 / 2 + 1 = 4; this range yields strengths 1..5.
    if (level < 60) return (level % 10) / 2 + 1;
    if (level < 85) {
        static constexpr int kByFour[4] = {2, 4, 5, 5};
        // For example, level 61 gives 61 % 4 = 1, which is strength 4.
        return kByFour[level % 4];
    }
    return 5;
}

int ComputerPlayer::depthFor(int s, float ratio)
{
    // For example, strength 5 with a ratio of 0.5 searches at depth 2, while strength 3 with the
    // same ratio searches at depth 1.
    if (s <= 2) return 1;
    if (s <= 4) return ratio < 0.4f ? 2 : 1;
    if (ratio < 0.4f) return 3;
    return ratio < 0.7f ? 2 : 1;
}

void ComputerPlayer::update(float)
{
    Field& f = field();
    if (turnState == kToMove && !f.finished()) {
        chooseAndMove();
        ++thinkCount;
    }
    // The turn ends only once the field has settled and the game is not finished.
    if (turnState == kMoved && f.state() == Field::kIdle && !f.finished()) turnState = kWaiting;
}

bool ComputerPlayer::chooseAndMove()
{
    Field& f = field();
    const int colour = chooseColour();
    // On failure turnState stays kToMove, so the next update() tries again and thinkCount still
    // grows.
    if (!f.move(startRow, startCol, colour)) return false;
    f.report(BoardEvent::kPainted);
    turnState = kMoved;
    // Coins the computer takes are lost.
    f.drainCollectedCoins();
    return true;
}

bool ComputerPlayer::playsAtRandom() const
{
    // Strength 0 plays at random except when thinkCount is a multiple of 6. Strengths 2, 4 and 5
    // never play at random.
    return (strength == 0 && thinkCount % 6 > 0) || (strength == 1 && thinkCount % 4 > 0) ||
           (strength == 3 && thinkCount % 2 > 0);
}

int64_t ComputerPlayer::weightOf(int row, int col, int d) const
{
    const Field& f = field();
    const int m = f.grid().middle();
    // Horizontal distance from the start in half cells, counted towards the
    // other side of the board (the computer starts at the right end).
    const int x = std::abs(m - row) + 2 * col;
    const int startX = std::abs(m - startRow) + 2 * startCol;
    // For example, with middle row 5 and a start at row 5, column 10, startX is 20. If the width
    // is 21 or less, a cell at row 3, column 8 has x = 18 and h = 20 - 18 = 2.
    const int64_t h = startX >= f.width() - 1 ? 2 * startCol - x : x - 2 * startCol;
    const int64_t dy = row - startRow;
    const int64_t d2 = static_cast<int64_t>(d) * d;
    // With every weight 1, a zone's score is its cell count.
    if (strength <= 2) return 1;
    if (strength <= 4) return ratio_ < 0.4f ? d2 : 1;
    // h² - dy² is negative wherever a cell is further from the start vertically than horizontally.
    if (ratio_ < 0.1f) return h * h - dy * dy;
    if (ratio_ < 0.4f) return h * h * h;
    if (ratio_ < 0.7f) return d2;
    return 1;
}

void ComputerPlayer::prepare()
{
    const Field& f = field();
    const HexGrid& g = f.grid();
    const int n = g.cellCount();
    const size_t cells = static_cast<size_t>(n);

    // -1 marks a neighbour off the grid; simFill skips such entries.
    neighbours_.assign(cells * 6, -1);
    board_.resize(cells);
    distance_.resize(cells);
    weights_.resize(cells);
    ones_.assign(cells, 1);
    // simFill pushes all six neighbours of each cell it marks, and it marks each cell at most
    // once, so cells × 6 plus the start always fits.
    queue_.resize(cells * 6 + 1);
    int nr[6], nc[6];
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.rowLength(r); ++c) {
            const int i = g.index(r, c);
            board_[static_cast<size_t>(i)] = f.colourCode(r, c);
            g.neighbours(r, c, nr, nc);
            for (int k = 0; k < 6; ++k)
                if (g.valid(nr[k], nc[k])) neighbours_[static_cast<size_t>(i) * 6 + static_cast<size_t>(k)] = g.index(nr[k], nc[k]);
        }
    start_ = g.valid(startRow, startCol) ? g.index(startRow, startCol) : -1;

    // D: steps from the start through cells that are not holes.
    for (size_t i = 0; i < cells; ++i) distance_[i] = board_[i] >= 0 ? -2 : board_[i];
    // Before this search, holes and missing cells keep their negative codes and every other cell
    // is -2. The search spreads only through -2 entries, so a cell it cannot reach stays -2.
    if (start_ >= 0) {
        distance_[static_cast<size_t>(start_)] = 0;
        size_t head = 0, tail = 0;
        queue_[tail++] = start_;
        while (head < tail) {
            const int at = queue_[head++];
            for (int k = 0; k < 6; ++k) {
                const int nb = neighbours_[static_cast<size_t>(at) * 6 + static_cast<size_t>(k)];
                if (nb < 0 || distance_[static_cast<size_t>(nb)] != -2) continue;
                distance_[static_cast<size_t>(nb)] = distance_[static_cast<size_t>(at)] + 1;
                queue_[tail++] = nb;
            }
        }
    }

    // The taken ratio, from the real board.
    int taken = f.zoneSize(startRow, startCol);
    for (const Field::Position& s : f.starts())
        if (!(s == Field::Position{startRow, startCol})) taken += f.zoneSize(s.row, s.col);
    const int present = f.presentCellCount();
    // The ratio counts every player's zone against the cells present; with no cells present it is
    // 1.
    ratio_ = present > 0 ? static_cast<float>(taken) / static_cast<float>(present) : 1.0f;

    // Every other player's zone is blocked like the holes.
    for (const Field::Position& s : f.starts())
        if (!(s == Field::Position{startRow, startCol}) && g.valid(s.row, s.col))
            simFill(board_, g.index(s.row, s.col), ColourMatrix::kHole, ones_);

    // The weights are computed after ratio_ is set, because weightOf reads it.
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.rowLength(r); ++c) {
            const size_t i = static_cast<size_t>(g.index(r, c));
            weights_[i] = weightOf(r, c, distance_[i]);
        }
    depth_ = depthFor(strength, ratio_);
    // copies_[d] is the buffer for search depth d, and copies_[0] is the scratch buffer used by
    // largestPlainZone.
    copies_.resize(static_cast<size_t>(depth_) + 1);
    for (auto& copy : copies_) copy.resize(cells);
}

int64_t ComputerPlayer::simFill(std::vector<int>& m, int start, int value, const std::vector<int64_t>& weights)
{
    // Repaints the start's region to `value` and returns the sum of its weights. If the start
    // already holds `value`, nothing changes and the result is 0.
    if (start < 0) return 0;
    const int target = m[static_cast<size_t>(start)];
    if (target == value) return 0;
    int64_t score = 0;
    size_t head = 0, tail = 0;
    queue_[tail++] = start;
    while (head < tail) {
        const int at = queue_[head++];
        if (at < 0) continue;
        int& v = m[static_cast<size_t>(at)];
        // Cells are pushed again even after being marked; a marked cell no longer equals target,
        // so it is skipped here.
        if (v != target) continue;
        v = value;
        score += weights[static_cast<size_t>(at)];
        const int* nb = &neighbours_[static_cast<size_t>(at) * 6];
        for (int k = 0; k < 6; ++k) queue_[tail++] = nb[k];
    }
    return score;
}

ComputerPlayer::Result ComputerPlayer::search(const std::vector<int>& c, int depth, bool firstLevel)
{
    const Field& f = field();
    // A random move redraws until it hits an allowed colour and scores 0. The `any` check ensures
    // the loop can end.
    if (playsAtRandom()) {
        bool any = false;
        for (int k = 0; k < Field::kColourCount; ++k) any = any || f.colourAllowed(k);
        if (!any) return {};
        int colour = f.random().next() % Field::kColourCount;
        while (!f.colourAllowed(colour)) colour = f.random().next() % Field::kColourCount;
        return {colour, 0};
    }
    if (depth == 0 || start_ < 0) return {};
    std::vector<int>& c2 = copies_[static_cast<size_t>(depth)];
    c2 = c;
    Result best;
    for (int k = 0; k < Field::kColourCount; ++k) {
        // Only the first level checks whether a colour is allowed; deeper levels try every colour
        // except the one the start already has.
        if (k == c2[static_cast<size_t>(start_)]) continue;
        if (firstLevel && !f.colourAllowed(k)) continue;
        simFill(c2, start_, k, weights_);
        const Result deeper = search(c2, depth - 1, false);
        // Flooding with -1 measures the zone this colour reaches. For example, a zone of 10 plus a
        // deeper best of 12 scores 22. Because the comparison is strict, ties keep the first
        // colour, and a line that scores 0 or less never replaces colour -1.
        const int64_t total = simFill(c2, start_, -1, weights_) + deeper.score;
        if (total > best.score) best = {k, total};
        // c2 is restored from c before the next colour. The recursive call writes only
        // copies_[depth - 1], so c is never changed.
        std::copy(c.begin(), c.end(), c2.begin());
    }
    return best;
}

int ComputerPlayer::largestPlainZone()
{
    const Field& f = field();
    std::vector<int>& scratch = copies_[0];
    int bestColour = -1;
    int64_t best = -1;
    for (int k = 0; k < Field::kColourCount; ++k) {
        // The caller checks that start_ is 0 or more before this runs.
        if (k == board_[static_cast<size_t>(start_)] || !f.colourAllowed(k)) continue;
        scratch = board_;
        simFill(scratch, start_, k, ones_);
        const int64_t size = simFill(scratch, start_, -1, ones_);
        if (size > best) {
            best = size;
            bestColour = k;
        }
    }
    return bestColour;
}

int ComputerPlayer::chooseColour()
{
    // Everything is rebuilt from the field on every choice, so no state carries over between
    // moves.
    prepare();
    const Result r = search(board_, depth_, true);
    // The signed weights of the strongest opponent early in a level can leave
    // every colour at 0 or below; it still moves, taking the largest zone.
    if (r.colour < 0 && start_ >= 0 && !playsAtRandom()) return largestPlainZone();
    return r.colour;
}
