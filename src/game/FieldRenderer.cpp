#include "game/FieldRenderer.h"

#include "media/Sprite.h"
#include "media/Texture.h"
#include "rules/Cell.h"
#include "rules/FlyingSprite.h"

#include <GL/gl.h>

namespace {

// A coin covers this part of its cell.
constexpr float kCoinShare = 0.6f;
// Marks of the preview's matrices.
constexpr int kOldZone = -4;
constexpr int kNewZone = -6;

// Draws a sprite at its own position, scaled about it to `size` wide and
// turned by `angle` degrees.
void drawSprite(const Sprite& sprite, float size, float angle, bool bind)
{
    const Vec3& p = sprite.position();
    const float k = sprite.frameWidth() > 0.0f ? size / sprite.frameWidth() : 1.0f;
    glPushMatrix();
    glTranslatef(p.x, p.y, p.z);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    glScalef(k, k, 1.0f);
    glTranslatef(-p.x, -p.y, -p.z);
    sprite.draw(bind);
    glPopMatrix();
}

void startBlending()
{
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

void FieldRenderer::drawFace(Cell& cell, bool bind, float extraSize)
{
    // Sprites that blend switch blending off after drawing.
    glEnable(GL_BLEND);
    glColor4f(extraSize > 0.0f ? 0.0f : 1.0f, extraSize > 0.0f ? 0.0f : 1.0f, extraSize > 0.0f ? 0.0f : 1.0f,
              cell.scale);
    Sprite& flower = cell.flower();
    const int frame = flower.frame();
    if (cell.isHole) flower.setFrame(Cell::kHoleFrame);
    drawSprite(flower, cell.displaySize * cell.pulse + extraSize, cell.rotation, bind);
    if (cell.isHole) flower.setFrame(frame);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void FieldRenderer::drawCoins(const Cell& cell)
{
    if (cell.isHole) return;
    const float size = cell.displaySize * kCoinShare;
    if (const Sprite* coin = cell.coinSprite()) {
        glEnable(GL_BLEND);
        glColor4f(1.0f, 1.0f, 1.0f, cell.scale);
        drawSprite(*coin, size, 0.0f, true);
    }
    if (const Sprite* previous = cell.previousCoinSprite()) {
        glEnable(GL_BLEND);
        glColor4f(1.0f, 1.0f, 1.0f, cell.scale * cell.previousCoinFade());
        drawSprite(*previous, size, 0.0f, true);
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void FieldRenderer::drawFlying(const FlyingSprite& flight)
{
    startBlending();
    const Sprite& sprite = flight.sprite();
    drawSprite(sprite, sprite.frameWidth(), flight.angle, true);
}

void FieldRenderer::draw(Field& field)
{
    startBlending();
    const Sprite* sheet = field.resources().flower;
    if (sheet && sheet->texture()) sheet->texture()->bind();
    const Field::Position hover = field.hover();
    const bool hasHover = field.valid(hover.row, hover.col);
    auto eachCell = [&](auto f) {
        for (int r = 0; r < field.rows(); ++r)
            for (int c = 0; c < field.rowLength(r); ++c)
                if (Cell* cell = field.cell(r, c)) f(*cell, hasHover && hover == Field::Position{r, c});
    };
    eachCell([](Cell& cell, bool isHover) {
        if (!isHover && !cell.turnHighlight) drawFace(cell, false);
    });
    eachCell([](Cell& cell, bool) {
        if (cell.turnHighlight) drawFace(cell, false);
    });
    eachCell([](Cell& cell, bool isHover) {
        if (!isHover) drawCoins(cell);
    });
    if (hasHover) {
        Cell* cell = field.cell(hover.row, hover.col);
        drawFace(*cell, true);
        drawCoins(*cell);
    }
    for (const Field::FlyingCoin& coin : field.coinsInFlight()) drawFlying(*coin.sprite);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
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
    startBlending();
    for (const Field::Position& p : cells) {
        Cell* cell = field.cell(p.row, p.col);
        if (!cell) continue;
        drawFace(*cell, true, 2.0f);   // the black silhouette, a little larger
        drawCoins(*cell);
        drawFace(*cell, true);
        drawCoins(*cell);
    }
}
