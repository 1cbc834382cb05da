/*
 * Reads the game's on-screen numbers and end-of-level messages by laying out candidate texts with
 * the game's own font as a coverage grid and scoring each against a screenshot. load must succeed
 * first: it fills the font and the font picture's alpha, which every later call only reads, and
 * match returns 0 without them. match is the core. readNumber narrows the candidates 0..maxValue
 * by measured printed width and keeps the best match() score. readHud, showsScore,
 * showsEmptyPurse, readMessage and matchSummaryFigure each fix a place, size, colour and region
 * and call match or readNumber.
 */
#include "e2e/GameText.h"

#include "core/FileSystem.h"
#include "game/HudPlace.h"
#include "media/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace e2e {

namespace {

constexpr Rgb kWhite{255, 255, 255}, kYellow{255, 255, 0};
// Where the heads-up display prints the score.
constexpr HudPlace kScorePlace = kHudPlaces[HudPlace::kScore];
constexpr float kScoreSize = kScorePlace.size, kScoreX = kScorePlace.x, kScoreY = kScorePlace.y;
// How well a number must match to be read.
constexpr double kNumberShown = 0.7;

// A pixel shows the text's colour: the letters' inside is drawn at full
// strength over their black outline.
bool shows(Rgb pixel, Rgb colour)
{
    // Each channel may differ by up to 50, so the outline's antialiased edge is not counted. For
    // example, pixel (220,230,40) shows yellow (255,255,0) but not white, because its blue is 215
    // away from 255.
    return std::abs(pixel.r - colour.r) <= 50 && std::abs(pixel.g - colour.g) <= 50 && std::abs(pixel.b - colour.b) <= 50;
}

// Money values are in cents: 125 prints "$1,25" and 0 prints "$0,00"; other values print as plain
// decimals.
std::string printed(bool money, int value)
{
    char text[32];
    if (money) std::snprintf(text, sizeof text, "$%d,%02d", value / 100, value % 100);
    else std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}  // namespace

bool Hud::complete() const
{
    // Any field still at -1 makes the reading incomplete.
    return myZone >= 0 && theirZone >= 0 && money >= 0 && lives >= 0 && score >= 0 && level >= 0;
}

std::string Hud::describe() const
{
    char text[128];
    std::snprintf(text, sizeof text, "zones %d:%d money %d lives %d score %d level %d", myZone, theirZone, money,
                  lives, score, level);
    return text;
}

const char* describe(Message message)
{
    switch (message) {
    case Message::Completed: return "LEVEL COMPLETED";
    case Message::NotCompleted: return "LEVEL NOT COMPLETED";
    case Message::GameOver: return "GAME OVER";
    case Message::None: break;
    }
    // Message::None, and any value outside the listed cases, gives "no message".
    return "no message";
}

bool GameText::load(const std::string& packPath)
{
    FileSystem pack;
    pack.setPassword(FileSystem::kPackPassword);
    // On any failure the method returns false and leaves width_, height_ and alpha_ unchanged, so
    // match keeps returning 0.
    if (!pack.openPack(packPath)) return false;
    const FileData file = pack.read("mui/font.tga");
    if (!file.found) return false;
    const ::Image picture = decodeTga(file.data(), file.size());
    // Four components are required because alpha is read below with a stride of 4. font_.build is
    // given the raw file bytes, not the decoded picture.
    if (picture.components != 4 || !font_.build(file.data(), file.size(), nullptr)) return false;
    width_ = picture.width;
    height_ = picture.height;
    alpha_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    // Alpha is the fourth byte of each RGBA pixel.
    for (size_t i = 0; i < alpha_.size(); ++i) alpha_[i] = picture.pixels[i * 4 + 3];
    return true;
}

double GameText::coverage(double column, double row) const
{
    // Linear filtering between the four nearest texels, as the texture is drawn.
    const double c = column - 0.5, r = row - 0.5;
    // Shifting by half a texel puts texel centres on whole numbers. Column 10.5 gives c0 10 and fc
    // 0, so texel 10 alone is used. Column 11.0 gives fc 0.5, so texels 10 and 11 are mixed half
    // and half.
    const int c0 = static_cast<int>(std::floor(c)), r0 = static_cast<int>(std::floor(r));
    const double fc = c - c0, fr = r - r0;
    auto at = [&](int cc, int rr) -> double {
        // Texels outside the picture count as empty, so letters at the picture's edge fade to 0.
        if (cc < 0 || rr < 0 || cc >= width_ || rr >= height_) return 0.0;
        return alpha_[static_cast<size_t>(rr) * static_cast<size_t>(width_) + static_cast<size_t>(cc)] / 255.0;
    };
    return (at(c0, r0) * (1 - fc) + at(c0 + 1, r0) * fc) * (1 - fr) + (at(c0, r0 + 1) * (1 - fc) + at(c0 + 1, r0 + 1) * fc) * fr;
}

double GameText::match(const Image& shot, const std::string& text, float size, float x, float y, Rgb colour,
                       const Box& region) const
{
    // Before a successful load, or with a font that has no line ratio, nothing can match.
    if (alpha_.empty() || font_.lineRatio() <= 0.0f) return 0.0;
    // The letters' coverage of each pixel of the region, laid out as the game
    // lays out centred text: each letter's quad scaled from the font picture.
    const size_t cells = static_cast<size_t>(region.width) * static_cast<size_t>(region.height);
    std::vector<float> cover(cells, 0.0f);
    // The font's line is lineRatio × height_ texels tall and is drawn `size` units high, so one
    // texel covers `scale` units.
    const double scale = size / (font_.lineRatio() * static_cast<float>(height_));
    // The text is centred on x, so its first letter starts half the full width to the left.
    const double left = x - font_.textWidth(text, size) / 2.0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (ch < Font::kFirstChar || ch >= Font::kFirstChar + Font::kGlyphCount) continue;
        const Font::Glyph& g = font_.glyph(ch - Font::kFirstChar);
        // Each letter starts where the width of the text before it ends, so the letters' advances
        // agree with textWidth.
        const double gx = left + font_.textWidth(text.substr(0, i), size);
        const double gw = (g.uRight - g.uLeft) * width_ * scale;
        // Each letter's quad spans from `size` units above the baseline y down to y.
        const double top = y - size;
        for (int py = std::max(region.top, static_cast<int>(top)); py < std::min(region.top + region.height, static_cast<int>(y) + 1); ++py)
            for (int px = std::max(region.left, static_cast<int>(gx)); px < std::min(region.left + region.width, static_cast<int>(gx + gw) + 1); ++px) {
                // s and t give the pixel centre's position inside the letter's quad, from 0 to 1.
                // Pixels of the bounding rows and columns that fall outside the quad are skipped.
                const double s = (px + 0.5 - gx) / gw, t = (py + 0.5 - top) / size;
                if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
                const double column = (g.uLeft + s * (g.uRight - g.uLeft)) * width_;
                const double row = (g.vTop + t * (g.vBottom - g.vTop)) * height_;
                float& c = cover[static_cast<size_t>(py - region.top) * static_cast<size_t>(region.width) + static_cast<size_t>(px - region.left)];
                // Taking the maximum keeps overlapping quads from adding up past full coverage.
                c = std::max(c, static_cast<float>(coverage(column, row)));
            }
    }
    // Inner pixels must show the colour; pixels away from every letter must not.
    int inner = 0, inkInside = 0, inkOutside = 0;
    for (int ry = 0; ry < region.height; ++ry)
        for (int rx = 0; rx < region.width; ++rx) {
            const bool ink = shows(shot.at(region.left + rx, region.top + ry), colour);
            // Pixels at least 85% covered are inner pixels, which the letters fill at full
            // strength.
            if (cover[static_cast<size_t>(ry) * static_cast<size_t>(region.width) + static_cast<size_t>(rx)] >= 0.85f) {
                ++inner;
                if (ink) ++inkInside;
                continue;
            }
            if (!ink) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = rx + dx, ny = ry + dy;
                    near = nx >= 0 && ny >= 0 && nx < region.width && ny < region.height &&
                           cover[static_cast<size_t>(ny) * static_cast<size_t>(region.width) + static_cast<size_t>(nx)] > 0.05f;
                }
            if (!near) ++inkOutside;
        }
    // No inner pixel in the region means the text does not fall there; this also avoids dividing
    // by zero.
    if (inner == 0) return 0.0;
    // The score can be negative. For example, 200 inner pixels with 180 coloured and 20 stray
    // coloured pixels score (180 − 20) / 200 = 0.8.
    return static_cast<double>(inkInside - inkOutside) / inner;
}

