// The help pages, "mui/help.xml": one element per page, each holding
// positioned texts (word-wrapped by the game) and pictures (sprites, drawn
// centred on their position and opaque, since the help window draws them
// without blending). Texts stand on their first line: a text's y is the
// bottom of its first line of letters.
#include "Coins.h"
#include "FontSheet.h"
#include "MenuLayout.h"
#include "MenuParts.h"
#include "MenuTheme.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace menuart {

namespace {

// Each frame of a help picture is a 256 by 192 cell. The sheet is that many cells wide, one cell
// per frame, and picture() declares each help item with this size.
constexpr int kPictureW = 256, kPictureH = 192;

// ---- Board pictures ----

// A small board: rows of hexagonal cells, odd rows shifted half a cell right.
// Colours are digits '0'..'5' ('#' a hole); owners 'Y' (you), 'C' (computer), '.'.
struct Board {
    // One string per row with one character per cell: a colour digit, or '#' for a hole. owners
    // must have the same shape, with 'Y', 'C' or '.' per cell.
    std::vector<std::string> colours;
    std::vector<std::string> owners;
    int rows() const { return static_cast<int>(colours.size()); }
    // Measures only the first row, so a board needs at least one row, and every row must be as
    // long as the first for the bounds checks in neighbours() to hold.
    int cols() const { return static_cast<int>(colours[0].size()); }
};

// Returns the up to six cells touching (r, c), leaving out cells off the board and holes. For an
// even row such as (2,3) these are (1,2), (1,3), (2,2), (2,4), (3,2) and (3,3). For an odd row the
// four diagonal neighbours move one column right.
std::vector<std::pair<int, int>> neighbours(const Board& b, int r, int c)
{
    const int shift = r % 2;  // odd rows sit half a cell to the right
    const int d[6][2] = {{-1, c - 1 + shift}, {-1, c + shift}, {0, c - 1}, {0, c + 1}, {1, c - 1 + shift}, {1, c + shift}};
    std::vector<std::pair<int, int>> out;
    for (const auto& n : d) {
        const int rr = r + n[0], cc = n[1];
        if (rr >= 0 && rr < b.rows() && cc >= 0 && cc < b.cols() && b.colours[rr][cc] != '#') out.push_back({rr, cc});
    }
    return out;
}

// A move of the player owning `who`: the zone takes `colour` and the
// neighbouring cells of that colour join it (repeatedly).
void move(Board& b, char who, char colour)
{
    // The whole zone is repainted first, so that the growth below also reaches cells of the new
    // colour that touch any part of the old zone.
    for (int r = 0; r < b.rows(); ++r)
        for (int c = 0; c < b.cols(); ++c)
            if (b.owners[r][c] == who) b.colours[r][c] = colour;
    // Repeats full scans until a pass adds nothing, so cells that join late in a scan still pull
    // in their own neighbours on the next pass. Only free '.' cells can join, so the other
    // player's zone is never taken, and the loop ends because each pass that sets grew owns at
    // least one more cell.
    for (bool grew = true; grew;) {
        grew = false;
        for (int r = 0; r < b.rows(); ++r)
            for (int c = 0; c < b.cols(); ++c)
                if (b.owners[r][c] == who)
                    for (auto [nr, nc] : neighbours(b, r, c))
                        if (b.owners[nr][nc] == '.' && b.colours[nr][nc] == colour) {
                            b.owners[nr][nc] = who;
                            grew = true;
                        }
    }
}

void drawBoard(cairo_t* cr, const Board& b, double cx, double cy, double radius)
{
    // Horizontal spacing is sqrt(3)·radius and row spacing 1.5·radius. With radius 17 that is
    // about 29.4 and 25.5.
    const double dx = radius * std::sqrt(3.0), dy = radius * 1.5;
    // Centres the drawing on (cx, cy). Odd rows stick out by half a cell, so the width counts cols
    // − 0.5 cells. For the 7 by 5 start board at (128, 88) with radius 17, x0 ≈ 128 − 6.5·29.4/2 ≈
    // 32.3 and y0 = 88 − 4·25.5/2 = 37.
    const double x0 = cx - (b.cols() - 0.5) * dx / 2, y0 = cy - (b.rows() - 1) * dy / 2;
    auto centre = [&](int r, int c) { return std::pair<double, double>{x0 + c * dx + (r % 2) * dx / 2, y0 + r * dy}; };
    for (int r = 0; r < b.rows(); ++r)
        for (int c = 0; c < b.cols(); ++c) {
            auto [x, y] = centre(r, c);
            if (b.colours[r][c] == '#') {  // a hole: an empty socket in the ground
                hexagon(cr, x, y, radius * 0.9);
                setColour(cr, {0.30, 0.22, 0.12});
                cairo_fill(cr);
                continue;
            }
            // Turns the colour digit into a flower index 0 to 5.
            flowerCell(cr, x, y, radius, b.colours[r][c] - '0');
        }
    // Zones: a bright rim round your cells, a dark one round the computer's.
    for (int r = 0; r < b.rows(); ++r)
        for (int c = 0; c < b.cols(); ++c) {
            const char o = b.owners[r][c];
            if (o == '.') continue;
            auto [x, y] = centre(r, c);
            hexagon(cr, x, y, radius * 0.8);
            // White marks 'Y' cells; every other owner, which here means 'C', gets the dark rim.
            outline(cr, o == 'Y' ? Rgb{1, 1, 1} : Rgb{0.15, 0.10, 0.20}, radius * 0.28);
        }
}

// An opaque framed card for a picture.
void card(cairo_t* cr, double w, double h)
{
    cairo_rectangle(cr, 0, 0, w, h);
    setColour(cr, kWood);
    cairo_fill(cr);
    cairo_rectangle(cr, 4, 4, w - 8, h - 8);
    gradientFill(cr, 0, h, {0.80, 0.90, 0.70}, {0.55, 0.75, 0.45});
    // Starts the paint callback with an empty path.
    cairo_new_path(cr);
}

// A help picture of several frames side by side, with its sprite description.
void addHelpPicture(ContentSink& sink, const std::string& name, int frames,
                    const std::function<void(cairo_t*, int frame)>& paint)
{
    Canvas canvas(kPictureW * frames, kPictureH);
    cairo_t* cr = canvas.cr();
    for (int f = 0; f < frames; ++f) {
        cairo_save(cr);
        // Each frame is drawn in its own cell at f·256. The clip keeps one frame's drawing out of
        // the next cell, and the restore undoes both the shift and the clip before the next frame.
        cairo_translate(cr, f * kPictureW, 0);
        cairo_rectangle(cr, 0, 0, kPictureW, kPictureH);
        cairo_clip(cr);
        card(cr, kPictureW, kPictureH);
        paint(cr, f);
        cairo_restore(cr);
    }
    addSheet(sink, "mui/help/" + name + ".tga", canvas);
    // The sprite description names the sheet and gives one group of frames equal in number to the
    // cells drawn above.
    addText(sink, "mui/help/" + name + ".spr",
            "file_name mui/help/" + name + ".tga\ngroups 1\nframes " + std::to_string(frames) + "\n");
}

void label(cairo_t* cr, const std::string& text, double x, double y, double size = 15)
{
    outlinedText(cr, text, x, y, size, kCream, kWoodDark, 3);
}

Board startBoard()
{
    // A 5 by 7 garden. The player starts at the left end of the middle row (2,0) and the computer
    // at its right end (2,6), with every other cell free.
    return {{"4231504", "0152341", "1304225", "5420133", "3015240"},
            {".......", ".......", "Y.....C", ".......", "......."}};
}

void addPictures(ContentSink& sink)
{
    addHelpPicture(sink, "board", 1, [](cairo_t* cr, int) {
        Board b = startBoard();
        // One move for each side, so the picture shows both zones already grown past their start
        // cells.
        move(b, 'Y', '1');
        move(b, 'C', '2');
        drawBoard(cr, b, 128, 88, 17);
        label(cr, "You", 46, 170);
        label(cr, "Computer", 196, 170);
    });
    addHelpPicture(sink, "move", 3, [](cairo_t* cr, int f) {
        Board b = startBoard();
        move(b, 'Y', '0');
        move(b, 'C', '5');
        // Frame 0: the zone; 1: repainted yellow; 2: the yellow neighbours joined.
        if (f >= 1) {
            for (int r = 0; r < b.rows(); ++r)
                for (int c = 0; c < b.cols(); ++c)
                    if (b.owners[r][c] == 'Y') b.colours[r][c] = '2';
        }
        if (f == 2) move(b, 'Y', '2');
        drawBoard(cr, b, 128, 88, 17);
        const char* caption[3] = {"Your zone", "Choose yellow...", "...and it grows"};
        label(cr, caption[f], 128, 172, 16);
    });
    addHelpPicture(sink, "capture", 3, [](cairo_t* cr, int f) {
        // Your yellow wall has one gap, the red flower at row 2; the pocket behind it reaches the computer only through it.
        Board b{{"2222413", "2412513", "2530143", "2222533", "2224133"},
                {"YYYY..C", "Y..Y..C", "Y.....C", "YYYY.CC", "YYY..CC"}};
        if (f >= 1) move(b, 'Y', '0');
        // move() does not capture, so the four free cells of the pocket are given to the player
        // and repainted here.
        if (f == 2) {  // the pocket no longer touches the computer: it is yours
            for (auto [r, c] : std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}) {
                b.owners[r][c] = 'Y';
                b.colours[r][c] = '0';
            }
        }
        drawBoard(cr, b, 128, 86, 17);
        const char* caption[3] = {"A gap in your wall", "Close it...", "...the pocket is yours"};
        label(cr, caption[f], 128, 172, 16);
    });
    addHelpPicture(sink, "judge", 1, [](cairo_t* cr, int) {
        // The player owns 4 + 4 + 5 + 4 + 5 = 22 cells and the computer 3 + 3 + 2 + 3 + 2 = 13,
        // which is the score in the caption. The two add up to all 35 cells, a full garden.
        Board b{{"0000111", "0000111", "0000011", "0000111", "0000011"},
                {"YYYYCCC", "YYYYCCC", "YYYYYCC", "YYYYCCC", "YYYYYCC"}};
        drawBoard(cr, b, 128, 80, 16);
        label(cr, "You 22 : 13 Computer", 128, 158, 16);
        // Three lives as hearts.
        for (int i = 0; i < 3; ++i) {
            // Three hearts 24 apart, centred at x 104, 128 and 152. Each is two mirrored curves
            // from the bottom tip at y + 7 up over a lobe to the notch at y − 4.
            const double x = 104 + i * 24, y = 176;
            cairo_move_to(cr, x, y + 7);
            cairo_curve_to(cr, x - 12, y - 2, x - 6, y - 10, x, y - 4);
            cairo_curve_to(cr, x + 6, y - 10, x + 12, y - 2, x, y + 7);
            fillOutlined(cr, {0.90, 0.20, 0.25}, kWoodDark, 1.5);
        }
    });
    addHelpPicture(sink, "coins", 1, [](cairo_t* cr, int) {
        // The coins as the board and the hints show them.
        const double centres[kCoinKinds] = {35, 76, 122, 173, 231};  // each coin 8 units from the next
        // All coins sit on one line at y 90, each drawn at size 27 with the final argument 0.
        for (int kind = 0; kind < kCoinKinds; ++kind) drawCoin(cr, kind, centres[kind], 90, 27, 0);
        label(cr, "cents", 128, 160, 16);
    });
    addHelpPicture(sink, "types", 1, [](cairo_t* cr, int) {
        // Every owner is '.', so neither board gets a zone rim. Only the holes in the second board
        // tell the two types apart.
        Board classic{{"40231", "15234", "31042", "42013"}, {".....", ".....", ".....", "....."}};
        Board advanced{{"40#31", "1#234", "310#2", "42#13"}, {".....", ".....", ".....", "....."}};
        drawBoard(cr, classic, 66, 80, 12);
        drawBoard(cr, advanced, 190, 80, 12);
        label(cr, "Classic", 66, 150);
        label(cr, "Advanced", 190, 150);
    });
    addHelpPicture(sink, "keys", 1, [](cairo_t* cr, int) {
        // Six keys on a 39 pixel pitch, from x 16 to 245, inside the 256 pixel card. Each has a
        // dark base and a face 2 pixels higher and inset, numbered 1 to 6.
        for (int i = 0; i < 6; ++i) {
            const double x = 16 + i * 39;
            roundedRect(cr, x, 64, 34, 36, 6);
            setColour(cr, {0.35, 0.30, 0.25});
            cairo_fill(cr);
            roundedRect(cr, x + 2, 62, 30, 30, 5);
            fillOutlined(cr, kParchment, kWoodDark, 1.5);
            outlinedText(cr, std::to_string(i + 1), x + 17, 77, 18, kInk, kInk, 0);
        }
        label(cr, "Keys 1 to 6 pick", 128, 130, 16);
        label(cr, "the six flowers", 128, 152, 16);
    });
    addHelpPicture(sink, "pad", 1, [](cairo_t* cr, int) {
        // A pad seen from above: the shoulders, the body, the D-pad and the stick on the left, A B X Y on the right.
        for (const double x : {46.0, 168.0}) {
            roundedRect(cr, x, 30, 42, 16, 6);
            fillOutlined(cr, kParchmentShade, kWoodDark, 1.5);
        }
        outlinedText(cr, "L", 67, 38, 11, kInk, kInk, 0);
        outlinedText(cr, "R", 189, 38, 11, kInk, kInk, 0);
        roundedRect(cr, 24, 40, 208, 96, 40);
        fillOutlined(cr, {0.35, 0.30, 0.25}, kWoodDark, 2);
        // D-pad and stick
        cairo_rectangle(cr, 56, 58, 14, 40);
        cairo_rectangle(cr, 43, 71, 40, 14);
        fillOutlined(cr, kParchment, kWoodDark, 1.2);
        cairo_arc(cr, 96, 108, 12, 0, 2 * kPi);
        fillOutlined(cr, kParchmentShade, kWoodDark, 1.5);
        // Start
        roundedRect(cr, 118, 64, 22, 10, 4);
        fillOutlined(cr, kParchmentShade, kWoodDark, 1);
        // A B X Y in their usual places
        const struct {
            const char* name;
            double x, y;
            Rgb colour;
        } buttons[4] = {{"A", 190, 100, {0.35, 0.70, 0.30}},
                        {"B", 210, 80, {0.90, 0.30, 0.25}},
                        {"X", 170, 80, {0.30, 0.50, 0.90}},
                        {"Y", 190, 60, {0.98, 0.78, 0.25}}};
        for (const auto& b : buttons) {
            cairo_arc(cr, b.x, b.y, 9, 0, 2 * kPi);
            fillOutlined(cr, b.colour, kWoodDark, 1.2);
            outlinedText(cr, b.name, b.x, b.y, 11, kCream, kWoodDark, 0);
        }
        label(cr, "D-pad or stick: move   A: press", 128, 152, 12);
        label(cr, "B: back   X: magnifier", 128, 167, 12);
        label(cr, "Start: the menu", 128, 182, 12);
    });
}

