// The tutorial hints' cards and pictures. In order: the hints' texts and
// where each card's arrow points; word-wrapped text and titles; the card
// itself (parchment, wooden edge, arrow); the little pictures on the cards
// (pointer, a small hex board, the capture demonstration); the first hint's
// animated sprites (a game in four pictures, a click, a glinting coin); each
// card drawn with its illustration; the hints' check box; last, addHints,
// which adds every card, the sprites and the box to the content.
#include "HintArt.h"

#include "Canvas.h"
#include "Coins.h"
#include "Flowers.h"
#include "GameScreenLayout.h"
#include "SpriteSheets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {


// Where a hint's arrow points from its card, if anywhere.
enum class Pointer { None, Left, Right, Down, TopLeft };

struct Hint {
    int x, y, w, h;  // the rectangle on the screen the picture is stretched over (1:1 here)
    const char* title;
    const char* text;
    Pointer pointer;
};

// In the order the game shows them: the first turns teach what a move is,
// then the zones, the counters (three at once), capturing, coins (the second
// of that pair is moved onto the first coin of the game), bonuses and the
// forbidden colours; then the solo garden's goal; the last is shown after a
// click on a colour that cannot be chosen.
const Hint kHints[] = {
    {125, 95, 560, 380, "Welcome to Tintra!", "", Pointer::None},
    {190, 150, 420, 240, "Two gardens",
     "You grow from the left end of the middle row, the computer from the right end. Your zone is every flower "
     "joined to your start flower in its colour. When the board is full, the bigger zone wins the level. "
     "Hold the right mouse button to magnify the flower under the pointer.",
     Pointer::None},
    {150, 20, 230, 92, "Your zone", "How many flowers you own. Your money is shown below it.", Pointer::Left},
    {420, 20, 230, 92, "The computer", "How many flowers the computer owns. Stay ahead of it!", Pointer::Right},
    {150, 432, 250, 92, "Lives and score", "A lost level costs a life. Your score adds up every level.",
     Pointer::Left},
    {170, 140, 460, 260, "Capture!",
     "Close off part of the board so that the computer cannot reach it: every flower in there becomes yours in "
     "one move, whatever its colour.",
     Pointer::None},
    {260, 320, 420, 160, "Coins",
     "When your zone takes a flower that carries a coin, the coin is yours. Your money shows in yellow at the "
     "top left.",
     Pointer::None},
    {0, 0, 260, 96, "A coin!", "Reach this flower with your zone to collect it.", Pointer::TopLeft},
    {140, 262, 520, 210, "Bonuses",
     "Spend your coins on the bonuses on the shelf below. Rest the mouse on a button to read what it does; its "
     "price is printed on it.",
     Pointer::Down},
    {190, 150, 420, 240, "Forbidden colours",
     "You can never choose the colour of your own start flower or of the computer's. The start flower of the "
     "side to move pulses.",
     Pointer::None},
    {190, 150, 420, 240, "The solo garden",
     "You play alone. After every move the garden slides one column to the left and new flowers come in on the "
     "right. Grow your zone to the target shown at the top right: the fewer moves, the more points. Miss it "
     "within par and a few moves more, and the level costs a life.",
     Pointer::None},
    {200, 190, 400, 190, "Not that one!",
     "That colour is the colour of a start flower (yours or the computer's), or that was a hole. Pick another "
     "colour.",
     Pointer::None},
};
constexpr int kHintCount = sizeof kHints / sizeof kHints[0];

// Positions of the first hint's demonstration sprites on the screen (the game
// draws them centred there).
constexpr double kGameplayX = 573, kGameplayY = 209, kHalfX = 226, kHalfY = 224, kCoinX = 219, kCoinY = 391;
constexpr int kGameplayW = 200, kGameplayH = 150, kHalfW = 160, kHalfH = 100, kCoinCell = 64;

// ---- text -----------------------------------------------------------------------

