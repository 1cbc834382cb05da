// The board: its cells on the hex grid and the rules that change them. In
// order: helpers; queries (colours, zones, allowed colours, matrices);
// mutators of single cells, the starts and the outro; the frame
// (cell animations and the field's state: intro, settling, outro, coin
// flights); moves (repaint, capture of enclosed regions, coins taken, the
// moving game's shift); levels (mask files, generation, dropped coins, level
// changes); the snapshot, save and restore of a game in progress.
#include "rules/Field.h"

#include "core/Canvas.h"
#include "core/PropertyFile.h"
#include "core/Random.h"
#include "rules/GameType.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// A level mask is one byte per canvas unit.
constexpr int kMaskWidth = kCanvasWidth;
// Snapshot token written alone for a hole or an empty slot; it lies above every colour code, so
// restore() can tell it apart by value.
constexpr int kHoleToken = 50;
// Snapshot token that opens a group of three: this marker, then the cell's colour, then its coin
// kind.
constexpr int kCoinToken = 60;
// The largest level number a snapshot token (seven digits) carries.
constexpr int kMaxSnapshotLevel = 9999999;

// Planar distance between two canvas points, ignoring z; capture() uses it to spread the change
// animations outward from the move's start cell.
float distance(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// True when the mask byte at `index` (from Field::maskIndex) makes a hole;
// bytes the file does not have count as playable ground, so a short or
// missing mask never makes holes.
bool maskHole(const uint8_t* mask, size_t size, long index)
{
    return mask && index >= 0 && static_cast<size_t>(index) < size && mask[index] == 0;
}

// Whitespace-separated non-negative integers of a snapshot, read strictly:
// anything else stops the reading and reports failure.
class TokenReader {
public:
    // Keeps a reference, so the string must outlive the reader; restore() reads from a local that
    // does.
    explicit TokenReader(const std::string& text) : text_(text) {}
    // Skips spaces, then reads one run of digits into value; false at the end of the text or at
    // any other character, leaving value untouched.
    bool next(int& value)
    {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
        if (pos_ >= text_.size() || text_[pos_] < '0' || text_[pos_] > '9') return false;
        long v = 0;
        size_t digits = 0;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            // Seven digits at most keep v within 9999999, so the cast to int cannot overflow; an
            // eighth digit fails the whole snapshot.
            if (++digits > 7) return false;
            v = v * 10 + (text_[pos_++] - '0');
        }
        value = static_cast<int>(v);
        return true;
    }

private:
    const std::string& text_;
    size_t pos_ = 0;
};

// One cell as the snapshot describes it, checked before any of it reaches the board; coin -1 means
// no coin.
struct SnapshotCell {
    int colour = 0;
    int coin = -1;
    bool hole = false;
};
}

// The cell table has a fixed stride of kMaxCols per row (see slot()), so any level width fits and
// slots past a row's length stay null; resources_ is set before generate() runs in the body.
Field::Field(const std::string& levelDirectory, int levelCount, bool isDuel, Random& random,
             RulesResources resources)
    : random_(random), pathPattern_(levelDirectory + "/lev%03d.raw"), levelCount_(levelCount), isDuel_(isDuel),
      cells_(static_cast<size_t>(HexGrid::kMaxRows) * HexGrid::kMaxCols), resources_(std::move(resources))
{
    generate();
}

Field::~Field() = default;

// ---------------------------------------------------------------- queries

Cell* Field::cell(int row, int col)
{
    // valid() guards the index, so slots the current grid does not use are never read through
    // here.
    return valid(row, col) ? cells_[slot(row, col)].get() : nullptr;
}

const Cell* Field::cell(int row, int col) const
{
    return valid(row, col) ? cells_[slot(row, col)].get() : nullptr;
}

int Field::colourCode(int row, int col) const
{
    const Cell* c = cell(row, col);
    if (!c) return ColourMatrix::kNone;
    // Holes keep a colour underneath, since setColour still runs on them during generation, but
    // colourCode answers kHole for them.
    return c->isHole ? ColourMatrix::kHole : c->colour;
}

bool Field::isHole(int row, int col) const
{
    const Cell* c = cell(row, col);
    return c && c->isHole;
}

bool Field::changed(int row, int col) const
{
    const Cell* c = cell(row, col);
    return c && c->changed;
}

