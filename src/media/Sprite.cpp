// First cut (animation logic; drawing lands with the pictures work).
#include "media/Sprite.h"

#include "core/FileSystem.h"
#include "core/PropertyFile.h"
#include "media/Texture.h"

Sprite::Sprite(const Sprite& p)
    : position_(p.position_), texture_(p.texture_), fileSystem_(p.fileSystem_), fileName_(p.fileName_),
      groups_(p.groups_), frames_(p.frames_), frameWidth_(p.frameWidth_), frameHeight_(p.frameHeight_),
      frame_(p.frame_), group_(p.group_), visible_(p.visible_), ownsTexture_(false), blend_(p.blend_),
      flip_(p.flip_), reverse_(p.reverse_), elapsed_(p.elapsed_), frameTime_(p.frameTime_)
{
}

Sprite::~Sprite()
{
    if (ownsTexture_) delete texture_;
}

void Sprite::loadDescription(FileSystem& fs, const std::string& fileName)
{
    releaseTexture();
    fileSystem_ = &fs;
    fileName_ = fileName;
    PropertyFile desc;
    FileData file = fs.read(fileName);
    desc.parse(file.data(), file.size(), true);
    const std::string picture = desc.getString("file_name", "0");
    const std::string alpha = desc.getString("file_alpha", "0");
    const bool wrap = PropertyFile::toBool(desc.getString("tex_wrap", "0"));
    const bool mipmap = PropertyFile::toBool(desc.getString("tex_dynamic", "0"));
    groups_ = PropertyFile::toInt(desc.getString("groups", "1"));
    frames_ = PropertyFile::toInt(desc.getString("frames", "1"));
    if (groups_ < 1) groups_ = 1;
    if (frames_ < 1) frames_ = 1;
    if (!texture_) texture_ = new Texture();
    if (alpha.size() < 4)
        texture_->load(fs, picture, wrap, mipmap);
    else
        texture_->loadWithAlpha(fs, picture, alpha, wrap, mipmap);
    frameWidth_ = static_cast<float>(texture_->width() / frames_);
    frameHeight_ = static_cast<float>(texture_->height() / groups_);
    frame_ = 0;
    group_ = 0;
    ownsTexture_ = true;
}

void Sprite::draw(bool) const {}

void Sprite::update(int dt)
{
    elapsed_ += dt;
    if (elapsed_ <= frameTime_) return;
    frame_ = reverse_ ? (frame_ == 0 ? frames_ - 1 : frame_ - 1) : (frame_ + 1) % frames_;
    elapsed_ = 0;
}

void Sprite::setGroup(int group) { group_ = (group >= 0 && group < groups_) ? group : 0; }

void Sprite::setFrame(int frame)
{
    if (frame >= 0 && frame < frames_) {
        frame_ = frame;
        elapsed_ = frame * frameTime_;
    } else {
        frame_ = 0;
        elapsed_ = 0;
    }
}

void Sprite::setSize(float width, float height)
{
    frameWidth_ = width;
    frameHeight_ = height;
}

void Sprite::rewind() { elapsed_ = reverse_ ? frameTime_ * frames_ : 0; }

void Sprite::releaseTexture()
{
    if (ownsTexture_ && texture_) texture_->release();
}

void Sprite::cellCoordinates(float& u0, float& u1, float& v0, float& v1) const
{
    u0 = static_cast<float>(frame_) / frames_;
    u1 = static_cast<float>(frame_ + 1) / frames_;
    v0 = static_cast<float>(group_) / groups_;
    v1 = static_cast<float>(group_ + 1) / groups_;
    if (u1 > 1.0f) u1 = 1.0f;
    if (v1 > 1.0f) v1 = 1.0f;
}
