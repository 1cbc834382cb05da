#pragma once
#include "rules/BonusEffect.h"
#include "rules/Field.h"
#include "rules/Player.h"
#include "rules/RulesResources.h"
#include "rules/SoloGoal.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

class PropertyFile;

// The flow of one game without any drawing, window or sound: the board, the
// two players and the running bonus effects; whose turn it is and the skip
// move; the judgement of each level with score, money and lives; the next
// level; bonus purchases; and the saved game. Moves come in as data (a
// board cell or a colour); what happened comes back as results and events,
// so the game screen can play the sounds and show the messages.
class GameSession {
public:
    // Game types.
    enum Type : int { kClassic = 0, kAdvanced = 1, kMoving = 2 };
    // What the game's owner hears of (takeEvents).
    enum class Event {
        kSnapshot,       // a human turn began: the saved game has changed
        kLevelWon,       // the level is decided for the human (a tie included)
        kLifeLost,       // the level is lost and will be played again
        kLifeBought,     // lost with no life left: a life was bought with the money
        kGameOver,       // lost with no life and no money for one
        kLevelStarted,   // the next level (or the same again) has been built
        kGameEnded,      // the outro after the game over has finished
    };
    // What a chosen cell or colour did.
    enum class MoveResult {
        kMoved,        // the move is made
        kNotAllowed,   // a colour a start cell has (the wrong-colour sound played)
        kIgnored,      // not a move now: not the human's turn, the board busy, a bonus flying, off the board
    };
    // What a game needs besides its type.
    struct Config {
        int levelCount = 20;                              // mask files in the type's level set
        std::array<int, 11> prices{};                     // cents, in BonusEffect::Kind order
        RulesResources resources;                         // pictures, sounds and level files
    };
    // A new game's money and lives.
    static constexpr int kStartMoney = 25;
    static constexpr int kStartLives = 3;

    // The price keys of the game configuration ("dat/game.txt"), in BonusEffect::Kind order.
    static const std::array<const char*, 11> kPriceKeys;
    // The bonus prices of a game configuration (0 for a missing key).
    static std::array<int, 11> readPrices(const PropertyFile& config);

    // A new game of a type (another value plays classic) at level 0. Every
    // random draw of the game comes from `random` (the game's generator,
    // which must outlive the session): one seed replays the game exactly.
    GameSession(int gameType, Config config, Random& random);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Starts afresh at a level: new players (25 cents, 3 lives), score 0, new board.
    void restartAtLevel(int level);

    // ---- per frame ----
    // Marks whose turn it is on the board; true when the current player's
    // mark could be set (the board takes it only while idle or settling).
    bool highlightTurn();
    // One frame of `dt` ms: effects, board, current player, turn change,
    // judgement, next level.
    void update(float dt);
    // The events since the last call, oldest first.
    std::vector<Event> takeEvents();
    // How long before the end of the last frame the board and the bonuses
    // came to be as they are (the board's state began, the last bonus left).
    float restingFor() const { return std::min(field_->stateAge(), effectsEndedAgo_); }

    // ---- the human's choices ----
    // The current player's choice of a board cell (the caller resolved the point).
    MoveResult playCell(int row, int col);
    // The current player's choice of a colour 0..5.
    MoveResult playColour(int colour);
    // The human's turn on an idle, undecided board of a running game: bonuses may be bought.
    bool bonusesOpen() const;
    // Whether a bonus can be bought now: open, affordable, something to act
    // on, and no second skip move in one turn.
    bool canBuy(BonusEffect::Kind kind) const;
    // Pays for a bonus and starts its effect; false (nothing paid) when it cannot be bought.
    bool buyBonus(BonusEffect::Kind kind);
    // The level is decided, the board rests and no bonus flies: a click may go on.
    bool awaitsContinue() const;
    // Starts the level's outro (after the click or the name entry).
    void startOutro() { field_->startOutro(); }

    // ---- save and restore ----
    // Writes the game as it was at its last snapshot (type, score, money,
    // lives, board); a game that is over writes nothing.
    void save(PropertyFile& file) const;
    // Rebuilds a saved game at its snapshot; false, with the game as it was,
    // when the type or the board is not valid. Negative numbers count as 0.
    bool restore(const PropertyFile& file);

    // ---- state ----
    int gameType() const { return gameType_; }
    Field& field() { return *field_; }
    const Field& field() const { return *field_; }
    // The human player (index 0), or null while the players are being replaced.
    Player* human() const { return players_.empty() ? nullptr : players_[0].get(); }
    const std::vector<std::unique_ptr<Player>>& players() const { return players_; }
    int currentPlayer() const { return currentPlayer_; }
    int totalScore() const { return totalScore_; }
    // The score so far plus the human's zone now.
    int currentScore() const;
    int humanZone() const;
    int computerZone() const;
    bool isGameOver() const { return gameOver_; }
    bool lifeLost() const { return lifeLost_; }
    bool opponentSkips() const { return opponentSkips_; }
    int opponentStrength() const { return opponentStrength_; }
    // The solo garden (the moving game): the level's goal, the moves made
    // in it and the points of the level last completed.
    const SoloGoal& soloGoal() const { return soloGoal_; }
    int soloMoves() const { return soloMoves_; }
    int soloPoints() const { return soloPoints_; }
    int price(BonusEffect::Kind kind) const { return config_.prices[static_cast<size_t>(kind)]; }
    const std::vector<std::unique_ptr<BonusEffect>>& effects() const { return effects_; }

private:
    // Score, money and lives as they were when the board's snapshot was taken.
    struct Kept {
        int score = 0;
        int money = kStartMoney;
        int lives = kStartLives;
        int soloMoves = 0;
    };
    void createPlayers();
    void nextLevel();
    void updateEffects(float dt);
    // Hands the turn on when the current player has moved; true when it did.
    bool changeTurn();
    void judgeLevel(bool wasFinished);
    // The solo garden after each move: completed, lost, or on to the next move.
    void judgeSoloMove();
    // The level's outcome: won, or lost with a life, the bought last life or the game over.
    void decide(bool lost);
    // A new board of the solo garden: its goal measured, no move made.
    void startSoloLevel();
    // Keeps score, money and lives with a snapshot the board has just taken.
    void noteSnapshot();
    MoveResult resultOf(const Player& mover, int turnStateBefore) const;

    int gameType_;
    Config config_;
    std::unique_ptr<Field> field_;
    std::vector<std::unique_ptr<Player>> players_;
    std::vector<std::unique_ptr<BonusEffect>> effects_;
    std::vector<Event> events_;
    int currentPlayer_ = 0;
    bool gameOver_ = false;
    bool lifeLost_ = false;
    bool opponentSkips_ = false;
    bool judged_ = false;
    int opponentStrength_ = 0;
    int totalScore_ = 0;
    SoloGoal soloGoal_;
    int soloMoves_ = 0;
    int soloPoints_ = 0;
    Kept kept_;
    unsigned snapshotsSeen_ = 0;
    // How long ago the last running bonus finished, and the current player's turn began.
    float effectsEndedAgo_ = 0.0f;
    float turnAge_ = 0.0f;
};
