#include "menus/HelpElement.h"

#include "core/XmlNode.h"
#include "media/Sprite.h"
#include "media/TextureManager.h"
#include "widgets/UiResources.h"
#include "widgets/UiTextBox.h"

#include <algorithm>
#include <cmath>

namespace {

// More lines than any help text has: a larger height shows them all.
constexpr float kMaxLines = 100000.0f;

// The whole number of lines a height attribute asks for. The file may hold
// anything: a negative, huge or non-numeric height must not reach the
// conversion to an integer out of its range.
int lineCount(float height)
{
    if (!(height > 0.0f)) return 0;   // also not a number
    return static_cast<int>(std::trunc(std::min(height, kMaxLines)));
}

}  // namespace

HelpElement::HelpElement(const XmlNode& element, int page, const UiResources& menus) : page_(page)
{
    if (const XmlNode* pos = element.child("pos"))
        position_ = {pos->attributeFloat("x", 0.0f), pos->attributeFloat("y", 0.0f), pos->attributeFloat("z", 0.0f)};
    if (const XmlNode* colour = element.child("font_color")) {
        const char* channels[] = {"r", "g", "b", "a"};
        for (int i = 0; i < 4; ++i) colour_[i] = colour->attributeFloat(channels[i], 0.0f);
    }
    fontSize_ = element.attributeFloat("font_size", 0.0f);
    width_ = element.attributeFloat("width", 0.0f);
    height_ = element.attributeFloat("height", 0.0f);

    if (const XmlNode* text = element.child("text")) {
        text_ = text->text();
        textBox_ = std::make_unique<UiTextBox>(&menus.font(), width_, fontSize_, lineCount(height_));
        textBox_->setText(text_);
    }

    const XmlNode* image = element.child("image");
    TextureManager* textures = menus.textures();
    if (!image || !textures) return;
    animated_ = image->attributeInt("animated", 0) != 0;
    const std::string file = image->text();
    const std::string name = image->attribute("name", "");
    // A named picture is shared by every element that names it; an unnamed
    // one is registered once per page.
    pictureKey_ = name.empty() ? file + std::to_string(page) : name;
    // Registered once for the whole run, so reopening the help reads no file again.
    const Sprite* prototype = textures->findSprite(pictureKey_);
    if (!prototype) prototype = textures->addSprite(file, pictureKey_);
    if (!prototype) return;
    picture_ = std::make_unique<Sprite>(*prototype);
    picture_->setPosition(position_);
    picture_->setFrameTime(image->attributeInt("frame_time", 60));
    picture_->setGroup(image->attributeInt("group", 0));
    picture_->setBlend(true);
    picture_->setSize(width_, height_);
}

HelpElement::~HelpElement() = default;

void HelpElement::update(float dt)
{
    if (picture_ && animated_) picture_->update(dt);
}

void HelpElement::render() const
{
    if (picture_) picture_->draw();
    if (textBox_) textBox_->render(position_.x, position_.y, colour_[0], colour_[1], colour_[2], colour_[3]);
}
