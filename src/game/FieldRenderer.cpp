#include "game/FieldRenderer.h"

#include "media/Sprite.h"
#include "media/Texture.h"
#include "rules/Cell.h"
#include "rules/FlyingSprite.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// A coin covers this part of its cell.
constexpr float kCoinShare = 0.6f;
// Marks of the preview's matrices.
constexpr int kOldZone = -4;
constexpr int kNewZone = -6;
constexpr float kDegrees = 3.14159265f / 180.0f;

// Sprites of one sheet gathered into a single draw call: a board holds up to
// two thousand flowers and coins, and a draw call each costs more than the
// drawing itself on a software renderer. Quads are drawn in the order added.
class SpriteBatch {
public:
    // A sprite's current cell at its position, `size` wide (its shape kept),
    // turned by `angle` degrees about its centre, in the given colour.
    void add(const Sprite& sprite, float size, float angle, float r, float g, float b, float a)
    {
        float u0, u1, v0, v1;
        sprite.cellCoordinates(u0, u1, v0, v1);
        const float k = sprite.frameWidth() > 0.0f ? size / sprite.frameWidth() : 1.0f;
        const float w = sprite.frameWidth() * k / 2.0f;
        const float h = sprite.frameHeight() * k / 2.0f;
        const float cs = std::cos(angle * kDegrees);
        const float sn = std::sin(angle * kDegrees);
        const Vec3& p = sprite.position();
        const float corners[4][4] = {{-w, -h, u0, v0}, {w, -h, u1, v0}, {w, h, u1, v1}, {-w, h, u0, v1}};
        for (const auto& c : corners)
            vertices_.insert(vertices_.end(), {p.x + c[0] * cs - c[1] * sn, p.y + c[0] * sn + c[1] * cs, c[2], c[3],
                                               r, g, b, a});
    }
    // Forgets what was added.
    void clear() { vertices_.clear(); }
    // What was added: x, y, u, v, r, g, b, a per corner, four corners a sprite.
    const std::vector<float>& vertices() const { return vertices_; }
    // Adds the sprites of another batch whose corners pass `keep`.
    template <class Keep>
    void addFrom(const SpriteBatch& other, Keep keep)
    {
        const std::vector<float>& v = other.vertices_;
        for (size_t i = 0; i + kSpriteFloats <= v.size(); i += kSpriteFloats)
            if (keep(&v[i])) vertices_.insert(vertices_.end(), v.begin() + static_cast<long>(i),
                                              v.begin() + static_cast<long>(i + kSpriteFloats));
    }
    static constexpr size_t kSpriteFloats = 32;
    // Draws what was added with the texture and starts afresh.
    void flush(const Texture* texture)
    {
        if (vertices_.empty()) return;
        if (texture) texture->bind();
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_ALPHA_TEST);
        constexpr GLsizei stride = 8 * sizeof(float);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(2, GL_FLOAT, stride, vertices_.data());
        glTexCoordPointer(2, GL_FLOAT, stride, vertices_.data() + 2);
        glColorPointer(4, GL_FLOAT, stride, vertices_.data() + 4);
        glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(vertices_.size() / 8));
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        vertices_.clear();
    }

private:
    std::vector<float> vertices_;   // x, y, u, v, r, g, b, a per corner
};

// One batch for the resting flowers, one for the others and one for the
// coins, kept between frames so that their buffers are not grown again.
SpriteBatch& restingBatch()
{
    static SpriteBatch batch;
    return batch;
}
SpriteBatch& flowerBatch()
{
    static SpriteBatch batch;
    return batch;
}
SpriteBatch& coinBatch()
{
    static SpriteBatch batch;
    return batch;
}