// Draws text word-wrapped into a column `width` wide from (x, y) (top of the
// first line); returns the y below the last line.
double wrapText(cairo_t* cr, const std::string& text, double x, double y, double width, double size, bool centred)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    std::vector<std::string> lines;
    std::string line, word;
    auto fits = [&](const std::string& s) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, s.c_str(), &e);
        return e.x_advance <= width;
    };
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ' ') {
            word += text[i];
            continue;
        }
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (fits(candidate) || line.empty()) line = candidate;
        else {
            lines.push_back(line);
            line = word;
        }
        word.clear();
    }
    if (!line.empty()) lines.push_back(line);
    const double lineH = size * 1.35;
    for (const std::string& l : lines) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, l.c_str(), &e);
        cairo_move_to(cr, centred ? x + (width - e.x_advance) / 2 : x, y + size);
        cairo_show_text(cr, l.c_str());
        y += lineH;
    }
    return y;
}

void title(cairo_t* cr, const std::string& text, double x, double y, double size)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, x - e.x_advance / 2, y);
    cairo_set_source_rgb(cr, 0.45, 0.2, 0.05);
    cairo_show_text(cr, text.c_str());
}

// ---- the card -----------------------------------------------------------------

// A parchment card with a wooden edge inside (x, y, w, h), with an arrow that
// points out of it.
void drawCard(cairo_t* cr, double x, double y, double w, double h, Pointer pointer)
{
    auto outline = [&] {
        roundedRect(cr, x, y, w, h, 14);
        switch (pointer) {
        case Pointer::Left:
            cairo_move_to(cr, x + 2, y + 20);
            cairo_line_to(cr, x - 14, y + 30);
            cairo_line_to(cr, x + 2, y + 42);
            cairo_close_path(cr);
            break;
        case Pointer::Right:
            cairo_move_to(cr, x + w - 2, y + 20);
            cairo_line_to(cr, x + w + 14, y + 30);
            cairo_line_to(cr, x + w - 2, y + 42);
            cairo_close_path(cr);
            break;
        case Pointer::Down:
            cairo_move_to(cr, x + 60, y + h - 2);
            cairo_line_to(cr, x + 75, y + h + 18);
            cairo_line_to(cr, x + 92, y + h - 2);
            cairo_close_path(cr);
            break;
        case Pointer::TopLeft:
            cairo_move_to(cr, x + 10, y + 2);
            cairo_line_to(cr, x - 12, y - 12);
            cairo_line_to(cr, x + 2, y + 12);
            cairo_close_path(cr);
            break;
        case Pointer::None: break;
        }
    };
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_save(cr);
    cairo_translate(cr, 3, 4);
    outline();
    cairo_set_source_rgba(cr, 0.1, 0.05, 0, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    outline();
    fillLinear(cr, 0, y, 0, y + h, {{0, 1.0, 0.97, 0.86}, {1, 0.96, 0.88, 0.7}}, true);
    cairo_set_source_rgb(cr, 0.55, 0.33, 0.14);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, x + 5, y + 5, w - 10, h - 10, 10);
    cairo_set_source_rgba(cr, 0.7, 0.5, 0.25, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// ---- little pictures for the cards ----------------------------------------------

// The mouse pointer arrow with its tip at (x, y).
void drawPointer(cairo_t* cr, double x, double y, double s)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, 17);
    cairo_line_to(cr, 4.5, 13);
    cairo_line_to(cr, 7.5, 20);
    cairo_line_to(cr, 10.5, 18.6);
    cairo_line_to(cr, 7.5, 12);
    cairo_line_to(cr, 13, 12);
    cairo_close_path(cr);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// A small hexagonal board for the demonstrations: rows of cells on a hex grid.
struct MiniBoard {
    int width, rows;
    std::vector<std::vector<int>> colour;  // colour per cell, -3 hole
    double cell;

    MiniBoard(int w, int r, double c, unsigned seed) : width(w), rows(r), colour(r), cell(c)
    {
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < len(i); ++j) {
                seed = seed * 1103515245u + 12345u;
                colour[i].push_back(static_cast<int>((seed >> 16) % kFlowerColours));
            }
    }
    int mid() const { return rows / 2; }
    int len(int r) const { return width - std::abs(mid() - r); }
    bool valid(int r, int c) const { return r >= 0 && r < rows && c >= 0 && c < len(r); }
    double x(int r, int c) const { return std::abs(r - mid()) * cell / 2 + c * cell; }
    double y(int r) const { return (r - mid()) * cell * 0.866; }
    std::vector<std::pair<int, int>> neighbours(int r, int c) const
    {
        std::vector<std::pair<int, int>> n = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
        if (r < mid()) n.insert(n.end(), {{r - 1, c - 1}, {r + 1, c + 1}});
        else if (r == mid()) n.insert(n.end(), {{r - 1, c - 1}, {r + 1, c - 1}});
        else n.insert(n.end(), {{r - 1, c + 1}, {r + 1, c - 1}});
        return n;
    }
    // The cells joined to (r, c) through its colour.
    std::vector<std::pair<int, int>> zone(int r, int c) const
    {
        std::vector<std::pair<int, int>> out = {{r, c}};
        std::vector<std::vector<bool>> seen(rows);
        for (int i = 0; i < rows; ++i) seen[i].assign(len(i), false);
        seen[r][c] = true;
        for (size_t i = 0; i < out.size(); ++i)
            for (auto [nr, nc] : neighbours(out[i].first, out[i].second))
                if (valid(nr, nc) && !seen[nr][nc] && colour[nr][nc] == colour[r][c]) {
                    seen[nr][nc] = true;
                    out.push_back({nr, nc});
                }
        return out;
    }
    // The human's move: the zone takes the colour, then every free region
    // that does not touch the computer's zone is captured too. Returns how
    // many cells were captured that way.
    int move(int k, bool capture = true)
    {
        for (auto [r, c] : zone(mid(), 0)) colour[r][c] = k;
        if (!capture) return 0;
        std::vector<std::vector<int>> mark(rows);
        for (int i = 0; i < rows; ++i) mark[i].assign(len(i), 0);
        for (auto [r, c] : zone(mid(), 0)) mark[r][c] = 1;
        for (auto [r, c] : zone(mid(), width - 1)) mark[r][c] = 2;
        int captured = 0, label = 3;
        for (int r0 = 0; r0 < rows; ++r0)
            for (int c0 = 0; c0 < len(r0); ++c0) {
                if (mark[r0][c0] != 0) continue;
                std::vector<std::pair<int, int>> region = {{r0, c0}};
                mark[r0][c0] = label;
                bool touchesComputer = false;
                for (size_t i = 0; i < region.size(); ++i)
                    for (auto [nr, nc] : neighbours(region[i].first, region[i].second)) {
                        if (!valid(nr, nc)) continue;
                        if (mark[nr][nc] == 2) touchesComputer = true;
                        if (mark[nr][nc] == 0) {
                            mark[nr][nc] = label;
                            region.push_back({nr, nc});
                        }
                    }
                ++label;
                if (touchesComputer) continue;
                for (auto [r, c] : region) colour[r][c] = k;
                captured += static_cast<int>(region.size());
            }
        return captured;
    }
    // The colour that grows the human's zone most (never a start colour).
    int bestMove() const
    {
        int best = -1;
        size_t bestSize = 0;
        for (int k = 0; k < kFlowerColours; ++k) {
            if (k == colour[mid()][0] || k == colour[mid()][width - 1]) continue;
            MiniBoard b = *this;
            b.move(k, false);
            const size_t n = b.zone(mid(), 0).size();
            if (n > bestSize) {
                bestSize = n;
                best = k;
            }
        }
        return best;
    }
    // Draws the board with the two zones ringed (gold: you, red: the computer).
    void draw(cairo_t* cr, double ox, double oy) const
    {
        auto ringZone = [&](int r0, int c0, Rgb ring) {
            if (colour[r0][c0] < 0) return;
            for (auto [r, c] : zone(r0, c0)) {
                cairo_arc(cr, ox + x(r, c), oy + y(r), cell * 0.56, 0, 2 * kPi);
                cairo_set_source_rgba(cr, ring.r, ring.g, ring.b, 0.85);
                cairo_fill(cr);
            }
        };
        ringZone(mid(), 0, {1.0, 0.8, 0.1});
        ringZone(mid(), width - 1, {0.9, 0.25, 0.2});
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < len(r); ++c) {
                if (colour[r][c] < 0) drawHoleSocket(cr, ox + x(r, c), oy + y(r), cell / 2);
                else drawFlower(cr, colour[r][c], ox + x(r, c), oy + y(r), cell / 2);
            }
    }
};