int Field::zoneSize(int row, int col) const
{
    ColourMatrix m = colourMatrix();
    return m.countFill(row, col, -1);
}

int Field::presentCellCount() const
{
    int count = 0;
    // Counts only the current grid's slots; null slots, which exist between shiftStep and
    // fillEmptySlots, and holes are left out.
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < rowLength(r); ++c) {
            const Cell* p = cells_[slot(r, c)].get();
            if (p && !p->isHole) ++count;
        }
    return count;
}

bool Field::colourAllowed(int colour) const
{
    // A colour shown by any registered start cell is refused, so no player can choose the colour a
    // start has now.
    if (colour < 0 || colour >= kColourCount) return false;
    for (const Position& s : starts_)
        if (colourCode(s.row, s.col) == colour) return false;
    return true;
}

ColourMatrix Field::colourMatrix() const
{
    ColourMatrix m(grid_);
    std::vector<int>& v = m.values();
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < rowLength(r); ++c) v[static_cast<size_t>(grid_.index(r, c))] = colourCode(r, c);
    return m;
}

ColourMatrix Field::zoneMatrix() const
{
    ColourMatrix m = colourMatrix();
    const Position h = humanStart();
    const Position k = computerStart();
    m.markFill(h.row, h.col, -4, ColourMatrix::kNone);
    m.markFill(k.row, k.col, -5, ColourMatrix::kNone);
    return m;
}

bool Field::canAdvance() const
{
    const ColourMatrix m = zoneMatrix();
    const int row = grid_.middle();
    // Finds the rightmost human-zone cell of the middle row. Example: marks at columns 0..3 give
    // last = 3, and column 4 decides; false when the middle row has no human zone or column 4 is
    // past its end.
    int last = -1;
    for (int c = 0; c < rowLength(row); ++c)
        if (m.get(row, c) == -4) last = c;
    if (last < 0 || !valid(row, last + 1)) return false;
    const int next = m.get(row, last + 1);
    return next != -5 && next != ColourMatrix::kHole;
}

// ---------------------------------------------------------------- mutators

void Field::paint(int row, int col, int colour)
{
    if (Cell* c = cell(row, col)) c->paint(colour);
}

void Field::setColour(int row, int col, int colour)
{
    if (Cell* c = cell(row, col)) c->setColour(colour);
}

void Field::setCoin(int row, int col, int kind)
{
    if (Cell* c = cell(row, col)) c->setCoin(kind);
}

bool Field::setAwake(int row, int col, bool flag)
{
    Cell* c = cell(row, col);
    // Refused outside the idle and settling states, so the intro, a shift or the outro never see
    // the flag change; the caller learns that from false.
    if (!c || (state_ != kIdle && state_ != kSettling)) return false;
    c->awake = flag;
    return true;
}

bool Field::setTurnHighlight(int row, int col, bool flag)
{
    Cell* c = cell(row, col);
    if (!c || (state_ != kIdle && state_ != kSettling)) return false;
    c->turnHighlight = flag;
    return true;
}

void Field::repaintCell(int row, int col, int colour, bool removeCoin)
{
    Cell* c = cell(row, col);
    // Missing cells, holes and any state other than idle or settling leave the board as it is.
    if (!c || c->isHole || (state_ != kIdle && state_ != kSettling)) return;
    c->paint(colour);
    // delayed(0) is -actAgo_, so the change begins as far along as the act lies in the past.
    c->startChange(delayed(0.0f));
    if (removeCoin) c->setCoin(-1);
    // Settling lets stepState check, once the animation ends, whether the starts' regions now
    // cover the board.
    enter(kSettling, actAgo_);
}

void Field::startChange(int row, int col, float delayMs)
{
    if (Cell* c = cell(row, col)) c->startChange(delayed(delayMs));
}

void Field::registerStart(int row, int col) { starts_.push_back({row, col}); }

void Field::unregisterStart(int row, int col)
{
    // Removes only the first matching entry, so a position registered twice stays registered once.
    auto it = std::find(starts_.begin(), starts_.end(), Position{row, col});
    if (it != starts_.end()) starts_.erase(it);
}

