/*
 * Pairs each use of a texture with one letGo on its manager: the constructor calls use, reset or
 * the destructor calls letGo, and moves empty their source so the call is not repeated.
 */
#include "media/TextureUse.h"

#include "media/TextureManager.h"

#include <utility>

TextureUse::TextureUse(const TextureManager& manager, Texture* texture)
    : manager_(manager.watch()), texture_(texture)
{
    if (const auto m = manager_.lock(); m && texture_) m->use(texture_);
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
    // A manager already destroyed cannot be locked; the texture pointer is then just dropped.
    if (const auto m = manager_.lock()) m->letGo(texture_);
    texture_ = nullptr;
}
