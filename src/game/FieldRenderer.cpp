#include "game/FieldRenderer.h"

#include "game/SpriteBatch.h"
#include "media/Sprite.h"
#include "rules/Cell.h"
#include "rules/FlyingSprite.h"

#include <algorithm>

namespace {

// A coin covers this part of its cell.
constexpr float kCoinShare = 0.6f;
// Marks of the preview's matrices.
constexpr int kOldZone = -4;
constexpr int kNewZone = -6;

// Working copies of a board's sheets: a flower, a coin or an insect is drawn
// by setting the copy of its sheet to its group, frame and position.
class Pens {
public:
    explicit Pens(const BoardSprites& sheets)
        : flower(copyOf(sheets.flower)), coin(copyOf(sheets.coin)), insect(copyOf(sheets.insect))
    {
    }
    Sprite flower;
    Sprite coin;
    Sprite insect;

private:
    static Sprite copyOf(const Sprite* prototype) { return prototype ? Sprite(*prototype) : Sprite(); }
};

// A cell's flower as the view shows it, opacity its scale; `extra` units
// larger and black for a silhouette.
void addFace(SpriteBatch& batch, Pens& pens, const Cell& cell, const FieldView::Look& look, float extra = 0.0f)
{
    Sprite& flower = pens.flower;
    flower.setGroup(cell.shownColour());
    flower.setFrame(cell.isHole ? Cell::kHoleFrame : cell.flowerFrame());
    flower.setPosition(cell.position);
    const float c = extra > 0.0f ? 0.0f : 1.0f;
    batch.add(flower, look.size * look.pulse + extra, look.rotation, c, c, c, cell.scale);
}

// A coin of a cell, `size` wide, at the opacity given.
void addCoin(SpriteBatch& batch, Pens& pens, const Cell::CoinAnimation& coin, float size, float opacity)
{
    if (coin.kind < 0) return;
    Sprite& sprite = pens.coin;
    sprite.setGroup(coin.kind);
    sprite.setFrame(coin.framesRun % sprite.frames());
    sprite.setPosition(coin.position);
    batch.add(sprite, size, 0.0f, 1.0f, 1.0f, 1.0f, opacity);
}

// A cell's coin and the coin it just lost (fading), sized by its flower's look.
void addCoins(SpriteBatch& batch, Pens& pens, const Cell& cell, const FieldView::Look& look)
{
    if (cell.isHole) return;
    const float size = look.size * kCoinShare;
    addCoin(batch, pens, cell.coinAnimation(), size, cell.scale);
    addCoin(batch, pens, cell.previousCoin(), size, cell.scale * cell.previousCoinFade());
}

// An insect at its position, turned by its heading.
void addFlying(SpriteBatch& batch, Pens& pens, const FlyingSprite& flight)
{
    Sprite& sprite = pens.insect;
    sprite.setFrame(flight.framesRun() % sprite.frames());
    sprite.setPosition(flight.position);
    batch.add(sprite, sprite.frameWidth(), flight.angle, 1.0f, 1.0f, 1.0f, 1.0f);
}

// Calls f(cell, look, isHover) for every cell of the board, row by row.
template <class F>
void eachCell(const FieldView& view, F f)
{
    const Field& field = view.field();
    const Field::Position hover = view.hover();
    const bool hasHover = field.valid(hover.row, hover.col);
    for (int r = 0; r < field.rows(); ++r)
        for (int c = 0; c < field.rowLength(r); ++c)
            if (const Cell* cell = field.cell(r, c)) f(*cell, view.look(r, c), hasHover && hover == Field::Position{r, c});
}

// The active part of a board below its magnified cell: the cell under the
// pointer and the highlighted start cells (they lie over their neighbours)
// into `faces`, every coin but the magnified cell's (they turn all the time,
// over the flowers) into `coins`. Returns the magnified cell, drawn above
// everything else of the board, or null.
const Cell* addActive(const FieldView& view, Pens& pens, Field::Position pointer, SpriteBatch& faces,
                      SpriteBatch& coins)
{
    const Field& field = view.field();
    const Field::Position hover = view.hover();
    const Cell* hovered = field.cell(hover.row, hover.col);
    const Cell* pointed = field.cell(pointer.row, pointer.col);
    if (pointed && pointed != hovered && !pointed->turnHighlight)
        addFace(faces, pens, *pointed, view.look(pointer.row, pointer.col));
    eachCell(view, [&](const Cell& cell, const FieldView::Look& look, bool isHover) {
        if (!isHover && cell.turnHighlight) addFace(faces, pens, cell, look);
        if (!isHover) addCoins(coins, pens, cell, look);
    });
    return hovered;
}

const Texture* sheetOf(const Sprite* prototype) { return prototype ? prototype->texture() : nullptr; }

}  // namespace