void Field::cutIntro()
{
    // Only during the intro. Coins still carried (kind >= 0) go straight onto the cell under their
    // target; departing insects vanish too, as the whole list is cleared. The state stays kIntro
    // until stepState sees every cell at rest.
    if (state_ != kIntro) return;
    for (const FlyingCoin& coin : coinsInFlight_) {
        const Position p = cellAt(coin.sprite->target.x, coin.sprite->target.y);
        if (coin.kind >= 0 && valid(p.row, p.col)) setCoin(p.row, p.col, coin.kind);
    }
    coinsInFlight_.clear();
}

void Field::startOutro()
{
    // Each cell starts to vanish after its own random delay below kOutroSpreadMs.
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < rowLength(r); ++c)
            if (Cell* p = cells_[slot(r, c)].get()) p->startDisappearing(delayed(static_cast<float>(random_.next() % kOutroSpreadMs)));
    enter(kOutro, actAgo_);
}

void Field::report(BoardEvent event) const
{
    if (resources_.onEvent) resources_.onEvent(event);
}

// ---------------------------------------------------------------- frame

void Field::update(float dt)
{
    // Cells animate first so that stepState judges the states they reached this frame; the hook
    // runs last and sees both.
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < rowLength(r); ++c)
            if (Cell* p = cells_[slot(r, c)].get()) p->update(dt);

    stepState(dt);
    if (frameHook_) frameHook_(dt);
}

void Field::enter(int state, float age)
{
    state_ = state;
    stateAge_ = age;
}

float Field::restingAge() const
{
    // The smallest of the coin-landing age and every cell's restedFor(): how long ago the last of
    // them came to rest. It scans every slot, inside the current grid or not.
    float age = coinLandedAgo_;
    for (const auto& p : cells_)
        if (p) age = std::min(age, p->restedFor());
    return age;
}