// A cell's flower, opacity its scale; `extra` units larger and black for a silhouette.
void addFace(SpriteBatch& batch, Cell& cell, float extra = 0.0f)
{
    Sprite& flower = cell.flower();
    const int frame = flower.frame();
    if (cell.isHole) flower.setFrame(Cell::kHoleFrame);
    const float c = extra > 0.0f ? 0.0f : 1.0f;
    batch.add(flower, cell.displaySize * cell.pulse + extra, cell.rotation, c, c, c, cell.scale);
    if (cell.isHole) flower.setFrame(frame);
}

// A cell's coin and the coin it just lost (fading).
void addCoins(SpriteBatch& batch, const Cell& cell)
{
    if (cell.isHole) return;
    const float size = cell.displaySize * kCoinShare;
    if (const Sprite* coin = cell.coinSprite()) batch.add(*coin, size, 0.0f, 1.0f, 1.0f, 1.0f, cell.scale);
    if (const Sprite* previous = cell.previousCoinSprite())
        batch.add(*previous, size, 0.0f, 1.0f, 1.0f, 1.0f, cell.scale * cell.previousCoinFade());
}

// An insect at its position, turned by its heading.
void addFlying(SpriteBatch& batch, const FlyingSprite& flight)
{
    const Sprite& sprite = flight.sprite();
    batch.add(sprite, sprite.frameWidth(), flight.angle, 1.0f, 1.0f, 1.0f, 1.0f);
}

// Calls f(cell, isHover) for every cell of the board, row by row.
template <class F>
void eachCell(Field& field, F f)
{
    const Field::Position hover = field.hover();
    const bool hasHover = field.valid(hover.row, hover.col);
    for (int r = 0; r < field.rows(); ++r)
        for (int c = 0; c < field.rowLength(r); ++c)
            if (Cell* cell = field.cell(r, c)) f(*cell, hasHover && hover == Field::Position{r, c});
}

const Texture* sheetOf(const Sprite* prototype) { return prototype ? prototype->texture() : nullptr; }

}  // namespace

void FieldRenderer::drawFlying(const FlyingSprite& flight)
{
    SpriteBatch& batch = coinBatch();
    addFlying(batch, flight);
    batch.flush(flight.sprite().texture());
}

void FieldRenderer::draw(Field& field)
{
    gatherResting(field, {});
    drawResting(field);
    drawActive(field, {});
}

void FieldRenderer::gatherResting(Field& field, Field::Position pointer)
{
    SpriteBatch& faces = restingBatch();
    faces.clear();
    const Cell* pointed = field.cell(pointer.row, pointer.col);
    eachCell(field, [&](Cell& cell, bool isHover) {
        if (!isHover && !cell.turnHighlight && &cell != pointed) addFace(faces, cell);
    });
}

void FieldRenderer::drawResting(Field& field) { restingBatch().flush(sheetOf(field.resources().flower)); }

const std::vector<float>& FieldRenderer::restingFaces() { return restingBatch().vertices(); }

namespace {
// The box around a face's four corners (stride 8 floats), grown by `margin`.
LayerCache::Area boxOf(const float* face, float margin)
{
    LayerCache::Area a{face[0], face[1], face[0], face[1]};
    for (int k = 1; k < 4; ++k) {
        const float x = face[8 * k];
        const float y = face[8 * k + 1];
        a.left = std::min(a.left, x);
        a.right = std::max(a.right, x);
        a.top = std::min(a.top, y);
        a.bottom = std::max(a.bottom, y);
    }
    return {a.left - margin, a.top - margin, a.right + margin, a.bottom + margin};
}
}  // namespace

