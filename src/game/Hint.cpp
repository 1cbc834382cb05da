/*
 * Drives one tutorial hint: update moves hint 0's demonstration sprites, raises the opacity while
 * fading in and lowers it once dismiss has flipped the fade speed, and reports the end when the
 * opacity falls below 0, copying the check box's tick into the hints setting; draw paints the
 * picture at that opacity, and presses go to the box.
 */
#include "game/Hint.h"

#include "core/AppSettings.h"
#include "game/GameResources.h"
#include "media/Sprite.h"
#include "widgets/UiCheckBox.h"

#include <GL/gl.h>

namespace {

// Advances a sprite one frame each `period` ms of its clock, wrapping.
void stepEvery(Sprite* sprite, float& clock, float dt, float period)
{
    if (!sprite) return;
    // Consumes whole periods only and keeps the rest: with period 500, a clock of 400 and dt 700,
    // the sprite steps twice and the clock keeps 100; after the last frame it wraps to 0.
    for (clock += dt; clock >= period; clock -= period)
        sprite->setFrame(sprite->frame() + 1 < sprite->frames() ? sprite->frame() + 1 : 0);
}

void drawAt(Sprite* sprite, float x, float y)
{
    if (!sprite) return;
    sprite->setPosition(x, y, 0.0f);
    sprite->draw(true);
}

}  // namespace

Hint::Hint(UiWindow* parent, GameResources& resources, int index, AppSettings& settings)
    : resources_(resources), settings_(settings), checkBox_(std::make_unique<UiCheckBox>(parent, resources.hintsCheckbox(), 0.0f)),
      index_(index)
{
    // index must lie within resources.hints(); the check box sits at the bottom-right corner of
    // the hint's rectangle.
    const GameResources::HintRect& rect = resources_.hints()[static_cast<size_t>(index_)];
    checkBox_->setPosition(rect.right, rect.bottom, 0.0f);
    checkBox_->setTicked(settings_.showHints);
}

Hint::~Hint() = default;

bool Hint::update(float dt)
{
    if (index_ == 0) {
        stepEvery(resources_.gameplayHint(), gameplayClock_, dt, 1000.0f);
        stepEvery(resources_.halfHint(), halfClock_, dt, 500.0f);
        if (Sprite* coin = resources_.coinHint()) coin->update(dt);
    }
    // With the starting speed 0.1 and dt in ms, the opacity rises by dt/300, so fading in from 0
    // to 1 takes about 300 ms.
    if (fadeSpeed_ > 0.0f && alpha_ < 1.0f) alpha_ += dt / 30.0f * fadeSpeed_;
    // Fading out goes on through 0: a hint whose opacity lands exactly on 0
    // would otherwise never finish and keep the board from taking clicks.
    else if (fadeSpeed_ < 0.0f && alpha_ >= 0.0f) alpha_ += dt / 30.0f * fadeSpeed_;
    else if (delay_ > 0.0f) delay_ -= dt;
    if (alpha_ >= 0.0f) return false;
    settings_.showHints = checkBox_->isTicked();
    return true;
}

void Hint::draw() const
{
    const GameResources::HintRect& rect = resources_.hints()[static_cast<size_t>(index_)];
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, alpha_);
    UiCheckBox::drawBand(rect.texture, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 1, 1);
    if (index_ == 0) {
        glEnable(GL_BLEND);
        drawAt(resources_.gameplayHint(), 573.0f, 209.0f);
        drawAt(resources_.halfHint(), 226.0f, 224.0f);
        drawAt(resources_.skinHint(), 219.0f, 391.0f);
        drawAt(resources_.coinHint(), 219.0f, 391.0f);
    }
    checkBox_->render();
    // Resets the colour so that later drawing is not tinted by the hint's opacity.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void Hint::onMouseMove(int x, int y, int flags) { checkBox_->onMouseMove(x, y, flags); }

void Hint::onLButtonDown(int x, int y, int flags)
{
    checkBox_->onLButtonDown(x, y, flags);
    const int state = checkBox_->state();
    const bool offTheBox = state == UiCheckBox::kClear || state == UiCheckBox::kTicked;
    if (offTheBox) dismiss();
}

void Hint::dismiss()
{
    // Only a positive speed is flipped, so a second dismiss during the fade-out cannot turn it
    // back into a fade-in.
    if (delay_ <= 0.0f && fadeSpeed_ > 0.0f) fadeSpeed_ = -fadeSpeed_;
}

void Hint::onLButtonUp(int x, int y, int flags) { checkBox_->onLButtonUp(x, y, flags); }