// A small board on which one move captures a pocket of several flowers: the
// first such board of a fixed series.
struct CaptureDemo {
    MiniBoard before, after;
    int colour;
};
CaptureDemo findCaptureDemo()
{
    for (unsigned seed = 1;; ++seed) {
        MiniBoard b(7, 5, 22, seed);
        if (b.colour[b.mid()][0] == b.colour[b.mid()][6]) continue;
        for (int k = 0; k < kFlowerColours; ++k) {
            if (k == b.colour[b.mid()][0] || k == b.colour[b.mid()][6]) continue;
            MiniBoard a = b;
            const int captured = a.move(k);
            if (captured >= 3 && captured <= 6 && a.zone(a.mid(), 0).size() < 14) return {b, a, k};
        }
    }
}

// ---- the first hint's demonstration sprites ---------------------------------------

// A game in four pictures, one a second: each shows the pointer on the colour
// about to be chosen, and the next the zone grown by it.
struct GameplayDemo {
    std::vector<MiniBoard> boards;
    std::vector<std::pair<int, int>> targets;

    GameplayDemo()
    {
        MiniBoard start(7, 5, 26, 11);
        start.colour[start.mid()][6] = (start.colour[start.mid()][0] + 3) % kFlowerColours;
        boards.push_back(start);
        for (int i = 0; i < 3; ++i) {
            MiniBoard next = boards.back();
            const int k = next.bestMove();
            // point at a cell of that colour next to the zone
            std::pair<int, int> target{next.mid(), 1};
            for (auto [r, c] : next.zone(next.mid(), 0))
                for (auto [nr, nc] : next.neighbours(r, c))
                    if (next.valid(nr, nc) && next.colour[nr][nc] == k) target = {nr, nc};
            targets.push_back(target);
            next.move(k, false);
            boards.push_back(next);
        }
    }

