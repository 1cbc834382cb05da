#pragma once
#include <cstddef>
#include <vector>

class Sprite;
class Texture;

// Sprites of one sheet gathered into a single draw call: a board holds up to
// two thousand flowers and coins, and a draw call each costs more than the
// drawing itself on a software renderer. Quads are drawn in the order added;
// the list keeps its room between drawings, so a batch kept from frame to
// frame does not grow its buffer again.
class SpriteBatch {
public:
    // Numbers per sprite: x, y, u, v, r, g, b, a for each of its four corners.
    static constexpr size_t kSpriteFloats = 32;

    // A sprite's current cell at its position, `size` wide (its shape kept),
    // turned by `angle` degrees about its centre, in the given colour.
    void add(const Sprite& sprite, float size, float angle, float r, float g, float b, float a);
    // Adds the sprites of another batch whose corners (a pointer to their kSpriteFloats numbers) pass `keep`.
    template <class Keep>
    void addFrom(const SpriteBatch& other, Keep keep)
    {
        const std::vector<float>& v = other.vertices_;
        for (size_t i = 0; i + kSpriteFloats <= v.size(); i += kSpriteFloats)
            if (keep(&v[i]))
                vertices_.insert(vertices_.end(), v.begin() + static_cast<long>(i),
                                 v.begin() + static_cast<long>(i + kSpriteFloats));
    }
    // Forgets what was added.
    void clear() { vertices_.clear(); }
    // What was added: x, y, u, v, r, g, b, a per corner, four corners a sprite.
    const std::vector<float>& vertices() const { return vertices_; }
    // Draws what was added with the texture and starts afresh.
    void flush(const Texture* texture);
    // Draws what was added with the texture; it stays for another drawing.
    void draw(const Texture* texture) const;

private:
    std::vector<float> vertices_;
};
