#include "media/TextureUse.h"

#include "media/TextureManager.h"

#include <utility>

TextureUse::TextureUse(std::string manager, Texture* texture) : manager_(std::move(manager)), texture_(texture)
{
    if (TextureManager* m = TextureManager::get(manager_); m && texture_) m->use(texture_);
}

TextureUse::~TextureUse() { reset(); }

TextureUse::TextureUse(TextureUse&& other) noexcept
    : manager_(std::move(other.manager_)), texture_(std::exchange(other.texture_, nullptr))
{
}

TextureUse& TextureUse::operator=(TextureUse&& other) noexcept
{
    if (this != &other) {
        reset();
        manager_ = std::move(other.manager_);
        texture_ = std::exchange(other.texture_, nullptr);
    }
    return *this;
}

void TextureUse::reset()
{
    if (!texture_) return;
    if (TextureManager* m = TextureManager::get(manager_)) m->letGo(texture_);
    texture_ = nullptr;
}
