/*
 * Cuts one texture into a grid of groups rows by frames columns and draws one cell as a quad
 * centred on the position. A prototype gets its texture through loadDescription or
 * applyDescription and owns it; the copy constructor shares the pointer without owning it, so only
 * the prototype deletes it. update steps frame_ as the clock reports frames, and draw turns frame_
 * and group_ into texture coordinates through cellCoordinates.
 */
#include "media/Sprite.h"

#include "core/FileSystem.h"
#include "core/PropertyFile.h"
#include "media/Texture.h"

#include <GL/gl.h>

#include <algorithm>

// ownsTexture_ starts false, so the copy never deletes the shared texture; the clock is copied
// too, so a copy starts at the prototype's point in the animation.
Sprite::Sprite(const Sprite& p)
    : position_(p.position_), texture_(p.texture_), fileName_(p.fileName_),
      groups_(p.groups_), frames_(p.frames_), frameWidth_(p.frameWidth_), frameHeight_(p.frameHeight_),
      frame_(p.frame_), group_(p.group_), visible_(p.visible_), ownsTexture_(false), blend_(p.blend_),
      flip_(p.flip_), reverse_(p.reverse_), clock_(p.clock_)
{
}

Sprite::~Sprite()
{
    if (ownsTexture_) delete texture_;
}

void Sprite::loadDescription(FileSystem& fs, const std::string& fileName, const PictureSet& pictures)
{
    fileName_ = fileName;
    PropertyFile desc;
    const FileData file = fs.read(fileName);
    desc.parse(file.data(), file.size(), true);
    applyDescription(fs, desc, pictures);
}

Sprite::Description Sprite::readDescription(const PropertyFile& desc)
{
    Description d;
    d.picture = desc.getString("file_name", "0");
    d.alpha = desc.getString("file_alpha", "0");
    d.wrap = PropertyFile::toBool(desc.getString("tex_wrap", "0"));
    d.mipmap = PropertyFile::toBool(desc.getString("tex_dynamic", "0"));
    // A grid needs at least one row and one column, whatever the file says.
    d.groups = std::max(PropertyFile::toInt(desc.getString("groups", "1")), 1);
    d.frames = std::max(PropertyFile::toInt(desc.getString("frames", "1")), 1);
    return d;
}

void Sprite::applyDescription(FileSystem& fs, const PropertyFile& desc, const PictureSet& pictures)
{
    // Deletes the GL name of an owned texture before that same Texture object is loaded again; for
    // a copy that owns nothing this does nothing.
    releaseTexture();
    const Description d = readDescription(desc);
    groups_ = d.groups;
    frames_ = d.frames;
    // A copy loading a description of its own must not load into (and later
    // delete) the prototype's texture: it gets a texture of its own.
    if (!ownsTexture_) texture_ = nullptr;
    if (!texture_) texture_ = new Texture();
    ownsTexture_ = true;
    // An alpha name shorter than 4 characters, such as the default "0", means the sheet is loaded
    // without a separate alpha picture.
    if (d.alpha.size() < 4)
        texture_->load(fs, d.picture, d.wrap, d.mipmap, pictures);
    else
        texture_->loadWithAlpha(fs, d.picture, d.alpha, d.wrap, d.mipmap, pictures);
    // Cell size in canvas units, divided as integers before the cast: a 256-unit-wide sheet with 3
    // frames gives 85, not 85.33.
    frameWidth_ = static_cast<float>(texture_->width() / frames_);
    frameHeight_ = static_cast<float>(texture_->height() / groups_);
    frame_ = 0;
    group_ = 0;
}

void Sprite::setSheet(Texture* texture, int groups, int frames)
{
    if (ownsTexture_) delete texture_;
    texture_ = texture;
    ownsTexture_ = false;
    groups_ = std::max(groups, 1);
    frames_ = std::max(frames, 1);
    frameWidth_ = texture ? static_cast<float>(texture->width() / frames_) : 0.0f;
    frameHeight_ = texture ? static_cast<float>(texture->height() / groups_) : 0.0f;
    frame_ = 0;
    group_ = 0;
}

void Sprite::draw(bool bindTexture) const
{
    if (!visible_) return;
    if (bindTexture && texture_) texture_->bind();
    if (blend_) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
    }
    glEnable(GL_TEXTURE_2D);
    float u0, u1, v0, v1;
    cellCoordinates(u0, u1, v0, v1);
    // Without flip the upper vertices (smaller y: the canvas y axis points
    // down) take v0; flipping swaps the rows.
    const float vUpper = flip_ ? v1 : v0;
    const float vLower = flip_ ? v0 : v1;
    const float w = frameWidth_ / 2.0f;
    const float h = frameHeight_ / 2.0f;
    const float x = position_.x;
    const float y = position_.y;
    const float z = position_.z;
    // Strip order upper-right, upper-left, lower-right, lower-left gives two triangles covering
    // the cell; u1 sits on the right, so the picture is not mirrored sideways.
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(u1, vUpper);
    glVertex3f(x + w, y - h, z);
    glTexCoord2f(u0, vUpper);
    glVertex3f(x - w, y - h, z);
    glTexCoord2f(u1, vLower);
    glVertex3f(x + w, y + h, z);
    glTexCoord2f(u0, vLower);
    glVertex3f(x - w, y + h, z);
    glEnd();
    // Only the blend enable is undone; the blend function, the disabled GL_ALPHA_TEST and
    // GL_TEXTURE_2D stay as set here.
    if (blend_) glDisable(GL_BLEND);
}

void Sprite::update(float dt)
{
    if (!clock_.advance(dt)) return;
    // Steps one column and wraps: with 4 frames, forward goes from 3 to 0 and reverse from 0 to 3.
    // The row never changes here.
    frame_ = reverse_ ? (frame_ == 0 ? frames_ - 1 : frame_ - 1) : (frame_ + 1) % frames_;
}

void Sprite::setGroup(int group) { group_ = (group >= 0 && group < groups_) ? group : 0; }

void Sprite::setFrame(int frame)
{
    if (frame >= 0 && frame < frames_) {
        frame_ = frame;
        // Keeps the clock in step with the chosen column: frame 2 with a frame time of 100 ms sets
        // elapsed to 200.
        clock_.setElapsed(static_cast<long long>(frame) * clock_.frameTime());
    } else {
        frame_ = 0;
        clock_.setElapsed(0);
    }
}

void Sprite::setSize(float width, float height)
{
    frameWidth_ = width;
    frameHeight_ = height;
}

// Reversed, elapsed is set to the end of the run: 4 frames of 100 ms give 400. frame_ itself is
// left as it is.
void Sprite::rewind() { clock_.setElapsed(reverse_ ? static_cast<long long>(clock_.frameTime()) * frames_ : 0); }

void Sprite::releaseTexture()
{
    if (ownsTexture_ && texture_) texture_->release();
}

void Sprite::cellCoordinates(float& u0, float& u1, float& v0, float& v1) const
{
    // Frame f of n spans u from f/n to (f+1)/n: frame 1 of 4 gives 0.25 to 0.5; rows work the same
    // way in v.
    u0 = static_cast<float>(frame_) / frames_;
    u1 = static_cast<float>(frame_ + 1) / frames_;
    v0 = static_cast<float>(group_) / groups_;
    v1 = static_cast<float>(group_ + 1) / groups_;
    if (u1 > 1.0f) u1 = 1.0f;
    if (v1 > 1.0f) v1 = 1.0f;
}
