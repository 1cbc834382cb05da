#pragma once
#include "widgets/UiControl.h"

#include <string>

class Font;

// A one-line text field. A click on it focuses it, a click elsewhere in the
// window removes the focus. While focused it takes typed characters 32..126,
// the editing keys (Backspace, Delete, Home, End, Left, Right) and pastes
// from the clipboard (Ctrl+V, Shift+Insert). It never grows past maxLength:
// longer input is cut. Every key that reaches it clicks, focused or not (the
// one click of the name dialog's keys). It never reports; its window reads
// text() when it closes.
class UiEditBox : public UiControl {
public:
    enum State : int { kUnfocused = 1, kFocused = 2 };
    // Longest text the box can hold whatever its maxLength.
    static constexpr int kCapacity = 1023;

    // texture may be null (an untextured box); two bands: unfocused, focused.
    UiEditBox(UiWindow* parent, const Font* font, float fontSize, Texture* texture);

    bool onMouseMove(int x, int y, int flags) override;
    bool onLButtonUp(int x, int y, int flags) override;
    bool onLButtonDown(int x, int y, int flags) override;
    void onKeyDown(int key) override;
    void onChar(int code, int repeat) override;
    void update(float dt) override;
    void render() override;
    // The size the text is drawn at: the box's font size, or smaller, so
    // that the whole text and the caret stay inside the box.
    float drawnSize() const;
    Area area() const override { return {position_.x, position_.y, width_, height_}; }
    bool takesFocus() const override { return visible_ && !disabled_; }
    // Left and Right while the caret can go that way.
    bool keepsKey(int key) const override;
    // The keyboard focus is the box's own focus too.
    void setKeyFocus(bool focused) override;

    // The text typed so far.
    const std::string& text() const { return text_; }
    // Replaces the text (cut to maxLength), caret at its end.
    void setText(const std::string& text);
    // At most n characters (0..kCapacity); a longer text is cut.
    void setMaxLength(int n);
    int maxLength() const { return maxLength_; }
    // Focuses the box (windows may do it at construction) or removes the focus.
    void setFocused(bool focused) { state_ = focused ? kFocused : kUnfocused; }
    bool isFocused() const { return state_ == kFocused; }
    // The caret's character index and whether it shows now (it blinks).
    int caret() const { return caret_; }
    bool caretShown() const { return caretShown_; }
    // Colour of the text and the caret (yellow unless set).
    void setTextColour(float r, float g, float b, float a);

private:
    bool contains(int x, int y) const;
    // Puts s in at the caret, cutting the result to maxLength.
    void insert(const std::string& s);
    void paste();
    void showCaret() { caretShown_ = true; }

    float margin_ = 7.0f;
    const Font* font_;
    float fontSize_;
    float width_ = 130.0f;
    float height_ = 60.0f;
    int state_ = kUnfocused;
    float colour_[4] = {1.0f, 1.0f, 0.0f, 1.0f};
    std::string text_;
    int maxLength_ = 10;
    bool caretShown_ = false;
    float blinkPeriodMs_ = 500.0f;
    float blinkTimer_ = 0.0f;
    int caret_ = 0;
};
