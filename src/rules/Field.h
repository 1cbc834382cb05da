#pragma once
#include "core/FileData.h"
#include "core/Random.h"
#include "rules/Cell.h"
#include "rules/ColourMatrix.h"
#include "rules/FlyingSprite.h"
#include "rules/HexGrid.h"
#include "rules/RulesResources.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PropertyFile;

// The board of one level: the cells, the players' start cells, the level's
// generation from its mask file, the moves and captures, the per-frame
// animation and the snapshot a saved game keeps. Runs without any drawing;
// the game screen draws what it holds.
class Field {
public:
    // Field states.
    enum State { kIdle = 0, kSettling = 1, kShifting = 2, kIntro = 3, kOutro = 4, kCleared = 5 };
    static constexpr int kColourCount = 6;
    // A level changes within two seconds of the player's click: the flowers
    // leave within this spread of delays, the next ones appear within that,
    // and the insects of the intro fly this many times an insect's pace.
    static constexpr int kOutroSpreadMs = 400;
    static constexpr int kIntroSpreadMs = 500;
    static constexpr float kIntroFlightPace = 3.0f;
    // Value in cents of each coin kind.
    static constexpr int kCoinValues[5] = {1, 5, 10, 25, 100};

    struct Position {
        int row = -1;
        int col = -1;
        bool operator==(const Position&) const = default;
    };
    // A coin taken by the last move, until the list is drained.
    struct CollectedCoin {
        int kind = 0;
        Vec3 centre;
        float size = 0.0f;
    };
    // A coin carried in during the level intro; kind -1 once dropped.
    struct FlyingCoin {
        std::unique_ptr<FlyingSprite> sprite;
        int kind = -1;
    };

    // A field on the level set in `levelDirectory` ("dat/levels_classic") with
    // `levelCount` mask files; generates level 0. Every random draw of the
    // board, its cells, its insects, the players and the bonuses comes from
    // `random` (the game's generator, which must outlive the field).
    Field(const std::string& levelDirectory, int levelCount, bool isDuel, Random& random,
          RulesResources resources = {});
    ~Field();
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    // ---- queries; positions that are not valid answer -1, false or 0 ----
    const HexGrid& grid() const { return grid_; }
    // The generator the board and everything on it draw from.
    Random& random() const { return random_; }
    int width() const { return grid_.width(); }
    int rows() const { return grid_.rows(); }
    bool valid(int row, int col) const { return grid_.valid(row, col); }
    bool insideGrid(int row, int col) const { return grid_.valid(row, col); }
    int rowLength(int row) const { return grid_.rowLength(row); }
    // Colour 0..5, -1 for no cell, -3 for a hole.
    int colourCode(int row, int col) const;
    bool isHole(int row, int col) const;
    bool changed(int row, int col) const;
    // Size of the connected region of the colour at (row, col); 0 for no colour.
    int zoneSize(int row, int col) const;
    // Cells that are there and are not holes.
    int presentCellCount() const;
    // True for 0..5 when no start cell has that colour now.
    bool colourAllowed(int colour) const;
    // The colour codes of the whole board.
    ColourMatrix colourMatrix() const;
    // The colour codes with the human's zone as -4 and the computer's as -5.
    ColourMatrix zoneMatrix() const;
    // True when the cell right of the human zone's frontier in the middle row
    // is neither a hole nor the computer's zone (the forward bonuses).
    bool canAdvance() const;
    // The cell at a position, or null.
    Cell* cell(int row, int col);
    const Cell* cell(int row, int col) const;
    // Centre of a cell on the canvas.
    Vec3 centre(int row, int col) const { return grid_.centre(row, col); }
    // Cell under a canvas point (check validity afterwards).
    int rowAt(float y) const { return grid_.rowAt(y); }
    int columnAt(float x, float y) const { return grid_.columnAt(x, y); }
    Position cellAt(float x, float y) const { return {grid_.rowAt(y), grid_.columnAt(x, y)}; }
    // The human's start (left end of the middle row) and the computer's (right end).
    Position humanStart() const { return {grid_.middle(), 0}; }
    Position computerStart() const { return {grid_.middle(), grid_.width() - 1}; }

