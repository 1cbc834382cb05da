/*
 * Keeps each flower's look in `entries_`, one entry per grid cell index, tagged with the id of the
 * cell it was made for. follow() checks those ids against the board and calls rearrange() when
 * they differ, which carries each look to the flower's new index by id and starts unknown flowers
 * fresh. follow() then finds the magnifier's cell from the pointer, eases pulses and sizes by the
 * ticks each cell counted, and lists the cells whose entry changed. `changed_` is cleared only
 * when follow() starts, so grow() calls after it add to the same list.
 */
#include "game/FieldView.h"

#include <algorithm>
#include <unordered_map>

namespace {
// No flower is drawn larger than this before the frame's easing.
constexpr float kLargestSize = 50.0f;
// The magnifier's cell eases towards this size.
constexpr float kMagnifiedSize = 56.0f;
// Each frame a flower covers this part of the way to its size.
constexpr float kEasing = 5.0f;
// The flower whose turn it is swells up to this pulse, by this much a tick.
constexpr float kLargestPulse = 1.5f;
constexpr float kPulseStep = 0.01f;
}  // namespace

FieldView::FieldView(const Field& field) : field_(field) {}

void FieldView::setPointer(float x, float y, bool rightHeld)
{
    pointerX_ = x;
    pointerY_ = y;
    rightHeld_ = rightHeld;
}

FieldView::Entry FieldView::fresh(const Cell& cell) const
{
    Entry e;
    e.id = cell.id();
    e.look.size = field_.grid().cellSize();
    const std::array<int, 2>& variety = cell.variety();
    // Even first variety turns the flower by +0.5 degrees a tick, odd by -0.5.
    e.turnSpeed = variety[0] % 2 == 0 ? 0.5f : -0.5f;
    // Each flower starts at its own angle, taken from its second variety.
    e.look.rotation = static_cast<float>(variety[1] % 360);
    return e;
}

void FieldView::rearrange()
{
    // Entries with id 0 were never followed and are left out, so they can never match a cell. For
    // duplicate ids, emplace keeps the first one.
    std::unordered_map<unsigned, Entry> byId;
    for (const Entry& e : entries_)
        if (e.id != 0) byId.emplace(e.id, e);
    const HexGrid& grid = field_.grid();
    // Every slot goes back to id 0 first, so positions without a cell read as unfollowed.
    entries_.assign(static_cast<size_t>(grid.cellCount()), Entry{});
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.rowLength(r); ++c) {
            const Cell* cell = field_.cell(r, c);
            if (!cell) continue;
            Entry& e = entries_[static_cast<size_t>(grid.index(r, c))];
            const auto it = byId.find(cell->id());
            if (it != byId.end()) {
                e = it->second;
            } else {
                e = fresh(*cell);
                // A flower the view meets for the first time counts as changed, so its face gets
                // drawn.
                noteChanged({r, c});
            }
        }
}

FieldView::Entry& FieldView::entry(int row, int col)
{
    const size_t index = static_cast<size_t>(field_.grid().index(row, col));
    const Cell* cell = field_.cell(row, col);
    // A grid index beyond the entries, or an entry made for another flower, rebuilds all entries
    // before the lookup.
    if (index >= entries_.size() || (cell && entries_[index].id != cell->id())) rearrange();
    return entries_[index];
}

void FieldView::noteChanged(Field::Position p)
{
    // Positions off the board are dropped, so noting an invalid old or new hover cell is harmless.
    if (field_.valid(p.row, p.col)) changed_.push_back(p);
}

void FieldView::follow()
{
    changed_.clear();
    const HexGrid& grid = field_.grid();
    // The board counts as arranged only if the sizes match and every index holds its cell's id, or
    // 0 where there is no cell. The scan stops at the first mismatch.
    bool arranged = entries_.size() == static_cast<size_t>(grid.cellCount());
    for (int r = 0; r < grid.rows() && arranged; ++r)
        for (int c = 0; c < grid.rowLength(r) && arranged; ++c) {
            const Cell* cell = field_.cell(r, c);
            arranged = entries_[static_cast<size_t>(grid.index(r, c))].id == (cell ? cell->id() : 0u);
        }
    if (!arranged) rearrange();

    // Read through hover(), so an old hover cell whose flower has gone counts as none.
    const Field::Position before = hover();
    hover_ = {};
    hoverId_ = 0;
    if (magnifierOn(grid.cellSize()) && rightHeld_) {
        const Field::Position p = field_.cellAt(pointerX_, pointerY_);
        if (field_.valid(p.row, p.col)) {
            hover_ = p;
            // The flower's id is kept so that hover() drops the cell once the board moves another
            // flower there.
            if (const Cell* cell = field_.cell(p.row, p.col)) hoverId_ = cell->id();
        }
    }

    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.rowLength(r); ++c) {
            const Cell* cell = field_.cell(r, c);
            if (!cell) continue;
            Entry& e = entries_[static_cast<size_t>(grid.index(r, c))];
            const Entry was = e;
            Look& look = e.look;
            // Growth from grow() is cut back to 50 before easing. For example, with a board size
            // of 40 and the magnifier on the cell, the size goes 40, then 43.2 (40 + 16/5), and so
            // on towards 56.
            look.size = std::min(look.size, kLargestSize);
            const float ticks = static_cast<float>(cell->ticksLastFrame());
            if (cell->turnHighlight) {
                // The flower whose turn it is pulses and turns, and keeps its size.
                look.pulse = std::min(kLargestPulse, look.pulse + kPulseStep * ticks);
                look.rotation += e.turnSpeed * ticks;
            } else {
                // Every other flower's pulse falls back towards 1.0 at the same rate.
                look.pulse = std::max(1.0f, look.pulse - kPulseStep * ticks);
                const float target = hover_ == Field::Position{r, c} ? kMagnifiedSize : grid.cellSize();
                look.size += (target - look.size) / kEasing;
            }
            // The comparison covers id, look and turning speed, so any change at all lists the
            // cell.
            if (!(e == was)) noteChanged({r, c});
        }
    // A hover cell that moves lists both its old and its new cell. A cell may then appear twice in
    // the list.
    if (hover() != before) {
        noteChanged(before);
        noteChanged(hover_);
    }
}

void FieldView::grow(int row, int col)
{
    const Cell* cell = field_.cell(row, col);
    // A missing cell, a hole or the flower whose turn it is keeps its size.
    if (!cell || cell->isHole || cell->turnHighlight) return;
    float& size = entry(row, col).look.size;
    // Each call adds 4% of the current size (1.2 × size − size, divided by 5): 40 becomes 41.6.
    size += (size * 1.2f - size) / kEasing;
    noteChanged({row, col});
}

Field::Position FieldView::hover() const
{
    const Cell* cell = field_.cell(hover_.row, hover_.col);
    // A hover cell that now holds a different flower, or none, reads as no hover cell.
    return cell && cell->id() == hoverId_ ? hover_ : Field::Position{};
}

FieldView::Look FieldView::look(int row, int col) const
{
    const Cell* cell = field_.cell(row, col);
    if (!cell) return {};
    const size_t index = static_cast<size_t>(field_.grid().index(row, col));
    // A flower not followed yet is shown with its resting look. Nothing is stored, so the method
    // can stay const.
    if (index < entries_.size() && entries_[index].id == cell->id()) return entries_[index].look;
    return fresh(*cell).look;
}