void Field::stepState(float dt)
{
    stateAge_ += dt;
    coinLandedAgo_ += dt;
    auto anyCell = [this](auto&& test) {
        for (int r = 0; r < rows(); ++r)
            for (int c = 0; c < rowLength(r); ++c) {
                const Cell* p = cells_[slot(r, c)].get();
                if (p && test(*p)) return true;
            }
        return false;
    };

    // The insects fly in every state: once they have dropped their coins
    // they leave the screen while the level goes on.
    for (size_t i = 0; i < coinsInFlight_.size();) {
        FlyingCoin& coin = coinsInFlight_[i];
        coin.sprite->update(dt);
        if (coin.sprite->flightState != FlyingSprite::kArrived) {
            ++i;
            continue;
        }
        // An insect that has already dropped its coin is removed once it reaches its exit point.
        if (coin.kind < 0) {
            coinsInFlight_.erase(coinsInFlight_.begin() + static_cast<long>(i));
            continue;
        }
        // A carrier lands its coin on the cell under its arrival point, becomes empty (kind -1)
        // and leaves above the canvas (y -50) for a random x from -200 to 999 after a wait of 0 to
        // 299 ms.
        const Position p = cellAt(coin.sprite->position.x, coin.sprite->position.y);
        if (valid(p.row, p.col)) setCoin(p.row, p.col, coin.kind);
        coin.kind = -1;
        // Keeps the most recent landing, so restingAge() reflects when the intro came to rest.
        coinLandedAgo_ = std::min(coinLandedAgo_, coin.sprite->arrivedAgo());
        const float x = static_cast<float>(random_.next() % 1200 - 200);
        const float wait = static_cast<float>(random_.next() % 300);
        coin.sprite->flyTo({x, -50.0f, 0.0f}, wait);
        ++i;
    }

    switch (state_) {
    // The intro ends when no insect still carries a coin and every cell is idle; the snapshot is
    // taken then, with the board at rest and its coins placed.
    case kIntro: {
        const bool carrying =
            std::any_of(coinsInFlight_.begin(), coinsInFlight_.end(), [](const FlyingCoin& c) { return c.kind >= 0; });
        if (!carrying && !anyCell([](const Cell& c) { return c.animState != Cell::kIdle; })) {
            takeSnapshot();
            enter(kIdle, restingAge());
        }
        break;
    }
    case kSettling:
        // When every change animation is done, the level is decided if the regions joined to the
        // starts cover every present cell. Example: regions of 60 and 40 cells on a 100-cell board
        // finish it.
        if (!anyCell([](const Cell& c) { return c.changed; })) {
            ColourMatrix m = colourMatrix();
            int covered = 0;
            for (const Position& s : starts_) covered += m.countFill(s.row, s.col, -1);
            if (covered == presentCellCount()) finished_ = true;
            enter(kIdle, restingAge());
        }
        break;
    case kShifting:
        if (!anyCell([](const Cell& c) { return c.animState == Cell::kSliding; })) {
            // The next column slides, or the new one appears, from where the last slide ended.
            actAgo(restingAge());
            // finishShift may start the next step at once, and delayed() reads actAgo_; resetting
            // it afterwards keeps later acts from being offset.
            finishShift();
            actAgo(0.0f);
        }
        break;
    case kOutro:
        // kCleared comes only once every cell has reached kGone.
        if (!anyCell([](const Cell& c) { return c.animState != Cell::kGone; })) enter(kCleared, restingAge());
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- moves

bool Field::move(int r0, int c0, int colour)
{
    // Rejects an invalid start, a colour outside 0..5, a hole or empty slot (negative code) and
    // the zone's own colour; nothing changes then.
    if (!valid(r0, c0) || colour < 0 || colour >= kColourCount) return false;
    const int old = colourCode(r0, c0);
    if (old < 0 || colour == old) return false;
    // The visitor paints each reached cell that still has the old colour and answers true only for
    // those. A painted cell no longer has the old colour, so none is painted twice; holes and
    // other colours stop the flood.
    grid_.breadthFirst(r0, c0, [&](int r, int c) {
        Cell* p = cell(r, c);
        if (!p || p->isHole || p->colour != old || p->colour == colour) return false;
        p->paint(colour);
        return true;
    });
    capture(r0, c0, colour);
    enter(kSettling, actAgo_);
    return true;
}

void Field::markStarts(ColourMatrix& m, int r0, int c0) const
{
    for (const Position& s : starts_) {
        // The mover's region becomes -1; each other start's region becomes -2, unless that start
        // already lies inside the mover's -1 region.
        if (s == Position{r0, c0})
            m.markFill(s.row, s.col, -1, ColourMatrix::kHole);
        else if (m.get(s.row, s.col) != -1)
            m.markFill(s.row, s.col, -2, ColourMatrix::kHole);
    }
}

void Field::captureFreeRegions(ColourMatrix& m, int colour)
{
    std::vector<int>& v = m.values();
    // Every colour entry becomes 0 (free); the -1 and -2 marks and the hole code stay negative, so
    // the fills below cross only free cells.
    for (int& e : v)
        if (e >= 0 && e < 8) e = 0;
    // Labels start at 1 so they never collide with the free value 0; each free region gets its
    // own.
    int label = 1;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < rowLength(r); ++c) {
            if (m.get(r, c) != 0) continue;
            // The fill labels the region and reports whether it touched -2, another start's zone.
            // A region touching none, even one walled in only by holes and the mover's zone, is
            // painted in the mover's colour; each such region rescans the whole board for its
            // label.
            const bool touched = m.markFill(r, c, label, -2);
            if (!touched) {
                for (int rr = 0; rr < rows(); ++rr)
                    for (int cc = 0; cc < rowLength(rr); ++cc)
                        if (v[static_cast<size_t>(grid_.index(rr, cc))] == label) paint(rr, cc, colour);
            }
            ++label;
        }
}

void Field::takeCoin(int row, int col)
{
    Cell* p = cell(row, col);
    // No-op for a missing cell or a cell without a coin; otherwise records kind, centre and size
    // before clearing the coin.
    if (!p || p->coin < 0) return;
    collected_.push_back({p->coin, grid_.centre(row, col), grid_.cellSize()});
    p->setCoin(-1);
}

void Field::capture(int r0, int c0, int colour)
{
    ColourMatrix m = colourMatrix();
    // Taken after the move's repaint, so the -1 region is the mover's zone plus any neighbours
    // that already had the new colour.
    markStarts(m, r0, c0);
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < rowLength(r); ++c) {
            Cell* p = cells_[slot(r, c)].get();
            // Those joined cells not yet changed are painted too, so they animate and yield coins
            // with the rest.
            if (p && !p->changed && m.get(r, c) == -1) p->paint(colour);
        }
    captureFreeRegions(m, colour);

    const Vec3 origin = grid_.centre(r0, c0);
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < rowLength(r); ++c) {
            Cell* p = cells_[slot(r, c)].get();
            if (!p || !p->changed) continue;
            const bool start = r == r0 && c == c0;
            // The start changes at once; every other changed cell waits 3 ms per canvas unit from
            // the start's centre. Example: a cell 40 units away starts 120 ms later.
            p->startChange(delayed(start ? 0.0f : 3.0f * distance(grid_.centre(r, c), origin)));
            takeCoin(r, c);
        }
}