    void paint(cairo_t* cr, int frame, double w, double h) const
    {
        const MiniBoard& b = boards[frame];
        const double ox = (w - (b.width - 1) * b.cell) / 2, oy = h / 2 - 4;
        b.draw(cr, ox, oy);
        if (frame < 3) {
            const auto [r, c] = targets[frame];
            drawPointer(cr, ox + b.x(r, c), oy + b.y(r), 1.1);
        }
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 11);
        cairo_set_source_rgb(cr, 0.45, 0.3, 0.05);
        cairo_move_to(cr, 4, h - 6);
        cairo_show_text(cr, "you");
        cairo_set_source_rgb(cr, 0.6, 0.15, 0.1);
        cairo_move_to(cr, w - 62, h - 6);
        cairo_show_text(cr, "computer");
    }
};

// A click, twice a second: the pointer above a flower, then pressing it.
void paintClick(cairo_t* cr, int frame, double w, double h)
{
    drawFlower(cr, 2, w / 2 - 30, h / 2 + 8, 20);
    drawFlower(cr, 0, w / 2 + 18, h / 2 - 8, 20);
    drawFlower(cr, 1, w / 2 + 18, h / 2 + 28, 14);
    if (frame == 1) {
        for (double r : {12.0, 20.0}) {
            cairo_arc(cr, w / 2 - 30, h / 2 + 8, r, 0, 2 * kPi);
            cairo_set_source_rgba(cr, 1, 0.85, 0.2, 0.9);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    }
    drawPointer(cr, w / 2 - 30 + (frame ? 0 : 8), h / 2 + 8 - (frame ? 0 : 12), 1.4);
}

// A flower with a coin on it; the coin glints now and then.
constexpr int kCoinHintFrames = 24, kCoinHintGlint = 6, kCoinHintCell = 40;
void paintHintFlower(cairo_t* cr, double w, double h) { drawFlower(cr, 1, w / 2, h / 2, w / 2 - 2); }
void paintHintCoin(cairo_t* cr, int frame, double w, double h)
{
    drawCoin(cr, 3, w / 2, h / 2, w / 2 - 3, frame < kCoinHintGlint ? (frame + 0.5) / kCoinHintGlint : 0);
}

void addDemoSprites(ContentSink& sink)
{
    const GameplayDemo demo;
    addSpriteSheet(sink, "dat/hints/gameplay.spr", "dat/hints/gameplay.tga", 4, 1, kGameplayW, kGameplayH, false,
                   [&](cairo_t* cr, int, int frame, double w, double h) { demo.paint(cr, frame, w, h); });
    addSpriteSheet(sink, "dat/hints/half.spr", "dat/hints/half.tga", 2, 1, kHalfW, kHalfH, false,
                   [](cairo_t* cr, int, int frame, double w, double h) { paintClick(cr, frame, w, h); });
    addSpriteSheet(sink, "dat/hints/skin01.spr", "dat/hints/skin01.tga", 1, 1, kCoinCell, kCoinCell, false,
                   [](cairo_t* cr, int, int, double w, double h) { paintHintFlower(cr, w, h); });
    addSpriteSheet(sink, "dat/hints/bonus.spr", "dat/hints/bonus.tga", kCoinHintFrames, 1, kCoinHintCell,
                   kCoinHintCell, false,
                   [](cairo_t* cr, int, int frame, double w, double h) { paintHintCoin(cr, frame, w, h); });
}

// The first hint as the player sees it, with its sprites drawn in their places.
std::vector<uint8_t> welcomeWithSprites(const Canvas& card, const Hint& hint)
{
    Canvas c(hint.w, hint.h);
    cairo_t* cr = c.cr();
    cairo_set_source_surface(cr, card.surface(), 0, 0);
    cairo_paint(cr);
    auto at = [&](double x, double y, double w, double h) {
        cairo_identity_matrix(cr);
        cairo_translate(cr, x - hint.x - w / 2, y - hint.y - h / 2);
    };
    at(kGameplayX, kGameplayY, kGameplayW, kGameplayH);
    GameplayDemo().paint(cr, 1, kGameplayW, kGameplayH);
    at(kHalfX, kHalfY, kHalfW, kHalfH);
    paintClick(cr, 1, kHalfW, kHalfH);
    at(kCoinX, kCoinY, kCoinCell, kCoinCell);
    paintHintFlower(cr, kCoinCell, kCoinCell);
    at(kCoinX, kCoinY, kCoinHintCell, kCoinHintCell);
    paintHintCoin(cr, 0, kCoinHintCell, kCoinHintCell);
    return c.rgba();
}

// ---- the cards --------------------------------------------------------------------

void drawWelcome(cairo_t* cr, const Hint& hint)
{
    title(cr, hint.title, hint.w / 2.0, 44, 24);
    cairo_set_source_rgb(cr, 0.25, 0.15, 0.05);
    const double hx = kHalfX - hint.x, gx = kGameplayX - hint.x, cx = kCoinX - hint.x, cy = kCoinY - hint.y;
    wrapText(cr, "Click a flower: your whole zone turns its colour and takes in the touching flowers of that colour.",
             hx - 100, kHalfY - hint.y + kHalfH / 2.0 + 6, 200, 13, true);
    wrapText(cr, "Your zone grows from the left, outlined in gold; the computer's from the right, outlined in dashes.", gx - 105,
             kGameplayY - hint.y + kGameplayH / 2.0 + 6, 210, 13, true);
    wrapText(cr, "A coin on a flower is yours as soon as your zone reaches it. Spend coins on bonuses.", cx + 44,
             cy - 22, hint.w - cx - 70, 13, false);
    cairo_set_source_rgb(cr, 0.3, 0.35, 0.1);
    wrapText(cr, "Tip: the keys 1 to 6 choose the colours too, as the legend at the bottom right shows.", 30,
             hint.h - 58, hint.w - 60, 13, true);
}

void drawIllustration(cairo_t* cr, int index, const Hint& hint, double top)
{
    const double cx = hint.w / 2.0;
    switch (index) {
    case 1: {  // the two zones on a small board
        MiniBoard b(9, 3, 22, 5);
        b.colour[1][1] = b.colour[1][0];
        b.colour[0][0] = b.colour[1][0];
        b.colour[1][8] = (b.colour[1][0] + 2) % kFlowerColours;
        b.colour[1][7] = b.colour[1][8];
        b.draw(cr, cx - 4 * b.cell, top + 26);
        break;
    }
    case 5: {  // before and after a move that captures a pocket
        const CaptureDemo demo = findCaptureDemo();
        demo.before.draw(cr, cx - 200, top + 52);
        demo.after.draw(cr, cx + 50, top + 52);
        cairo_move_to(cr, cx - 34, top + 52);
        cairo_line_to(cr, cx + 20, top + 52);
        cairo_set_source_rgb(cr, 0.5, 0.3, 0.1);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_move_to(cr, cx + 30, top + 52);
        cairo_line_to(cr, cx + 16, top + 43);
        cairo_line_to(cr, cx + 16, top + 61);
        cairo_close_path(cr);
        cairo_fill(cr);
        drawFlower(cr, demo.colour, cx - 7, top + 30, 11);
        break;
    }
    case 6:  // the five coins
        for (int k = 0; k < kCoinKinds; ++k) drawCoin(cr, k, cx - 120 + k * 60, top + 22, 20, 0);
        break;
    case 9:
    case 10: {  // both start flowers crossed out, in no colour of their own:
        // the start colours change from board to board
        const char* owners[2] = {"yours", "computer's"};
        for (int i = 0; i < 2; ++i) {
            const double x = cx + (i ? 50 : -50), y = top + 30;
            cairo_push_group(cr);
            drawFlower(cr, i ? 4 : 2, x, y, 22);
            cairo_set_operator(cr, CAIRO_OPERATOR_HSL_SATURATION);
            cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
            cairo_arc(cr, x, y, 26, 0, 2 * kPi);
            cairo_fill(cr);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, 0.8);
            cairo_arc(cr, x, y, 24, 0, 2 * kPi);
            cairo_move_to(cr, x - 17, y + 17);
            cairo_line_to(cr, x + 17, y - 17);
            cairo_set_source_rgba(cr, 0.85, 0.1, 0.1, 0.9);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            cairo_set_source_rgb(cr, 0.35, 0.2, 0.05);
            wrapText(cr, owners[i], x - 45, y + 28, 90, 12, true);
        }
        break;
    }
    default: break;
    }
}

