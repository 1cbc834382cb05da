#include "game/ColourLegend.h"

#include "game/FlatShapes.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// The background paints each flower this far below the top of its place
// (the key's number below it), and leaves this margin at its sides.
constexpr float kFlowerDrop = 14.0f;
constexpr float kSideMargin = 1.5f;
constexpr float kPi = 3.14159265f;
// The refusal marks: their radius on the legend and on the board, the
// half-width of their light edge, and how far the legend's mark shakes sideways.
constexpr float kLegendMark = 14.0f;
constexpr float kBoardMark = 12.0f;
constexpr float kEdge = 3.2f;
constexpr float kShake = 3.0f;

// The "not allowed" sign: a ring crossed by a slash, red on a light edge
// (it reads by its shape as well as by its colour).
void noEntry(float x, float y, float r, float alpha)
{
    const float d = r * 0.7071f;
    glColor4f(1.0f, 1.0f, 1.0f, 0.9f * alpha);
    FlatShapes::ring(x, y, r, kEdge);
    FlatShapes::band(x - d, y - d, x + d, y + d, kEdge);
    glColor4f(0.85f, 0.05f, 0.05f, alpha);
    FlatShapes::ring(x, y, r, 2.0f);
    FlatShapes::band(x - d, y - d, x + d, y + d, 2.0f);
}

void beginFlat()
{
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void endFlat()
{
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
}

}  // namespace

ColourLegend::Entries ColourLegend::entries(const Field& field, const std::array<bool, Field::kColourCount>& mayChoose)
{
    std::array<bool, Field::kColourCount> present{};
    for (int r = 0; r < field.rows(); ++r)
        for (int c = 0; c < field.rowLength(r); ++c) {
            const int code = field.colourCode(r, c);
            if (code >= 0 && code < Field::kColourCount) present[static_cast<size_t>(code)] = true;
        }
    Entries out{};
    for (size_t k = 0; k < out.size(); ++k)
        out[k] = !mayChoose[k] ? Entry::kForbidden : !present[k] ? Entry::kAbsent : Entry::kOpen;
    return out;
}

Vec3 ColourLegend::flowerCentre(int colour) const
{
    const UiControl::Area& place = places_[static_cast<size_t>(std::clamp(colour, 0, Field::kColourCount - 1))];
    return {place.left + place.width / 2.0f, place.top + kFlowerDrop, 0.0f};
}

void ColourLegend::drawGreyed(const Entries& entries) const
{
    beginFlat();
    for (size_t k = 0; k < entries.size(); ++k) {
        if (entries[k] == Entry::kOpen) continue;
        const Vec3 c = flowerCentre(static_cast<int>(k));
        const UiControl::Area& place = places_[k];
        // Dimmed towards the grey of the wood, so that its colour fades and
        // its key reads as out of use.
        glColor4f(0.32f, 0.3f, 0.28f, 0.8f);
        FlatShapes::rect(place.left + kSideMargin, place.top, place.left + place.width - kSideMargin, place.top + place.height);
        if (entries[k] == Entry::kForbidden) {
            glColor4f(0.1f, 0.08f, 0.06f, 0.9f);
            FlatShapes::band(c.x - 11.0f, c.y - 11.0f, c.x + 11.0f, c.y + 11.0f, 1.6f);
            FlatShapes::band(c.x - 11.0f, c.y + 11.0f, c.x + 11.0f, c.y - 11.0f, 1.6f);
        }
    }
    endFlat();
}

void ColourLegend::refuse(int colour, Vec3 at)
{
    const bool onLegend = colour >= 0 && colour < Field::kColourCount;
    if (!onLegend && at.x < 0.0f) return;
    colour_ = onLegend ? colour : -1;
    at_ = at;
    shown_ = kRefusalTime;
}

void ColourLegend::update(float dt) { shown_ = std::max(0.0f, shown_ - dt); }

void ColourLegend::drawRefusal() const
{
    if (!refusing()) return;
    // Full strength at first, fading over the last third; the legend's mark
    // shakes sideways while it is strong, as a head shakes "no".
    const float left = shown_ / kRefusalTime;
    const float alpha = std::min(1.0f, left * 3.0f);
    const float shake = std::sin((1.0f - left) * 6.0f * 2.0f * kPi) * kShake * std::min(1.0f, left * 1.5f);
    beginFlat();
    if (colour_ >= 0) {
        const Vec3 c = flowerCentre(colour_);
        noEntry(c.x + shake, c.y, kLegendMark, alpha);
    }
    if (at_.x >= 0.0f) noEntry(at_.x, at_.y, kBoardMark, alpha);
    endFlat();
}

std::vector<View::CanvasArea> ColourLegend::refusalAreas() const
{
    std::vector<View::CanvasArea> areas;
    if (!refusing()) return areas;
    auto around = [&](float x, float y, float reach) {
        reach += 1.0f;
        areas.push_back({x - reach, y - reach, x + reach, y + reach});
    };
    if (colour_ >= 0) {
        const Vec3 c = flowerCentre(colour_);
        around(c.x, c.y, kLegendMark + kEdge + kShake);
    }
    if (at_.x >= 0.0f) around(at_.x, at_.y, kBoardMark + kEdge);
    return areas;
}