void Field::settle(int r0, int c0)
{
    // Uses the start cell's present colour; a hole or empty slot leaves nothing to settle.
    const int colour = colourCode(r0, c0);
    if (colour < 0) return;
    ColourMatrix m = colourMatrix();
    markStarts(m, r0, c0);
    // Unlike capture(), the -1 zone itself is not repainted; only enclosed free regions change
    // colour.
    captureFreeRegions(m, colour);
    bool any = false;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < rowLength(r); ++c) {
            Cell* p = cells_[slot(r, c)].get();
            if (!p) continue;
            const bool start = r == r0 && c == c0;
            if (!p->changed) {
                // Unchanged cells inside the mover's zone still yield their coins.
                if (m.get(r, c) == -1) takeCoin(r, c);
                continue;
            }
            any = true;
            // Changed cells animate after a random 0 to 249 ms; the start cell at once and without
            // giving up its coin.
            p->startChange(delayed(start ? 0.0f : static_cast<float>(random_.next() % 250)));
            if (!start) takeCoin(r, c);
        }
    // A pass that changed nothing leaves the state alone.
    if (any) enter(kSettling, actAgo_);
}

void Field::shift(int columns)
{
    // A negative count becomes 0, which goes straight to the refill and the intro.
    shiftCounter_ = std::max(0, columns);
    shiftStep();
}

void Field::shiftStep()
{
    // With no columns left, the emptied slots are refilled from the level's mask and the intro
    // runs again, snapshotting the board once every cell is idle.
    if (shiftCounter_ == 0) {
        fillEmptySlots(mask_.data(), mask_.size());
        enter(kIntro, actAgo_);
        return;
    }
    --shiftCounter_;
    enter(kShifting, actAgo_);
    // Hole flags are copied first, since the loop below overwrites them slot by slot.
    std::vector<char> holes(cells_.size(), 0);
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < rowLength(r); ++c)
            if (const Cell* p = cells_[slot(r, c)].get()) holes[slot(r, c)] = p->isHole;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < rowLength(r); ++c) {
            Cell* p = cells_[slot(r, c)].get();
            if (!p) continue;
            // Each cell slides to the slot on its left; column 0's cell is the one finishShift
            // drops. Hole flags stay with canvas positions: a cell arriving at column c-1 takes
            // that slot's flag, so the mask's holes do not move.
            p->startSlide(grid_.centre(r, c - 1), c == 0);
            if (c > 0) p->isHole = holes[slot(r, c - 1)] != 0;
        }
}

void Field::finishShift()
{
    for (int r = 0; r < rows(); ++r) {
        const int length = rowLength(r);
        // Column 0 is discarded and each later cell moves one slot left, leaving each row's last
        // slot null for fillEmptySlots.
        cells_[slot(r, 0)].reset();
        for (int c = 1; c < length; ++c) cells_[slot(r, c - 1)] = std::move(cells_[slot(r, c)]);
    }
    shiftStep();
}

// ---------------------------------------------------------------- levels

int Field::levelWidth(int levelNumber)
{
    // Only the level modulo 100 counts, wrapped so negatives work too. Example: level 25 gives
    // block 1, k 1 and base index (25 % 18) / 6 = 1, so 18 + 1 + 2 = 21.
    const int level = ((levelNumber % 100) + 100) % 100;
    const int block = level / 18;
    const int k = level % 6;
    static constexpr int kBase[3] = {21, 18, 30};
    return kBase[(level % 18) / 6] + k + 2 * block;
}

std::string Field::maskFileName(int levelNumber) const
{
    const int level = ((levelNumber % 100) + 100) % 100;
    // Levels past the set's file count wrap round it. Example: level 137 with 30 files reads 37 %
    // 30 = 7, the file lev007.raw; a count of 0 uses the level itself.
    const int file = levelCount_ > 0 ? level % levelCount_ : level;
    char number[16];
    std::snprintf(number, sizeof number, "%03d", file);
    // The pattern may come from a saved game: it is never used as a format.
    std::string name = pathPattern_;
    const size_t at = name.find("%03d");
    // Only the first %03d is replaced; without one the pattern is used as it stands.
    if (at != std::string::npos) name.replace(at, 4, number);
    return name;
}