std::vector<LayerCache::Area> FieldRenderer::changedAreas(const std::vector<float>& before,
                                                          const std::vector<float>& now)
{
    static_assert(kFaceFloats == SpriteBatch::kSpriteFloats);
    if (before.size() != now.size()) return {{-1e6f, -1e6f, 1e6f, 1e6f}};
    std::vector<LayerCache::Area> areas;
    for (size_t i = 0; i + kFaceFloats <= now.size(); i += kFaceFloats) {
        if (std::equal(now.begin() + static_cast<long>(i), now.begin() + static_cast<long>(i + kFaceFloats),
                       before.begin() + static_cast<long>(i)))
            continue;
        const LayerCache::Area was = boxOf(&before[i], 1.0f);
        const LayerCache::Area is = boxOf(&now[i], 1.0f);
        areas.push_back({std::min(was.left, is.left), std::min(was.top, is.top), std::max(was.right, is.right),
                         std::max(was.bottom, is.bottom)});
    }
    return areas;
}

void FieldRenderer::drawRestingWithin(Field& field, const LayerCache::Area& area)
{
    SpriteBatch& part = flowerBatch();
    part.addFrom(restingBatch(), [&](const float* face) {
        const LayerCache::Area box = boxOf(face, 1.0f);
        return box.right > area.left && box.left < area.right && box.bottom > area.top && box.top < area.bottom;
    });
    part.flush(sheetOf(field.resources().flower));
}

void FieldRenderer::drawActive(Field& field, Field::Position pointer)
{
    const Texture* flowers = sheetOf(field.resources().flower);
    const Texture* coins = sheetOf(field.resources().coin);
    SpriteBatch& faces = flowerBatch();
    SpriteBatch& money = coinBatch();
    // The cell under the pointer and the current player's start cell lie
    // over their neighbours, the coins (they turn all the time) over the
    // flowers, the magnified cell above everything else of the board.
    const Field::Position hover = field.hover();
    Cell* hovered = field.cell(hover.row, hover.col);
    Cell* pointed = field.cell(pointer.row, pointer.col);
    if (pointed && pointed != hovered && !pointed->turnHighlight) addFace(faces, *pointed);
    eachCell(field, [&](Cell& cell, bool isHover) {
        if (!isHover && cell.turnHighlight) addFace(faces, cell);
        if (!isHover) addCoins(money, cell);
    });
    faces.flush(flowers);
    money.flush(coins);
    if (hovered) {
        addFace(faces, *hovered);
        faces.flush(flowers);
        addCoins(money, *hovered);
        money.flush(coins);
    }
    for (const Field::FlyingCoin& coin : field.coinsInFlight()) addFlying(money, *coin.sprite);
    money.flush(sheetOf(field.resources().insect));
}

std::vector<Field::Position> FieldRenderer::previewCells(const Field& field, Field::Position start, int colour)
{
    std::vector<Field::Position> cells;
    ColourMatrix now = field.colourMatrix();
    if (now.countFill(start.row, start.col, kOldZone) == 0) return cells;
    ColourMatrix after = now;
    for (int& v : after.values())
        if (v == kOldZone) v = colour;
    after.countFill(start.row, start.col, kNewZone);
    const HexGrid& grid = field.grid();
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.rowLength(r); ++c)
            if (after.get(r, c) == kNewZone && now.get(r, c) != kOldZone && !field.isHole(r, c))
                cells.push_back({r, c});
    return cells;
}

void FieldRenderer::drawOutlined(Field& field, const std::vector<Field::Position>& cells)
{
    const Texture* flowers = sheetOf(field.resources().flower);
    const Texture* coins = sheetOf(field.resources().coin);
    SpriteBatch& faces = flowerBatch();
    SpriteBatch& money = coinBatch();
    // Every silhouette (black, a little larger) first, so that no outline
    // covers a neighbouring flower of the preview.
    for (const Field::Position& p : cells) {
        if (Cell* cell = field.cell(p.row, p.col)) {
            addFace(faces, *cell, 2.0f);
            addCoins(money, *cell);
        }
    }
    faces.flush(flowers);
    money.flush(coins);
    for (const Field::Position& p : cells) {
        if (Cell* cell = field.cell(p.row, p.col)) {
            addFace(faces, *cell);
            addCoins(money, *cell);
        }
    }
    faces.flush(flowers);
    money.flush(coins);
}
