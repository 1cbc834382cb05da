#pragma once
#include <string>

class Texture;

// One user's hold on an on-demand texture of a named texture manager: the
// picture is loaded while at least one hold on it lasts. Letting go looks the
// manager up again, so a hold may outlive its manager harmlessly. Moves, no copies.
class TextureUse {
public:
    TextureUse() = default;
    // Holds `texture` of the manager registered under `manager` (loads it when it was not in use).
    TextureUse(std::string manager, Texture* texture);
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
    std::string manager_;
    Texture* texture_ = nullptr;
};