// ---- The pages ----

constexpr Rgb kTitleColour{0.62, 0.25, 0.08};
constexpr double kTitleSize = 30, kBodySize = 19;
// A line's baseline lies 1.3 times the font size below the one before. At the body size of 19 that
// is 24.7.
constexpr double kLinePitch = 1.3;                      // baseline to baseline, in letter rows
constexpr double kLeft = 64, kTop = 44;                 // title's top-left
constexpr double kTextX = 336, kTextTop = 100, kTextW = 400;
constexpr double kWideTextW = 670;
// The lowest baseline text() allows. Taller texts are shrunk until their last line fits above it.
constexpr double kBottom = help::kPanelY + help::kPanelH - 20;  // lowest line of letters

// Gathers the XML of every page in one string. page() must come before the texts and pictures of
// that page, since items added earlier would stand outside any page. finish() closes the last page
// and wraps the lot in <help>.
class HelpWriter {
public:
    explicit HelpWriter(const FontPicture& font) : font_(font) {}

    void page(const std::string& title) {
        // Closes the previous page, if one is open, before this one starts.
        close();
        xml_ += "<page>\n";
        text(title, kLeft, kTop, kWideTextW, kTitleSize, kTitleColour);
    }
    // A word-wrapped text whose letters start at (x, top). The game's text
    // box sets its lines one letter row apart, so that the descenders of one
    // line touch the tallest letters of the next: each line is an item of its
    // own, kLinePitch letter rows below the one before.
    // A text too long for the panel at its size is set a little smaller, down
    // to four fifths of it.
    void text(const std::string& t, double x, double top, double width, double size, Rgb colour)
    {
        std::vector<std::string> lines = wrapText(font_, t, width, size);
        const double smallest = size * 0.8;
        // The last baseline of n lines stands at top + size + (n − 1)·pitch. When it falls below
        // kBottom, the size drops by 0.5 and the text is wrapped again.
        while (top + static_cast<double>(lines.size() - 1) * size * kLinePitch + size > kBottom) {
            size -= 0.5;
            // For a body text of 19 the floor is 15.2, so the sizes tried are 18.5 down to 15.5,
            // and the next step, 15, throws with the first 40 characters of the text.
            if (size < smallest) throw std::runtime_error("help text too long: " + t.substr(0, 40));
            lines = wrapText(font_, t, width, size);
        }
        const double pitch = size * kLinePitch;
        for (size_t k = 0; k < lines.size(); ++k) {
            // Without its trailing blank, which would wrap into a line of its own.
            const size_t end = lines[k].find_last_not_of(' ');
            // A line of only blanks adds no item, but k still counts it, so the following line
            // stays a full pitch lower and the paragraph gap remains.
            if (end == std::string::npos) continue;  // a paragraph's gap
            // Each line is its own one-row item whose y is its baseline. A body at top 100 and
            // size 19 puts its first line at y 119 and its second at 143.7.
            xml_ += "<item font_size=\"" + num(size) + "\" width=\"" + num(width) + "\" height=\"1\">" +
                    pos(x, top + size + static_cast<double>(k) * pitch) + colourOf(colour) + "<text>" +
                    lines[k].substr(0, end + 1) + "</text></item>\n";
        }
    }
    void body(const std::string& t, bool wide = false)
    {
        // The narrow column starts at x 336 beside a picture, 400 wide. The wide one starts at the
        // title's left edge and is 670 wide, for a page without a picture.
        text(t, wide ? kLeft : kTextX, kTextTop, wide ? kWideTextW : kTextW, kBodySize, kInk);
    }
    // A picture centred on (x, y), drawn at its own size.
    void picture(const std::string& name, int frames, double x = 188, double y = 260)
    {
        std::string image = "<image";
        // Only sheets of several frames are marked animated, each frame lasting 1100.
        if (frames > 1) image += " animated=\"1\" frame_time=\"1100\"";
        xml_ += "<item width=\"" + num(kPictureW) + "\" height=\"" + num(kPictureH) + "\">" + pos(x, y) +
                colourOf({1, 1, 1}) + image + ">mui/help/" + name + ".spr</image></item>\n";
    }
    std::string finish()
    {
        close();
        return "<help>\n" + xml_ + "</help>\n";
    }

private:
    static std::string num(double v)
    {
        char buf[32];
        // %g writes up to six significant digits without trailing zeros: 19 becomes "19" and 143.7
        // stays "143.7".
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }
    static std::string pos(double x, double y)
    {
        return "<pos x=\"" + num(x) + "\" y=\"" + num(y) + "\" z=\"0\"></pos>";
    }
    static std::string colourOf(Rgb c)
    {
        return "<font_color r=\"" + num(c.r) + "\" g=\"" + num(c.g) + "\" b=\"" + num(c.b) + "\" a=\"1\"></font_color>";
    }
    void close()
    {
        // The first call only marks a page as open. Each later call closes the page before it.
        if (open_) xml_ += "</page>\n";
        open_ = true;
    }

