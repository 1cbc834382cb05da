#pragma once
#include <memory>

class Texture;
class TextureManager;

// One user's hold on an on-demand texture of a texture manager: the picture
// is loaded while at least one hold on it lasts. The hold watches its
// manager, so it may outlive the manager harmlessly. Moves, no copies.
class TextureUse {
public:
    TextureUse() = default;
    // Holds `texture` of `manager` (loads it when it was not in use).
    TextureUse(const TextureManager& manager, Texture* texture);
    ~TextureUse();
    TextureUse(TextureUse&& other) noexcept;
    TextureUse& operator=(TextureUse&& other) noexcept;
    TextureUse(const TextureUse&) = delete;
    TextureUse& operator=(const TextureUse&) = delete;

    // Lets go of the texture; the hold becomes empty.
    void reset();
    // The texture held, or null.
    Texture* texture() const { return texture_; }

private:
    std::weak_ptr<TextureManager> manager_;
    Texture* texture_ = nullptr;
};
