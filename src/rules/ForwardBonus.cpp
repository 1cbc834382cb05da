/*
 * Paints the human's colour into the cells the insect crosses to the right of a frontier column in
 * the middle row. The constructor finds that column and launches the insect there; update then
 * paints each newly entered cell.
 */
#include "rules/ForwardBonus.h"

ForwardBonus::ForwardBonus(Field& field, int cells)
    : BonusEffect(field), cellsAllowed_(cells), zones_(std::make_unique<ColourMatrix>(field.zoneMatrix()))
{
    const Field::Position h = field.humanStart();
    humanColour_ = field.colourCode(h.row, h.col);
    frontierRow_ = field.grid().middle();
    // The loop keeps the last match, so frontierCol_ ends up as the rightmost column holding -4;
    // if no column matches, it stays -1.
    for (int c = 0; c < field.rowLength(frontierRow_); ++c)
        if (zones_->get(frontierRow_, c) == -4) frontierCol_ = c;
    if (frontierCol_ < 0) {
        launchEmpty();
        return;
    }
    currentCol_ = frontierCol_;
    launch(field.centre(frontierRow_, frontierCol_));
}

bool ForwardBonus::update(float dt)
{
    const bool done = BonusEffect::update(dt);
    if (done || !applied() || !painting_ || currentCol_ - frontierCol_ >= cellsAllowed_ || !field_.playing())
        return done;
    const Field::Position p = field_.cellAt(flight().position.x, flight().position.y);
    // Comparing with currentCol_ stops a cell from being painted again on every frame the insect
    // spends over it.
    if (p.col <= frontierCol_ || p.col == currentCol_ || zones_->get(p.row, p.col) == -5) return done;
    if (!field_.valid(p.row, p.col) || field_.isHole(p.row, p.col)) {
        painting_ = false;
        return done;
    }
    field_.repaintCell(p.row, p.col, humanColour_, true);
    currentCol_ = p.col;
    return done;
}