void FieldRenderer::drawFlying(const FlyingSprite& flight, const BoardSprites& sprites)
{
    Pens pens(sprites);
    addFlying(coins_, pens, flight);
    coins_.flush(sheetOf(sprites.insect));
}

void FieldRenderer::draw(const Field& field, const BoardSprites& sprites)
{
    // A view that has followed nothing shows every flower at rest.
    const FieldView atRest(field);
    gatherResting(atRest, sprites, {});
    drawResting(sprites);
    drawActive(atRest, sprites, {});
}

void FieldRenderer::gatherResting(const FieldView& view, const BoardSprites& sprites, Field::Position pointer)
{
    resting_.clear();
    Pens pens(sprites);
    const Cell* pointed = view.field().cell(pointer.row, pointer.col);
    eachCell(view, [&](const Cell& cell, const FieldView::Look& look, bool isHover) {
        if (!isHover && !cell.turnHighlight && &cell != pointed) addFace(resting_, pens, cell, look);
    });
}

void FieldRenderer::drawResting(const BoardSprites& sprites) const { resting_.draw(sheetOf(sprites.flower)); }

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

void FieldRenderer::drawRestingWithin(const BoardSprites& sprites, const LayerCache::Area& area)
{
    flowers_.addFrom(resting_, [&](const float* face) {
        const LayerCache::Area box = boxOf(face, 1.0f);
        return box.right > area.left && box.left < area.right && box.bottom > area.top && box.top < area.bottom;
    });
    flowers_.flush(sheetOf(sprites.flower));
}

void FieldRenderer::flushFlowersAndCoins(const BoardSprites& sprites)
{
    flowers_.flush(sheetOf(sprites.flower));
    coins_.flush(sheetOf(sprites.coin));
}

void FieldRenderer::drawActive(const FieldView& view, const BoardSprites& sprites, Field::Position pointer)
{
    Pens pens(sprites);
    const Cell* hovered = addActive(view, pens, pointer, flowers_, coins_);
    flushFlowersAndCoins(sprites);
    if (hovered) {
        const Field::Position hover = view.hover();
        const FieldView::Look look = view.look(hover.row, hover.col);
        addFace(flowers_, pens, *hovered, look);
        addCoins(coins_, pens, *hovered, look);
        flushFlowersAndCoins(sprites);
    }
    for (const Field::FlyingCoin& coin : view.field().coinsInFlight()) addFlying(coins_, pens, *coin.sprite);
    coins_.flush(sheetOf(sprites.insect));
}

std::vector<LayerCache::Area> FieldRenderer::activeAreas(const FieldView& view, const BoardSprites& sprites,
                                                         Field::Position pointer, float margin) const
{
    const Field& field = view.field();
    // The same flowers, coins and insects as drawActive, in one batch: only their corners count.
    Pens pens(sprites);
    SpriteBatch& all = measured_;
    all.clear();
    if (const Cell* hovered = addActive(view, pens, pointer, all, all)) {
        const Field::Position hover = view.hover();
        const FieldView::Look look = view.look(hover.row, hover.col);
        addFace(all, pens, *hovered, look);
        addCoins(all, pens, *hovered, look);
    }
    for (const Field::FlyingCoin& coin : field.coinsInFlight()) addFlying(all, pens, *coin.sprite);
    std::vector<LayerCache::Area> areas;
    const std::vector<float>& v = all.vertices();
    for (size_t i = 0; i + SpriteBatch::kSpriteFloats <= v.size(); i += SpriteBatch::kSpriteFloats)
        areas.push_back(boxOf(&v[i], margin));
    all.clear();
    return areas;
}

LayerCache::Area FieldRenderer::flyingArea(const FlyingSprite& flight, const BoardSprites& sprites, float margin)
{
    Pens pens(sprites);
    SpriteBatch one;
    addFlying(one, pens, flight);
    return boxOf(one.vertices().data(), margin);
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

void FieldRenderer::drawOutlined(const FieldView& view, const BoardSprites& sprites,
                                 const std::vector<Field::Position>& cells)
{
    Pens pens(sprites);
    // Every silhouette (black, a little larger) first, so that no outline
    // covers a neighbouring flower of the preview; then the flowers themselves.
    for (const float extra : {2.0f, 0.0f}) {
        for (const Field::Position& p : cells) {
            if (const Cell* cell = view.field().cell(p.row, p.col)) {
                const FieldView::Look look = view.look(p.row, p.col);
                addFace(flowers_, pens, *cell, look, extra);
                addCoins(coins_, pens, *cell, look);
            }
        }
        flushFlowersAndCoins(sprites);
    }
}
