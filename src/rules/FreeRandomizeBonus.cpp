/*
 * Sends the insect to a random free cell. On landing, it gives every free cell a random colour,
 * each delayed by waveDelay from the landing point, clears the coins on cells the zone matrix
 * marks -4 or -5, and then starts the board settling.
 */
#include "rules/FreeRandomizeBonus.h"

#include "core/Random.h"

FreeRandomizeBonus::FreeRandomizeBonus(Field& field) : BonusEffect(field)
{
    const std::vector<Field::Position> candidates = freeCells(field, -1);
    if (candidates.empty()) {
        launchEmpty();
        return;
    }
    // The modulo maps the draw onto the candidates, and the empty case has already returned.
    const Field::Position t = candidates[static_cast<size_t>(field_.random().next()) % candidates.size()];
    launch(field.centre(t.row, t.col));
}

void FreeRandomizeBonus::apply()
{
    const Vec3 landing = flight().position;
    for (const Field::Position& p : freeCells(field_, -1)) randomizeCell(p.row, p.col, waveDelay(p.row, p.col, landing));
    const ColourMatrix zones = field_.zoneMatrix();
    for (int r = 0; r < field_.rows(); ++r)
        for (int c = 0; c < field_.rowLength(r); ++c) {
            const int v = zones.get(r, c);
            if (v == -4 || v == -5) field_.setCoin(r, c, -1);
        }
    field_.beginSettling();
}
