/*
 * Reads a hexagonal flower board from a game screenshot for end-to-end tests. legendKinds sorts
 * the six legend flowers into colour kinds, and read uses this to record each cell as its legend
 * position; read tries every board width (or the one given), lays a hex grid over the board area,
 * and keeps the width whose cells are read most surely. Each cell takes the colour that dominates
 * its ring of petals, is read as a hole when its heart is mostly dark, or is left unknown. The
 * other methods work on the resulting cells, using neighbours found by centre distance, flood
 * fills of equal codes, and the zones grown from the two ends of the middle row; choose picks a
 * colour for the zone on side 0 from the size it would reach.
 */
#include "e2e/BoardReader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace e2e {

namespace {

// The board area of the game screen: the middle row spans its width and
// stands on its middle line; the rows of the hexagon fill its height.
constexpr double kBoardLeft = 12, kBoardWidth = 776, kBoardHeight = 532, kMiddleY = 282;

// The legend: six flowers along the shelf, 37 units apart.
constexpr int kLegendX = 591, kLegendY = 568, kLegendStep = 37, kLegendHalf = 14;

// The kind of colour a pixel has, as the eye sorts flowers: red, orange,
// yellow, blue, purple or white (kinds 0 to 5), or none (grass, outlines,
// shadows, the shelf).
constexpr int kNoKind = -1;
int kindOf(Rgb c)
{
    // This is HSV: v is the maximum channel over 255, and s is (max - min) / max.
    const int hi = std::max(c.r, std::max(c.g, c.b));
    const int lo = std::min(c.r, std::min(c.g, c.b));
    const double v = hi / 255.0;
    const double s = hi == 0 ? 0.0 : static_cast<double>(hi - lo) / hi;
    if (v < 0.5) return kNoKind;
    // Pixels with low saturation count as white only when bright; those with middle saturation
    // fall between white and colour and are ignored.
    if (s < 0.22) return v > 0.62 ? 5 : kNoKind;
    if (s < 0.4) return kNoKind;
    double h;
    // s is at least 0.4 here, so hi - lo is never zero; for example orange (255,128,0) gives h =
    // 60*128/255, about 30, which is kind 1.
    if (hi == c.r) h = 60.0 * (c.g - c.b) / (hi - lo);
    else if (hi == c.g) h = 120.0 + 60.0 * (c.b - c.r) / (hi - lo);
    else h = 240.0 + 60.0 * (c.r - c.g) / (hi - lo);
    // Reds with more blue than green come out negative, for example (255,0,40) gives about -9.4,
    // which becomes 350.6, and that is red; greens from 68 to 190 are grass and get no kind.
    if (h < 0) h += 360.0;
    if (h >= 340.0 || h < 14.0) return 0;
    if (h < 38.0) return 1;
    if (h < 68.0) return 2;
    if (h >= 190.0 && h < 252.0) return 3;
    if (h >= 252.0 && h < 320.0) return 4;
    return kNoKind;
}

}  // namespace

std::array<int, 6> legendKinds(const Image& screen)
{
    // Votes of each legend flower for each kind; each flower then takes the
    // kind it shows most, the clearest flowers choosing first.
    std::array<std::array<int, 6>, 6> votes{};
    for (int i = 0; i < 6; ++i) {
        const int cx = kLegendX + i * kLegendStep;
        // Each legend flower is sampled over a 29 by 29 box around its centre.
        for (int y = kLegendY - kLegendHalf; y <= kLegendY + kLegendHalf; ++y)
            for (int x = cx - kLegendHalf; x <= cx + kLegendHalf; ++x) {
                const int kind = kindOf(screen.at(x, y));
                if (kind != kNoKind) ++votes[static_cast<size_t>(i)][static_cast<size_t>(kind)];
            }
    }
    std::array<int, 6> kinds;
    kinds.fill(kNoKind);
    std::array<bool, 6> taken{};
    // In each round the largest remaining pair of free icon and free kind is chosen, and ties keep
    // the lower icon and kind because of the strict comparison. Because bestVotes starts at -1,
    // every round finds a pair, so the result is always a permutation of 0 to 5.
    for (int round = 0; round < 6; ++round) {
        int bestIcon = -1, bestKind = -1, bestVotes = -1;
        for (int i = 0; i < 6; ++i) {
            if (kinds[static_cast<size_t>(i)] != kNoKind) continue;
            for (int k = 0; k < 6; ++k)
                if (!taken[static_cast<size_t>(k)] && votes[static_cast<size_t>(i)][static_cast<size_t>(k)] > bestVotes) {
                    bestVotes = votes[static_cast<size_t>(i)][static_cast<size_t>(k)];
                    bestIcon = i;
                    bestKind = k;
                }
        }
        kinds[static_cast<size_t>(bestIcon)] = bestKind;
        taken[static_cast<size_t>(bestKind)] = true;
    }
    return kinds;
}