    int state() const { return state_; }
    // How long before the end of the last frame the state began: the board
    // came to rest, or a move, the outro or the level began, within a frame.
    float stateAge() const { return stateAge_; }
    bool finished() const { return finished_; }
    int levelNumber() const { return levelNumber_; }
    int snapshotLevel() const { return snapshotLevel_; }
    int levelCount() const { return levelCount_; }
    bool isDuel() const { return isDuel_; }
    const std::string& pathPattern() const { return pathPattern_; }
    const std::string& snapshot() const { return snapshot_; }
    // How many snapshots have been taken (a new one tells its owner to keep the game's values with it).
    unsigned snapshotCount() const { return snapshotCount_; }
    // True while the level is being played: idle or settling and not yet decided.
    bool playing() const { return (state_ == kIdle || state_ == kSettling) && !finished_; }
    // The cell the first coin of this board was sent to (the tutorial points at it); invalid without coins.
    Position firstCoinCell() const { return firstCoin_; }
    const std::vector<Position>& starts() const { return starts_; }
    const std::vector<CollectedCoin>& collectedCoins() const { return collected_; }
    const std::vector<FlyingCoin>& coinsInFlight() const { return coinsInFlight_; }
    const RulesResources& resources() const { return resources_; }

    // ---- mutators ----
    // A move's repaint of one cell (holes ignore it).
    void paint(int row, int col, int colour);
    // The colour and frames only (generation, restore).
    void setColour(int row, int col, int colour);
    // Puts a coin kind 0..4 on a cell, or removes it with -1.
    void setCoin(int row, int col, int kind);
    // Wakes or puts to sleep a start cell's flower; only in states 0 and 1.
    bool setAwake(int row, int col, bool flag);
    // Marks the start cell whose turn it is; only in states 0 and 1.
    // Reports whether it was applied.
    bool setTurnHighlight(int row, int col, bool flag);
    // A bonus's repaint of one cell: in states 0 and 1 paints it, plays its
    // change now, optionally removes its coin (paying nothing); state 1.
    void repaintCell(int row, int col, int colour, bool removeCoin);
    // Starts the change animation of a cell that was painted, after `delayMs`.
    void startChange(int row, int col, float delayMs);
    // Enters the settling state (after painting cells directly).
    void beginSettling() { enter(kSettling, actAgo_); }
    // Players register their start cells when created and unregister them when destroyed.
    void registerStart(int row, int col);
    void unregisterStart(int row, int col);
    // Empties the collected-coin list.
    void drainCollectedCoins() { collected_.clear(); }
    // Drops the collected coins after the first `count` (another zone took them).
    void keepCollectedCoins(size_t count)
    {
        if (collected_.size() > count) collected_.resize(count);
    }
    // A mouse press during the intro: every coin in flight lands at once.
    void cutIntro();
    // The end of a level: every cell shrinks away (state 4, then 5).
    void startOutro();
    // One frame: cell animations, then the state's step, then the frame hook.
    void update(float dt);
    // Called with the frame's dt at the end of every update(): whatever shows
    // the board follows it there. Empty for none.
    void setFrameHook(std::function<void(float dt)> hook) { frameHook_ = std::move(hook); }
    // When what the rules do next (a move, a bonus's repaint, a new level)
    // happens: `ms` before the time the board's animations have reached
    // (negative: that far into the frame the board is about to run). What it
    // starts is that far along; set it back to 0 (between frames) after.
    void actAgo(float ms) { actAgo_ = ms; }
    // Tells the resources' listener what happened (nothing without one).
    void report(BoardEvent event) const;

