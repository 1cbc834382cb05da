/*
 * Polls the window through waitFor, with a predicate that sorts each picture into the enter-name
 * dialog, a finished level or the player's turn. RestingBoard keeps the previous reading and when
 * it last changed across calls of that predicate; it is forgotten whenever the screen is not in
 * play, so a board from before cannot match. chooseColour presses a colour's digit key and waits
 * for the bonus buttons to go grey.
 */
#include "e2e/Turn.h"

#include "e2e/Looks.h"

namespace e2e {

bool RestingBoard::same(const Image& s, int width)
{
    Board now = Board::read(s, width);
    // Both readings must be complete, so the first look after forget() is never the same.
    const bool same = now.complete(2) && last_.complete(2) && now.differences(last_) <= 2;
    // Any mismatch restarts the clock, so restingMs() is the time since the last differing
    // reading.
    if (!same) since_ = std::chrono::steady_clock::now();
    last_ = std::move(now);
    return same;
}

bool emptyPurseShows(const Image& s, const GameText& text)
{
    return looks::gameScreen(s) && text.showsEmptyPurse(s) && text.readMessage(s) == Message::None;
}

std::optional<Turn> nextTurn(const GameRun& game, const GameText& text, int width, int scale, int timeoutMs)
{
    Turn last;
    RestingBoard board;
    const Image shot = game.waitFor(
        [&](const Image& raw) {
            Turn now;
            // Reduced to the canvas size, since the looks' coordinates are canvas points.
            now.shot = scale > 1 ? raw.reduced(scale) : raw;
            const Image& s = now.shot;
            if (looks::nameDialog(s)) {
                now.nameDialog = true;
                last = std::move(now);
                return true;
            }
            const bool open = looks::bonusesOpen(s);
            if (!open && !emptyPurseShows(s, text)) {
                now.over = text.readMessage(s) != Message::None;
                board.forget();
                last = std::move(now);
                // A screen out of play with no message keeps the wait going.
                return last.over;
            }
            // With lit bonuses one matching pair is enough; with an empty purse the board must
            // also have rested 2000 ms.
            now.myTurn = board.same(s, width) && (open || board.restingMs() >= kEmptyPurseRestMs);
            now.board = board.board();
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
    // At most five presses, each given two seconds for the bonus buttons to go grey.
    for (int attempt = 0; attempt < 5; ++attempt) {
        game.key(kKeys[colour]);
        const auto moved = [&](const Image& s) { return !looks::bonusesOpen(scale > 1 ? s.reduced(scale) : s); };
        if (!game.waitFor(moved, 2000).empty()) return true;
    }
    return false;
}

}  // namespace e2e
