#pragma once
#include "core/Random.h"
#include "core/Vec3.h"
#include "core/View.h"

#include <memory>
#include <vector>

class Sprite;

// One of the dragons that fly over the menu windows: a copy of the
// "menu_dragon" sprite that drifts upward on a slowly bending course and
// comes back in from below once it has left the screen.
class MenuDragon {
public:
    // A dragon below the bottom edge with a look, speed and turn rate drawn
    // from `random`. Without a prototype it flies but draws nothing.
    MenuDragon(const Sprite* prototype, Random& random);
    ~MenuDragon();
    MenuDragon(MenuDragon&&) noexcept;
    MenuDragon& operator=(MenuDragon&&) noexcept;

    // The flock every menu window shows: ten dragons from the menu resources' prototype (may be null).
    static std::vector<MenuDragon> flock(const Sprite* prototype, Random& random);
    // Moves every dragon, sometimes changes its turn rate and brings back those that left the screen.
    static void updateFlock(std::vector<MenuDragon>& dragons, float dt, Random& random);
    // Draws the flock (a window whose settings hide the dragons lets them fly on unseen).
    static void drawFlock(const std::vector<MenuDragon>& dragons);

    // Turns and moves by dt milliseconds (in steps of 6 ms) and animates the sprite.
    void advance(float dt);
    // Draws the sprite at the position, turned by the angle.
    void draw() const;
    // The canvas area the dragon covers when drawn, at any angle.
    View::CanvasArea area() const;

    const Vec3& position() const { return position_; }
    void setPosition(const Vec3& p) { position_ = p; }
    float speed() const { return speed_; }
    float angle() const { return angle_; }
    float turnRate() const { return turnRate_; }
    void setTurnRate(float rate) { turnRate_ = rate; }
    void setAngle(float angle) { angle_ = angle; }
    void setSpeed(float speed) { speed_ = speed; }

private:
    std::unique_ptr<Sprite> sprite_;
    Vec3 position_;
    float speed_ = 1.0f;
    float angle_ = 0.0f;
    float turnRate_ = 0.0f;
};