FileData Field::readMask() const
{
    // Without a file reader the mask is empty, and an empty mask makes no holes.
    return resources_.readFile ? resources_.readFile(maskFileName(levelNumber_)) : FileData{};
}

std::unique_ptr<Cell> Field::makeCell(int row, int col)
{
    // Cell numbers keep counting across boards and are not reused after destroyBoard.
    return std::make_unique<Cell>(grid_.centre(row, col), grid_.cellSize(), random_, ++lastCellId_);
}

void Field::destroyBoard()
{
    // Cells and insects go; the starts, collected coins and refill generator stay.
    for (auto& p : cells_) p.reset();
    coinsInFlight_.clear();
}

void Field::generate()
{
    // Kept in mask_ so each shift's refill reads the mask without another file access.
    mask_ = readMask();
    generateFromMask(mask_.data(), mask_.size());
}

void Field::generateFromMask(const uint8_t* mask, size_t size)
{
    destroyBoard();
    firstCoin_ = {};
    finished_ = false;
    grid_ = HexGrid(levelWidth(levelNumber_));
    const int m = grid_.middle();
    const int w = grid_.width();
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < rowLength(r); ++c) {
            auto p = makeCell(r, c);
            int colour = random_.next() % kColourCount;
            // The computer's start is redrawn until it differs from the human's start, already
            // filled in column 0.
            if (r == m && c == w - 1)
                while (colour == cells_[slot(m, 0)]->colour) colour = random_.next() % kColourCount;
            p->setColour(colour);
            // A 0 mask byte under the cell's centre makes a hole, which still takes a colour.
            if (maskHole(mask, size, maskIndex(grid_, r, c))) p->isHole = true;
            p->startAppearing(delayed(static_cast<float>(random_.next() % kIntroSpreadMs)));
            cells_[slot(r, c)] = std::move(p);
        }
    const int computerColour = cells_[slot(m, w - 1)]->colour;
    // The human's start and three cells beside it are redrawn away from the computer's colour, so
    // the human never begins joined to it.
    const Position around[4] = {{m, 0}, {m, 1}, {m - 1, 0}, {m + 1, 0}};
    for (const Position& p : around) {
        int colour = random_.next() % kColourCount;
        while (colour == computerColour) colour = random_.next() % kColourCount;
        setColour(p.row, p.col, colour);
    }

    // Three kind-0 coins always; then two one-in-two chances of kind 1, one in four of kind 2, one
    // in eight of kind 3 and one in sixteen of kind 4.
    for (int i = 0; i < 3; ++i) dropCoin(0);
    if (random_.next() % 2 == 1) dropCoin(1);
    if (random_.next() % 2 == 1) dropCoin(1);
    if (random_.next() % 4 == 1) dropCoin(2);
    if (random_.next() % 8 == 1) dropCoin(3);
    if (random_.next() % 16 == 1) dropCoin(4);

    seedRefill();
    enter(kIntro, actAgo_);
}

void Field::seedRefill()
{
    // Folds each code into the seed with an xor then a multiply; adding 8 lifts the negative codes
    // above zero first. Equal boards give equal refill sequences.
    uint32_t seed = 2166136261u;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < rowLength(r); ++c) seed = (seed ^ static_cast<uint32_t>(colourCode(r, c) + 8)) * 16777619u;
    refill_.seed(seed);
}

std::unique_ptr<Field> Field::boardCopy(Random& random) const
{
    RulesResources files;
    // The copy's constructor builds from this same mask through a reader that ignores the file
    // name, so no file is read.
    files.readFile = [mask = mask_](const std::string&) { return mask; };
    auto copy = std::make_unique<Field>(pathPattern_.substr(0, pathPattern_.rfind('/')), levelCount_, isDuel_, random, files);
    copy->pathPattern_ = pathPattern_;
    copy->levelNumber_ = levelNumber_;
    copy->grid_ = grid_;
    // The board the constructor built, and its coins, are thrown away; only the colours and holes
    // copied below remain.
    copy->destroyBoard();
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < rowLength(r); ++c) {
            const Cell* p = cells_[slot(r, c)].get();
            if (!p) continue;
            auto q = copy->makeCell(r, c);
            q->setColour(p->colour);
            q->isHole = p->isHole;
            copy->cells_[slot(r, c)] = std::move(q);
        }
    // Copied with its state, so the copy's shifts bring in the colours this board's would.
    copy->refill_ = refill_;
    copy->finished_ = finished_;
    copy->state_ = kIdle;
    return copy;
}