std::vector<uint8_t> drawHint(int index, const Hint& hint, ContentSink& sink)
{
    Canvas c(hint.w, hint.h);
    cairo_t* cr = c.cr();
    // leave room for the arrow and the shadow inside the picture
    const double l = hint.pointer == Pointer::Left || hint.pointer == Pointer::TopLeft ? 16 : 2;
    const double t = hint.pointer == Pointer::TopLeft ? 14 : 2;
    const double r = hint.pointer == Pointer::Right ? 18 : 6;
    const double b = hint.pointer == Pointer::Down ? 22 : 6;
    drawCard(cr, l, t, hint.w - l - r, hint.h - t - b, hint.pointer);
    if (index == 0) {
        drawWelcome(cr, hint);
    } else {
        const bool small = hint.h < 120;
        title(cr, hint.title, l + (hint.w - l - r) / 2, t + (small ? 24 : 34), small ? 15 : 20);
        double y = t + (small ? 30 : 46);
        const bool pictured = index == 1 || index == 5 || index == 6 || index == 9 || index == 10;
        if (pictured) {
            drawIllustration(cr, index, hint, y);
            y += index == 5 ? 104 : index == 6 ? 44 : index >= 9 ? 76 : 62;
        }
        cairo_set_source_rgb(cr, 0.25, 0.15, 0.05);
        wrapText(cr, hint.text, l + 18, y, hint.w - l - r - 36, small ? 12 : 14, true);
    }
    sink.preview("hints", "dat/hints/hint" + std::to_string(index) + ".tga", c.width(), c.height(),
                 index == 0 ? welcomeWithSprites(c, hint) : c.rgba());
    return c.tga(false);
}

