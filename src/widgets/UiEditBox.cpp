/*
 * Implements a single-line text field that edits text_ around an integer caret index. Both stay
 * within maxLength_ on every path: setText, setMaxLength and insert each cut the text and clamp
 * the caret. Focus is kept in state_, which doubles as the band drawn. The mouse sets it, and so
 * does the keyboard focus through setKeyFocus. Key and character events only edit while focused,
 * and update drives the caret's blink. The box's size comes from its texture at construction and
 * again on every render, so hit tests and the focus area follow the picture.
 */
#include "widgets/UiEditBox.h"

#include "media/Font.h"
#include "media/Texture.h"
#include "platform/Keyboard.h"
#include "widgets/UiContext.h"
#include "widgets/UiWindow.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

namespace Key = platform::Keyboard;

// Printable ASCII only; 127 (DEL) and control codes are refused.
bool typable(int code) { return code >= 32 && code < 127; }

}  // namespace

UiEditBox::UiEditBox(UiWindow* parent, const Font* font, float fontSize, Texture* texture)
    : UiControl(parent, texture), font_(font), fontSize_(fontSize)
{
    // A click may come before the first drawing: take the picture's size now.
    if (texture) {
        width_ = textureWidth(texture);
        height_ = bandHeight(texture, 2);
    }
}

void UiEditBox::setTextColour(float r, float g, float b, float a)
{
    colour_[0] = r;
    colour_[1] = g;
    colour_[2] = b;
    colour_[3] = a;
}

void UiEditBox::setText(const std::string& text)
{
    text_ = text.substr(0, static_cast<size_t>(maxLength_));
    // The caret goes to the end of the cut text, so it never points past it.
    caret_ = static_cast<int>(text_.size());
}

void UiEditBox::setMaxLength(int n)
{
    // Example: setMaxLength(2000) keeps 1023, and a negative n keeps 0, which then refuses all
    // input.
    maxLength_ = std::clamp(n, 0, kCapacity);
    if (static_cast<int>(text_.size()) > maxLength_) text_.resize(static_cast<size_t>(maxLength_));
    caret_ = std::min(caret_, maxLength_);
}

bool UiEditBox::contains(int x, int y) const
{
    return inside(static_cast<float>(x), static_cast<float>(y), position_.x, position_.y, width_, height_);
}

// Only reports a hit; passing over the box does not change its focus.
bool UiEditBox::onMouseMove(int x, int y, int flags) { return visible_ && contains(x, y); }

bool UiEditBox::onLButtonUp(int x, int y, int flags)
{
    if (!visible_ || !contains(x, y)) return false;
    state_ = kFocused;
    return true;
}

bool UiEditBox::onLButtonDown(int x, int y, int flags)
{
    const bool hit = visible_ && contains(x, y);
    // A press anywhere else clears the focus; this works because the window hands every control
    // each press.
    state_ = hit ? kFocused : kUnfocused;
    return hit;
}

void UiEditBox::onKeyDown(int key)
{
    if (!visible_) return;
    // Length is taken before any edit, which matters only for Delete, End and Right, none of which
    // follow another edit.
    const int length = static_cast<int>(text_.size());
    if (isFocused()) {
        if (key == Key::kBackspace) {
            if (caret_ > 0) {
                --caret_;
                text_.erase(static_cast<size_t>(caret_), 1);
                showCaret();
            }
        } else if (key == Key::kDelete) {
            if (caret_ < length) {
                text_.erase(static_cast<size_t>(caret_), 1);
                showCaret();
            }
        } else if (key == Key::kHome) {
            caret_ = 0;
            showCaret();
        } else if (key == Key::kEnd) {
            caret_ = length;
            showCaret();
        } else if ((key == 'V' && keyHeld(Key::kControl)) || (key == Key::kInsert && keyHeld(Key::kShift))) {
            paste();
        } else if (key == Key::kLeft && caret_ > 0) {
            --caret_;
            showCaret();
        } else if (key == Key::kRight && caret_ < length) {
            ++caret_;
            showCaret();
        }
    }
    // The click comes after any edit, focused or not; a hidden box returned earlier and stays
    // silent.
    playClick();
}