    // ---- moves ----
    // Repaints the zone at (r0, c0) in `colour` and captures what it encloses;
    // false (nothing changed) for an invalid start, a bad colour or the zone's own colour.
    bool move(int r0, int c0, int colour);
    // Captures every free region that no longer touches another start's zone.
    void capture(int r0, int c0, int colour);
    // The capture pass after bonus effects, in the start cell's colour.
    void settle(int r0, int c0);
    // The moving game: slides the board `columns` columns to the left.
    void shift(int columns);
    // Decides the level now (the solo garden's judgement): `finished` is set.
    void finish() { finished_ = true; }
    // A headless copy of the board for look-ahead: the level, its cells'
    // colours and holes, the mask and the refill's colour sequence, idle, with
    // no starts, coins, pictures, listener or frame hook. Draws from `random`,
    // which must outlive the copy.
    std::unique_ptr<Field> boardCopy(Random& random) const;

    // ---- levels ----
    // Width of the middle row for a level number.
    static int levelWidth(int levelNumber);
    // The mask file of a level number.
    std::string maskFileName(int levelNumber) const;
    // Builds the board of the current level from its mask file (state 3).
    void generate();
    // Builds the board with the given mask bytes (800 per row; missing bytes
    // count as playable cells).
    void generateFromMask(const uint8_t* mask, size_t size);
    // Index of the mask byte (800 per row) under the centre of (row, col) of
    // `grid`: a 0 there makes the cell a hole. -1 when the centre is off the mask.
    static long maskIndex(const HexGrid& grid, int row, int col);
    // Moves `increment` levels on (0 builds a new board of the same level).
    void advanceLevel(int increment);
    // Builds level `number` (the start of a game): its first coin lands
    // where the tutorial shows it.
    void setLevel(int number);
    // Switches to another level set and rebuilds the current level.
    void changeLevelSet(const std::string& directory, bool duel);
    // Records the board in the snapshot string (and where the refill's
    // colour sequence stood).
    void takeSnapshot();
    // Writes the snapshot and the level set to a saved game.
    void save(PropertyFile& file) const;
    // Rebuilds the board of a saved game. False, with the field unchanged, when
    // the saved state is missing, short or malformed.
    bool restore(const PropertyFile& file);

private:
    size_t slot(int row, int col) const { return static_cast<size_t>(row) * HexGrid::kMaxCols + static_cast<size_t>(col); }
    FileData readMask() const;
    void destroyBoard();
    // A new cell of this board at (row, col), with the next cell number.
    std::unique_ptr<Cell> makeCell(int row, int col);
    void fillEmptySlots(const uint8_t* mask, size_t size);
    // Seeds the refill's colours from the board just built, so the columns
    // that come in depend on the level's board alone, never on the draws the
    // animations made meanwhile.
    void seedRefill();
    void dropCoin(int kind);
    void markStarts(ColourMatrix& m, int r0, int c0) const;
    void captureFreeRegions(ColourMatrix& m, int colour);
    void takeCoin(int row, int col);
    void shiftStep();
    void finishShift();
    void stepState(float dt);
    // Enters a state that began `age` ms before the end of the frame.
    void enter(int state, float age);
    // A waiting time before an animation, less the part of the frame already past.
    float delayed(float ms) const { return ms - actAgo_; }
    // How long before the end of the frame the last cell animation or coin drop ended.
    float restingAge() const;

    Random& random_;
    int state_ = kIntro;
    float stateAge_ = 0.0f;
    float actAgo_ = 0.0f;
    // How long ago the last coin of the intro landed.
    float coinLandedAgo_ = 0.0f;
    std::string pathPattern_;
    int levelCount_ = 0;
    int levelNumber_ = 0;
    int snapshotLevel_ = 0;
    bool finished_ = false;
    bool isDuel_ = false;
    std::vector<Position> starts_;
    HexGrid grid_;
    std::vector<std::unique_ptr<Cell>> cells_;
    unsigned lastCellId_ = 0;
    std::function<void(float dt)> frameHook_;
    RulesResources resources_;
    std::vector<CollectedCoin> collected_;
    std::vector<FlyingCoin> coinsInFlight_;
    int shiftCounter_ = 0;
    FileData mask_;                 // the current level's mask, read once per board
    Random refill_;                 // colours of the cells a shift brings in
    uint32_t refillAtSnapshot_ = 1;
    std::string snapshot_;
    unsigned snapshotCount_ = 0;
    bool firstCoinPending_ = true;
    Position firstCoin_;
};