long Field::maskIndex(const HexGrid& grid, int row, int col)
{
    const Vec3 p = grid.centre(row, col);
    // Truncates the centre to whole canvas units. Example: (412.7, 100.2) reads byte 100 *
    // kMaskWidth + 412; a negative coordinate or x past the width gives -1, read as ground.
    const long x = static_cast<long>(p.x);
    const long y = static_cast<long>(p.y);
    if (x < 0 || y < 0 || x >= kMaskWidth) return -1;
    return y * kMaskWidth + x;
}

void Field::dropCoin(int kind)
{
    // A board without ground takes no coins (the target search would never end).
    if (presentCellCount() == 0) return;
    FlyingCoin coin{std::make_unique<FlyingSprite>(random_), kind};
    // Insects start at a random x across the canvas and y from 625 to 724.
    const float y = static_cast<float>(625 + random_.next() % 100);
    const float x = static_cast<float>(random_.next() % kCanvasWidth);
    coin.sprite->position = {x, y, 0.0f};
    // Coins aim at the middle of the board; a mask that leaves ground only
    // outside it would keep the aim going for ever, so after that many misses
    // the coin is not dropped.
    constexpr int kMaxAims = 10000;
    Position target;
    int aims = 0;
    do {
        if (++aims > kMaxAims) return;
        // Aims fall on x 160 to 497 and y 25 to 535; an aim at no cell or at a hole is redrawn.
        const float ty = static_cast<float>(25 + random_.next() % 511);
        const float tx = static_cast<float>(160 + random_.next() % 338);
        target = cellAt(tx, ty);
        // After setLevel the first aim is the fixed cell (rows()/3, 4); the flag clears even if
        // that cell is a hole, and later aims are random.
        if (firstCoinPending_) {
            target = {rows() / 3, 4};
            firstCoinPending_ = false;
        }
    } while (!valid(target.row, target.col) || isHole(target.row, target.col));
    // destroyBoard empties the flight list at each generation, so the coin sent into an empty list
    // is the board's first.
    if (coinsInFlight_.empty()) firstCoin_ = target;
    coin.sprite->flyTo(grid_.centre(target.row, target.col), delayed(static_cast<float>(random_.next() % 300)));
    coin.sprite->speed *= kIntroFlightPace;
    coin.sprite->turnRate *= kIntroFlightPace;
    coinsInFlight_.push_back(std::move(coin));
}

void Field::fillEmptySlots(const uint8_t* mask, size_t size)
{
    // Fills only null slots, after a shift each row's rightmost. Colours come from refill_, not
    // random_, so a board always brings in the same columns; holes follow the mask.
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < rowLength(r); ++c) {
            if (cells_[slot(r, c)]) continue;
            auto p = makeCell(r, c);
            p->setColour(refill_.next() % kColourCount);
            if (maskHole(mask, size, maskIndex(grid_, r, c))) p->isHole = true;
            p->startAppearing(delayed(static_cast<float>(random_.next() % 1500)));
            cells_[slot(r, c)] = std::move(p);
        }
}

void Field::advanceLevel(int increment)
{
    // Never below 0. The listener gets the level number plus one and the game type before the
    // board is built.
    levelNumber_ = std::max(0, levelNumber_ + increment);
    if (resources_.onLevelReached) resources_.onLevelReached(levelNumber_ + 1, GameType::ofLevelSet(pathPattern_, isDuel_));
    generate();
}

void Field::setLevel(int number)
{
    levelNumber_ = std::max(0, number);
    firstCoinPending_ = true;
    generate();
}

void Field::changeLevelSet(const std::string& directory, bool duel)
{
    pathPattern_ = directory + "/lev%03d.raw";
    isDuel_ = duel;
    setLevel(levelNumber_);
}

