#include "game/ZoneOutline.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// The corners two neighbouring cells share, from their centres: on a lattice
// of regular hexagons they lie off the middle of the two centres by their
// distance / (2 sqrt 3) to either side. Rows may stand a little closer or
// farther than that lattice's; measured in its units the geometry holds.
ZoneOutline::Edge sharedSide(const HexGrid& grid, const Vec3& a, const Vec3& b)
{
    const float squash = grid.rowPitch() / (std::sqrt(3.0f) * grid.halfSize());
    const float dx = b.x - a.x;
    const float dy = (b.y - a.y) / squash;
    const float mx = a.x + dx / 2.0f;
    const float my = a.y / squash + dy / 2.0f;
    const float k = 1.0f / (2.0f * std::sqrt(3.0f));
    return {mx - dy * k, (my + dx * k) * squash, mx + dy * k, (my - dx * k) * squash};
}

// A band along each edge, `half` units to either side, reaching `reach` of
// the edge's length (centred) and `cap` units past its shortened ends.
void addBands(std::vector<float>& quads, const std::vector<ZoneOutline::Edge>& edges, float half, float reach,
              float cap)
{
    for (const ZoneOutline::Edge& e : edges) {
        float dx = e.x1 - e.x0;
        float dy = e.y1 - e.y0;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length <= 0.0f) continue;
        dx /= length;
        dy /= length;
        const float cut = length * (1.0f - reach) / 2.0f - cap;
        const float x0 = e.x0 + dx * cut, y0 = e.y0 + dy * cut;
        const float x1 = e.x1 - dx * cut, y1 = e.y1 - dy * cut;
        const float nx = -dy * half, ny = dx * half;
        quads.insert(quads.end(), {x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny});
    }
}

void drawQuads(const std::vector<float>& quads, float r, float g, float b, float a)
{
    if (quads.empty()) return;
    glColor4f(r, g, b, a);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, quads.data());
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(quads.size() / 2));
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace

std::vector<ZoneOutline::Edge> ZoneOutline::edges(const HexGrid& grid, const ColourMatrix& zones, int mark)
{
    std::vector<Edge> out;
    int nr[6], nc[6];
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.rowLength(r); ++c) {
            if (zones.get(r, c) != mark) continue;
            grid.neighbours(r, c, nr, nc);
            const Vec3 here = grid.centre(r, c);
            for (int i = 0; i < 6; ++i)
                if (zones.get(nr[i], nc[i]) != mark) out.push_back(sharedSide(grid, here, grid.centre(nr[i], nc[i])));
        }
    return out;
}

bool ZoneOutline::follow(const Field& field)
{
    const bool shown = field.state() == Field::kIdle || field.state() == Field::kSettling;
    const ColourMatrix zones = shown ? field.zoneMatrix() : ColourMatrix(field.grid());
    std::vector<signed char> owners;
    if (shown) {
        owners.reserve(zones.values().size());
        for (int v : zones.values()) owners.push_back(v == kHumanMark ? 1 : v == kComputerMark ? 2 : 0);
    }
    const float size = field.grid().cellSize();
    if (owners == owners_ && size == width_) return false;
    owners_ = std::move(owners);
    width_ = size;
    human_ = shown ? edges(field.grid(), zones, kHumanMark) : std::vector<Edge>{};
    computer_ = shown ? edges(field.grid(), zones, kComputerMark) : std::vector<Edge>{};
    ++revision_;
    return true;
}

void ZoneOutline::draw() const
{
    if (human_.empty() && computer_.empty()) return;
    // The bands grow with the flowers, within what stays readable on the
    // smallest and the largest boards.
    const float line = std::clamp(width_ * 0.045f, 1.0f, 2.0f);
    const float ink = line + 1.2f;
    std::vector<float> quads;
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The human's: unbroken, its corners filled by the bands reaching over them.
    addBands(quads, human_, ink, 1.0f, ink * 0.6f);
    drawQuads(quads, 0.16f, 0.09f, 0.0f, 0.85f);
    quads.clear();
    addBands(quads, human_, line, 1.0f, line * 0.6f);
    drawQuads(quads, 1.0f, 0.82f, 0.18f, 1.0f);
    // The computer's: one dash along the middle of each side.
    quads.clear();
    addBands(quads, computer_, ink, 0.55f, 1.2f);
    drawQuads(quads, 0.05f, 0.05f, 0.12f, 0.8f);
    quads.clear();
    addBands(quads, computer_, line, 0.55f, 0.0f);
    drawQuads(quads, 0.9f, 0.93f, 1.0f, 1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
}
