#include "e2e/Turn.h"

#include "e2e/Looks.h"

namespace e2e {

std::optional<Turn> nextTurn(const GameRun& game, const GameText& text, int width, int scale, int timeoutMs)
{
    Turn last;
    const Image shot = game.waitFor(
        [&](const Image& raw) {
            Turn now;
            now.shot = scale > 1 ? raw.reduced(scale) : raw;
            const Image& s = now.shot;
            if (looks::nameDialog(s)) {
                now.nameDialog = true;
                last = std::move(now);
                return true;
            }
            if (!looks::bonusesOpen(s)) {
                now.over = text.readMessage(s) != Message::None;
                last = std::move(now);
                return last.over;
            }
            now.board = Board::read(s, width);
            // The game draws its pointer where the mouse was last pressed,
            // so one or two flowers may flicker under it.
            now.myTurn = now.board.complete(2) && last.board.complete(2) && now.board.differences(last.board) <= 2;
            last = std::move(now);
            return last.myTurn;
        },
        timeoutMs);
    if (shot.empty()) return std::nullopt;
    return last;
}

bool chooseColour(const GameRun& game, int colour, int scale)
{
    static const char* const kKeys[6] = {"1", "2", "3", "4", "5", "6"};
    if (colour < 0 || colour >= 6) return false;
    for (int attempt = 0; attempt < 5; ++attempt) {
        game.key(kKeys[colour]);
        const auto moved = [&](const Image& s) { return !looks::bonusesOpen(scale > 1 ? s.reduced(scale) : s); };
        if (!game.waitFor(moved, 2000).empty()) return true;
    }
    return false;
}

}  // namespace e2e