Board Board::read(const Image& screen, int width)
{
    // The key of each kind of flower: its place in the legend.
    const std::array<int, 6> kinds = legendKinds(screen);
    std::array<int, 6> keyOfKind{};
    // This inverts the permutation, so every kind maps to a legend position; cell codes are
    // therefore legend positions, not hue kinds.
    for (int i = 0; i < 6; ++i) keyOfKind[static_cast<size_t>(kinds[static_cast<size_t>(i)])] = i;
    Board best;
    // A width of zero or less means that every width from 5 to 40 is tried.
    for (int w = width > 0 ? width : 5; w <= (width > 0 ? width : 40); ++w) {
        Board b;
        b.width_ = w;
        b.size_ = kBoardWidth / w;
        const double half = b.size_ / 2;
        // pitch is sqrt(3) times half a flower, the row spacing of touching hexagons; for w = 10,
        // size is 77.6, pitch is about 67.2, and int(532 / 67.2) gives 7 rows.
        b.pitch_ = std::sqrt(3.0 * half * half);
        int rows = static_cast<int>(kBoardHeight / b.pitch_);
        // An even row count has no middle row, so one row is added and the pitch is shrunk to fit;
        // w = 6 gives 4 rows, which become 5 with a pitch of 106.4.
        if (rows % 2 == 0) {
            ++rows;
            b.pitch_ = kBoardHeight / rows;
        }
        // A hexagon whose middle row holds w cells has at most 2w - 1 rows.
        rows = std::min(rows, 2 * w - 1);
        const int middle = rows / 2;
        int start = 0;
        for (int r = 0; r < rows; ++r) {
            // Rows lose one cell per step from the middle, and rowStarts_ records where each row
            // starts in the flat cell list.
            b.rowLengths_.push_back(w - std::abs(r - middle));
            b.rowStarts_.push_back(start);
            start += b.rowLengths_.back();
        }
        double sure = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < b.rowLength(r); ++c) {
                double x, y;
                b.centre(r, c, x, y);
                // Petals lie on a ring around the flower's heart (where a coin may sit).
                const double inner = 0.18 * b.size_, outer = 0.42 * b.size_;
                std::array<int, 6> votes{};
                int pixels = 0, darkHeart = 0, heart = 0;
                // The scan covers the bounding square, and the distance test trims it to the heart
                // disc and the petal ring.
                for (int py = static_cast<int>(y - outer); py <= static_cast<int>(y + outer); ++py)
                    for (int px = static_cast<int>(x - outer); px <= static_cast<int>(x + outer); ++px) {
                        const double d = std::hypot(px - x, py - y);
                        const Rgb p = screen.at(px, py);
                        if (d < inner) {
                            ++heart;
                            if (p.r + p.g + p.b < 150) ++darkHeart;
                            continue;
                        }
                        if (d > outer) continue;
                        ++pixels;
                        const int kind = kindOf(p);
                        if (kind != kNoKind) ++votes[static_cast<size_t>(keyOfKind[static_cast<size_t>(kind)])];
                    }
                int first = 0;
                for (int k = 1; k < 6; ++k)
                    if (votes[static_cast<size_t>(k)] > votes[static_cast<size_t>(first)]) first = k;
                int second = 0;
                for (int k = 0; k < 6; ++k)
                    if (k != first) second = std::max(second, votes[static_cast<size_t>(k)]);
                const double share = pixels > 0 ? static_cast<double>(votes[static_cast<size_t>(first)]) / pixels : 0;
                int code = kUnknown;
                // A cell is read as a colour when its top colour covers over 20% of the ring and
                // has at least twice the votes of the runner-up; otherwise it is a hole if more
                // than half its heart is dark, and a hole adds a fixed 0.5. Otherwise the cell
                // stays kUnknown and adds nothing.
                if (share > 0.2 && votes[static_cast<size_t>(first)] >= 2 * second) {
                    code = first;
                    sure += share;
                } else if (heart > 0 && darkHeart * 2 > heart) {
                    code = kHole;
                    sure += 0.5;
                }
                b.cells_.push_back(code);
                b.cellRow_.push_back(r);
                b.cellCol_.push_back(c);
            }
        b.confidence_ = b.cells_.empty() ? 0 : sure / static_cast<double>(b.cells_.size());
        // Confidence is the mean over the cells, and the strict comparison keeps the smaller width
        // when two widths tie.
        if (b.confidence_ > best.confidence_) best = std::move(b);
    }
    return best;
}

