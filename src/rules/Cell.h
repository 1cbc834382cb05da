#pragma once
#include "core/FrameClock.h"
#include "core/StepCounter.h"
#include "core/Vec3.h"

#include <array>

class Random;

// One flower of the board. The field owns its cells; the game's view reads
// them: the frame of the flower sheet and the frames the coins' animations
// moved on are numbers here, the pictures are the view's, and so is how large
// a flower is shown and how it turns.
// A cell keeps a colour even when it is a hole, but a hole never counts, is
// never painted and blocks every flood.
class Cell {
public:
    // Animation states.
    enum Anim { kIdle = 0, kChanging = 1, kAppearing = 2, kDisappearing = 3, kSliding = 4, kGone = 5 };
    // Frames of the flower sheet: each colour is one group; frames 0..6 are the
    // change animation (0 the open flower, 3 the closed bud where the colour
    // switches), frame 7 is drawn for a hole.
    static constexpr int kChangeFrames = 7;
    static constexpr int kHoleFrame = 7;
    // How long a taken coin stays visible while it fades, in milliseconds.
    static constexpr float kPreviousCoinTime = 400.0f;
    // The tick the scale animation counts in (and the view's animations with
    // it), in milliseconds.
    static constexpr float kTickMs = 6.0f;
    // Speed of a sliding cell in the moving game, canvas units per millisecond.
    static constexpr float kSlideSpeed = 0.25f;

    // A coin's animation: its kind (-1 for no coin), where it is drawn and
    // the frames its animation moved on since the coin was put down.
    struct CoinAnimation {
        int kind = -1;
        Vec3 position;
        int framesRun = 0;
        FrameClock clock;
    };

    // A new cell centred at `centre`, `size` wide on the board, known as `id`
    // (the field gives each cell of a game its own). Draws its animation rate
    // and its variety from `random` (the board's generator, which must outlive
    // the cell) and its coins' rates later.
    Cell(const Vec3& centre, float size, Random& random, unsigned id = 0);
    virtual ~Cell();
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    // A move's repaint: ignored on a hole; stores the colour, flags the cell as
    // changed and restarts its change animation (shown once the state is 1).
    void paint(int newColour);
    // Generation and restore: the colour and its frames, nothing else.
    void setColour(int newColour);
    // Waits `delayMs`, then plays the change animation (state 1).
    void startChange(float delayMs);
    // Grows from nothing after `delayMs` (state 2).
    void startAppearing(float delayMs);
    // Shrinks to nothing after `delayMs` (state 3).
    void startDisappearing(float delayMs);
    // Slides to `target` (state 4); a leaving cell shrinks as it goes.
    void startSlide(const Vec3& target, bool isLeaving);
    // Puts a coin of kind 0..4 on the cell (its animation starts afresh, at a
    // rate drawn from the board's generator), or removes it with -1 (it is
    // kept a moment as the previous coin).
    void setCoin(int kind);
    // One frame of animation: dt milliseconds; the ticks' fraction a frame
    // leaves over counts towards the next frame.
    void update(float dt);

    // The frame of the flower sheet shown now (in the group of shownColour()).
    int flowerFrame() const { return flowerFrame_; }
    // The coin on the cell (kind -1 without one), drawn at the cell's position.
    const CoinAnimation& coinAnimation() const { return coin_; }
    // The coin taken last, while it fades (kind -1 once it has gone).
    const CoinAnimation& previousCoin() const { return previousCoin_; }
    // 1 when the previous coin was just taken, falling to 0 as it fades.
    float previousCoinFade() const { return previousCoinTime_ / kPreviousCoinTime; }
    // Colour whose frames the flower shows now (switches mid-animation).
    int shownColour() const { return shownColour_; }
    // The cell's own number: it stays with the cell when the board shifts.
    unsigned id() const { return id_; }
    // Two numbers drawn for the cell when it is made, for the view to vary
    // its flower by. They are drawn here, with the cell's other draws, so that
    // a seed replays the same game whether anything shows it or not.
    const std::array<int, 2>& variety() const { return variety_; }
    // How many ticks the last update() counted.
    int ticksLastFrame() const { return ticksLastFrame_; }
    // How long the cell has rested since its last change, appearance,
    // disappearance or slide ended, counted to the end of the last frame
    // (0 while one runs): the board knows when within a frame it came to rest.
    float restedFor() const { return restedFor_; }

    int animState = kIdle;
    float scale = 1.0f;
    float scaleSpeed = 0.0f;
    bool isHole = false;
    bool awake = true;
    bool turnHighlight = false;
    int colour = 0;
    int coin = -1;
    bool changed = false;
    float delay = 0.0f;
    Vec3 position;
    Vec3 slideTarget;
    bool leaving = false;

private:
    void showFrame(int frame);

    unsigned id_ = 0;
    float size_ = 0.0f;
    std::array<int, 2> variety_{};
    int ticksLastFrame_ = 0;

    Random& random_;
    int flowerFrame_ = 0;
    CoinAnimation coin_;
    CoinAnimation previousCoin_;
    float previousCoinTime_ = 0.0f;
    int shownColour_ = 0;
    int frameTime_ = 15;      // milliseconds per frame of the change animation
    float changeTime_ = 0.0f; // time into the change animation
    float restedFor_ = 0.0f;
    StepCounter ticks_{kTickMs};      // the scale when idle
    StepCounter scaleTicks_{kTickMs}; // appearing and disappearing, from the end of their delay
};