bool UiEditBox::keepsKey(int key) const
{
    // Example: with "ab" and the caret at 2, Left is kept for the caret while Right goes back to
    // the window's navigation.
    return (key == Key::kLeft && caret_ > 0) || (key == Key::kRight && caret_ < static_cast<int>(text_.size()));
}

void UiEditBox::setKeyFocus(bool focused)
{
    UiControl::setKeyFocus(focused);
    setFocused(focused);
}

void UiEditBox::onChar(int code, int repeat)
{
    if (typable(code) && visible_ && isFocused()) insert(std::string(1, static_cast<char>(code)));
}

void UiEditBox::insert(const std::string& s)
{
    const size_t at = static_cast<size_t>(caret_);
    // Example: max 10, text "abcdefgh" with the caret at 8, and "xyz" gives "abcdefghxy" with the
    // caret at 10.
    std::string joined = text_.substr(0, at) + s + text_.substr(at);
    joined.resize(std::min(joined.size(), static_cast<size_t>(maxLength_)));
    text_ = std::move(joined);
    caret_ = static_cast<int>(std::min(at + s.size(), static_cast<size_t>(maxLength_)));
}

void UiEditBox::paste()
{
    std::string clip;
    // No parent, or a clipboard without text, leaves the box unchanged.
    if (!parent() || !parent()->context().readClipboard(clip)) return;
    // Only what can be typed goes in; anything else becomes a blank.
    for (char& c : clip)
        if (!typable(static_cast<unsigned char>(c))) c = ' ';
    insert(clip);
}

void UiEditBox::update(float dt)
{
    // Typing does not restart the blink.
    blinkTimer_ += dt;
    // dt is in milliseconds, so with the 500 ms period the caret flips about twice a second.
    if (blinkTimer_ > blinkPeriodMs_) {
        caretShown_ = !caretShown_;
        blinkTimer_ = 0.0f;
    }
}

float UiEditBox::drawnSize() const
{
    // Room for the text and the caret after it, between the margins.
    const float room = width_ - 2.0f * margin_ - 4.0f;
    const float wide = font_ ? font_->textWidth(text_, fontSize_) : 0.0f;
    // Example: width 130 leaves 130 - 14 - 4 = 112; a text 140 wide at size 20 is drawn at 20 *
    // 112 / 140 = 16.
    return wide > room && room > 0.0f ? fontSize_ * room / wide : fontSize_;
}

void UiEditBox::render()
{
    // Refreshed on every frame, even while hidden, in case the texture changed.
    if (texture_) {
        width_ = textureWidth(texture_);
        height_ = bandHeight(texture_, 2);
    }
    if (!visible_) return;
    const float x = position_.x;
    const float y = position_.y;
    drawBand(texture_, x, y, width_, height_, state_, 2);
    const float size = drawnSize();
    // Half the spare height above and below centres the text and the caret vertically.
    const float pad = (height_ - size) / 2.0f;
    if (caretShown_ && isFocused()) {
        // Measured at the drawn size, so the caret stays after the right character when the text
        // is shrunk.
        const float before = font_ ? font_->textWidth(std::string_view(text_).substr(0, static_cast<size_t>(caret_)), size) : 0.0f;
        const float cx = x + margin_ + before;
        glDisable(GL_TEXTURE_2D);
        glColor4f(colour_[0], colour_[1], colour_[2], colour_[3]);
        glBegin(GL_TRIANGLE_STRIP);
        glVertex3f(cx, y + pad, 0.0f);
        glVertex3f(cx, y + height_ - pad, 0.0f);
        glVertex3f(cx + 3.0f, y + pad, 0.0f);
        glVertex3f(cx + 3.0f, y + height_ - pad, 0.0f);
        glEnd();
        glEnable(GL_TEXTURE_2D);
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (!font_) return;
    // The text is lifted in depth over the box, and the shift is undone after so later drawing is
    // not moved.
    glTranslatef(0.0f, 0.0f, 0.5f);
    font_->drawTextOutlined(text_, size, x + margin_, y + height_ - pad, 20.0f, colour_[0], colour_[1], colour_[2],
                            colour_[3]);
    glTranslatef(0.0f, 0.0f, -0.5f);
}