// The hints' check box: a small tab hanging from the card's corner with a box
// and "Show hints". Bands: 1 clear, 2 clear under the cursor, 3 ticked,
// 4 ticked under the cursor.
void addCheckBox(ContentSink& sink)
{
    addBandedPicture(sink, "dat/hints_checkbox.tga", 4, 112, 26, [](cairo_t* cr, int state, double w, double h) {
        const bool ticked = state >= 3, hover = state == 2 || state == 4;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w - 8, 0);
        cairo_arc(cr, w - 8, h - 8, 7, -kPi / 2 + kPi / 2, kPi / 2);
        cairo_line_to(cr, 8, h - 1);
        cairo_arc(cr, 8, h - 8, 7, kPi / 2, kPi);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, hover ? 1.0 : 0.97, hover ? 0.95 : 0.9, hover ? 0.75 : 0.74);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.55, 0.33, 0.14);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        roundedRect(cr, 6, 5, 16, 16, 3);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, hover ? 0.8 : 0.45, hover ? 0.5 : 0.3, 0.1);
        cairo_set_line_width(cr, hover ? 2 : 1.4);
        cairo_stroke(cr);
        if (ticked) {
            cairo_move_to(cr, 9, 13);
            cairo_line_to(cr, 13, 18);
            cairo_line_to(cr, 20, 7);
            cairo_set_source_rgb(cr, 0.15, 0.55, 0.15);
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 12);
        cairo_move_to(cr, 28, 17.5);
        cairo_set_source_rgb(cr, 0.35, 0.2, 0.05);
        cairo_show_text(cr, "Show hints");
    });
}

}  // namespace

void addHints(ContentSink& sink)
{
    std::string xml = "<hints>\n";
    for (int i = 0; i < kHintCount; ++i) {
        const Hint& h = kHints[i];
        xml += "  <hint posx=\"" + std::to_string(h.x) + "\" posy=\"" + std::to_string(h.y) + "\" posxcb=\"" +
               std::to_string(h.w) + "\" posycb=\"" + std::to_string(h.h) + "\"></hint>\n";
        char name[32];
        std::snprintf(name, sizeof name, "dat/hints/hint%02d.tga", i);
        sink.add(name, drawHint(i, h, sink), false);
    }
    xml += "</hints>\n";
    sink.add("dat/hints/hints.xml", textBytes(xml), true);
    addDemoSprites(sink);
    addCheckBox(sink);
}
