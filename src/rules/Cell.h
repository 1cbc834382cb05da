#pragma once
#include "core/StepCounter.h"
#include "core/Vec3.h"
#include "media/Sprite.h"

#include <memory>

// One flower of the board. The field owns its cells; the renderer reads them.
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
    // The tick the scale, pulse and turning animations count in, in milliseconds.
    static constexpr float kTickMs = 6.0f;
    // Speed of a sliding cell in the moving game, canvas units per millisecond.
    static constexpr float kSlideSpeed = 0.25f;

    // A new cell centred at `centre` with display size `size`. Draws its
    // animation rate, turning direction and angle from the shared generator.
    Cell(const Sprite* flowerPrototype, const Vec3& centre, float size);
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
    // Puts a coin of kind 0..4 on the cell (new coin sprite), or removes it
    // with -1 (its sprite is kept a moment as the previous coin).
    void setCoin(int kind, const Sprite* coinPrototype);
    // One frame of animation: dt milliseconds; the ticks' fraction a frame
    // leaves over counts towards the next frame.
    void update(float dt);

    // Sprite instances for the renderer (never null).
    Sprite& flower() { return *flower_; }
    const Sprite& flower() const { return *flower_; }
    // The coin's sprite, or null without a coin.
    const Sprite* coinSprite() const { return coinSprite_.get(); }
    // The sprite of the coin taken last, while it fades; else null.
    const Sprite* previousCoinSprite() const { return previousCoin_.get(); }
    // 1 when the previous coin was just taken, falling to 0 as it fades.
    float previousCoinFade() const { return previousCoinTime_ / kPreviousCoinTime; }
    // Colour whose frames the flower shows now (switches mid-animation).
    int shownColour() const { return shownColour_; }

    int animState = kIdle;
    float scale = 1.0f;
    float scaleSpeed = 0.0f;
    bool isHole = false;
    bool awake = true;
    bool turnHighlight = false;
    float displaySize = 0.0f;
    float pulse = 1.0f;
    int colour = 0;
    int coin = -1;
    bool changed = false;
    float rotation = 0.0f;
    float rotationSpeed = 0.5f;
    float delay = 0.0f;
    Vec3 position;
    Vec3 slideTarget;
    bool leaving = false;

private:
    void showFrame(int frame);

    std::unique_ptr<Sprite> flower_;
    std::unique_ptr<Sprite> coinSprite_;
    std::unique_ptr<Sprite> previousCoin_;
    float previousCoinTime_ = 0.0f;
    int shownColour_ = 0;
    int frameTime_ = 15;      // milliseconds per frame of the change animation
    float changeTime_ = 0.0f; // time into the change animation
    StepCounter ticks_{kTickMs};      // the scale when idle, the pulse and the turning
    StepCounter scaleTicks_{kTickMs}; // appearing and disappearing, from the end of their delay
};
