/*
 * Flies a flock of copied sprites over the menus. Each dragon starts below the bottom edge and
 * heads upward on a course that bends by its turn rate. updateFlock advances every dragon,
 * sometimes draws it a new turn rate, and puts a dragon that has left the box back below the
 * screen at a random x. area gives the square a dragon can cover at any angle, for the window's
 * repaint areas.
 */
#include "menus/MenuDragon.h"

#include "core/Canvas.h"
#include "media/Sprite.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// The size of the flock that flock() builds.
constexpr int kFlockSize = 10;
constexpr float kDegreesToRadians = 3.14159f / 180.0f;
// A dragon outside this box has left the screen.
constexpr float kLeft = -50.0f, kTop = -50.0f, kRight = 850.0f, kBottom = 750.0f;

// The draw modulo 200, less 100, is divided by the divisor: a draw of 150 with divisor 200 gives
// 0.25 degrees per step.
float randomTurnRate(Random& random, float divisor) { return static_cast<float>(random.next() % 200 - 100) / divisor; }

}  // namespace

MenuDragon::MenuDragon(const Sprite* prototype, Random& random)
{
    if (prototype) {
        // Each dragon owns its own copy of the prototype, so frame time, group and animation are
        // per dragon.
        sprite_ = std::make_unique<Sprite>(*prototype);
        sprite_->setFrameTime(10);
        sprite_->setGroup(random.next() % 3);
        sprite_->setBlend(true);
        // The sprite stays at the origin; draw places and turns it with the matrix.
        sprite_->setPosition(0.0f, 0.0f, 0.0f);
    }
    // The dragon starts at a random x and 0 to 99 below the canvas height, so dragons come in at
    // different times.
    position_ = {static_cast<float>(random.next() % kCanvasWidth), static_cast<float>(kCanvasHeight + random.next() % 100), 0.0f};
    // The speed is drawn from 1.00 up to 1.99.
    speed_ = static_cast<float>(random.next() % 100) / 100.0f + 1.0f;
    turnRate_ = randomTurnRate(random, 200.0f);
}

MenuDragon::~MenuDragon() = default;
MenuDragon::MenuDragon(MenuDragon&&) noexcept = default;
MenuDragon& MenuDragon::operator=(MenuDragon&&) noexcept = default;

std::vector<MenuDragon> MenuDragon::flock(const Sprite* prototype, Random& random)
{
    std::vector<MenuDragon> dragons;
    dragons.reserve(kFlockSize);
    for (int i = 0; i < kFlockSize; ++i) dragons.emplace_back(prototype, random);
    return dragons;
}

void MenuDragon::updateFlock(std::vector<MenuDragon>& dragons, float dt, Random& random)
{
    for (MenuDragon& d : dragons) {
        d.advance(dt);
        // One draw in 20, the remainder 11, gives a new turn rate; dividing by 100 allows twice
        // the initial range.
        if (random.next() % 20 == 11) d.turnRate_ = randomTurnRate(random, 100.0f);
        const Vec3& p = d.position_;
        // A dragon outside the box returns 50 below the canvas at a random x, keeping its angle
        // and turn rate.
        if (p.y < kTop || p.x < kLeft || p.y > kBottom || p.x > kRight)
            d.position_ = {static_cast<float>(random.next() % kCanvasWidth), kCanvasHeightUnits + 50.0f, 0.0f};
    }
}

void MenuDragon::drawFlock(const std::vector<MenuDragon>& dragons)
{
    for (const MenuDragon& d : dragons) d.draw();
}

void MenuDragon::advance(float dt)
{
    // The movement is counted in 6 ms steps: dt 12 gives k 2.
    const float k = dt / 6.0f;
    angle_ += k * turnRate_;
    // The angle is held within -360 to 360.
    if (angle_ > 360.0f) angle_ -= 360.0f;
    if (angle_ < -360.0f) angle_ += 360.0f;
    const float radians = angle_ * kDegreesToRadians;
    position_.x += std::sin(radians) * k * speed_;
    // At angle 0 the dragon moves straight to smaller y, k * speed per call; at 90 it moves to
    // larger x.
    position_.y -= std::cos(radians) * k * speed_;
    if (sprite_) sprite_->update(dt);
}

void MenuDragon::draw() const
{
    if (!sprite_) return;
    glPushMatrix();
    glTranslatef(position_.x, position_.y, position_.z);
    glRotatef(angle_, 0.0f, 0.0f, 1.0f);
    sprite_->draw();
    glPopMatrix();
}

View::CanvasArea MenuDragon::area() const
{
    // The sprite is centred on the position and turns about it: its half
    // diagonal reaches every way.
    const float reach = sprite_ ? std::hypot(sprite_->frameWidth(), sprite_->frameHeight()) / 2.0f + 1.0f : 0.0f;
    return {position_.x - reach, position_.y - reach, position_.x + reach, position_.y + reach};
}