Box GameText::numberRegion(float size, float x, float y)
{
    // The box is 96 wide around x and runs from 4 above the letters' top to 4 below the baseline.
    // With size 20, x 400 and y 50 it is {352, 26, 96, 28}.
    return {static_cast<int>(x) - 48, static_cast<int>(y - size) - 4, 96, static_cast<int>(size) + 8};
}

int GameText::readNumber(const Image& shot, bool money, int maxValue, float size, float x, float y, Rgb colour) const
{
    const Box region = numberRegion(size, x, y);
    // The columns that show the colour give the printed width: only
    // candidates about that wide are tried.
    int first = -1, last = -1;
    // The scan goes column by column and stops a column at its first coloured pixel, so first and
    // last are the outermost columns that hold any of the colour.
    for (int px = region.left; px < region.left + region.width; ++px)
        for (int py = region.top; py < region.top + region.height; ++py)
            if (shows(shot.at(px, py), colour)) {
                if (first < 0) first = px;
                last = px;
                break;
            }
    // No pixel of the colour means no number is shown.
    if (first < 0) return -1;
    const double measured = last - first + 1;
    int best = -1;
    // A candidate must score above kNumberShown to be read at all.
    double bestScore = kNumberShown;
    for (int value = 0; value <= maxValue; ++value) {
        const std::string text = printed(money, value);
        // Only candidates whose printed width is within 0.2 × size of the measured width are
        // matched. At size 20 that tolerance is 4 units.
        if (std::abs(font_.textWidth(text, size) - measured) > 0.2 * size) continue;
        const double score = match(shot, text, size, x, y, colour, region);
        // The comparison is strict, so on a tie the smaller value stays.
        if (score > bestScore) {
            bestScore = score;
            best = value;
        }
    }
    return best;
}

