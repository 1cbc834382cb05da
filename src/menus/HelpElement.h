#pragma once
#include "core/Vec3.h"

#include <memory>
#include <string>

class UiResources;
class Sprite;
class UiTextBox;
class XmlNode;

// One positioned piece of a help page: a block of word-wrapped text, a
// (possibly animated) picture, or both.
class HelpElement {
public:
    // Reads the element's pos, font_color, text and image children; page is
    // 1-based. The text is written in the font of `menus`, which must outlive
    // the element, and the picture is registered with their texture manager.
    HelpElement(const XmlNode& element, int page, const UiResources& menus);
    ~HelpElement();
    HelpElement(const HelpElement&) = delete;
    HelpElement& operator=(const HelpElement&) = delete;

    // Runs the picture's animation when it is animated.
    void update(float dt);
    // The picture, then the text over it.
    void render() const;

    int page() const { return page_; }
    const Vec3& position() const { return position_; }
    const std::string& text() const { return text_; }
    const UiTextBox* textBox() const { return textBox_.get(); }
    const Sprite* picture() const { return picture_.get(); }
    bool animated() const { return animated_; }
    // The name the picture is registered under with the menus' texture manager ("" without one).
    const std::string& pictureKey() const { return pictureKey_; }

private:
    int page_;
    Vec3 position_;
    float width_ = 0.0f;
    float height_ = 0.0f;
    float fontSize_ = 0.0f;
    float colour_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::string text_;
    std::unique_ptr<UiTextBox> textBox_;
    std::unique_ptr<Sprite> picture_;
    std::string pictureKey_;
    bool animated_ = false;
};
