#pragma once
#include "core/FrameClock.h"
#include "core/Vec3.h"

#include <string>

class FileSystem;
class PictureSet;
class PropertyFile;
class Texture;

// A cell of a sprite sheet: one texture cut into `groups` rows by `frames`
// columns. A prototype loads its description (".spr") and owns the texture;
// copies share it and carry their own position, group, frame and timing.
class Sprite {
public:
    // An empty sprite: 1 x 1 grid, no texture.
    Sprite() = default;
    // A copy of a prototype: shares its texture, never owns it.
    explicit Sprite(const Sprite& prototype);
    Sprite& operator=(const Sprite&) = delete;
    virtual ~Sprite();

    // What a ".spr" description asks for, read without loading anything.
    struct Description {
        std::string picture;  // "file_name": the sheet
        std::string alpha;    // "file_alpha": its alpha as a greyscale JPEG, used when 4 or more characters long
        bool wrap = false;    // "tex_wrap"
        bool mipmap = false;  // "tex_dynamic"
        int groups = 1;       // "groups": rows of the grid, at least 1
        int frames = 1;       // "frames": columns of the grid, at least 1
    };
    // Reads the entries of a parsed description; missing or bad numbers give a 1 x 1 grid.
    static Description readDescription(const PropertyFile& description);
    // Reads a ".spr" description through the file system and loads its sheet
    // from the picture set in use.
    void loadDescription(FileSystem& fs, const std::string& fileName, const PictureSet& pictures);
    // Builds the sprite from a description already parsed; the sheet is read through fs.
    void applyDescription(FileSystem& fs, const PropertyFile& description, const PictureSet& pictures);
    // Cuts a texture owned elsewhere into groups x frames (at least 1 x 1); never owns it.
    void setSheet(Texture* texture, int groups, int frames);
    // Draws the current cell centred on the position; false keeps the bound texture.
    void draw(bool bindTexture = true) const;
    // Advances the animation by dt milliseconds (at most one frame per call);
    // the time counts in whole milliseconds, a frame's fraction of one is carried.
    void update(float dt);
    // Selects a row; out of range selects row 0.
    void setGroup(int group);
    // Selects a column and the matching elapsed time; out of range selects 0.
    void setFrame(int frame);
    // Sets the drawn size in canvas units.
    void setSize(float width, float height);
    // Restarts the animation (from the end when reversed).
    void rewind();
    // Deletes the OpenGL texture if this sprite owns it.
    void releaseTexture();

    void setPosition(const Vec3& p) { position_ = p; }
    void setPosition(float x, float y, float z = 0.0f) { position_ = {x, y, z}; }
    const Vec3& position() const { return position_; }
    void setVisible(bool v) { visible_ = v; }
    bool visible() const { return visible_; }
    void setBlend(bool v) { blend_ = v; }
    void setFlip(bool v) { flip_ = v; }
    void setReverse(bool v) { reverse_ = v; }
    bool reverse() const { return reverse_; }
    void setFrameTime(int ms) { clock_.setFrameTime(ms); }
    int frameTime() const { return clock_.frameTime(); }
    int elapsed() const { return clock_.elapsed(); }
    int frame() const { return frame_; }
    int group() const { return group_; }
    int frames() const { return frames_; }
    int groups() const { return groups_; }
    float frameWidth() const { return frameWidth_; }
    float frameHeight() const { return frameHeight_; }
    Texture* texture() const { return texture_; }
    bool ownsTexture() const { return ownsTexture_; }

    // Texture coordinates of the current cell: u0, u1, v0, v1.
    void cellCoordinates(float& u0, float& u1, float& v0, float& v1) const;

private:
    Vec3 position_;
    Texture* texture_ = nullptr;
    std::string fileName_;
    int groups_ = 1;
    int frames_ = 1;
    float frameWidth_ = 0.0f;
    float frameHeight_ = 0.0f;
    int frame_ = 0;
    int group_ = 0;
    bool visible_ = true;
    bool ownsTexture_ = false;
    bool blend_ = false;
    bool flip_ = false;
    bool reverse_ = false;
    FrameClock clock_;
};
