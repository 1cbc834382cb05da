// Registries of textures and sprite prototypes, each entry with the record
// it was loaded from so that a new OpenGL context can be refilled.
#include "media/TextureManager.h"

#include "media/Font.h"
#include "media/PictureSet.h"
#include "media/Sprite.h"
#include "media/Texture.h"

#include <algorithm>
#include <vector>

namespace {
// The one place that knows every manager alive. OpenGL forces it: the
// program has one context, its textures all go when the context is made
// again (the switch to and from full screen), and every manager, whoever
// owns it, must then bring its pictures back.
std::vector<TextureManager*>& alive()
{
    // A function-local static, so the list exists before the first manager registers, whatever the
    // order of static initialisation.
    static std::vector<TextureManager*> managers;
    return managers;
}
}

// Between these two calls textures keep their objects but lose their GL names; uploadAll reloads
// every file through each manager's own file system.
void TextureManager::releaseAll() { for (TextureManager* m : alive()) m->releaseTextures(); }
void TextureManager::uploadAll() { for (TextureManager* m : alive()) m->uploadTextures(); }

TextureManager::TextureManager(FileSystem* fs, const PictureSet& pictures)
    : fs_(fs), pictures_(pictures), self_(this, [](TextureManager*) {})
{
    alive().push_back(this);
}

TextureManager::~TextureManager()
{
    auto& managers = alive();
    // Erases every entry equal to this, so a destroyed manager is never reached by releaseAll or
    // uploadAll.
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

Texture* TextureManager::addTexture(const std::string& fileName, const std::string& key, bool wrap, bool mipmap)
{
    // textures_ and textureRecords_ grow together, so index i names both a texture and its record;
    // loadTexture and recordOf rely on that.
    textures_.push_back(std::make_unique<Texture>());
    textureRecords_.push_back({key, fileName, wrap, mipmap});
    loadTexture(textures_.size() - 1);
    return textures_.back().get();
}

Texture* TextureManager::addTextureOnDemand(const std::string& fileName, const std::string& key, bool wrap,
                                            bool mipmap)
{
    textures_.push_back(std::make_unique<Texture>());
    textureRecords_.push_back({key, fileName, wrap, mipmap});
    textureRecords_.back().onDemand = true;
    return textures_.back().get();
}

TextureManager::Record* TextureManager::recordOf(const Texture* texture)
{
    for (size_t i = 0; i < textures_.size(); ++i)
        if (textures_[i].get() == texture) return &textureRecords_[i];
    return nullptr;
}

void TextureManager::use(const Texture* texture)
{
    Record* r = recordOf(texture);
    if (!r || !r->onDemand) return;
    // The record's index is its offset in textureRecords_; only the step from 0 users to 1 loads
    // the picture.
    if (r->users++ == 0) loadTexture(static_cast<size_t>(r - textureRecords_.data()));
}

void TextureManager::letGo(const Texture* texture)
{
    Record* r = recordOf(texture);
    // A letGo with no users left is ignored, so the count never goes below 0.
    if (!r || !r->onDemand || r->users == 0) return;
    // Only the GL name is released; the Texture object and pointers to it stay valid for a later
    // use.
    if (--r->users == 0) textures_[static_cast<size_t>(r - textureRecords_.data())]->release();
}

Texture* TextureManager::addFont(const std::string& fileName, const std::string& key, Font& font)
{
    textures_.push_back(std::make_unique<Texture>());
    textureRecords_.push_back({key, fileName, false, false, &font});
    loadTexture(textures_.size() - 1);
    return textures_.back().get();
}

void TextureManager::forgetFont(const Font& font)
{
    for (Record& r : textureRecords_)
        if (r.font == &font) r.font = nullptr;
}

void TextureManager::loadTexture(size_t i)
{
    if (!fs_) return;
    const Record& r = textureRecords_[i];
    Texture& texture = *textures_[i];
    if (!r.font) {
        texture.load(*fs_, r.fileName, r.wrap, r.mipmap, pictures_);
        return;
    }
    // The picture is read once and its bytes go to both the texture and the font, so both come
    // from the same set and scale.
    const PictureSet::Picture picture = pictures_.read(*fs_, r.fileName);
    texture.loadFromMemory(r.fileName, picture.file.data(), picture.file.size(), r.wrap, r.mipmap, picture.scale);
    r.font->build(picture.file.data(), picture.file.size(), &texture, picture.scale);
}

Sprite* TextureManager::addSprite(const std::string& fileName, const std::string& key)
{
    auto sprite = std::make_unique<Sprite>();
    // Without a file system the sprite stays an empty 1 x 1 sprite with no texture.
    if (fs_) sprite->loadDescription(*fs_, fileName, pictures_);
    sprites_.push_back(std::move(sprite));
    spriteRecords_.push_back({key, fileName, false, false});
    return sprites_.back().get();
}

Texture* TextureManager::findTexture(const std::string& key) const
{
    for (size_t i = 0; i < textureRecords_.size(); ++i)
        if (textureRecords_[i].key == key) return textures_[i].get();
    return nullptr;
}

Sprite* TextureManager::findSprite(const std::string& key) const
{
    for (size_t i = 0; i < spriteRecords_.size(); ++i)
        if (spriteRecords_[i].key == key) return sprites_[i].get();
    return nullptr;
}

void TextureManager::releaseTextures()
{
    for (auto& t : textures_) t->release();
    // Each sprite releases only a texture it owns.
    for (auto& s : sprites_) s->releaseTexture();
}

void TextureManager::uploadTextures()
{
    if (!fs_) return;
    for (size_t i = 0; i < textures_.size(); ++i)
        if (!textureRecords_[i].onDemand || textureRecords_[i].users > 0) loadTexture(i);
    for (size_t i = 0; i < sprites_.size(); ++i)
        sprites_[i]->loadDescription(*fs_, spriteRecords_[i].fileName, pictures_);
}
