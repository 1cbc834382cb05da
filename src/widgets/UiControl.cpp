/*
 * Gives every control shared defaults, plus helpers that the concrete controls build on. These
 * cover hit testing with truncated edges, drawing one band of a control's picture and sizing a
 * control from its texture. They also cover reporting to the parent window and reaching the parent
 * window's context for the click sound and held keys. Every helper that needs the parent does
 * nothing, or answers false, when the control has none.
 */
#include "widgets/UiControl.h"

#include "core/PropertyFile.h"
#include "media/CSoundManager.h"
#include "media/Texture.h"
#include "widgets/UiContext.h"
#include "widgets/UiWindow.h"

#include <GL/gl.h>

#include <cmath>

UiControl::UiControl(UiWindow* parent, Texture* texture) : parent_(parent), texture_(texture) {}

bool UiControl::setDisabled(bool disabled)
{
    disabled_ = disabled;
    return disabled_;
}

void UiControl::loadPosition(const PropertyFile& layout, const std::string& name)
{
    // Each axis is read as "<name>.x" and so on; the "0" fallback makes an absent key place that
    // axis at 0.
    auto read = [&](const char* axis) { return PropertyFile::toFloat(layout.getString(name + axis, "0")); };
    setPosition(read(".x"), read(".y"), read(".z"));
}

bool UiControl::inside(float x, float y, float left, float top, float width, float height)
{
    // Truncation toward zero, as the game has always measured its hit areas.
    auto edge = [](float v) { return std::trunc(v); };
    return edge(left) <= x && x <= edge(left + width) && edge(top) <= y && y <= edge(top + height);
}

void UiControl::drawBand(const Texture* texture, float x, float y, float width, float height, int band, int bands)
{
    // Example: band 2 of 4 maps v = 0.5 to the quad's top edge and v = 0.25 to its bottom edge.
    const float vTop = static_cast<float>(band) / static_cast<float>(bands);
    const float vBottom = static_cast<float>(band - 1) / static_cast<float>(bands);
    if (texture) {
        texture->bind();
        glEnable(GL_TEXTURE_2D);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    // Blending is switched on for the quad only and switched off again below; texturing is left on
    // afterwards whatever the texture was.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(0.0f, vTop);
    glVertex3f(x, y, 0.0f);
    glTexCoord2f(0.0f, vBottom);
    glVertex3f(x, y + height, 0.0f);
    glTexCoord2f(1.0f, vTop);
    glVertex3f(x + width, y, 0.0f);
    glTexCoord2f(1.0f, vBottom);
    glVertex3f(x + width, y + height, 0.0f);
    glEnd();
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
}

float UiControl::textureWidth(const Texture* texture) { return texture ? static_cast<float>(texture->width()) : 0.0f; }

float UiControl::bandHeight(const Texture* texture, int bands)
{
    return texture ? static_cast<float>(texture->height()) / static_cast<float>(bands) : 0.0f;
}

void UiControl::report()
{
    // Without a parent an activation is silently dropped.
    if (parent_) parent_->onControl(this);
}

void UiControl::playClick() const
{
    if (parent_) parent_->context().sound().play(CSoundManager::kButtonClick, true, false);
}

// False when the control has no parent window to read the keys through.
bool UiControl::keyHeld(int key) const { return parent_ && parent_->context().keyHeld(key); }