void Board::centre(int row, int col, double& x, double& y) const
{
    const int middle = rows() / 2;
    const double half = size_ / 2;
    // Rows away from the middle are shorter and start half a flower further right per step; in the
    // middle row, column 0 sits at 12 plus half a flower.
    x = kBoardLeft + half + std::abs(row - middle) * half + col * size_;
    y = kMiddleY + (row - middle) * pitch_;
}

bool Board::complete(int hidden) const
{
    int unknown = 0;
    for (int c : cells_)
        if (c == kUnknown) ++unknown;
    // hidden is the number of unknown cells that may remain; a board with no cells is never
    // complete.
    return !cells_.empty() && unknown <= hidden;
}

int Board::differences(const Board& other) const
{
    // Boards of different sizes count as differing in every cell of the larger one.
    if (cells_.size() != other.cells_.size()) return static_cast<int>(std::max(cells_.size(), other.cells_.size()));
    int count = 0;
    for (size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i] != other.cells_[i]) ++count;
    return count;
}

void Board::neighbours(int cell, std::vector<int>& out) const
{
    // Flowers touch when their centres are one flower apart (the next ring is
    // at least 1.7 flowers away).
    out.clear();
    double x0, y0;
    centre(cellRow_[static_cast<size_t>(cell)], cellCol_[static_cast<size_t>(cell)], x0, y0);
    const int row = cellRow_[static_cast<size_t>(cell)];
    // Only the rows next to this one are scanned. Neighbours in the same row are one size apart,
    // and with the pitch left unchanged, neighbours in the next row are sqrt(half² + 3·half²),
    // which is also one size.
    for (int r = std::max(0, row - 1); r <= std::min(rows() - 1, row + 1); ++r)
        for (int c = 0; c < rowLength(r); ++c) {
            double x, y;
            centre(r, c, x, y);
            const int other = index(r, c);
            if (other != cell && std::hypot(x - x0, y - y0) < 1.3 * size_) out.push_back(other);
        }
}

std::vector<int> Board::fill(const std::vector<int>& colours, int start) const
{
    std::vector<int> zone{start};
    std::vector<bool> seen(colours.size(), false);
    seen[static_cast<size_t>(start)] = true;
    std::vector<int> next;
    // zone serves as a queue that grows while it is walked, and seen stops a cell from being added
    // twice.
    for (size_t i = 0; i < zone.size(); ++i) {
        neighbours(zone[i], next);
        for (int n : next)
            if (!seen[static_cast<size_t>(n)] && colours[static_cast<size_t>(n)] == colours[static_cast<size_t>(start)]) {
                seen[static_cast<size_t>(n)] = true;
                zone.push_back(n);
            }
    }
    return zone;
}

int Board::zoneColour(int side) const
{
    const int middle = rows() / 2;
    // Side 0 is the leftmost cell of the middle row, and any other side is its rightmost cell.
    return colour(middle, side == 0 ? 0 : rowLength(middle) - 1);
}

std::vector<int> Board::zone(int side) const
{
    const int middle = rows() / 2;
    return fill(cells_, index(middle, side == 0 ? 0 : rowLength(middle) - 1));
}

int Board::flowers() const
{
    // Unknown cells count as flowers; only holes are left out.
    return static_cast<int>(std::count_if(cells_.begin(), cells_.end(), [](int c) { return c != kHole; }));
}

bool Board::full() const
{
    // The board is full once the two corner zones together cover every flower.
    return complete() && static_cast<int>(zone(0).size() + zone(1).size()) == flowers();
}

int Board::grownZone(int colour) const
{
    std::vector<int> colours = cells_;
    // Side 0's zone is recoloured, and the fill from the middle-left cell gives the size that zone
    // would reach with that colour.
    for (int cell : zone(0)) colours[static_cast<size_t>(cell)] = colour;
    return static_cast<int>(fill(colours, index(rows() / 2, 0)).size());
}

int Board::choose(int atMost) const
{
    int most = -1, mostSize = 0, least = -1, leastSize = 0;
    for (int colour = 0; colour < 6; ++colour) {
        if (colour == zoneColour(0) || colour == zoneColour(1)) continue;
        // A colour is chosen by one of its flowers: it must still be on the board.
        if (std::find(cells_.begin(), cells_.end(), colour) == cells_.end()) continue;
        const int size = grownZone(colour);
        // The choice is the largest grown size that does not exceed atMost, with ties keeping the
        // lower colour; the smallest size overall is the fallback.
        if (size <= atMost && (most < 0 || size > mostSize)) {
            most = colour;
            mostSize = size;
        }
        if (least < 0 || size < leastSize) {
            least = colour;
            leastSize = size;
        }
    }
    // The result is -1 only when no candidate colour remains on the board.
    return most >= 0 ? most : least;
}

}  // namespace e2e