    const FontPicture& font_;
    std::string xml_;
    // Tells close() whether a page is open that still needs its closing tag.
    bool open_ = false;
};

}  // namespace

void addHelpPages(ContentSink& sink)
{
    // The picture sheets are added before the pages that refer to them by name.
    addPictures(sink);
    // The font picture is only used to measure words when wrapping, so the wrapped lines match the
    // widths the game's text box will use.
    const FontPicture font = drawFontPicture();
    HelpWriter w(font);

    w.page("Welcome to Tintra");
    w.picture("board", 1);
    w.body("Tintra is played on a garden of hexagonal flower beds in six colours. Your zone starts at the left end "
           "of the middle row, the computer's zone at the right end.\r\rOn your turn you choose a colour: click any "
           "flower of that colour. Then the computer moves. Grow your zone faster than the computer does!\r\r"
           "Tutorial hints explain each step in your first games; Options switches them off.");

    w.page("Moves");
    w.picture("move", 3);
    w.body("When you choose a colour, your whole zone is repainted in it, and every flower of that colour next to "
           "your zone joins it. Flowers joined this way bring their own neighbours of the same colour along.\r\r"
           "Neither player may choose the colour of either start flower, so the colours of both zones are always "
           "out of reach. A click on such a colour is refused with a buzz.");

    w.page("Capturing");
    w.picture("capture", 3);
    w.body("When a move closes off a part of the garden so that it no longer touches the computer's zone, that "
           "whole part becomes yours at once, whatever its colours.\r\rThe computer captures the same way, so close "
           "your own walls and watch the gaps in the computer's.");

    w.page("Winning a level");
    w.picture("judge", 1);
    w.body("The level ends when the two zones cover the whole garden. If your zone is at least as large as the "
           "computer's, you win and go on to the next level; a tie counts as a win.\r\rIf your zone is smaller, you "
           "lose a life and play the level again. You start with three lives. With no life left, a lost level "
           "buys a new life for $1 if you have the money; otherwise the game is over.\r\rYour score is the sum of "
           "your zone sizes over all the levels you played.");

    w.page("Coins");
    w.picture("coins", 1);
    w.body("Coins of 1, 5, 10, 25 and 100 cents lie on some flowers, and flying insects bring more. A coin is "
           "yours when one of your moves takes its flower into your zone; coins the computer takes are lost.\r\r"
           "You start each game with 25 cents. Spend your money on bonuses with the buttons below the garden.");

    w.page("Bonuses");
    // This page has no picture, so its body takes the wide column.
    w.body("During your turn, the buttons below the garden buy bonuses with your money. Rest the mouse on a button "
           "to read what it does; a grey button is out of reach for now.\r\r"
           "1 cent: repaint one flower into the colour of your zone.\r"
           "2 cents: repaint a random patch of the garden into your colour.\r"
           "3 cents: shuffle the colours of the free flowers.\r"
           "5 cents: your zone moves forward by one cell.\r"
           "10 cents: your zone moves forward by three cells.\r"
           "15 cents: repaint your zone into a random colour.\r"
           "25 cents: the computer misses one turn.\r"
           "30 cents: the computer's zone shrinks by two lines.\r"
           "40 cents: the computer's zone shrinks by four lines.\r"
           "50 cents: shuffle the colours of the computer's zone.\r"
           "$1: one more life.",
           true);

    w.page("Game types");
    w.picture("types", 1);
    w.body("Classic: open gardens with few holes, a gentle start.\r\rAdvanced: walls and ponds cut the garden, and "
           "tactics matter more.\r\rSolo garden: no computer, a garden that slides along; see the next page."
           "\r\rPress Play, then pick the type and the level to start from: every level you have reached is open. "
           "The gardens grow wider and the computer wiser as you go. Each type keeps its own table of high scores.");

    w.page("Solo garden");
    w.body("You play alone. After every move the garden slides one column to the left: the flowers of the left "
           "edge leave and new ones come in on the right. You may choose any colour but your zone's own.\r\r"
           "Goal: grow your zone to the target, shown at the top right, at once after a move. The level then is "
           "completed.");

    w.page("Par and points");
    w.body("Par: the moves the computer's gardener needs to reach that target on the same board. On later "
           "levels the gardener plays longer before it sets the target, so the targets grow. "
           "Completing the level in par scores 100 points; each move under par adds 20, each move over takes 20 "
           "off (a completed level scores at least 10). Miss the target within par and half as many moves again "
           "(at least 5 more) and the level costs a life.\r\rCoins are yours as in the other games; bonuses that "
           "act on the computer are greyed out.");

    w.page("Keyboard");
    w.picture("keys", 1);
    w.body("You can play without the mouse. In a game the keys 1 to 6 choose the colours in the order of the "
           "legend beside the garden. The arrow keys or Tab walk along the legend and the bonus shelf; Enter or "
           "Space chooses the colour or buys the bonus (its description shows meanwhile), closes a hint and goes "
           "on after a level. M switches the magnifier; Escape goes to the menu.\r\rIn every window Tab and the "
           "arrows move a golden ring, Enter or Space presses what it marks, Left and Right move a slider. Escape "
           "goes back (on the main menu it quits), F11 switches to full screen.");

    w.page("Game pad");
    w.picture("pad", 1);
    w.body("A game pad works as soon as it is connected, also while the game runs. The D-pad or the left stick "
           "moves the ring, A presses what it marks (the first A only shows the ring) and B goes back as Escape "
           "does.\r\rIn a game, the shoulder buttons walk through the colours of the legend and A chooses; X "
           "switches the magnifier and Start opens the menu. The mouse pointer hides while you use the pad and "
           "comes back when you move the mouse.");

    // finish() closes the last page, Game pad, and the whole document goes into the content as one
    // file.
    addText(sink, "mui/help.xml", w.finish());
}

}  // namespace menuart