void Field::takeSnapshot()
{
    char token[32];
    // The level in at least three digits, then per cell in row order: the hole token alone, or
    // coin token, colour and kind, or the colour. Example: level 7 with a colour-3 cell holding
    // kind 1 gives "007 60 03 01 ".
    std::snprintf(token, sizeof token, "%03d ", levelNumber_);
    std::string text = token;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < rowLength(r); ++c) {
            const Cell* p = cells_[slot(r, c)].get();
            if (!p || p->isHole)
                std::snprintf(token, sizeof token, "%02d ", kHoleToken);
            else if (p->coin >= 0)
                std::snprintf(token, sizeof token, "%02d %02d %02d ", kCoinToken, p->colour, p->coin);
            else
                std::snprintf(token, sizeof token, "%02d ", p->colour);
            text += token;
        }
    snapshot_ = std::move(text);
    snapshotLevel_ = levelNumber_;
    // Level and refill state are kept with the text, so save() stays consistent even after the
    // board moves on.
    refillAtSnapshot_ = refill_.state();
    ++snapshotCount_;
}

void Field::save(PropertyFile& file) const
{
    file.setString("gamedata.fieldstate", snapshot_);
    file.setString("gamedata.dir_pattern", pathPattern_);
    // The snapshot's level, not levelNumber_, so it matches the board text above.
    file.setInt("gamedata.level_num", snapshotLevel_);
    file.setInt("gamedata.levels_count", levelCount_);
    file.setInt("gamedata.m_game_type", isDuel_ ? 1 : 0);
    file.setString("gamedata.refill", std::to_string(refillAtSnapshot_));
}

bool Field::restore(const PropertyFile& file)
{
    const std::string text = file.getString("gamedata.fieldstate", "kobaka");
    // A missing key or empty value means no saved game; the field is untouched.
    if (text == "kobaka" || text.empty()) return false;

    // Read and check the whole snapshot before touching the board.
    TokenReader reader(text);
    int level = 0;
    if (!reader.next(level)) return false;
    const HexGrid grid(levelWidth(level));
    // The board size follows from the level's width, so the token count is known before reading;
    // tokens past it are not read.
    std::vector<SnapshotCell> board(static_cast<size_t>(grid.cellCount()));
    for (SnapshotCell& cellState : board) {
        int token = 0;
        if (!reader.next(token)) return false;
        if (token == kHoleToken) {
            cellState.hole = true;
        } else if (token == kCoinToken) {
            if (!reader.next(cellState.colour) || !reader.next(cellState.coin)) return false;
            // A coin group needs a colour below kColourCount and a kind of at most 4; the reader
            // already refuses negatives.
            if (cellState.colour >= kColourCount || cellState.coin > 4) return false;
        } else if (token < kColourCount) {
            cellState.colour = token;
        } else {
            return false;
        }
    }

    isDuel_ = file.getInt("gamedata.m_game_type", 1) != 0;
    pathPattern_ = file.getString("gamedata.dir_pattern", "0");
    levelNumber_ = level;
    // Rebuilds the level with the saved set; its grid has the snapshot's width, so cells match the
    // board read above in count and order. It also reports the level and sends coins, cleared
    // below.
    advanceLevel(0);
    size_t i = 0;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < rowLength(r); ++c) {
            Cell* p = cells_[slot(r, c)].get();
            const SnapshotCell& s = board[i++];
            p->isHole = s.hole;
            if (s.hole) continue;
            p->setColour(s.colour);
            if (s.coin >= 0) p->setCoin(s.coin);
        }
    // The saved level number is the snapshot's own in every file the game
    // writes. One that names another board size, or that a snapshot cannot
    // carry, would leave the board and the level number apart and the next
    // saved game unreadable: the snapshot's level then stands.
    const int savedLevel = file.getInt("gamedata.level_num", level);
    // Example: snapshot level 25 (width 21) with saved level 125 keeps 125, which wraps to the
    // same width; a saved 26 (width 22) is refused.
    if (savedLevel >= 0 && savedLevel <= kMaxSnapshotLevel && levelWidth(savedLevel) == levelWidth(level))
        levelNumber_ = savedLevel;
    const int savedCount = file.getInt("gamedata.levels_count", 0);
    if (savedCount > 0) levelCount_ = savedCount;
    coinsInFlight_.clear();
    // A file from before the refill was kept seeds it from the board.
    seedRefill();
    try {
        const std::string refill = file.getString("gamedata.refill", "");
        // A saved refill state overrides the board seed; a value stoul cannot read leaves the
        // board seed.
        if (!refill.empty()) refill_.seed(static_cast<uint32_t>(std::stoul(refill)));
    } catch (const std::exception&) {
    }
    return true;
}