bool GameText::showsScore(const Image& shot, int score) const
{
    // The expected value is given, so no width filtering is needed; one match() against the fixed
    // score slot decides.
    return match(shot, printed(false, score), kScoreSize, kScoreX, kScoreY, kWhite,
                 numberRegion(kScoreSize, kScoreX, kScoreY)) > kNumberShown;
}

bool GameText::showsEmptyPurse(const Image& shot) const
{
    const HudPlace& at = kHudPlaces[HudPlace::kMoney];
    return match(shot, printed(true, 0), at.size, at.x, at.y, kYellow, numberRegion(at.size, at.x, at.y)) >
           kNumberShown;
}

Hud GameText::readHud(const Image& shot) const
{
    // Where the game screen prints its numbers: centre, base line, size.
    auto read = [&](HudPlace::Value value, bool money, int most, Rgb colour) {
        const HudPlace& at = kHudPlaces[value];
        return readNumber(shot, money, most, at.size, at.x, at.y, colour);
    };
    Hud hud;
    // Each slot tries candidates 0..most. For money, 9999 cents reaches "$99,99".
    hud.myZone = read(HudPlace::kHumanZone, false, 999, kWhite);
    hud.theirZone = read(HudPlace::kComputerZone, false, 999, kWhite);
    hud.money = read(HudPlace::kMoney, true, 9999, kYellow);
    hud.lives = read(HudPlace::kLives, false, 99, kWhite);
    hud.score = read(HudPlace::kScore, false, 9999, kWhite);
    hud.level = read(HudPlace::kLevel, false, 99, kWhite);
    return hud;
}

Message GameText::readMessage(const Image& shot) const
{
    // The first line tells the messages apart; every message ends with
    // "click to continue", smaller under a game over. Both must stand clear.
    struct Candidate {
        Message message;
        const char* line;
        float size, closingSize;
    };
    static const Candidate kCandidates[] = {{Message::Completed, "LEVEL COMPLETED", 40, 30},
                                            {Message::NotCompleted, "LEVEL NOT COMPLETED", 40, 30},
                                            {Message::GameOver, "GAME OVER", 50, 25}};
    const Box firstLine{100, 245, 600, 60}, closingLine{150, 415, 500, 40};
    // Most pictures show no message: a glance at the closing line's white
    // pixels (about a thousand when it stands there) spares the comparisons.
    int white = 0;
    for (int y = closingLine.top; y < closingLine.top + closingLine.height; ++y)
        for (int x = closingLine.left; x < closingLine.left + closingLine.width; ++x)
            if (shows(shot.at(x, y), kWhite)) ++white;
    // Fewer than 400 white pixels on the closing line means no message, and the six match() calls
    // are skipped.
    if (white < 400) return Message::None;
    Message best = Message::None;
    double bestScore = 0.8;
    for (const Candidate& c : kCandidates) {
        // Taking the minimum means the weaker of the two lines decides, so both must score above
        // 0.8. Both lines are centred at x 400, with baselines at 300 and 450.
        const double score = std::min(match(shot, c.line, c.size, 400, 300, kWhite, firstLine),
                                      match(shot, "click to continue", c.closingSize, 400, 450, kWhite, closingLine));
        if (score > bestScore) {
            bestScore = score;
            best = c.message;
        }
    }
    return best;
}

double GameText::matchSummaryFigure(const Image& shot, int row, const std::string& figure, bool gameOver) const
{
    // The panel's figures end on one right-hand edge, a row a line apart,
    // in white; their labels stand left of the region looked at.
    constexpr float kFiguresEnd = 560;
    const float size = gameOver ? 17.0f : 18.0f;
    // For example, row 2 outside a game over gives y = 330 + 2 × 20 = 370 at size 18, and the
    // region then starts at row 351 and is 21 high.
    const float y = (gameOver ? 380.0f : 330.0f) + static_cast<float>(row) * (gameOver ? 19.0f : 20.0f);
    // Centring half the figure's width left of 560 puts the figure's right end at 560.
    const float centre = kFiguresEnd - font_.textWidth(figure, size) / 2.0f;
    const Box region{360, static_cast<int>(y - size) - 1, 210, static_cast<int>(size) + 3};
    return match(shot, figure, size, centre, y, kWhite, region);
}

}  // namespace e2e
