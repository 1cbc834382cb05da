#include "media/MusicPlayer.h"

#include "core/FileSystem.h"
#include "media/xm/XmRenderer.h"

#include <algorithm>

MusicPlayer::MusicPlayer(std::unique_ptr<AudioStream> output)
    : output_(output ? std::move(output) : std::make_unique<AudioStream>())
{
}

MusicPlayer::~MusicPlayer()
{
    stop();
    output_->close();
}

bool MusicPlayer::initDevice()
{
    deviceReady_ = output_->open();
    return deviceReady_;
}

void MusicPlayer::setPlaylist(std::vector<std::string> files)
{
    playlist_ = std::move(files);
    current_ = -1;
}

void MusicPlayer::render(int16_t* pcm, int frames)
{
    if (song_)
        song_->render(pcm, frames);
    else
        std::fill(pcm, pcm + 2 * frames, int16_t{0});
}

void MusicPlayer::play(int index)
{
    if (!deviceReady_ || !enabled_ || playlist_.empty())
        return;
    current_ = index < 0 ? (current_ + 1) % static_cast<int>(playlist_.size()) : 0;
    stop();
    isPlaying_ = true;
    const FileSystem* files = FileSystem::get("main");
    const FileData data = files ? files->read(playlist_[static_cast<size_t>(current_)]) : FileData{};
    song_ = XmRenderer::load(data.data(), data.size());
    if (!song_)
        return;   // the next update moves on to the next file
    song_->setMasterVolume(volume_);
    blocksAfterEnd_ = 0;
    output_->start([this](int16_t* pcm, int frames) { render(pcm, frames); });
}

void MusicPlayer::stop()
{
    isPlaying_ = false;
    output_->stop();
    song_.reset();
}

bool MusicPlayer::isSongPlaying() const
{
    // The ring holds a second of music beyond what was heard, so a song is
    // over only once a whole ring has been played after its end.
    return song_ && !(song_->ended() && blocksAfterEnd_ >= AudioStream::kBlocks);
}

void MusicPlayer::update()
{
    if (!isPlaying_)
        return;
    if (!isSongPlaying()) {
        play(-1);
        return;
    }
    const bool endRendered = song_->ended();
    const int played = output_->service([this](int16_t* pcm, int frames) { render(pcm, frames); });
    if (endRendered)
        blocksAfterEnd_ += played;
}

void MusicPlayer::setVolume(int volume)
{
    if (!deviceReady_)
        return;
    volume_ = std::clamp(volume, 0, 64);
    if (song_)
        song_->setMasterVolume(volume_);
    if (volume_ == 0) {
        enabled_ = false;
        stop();
    } else if (!enabled_ && !isSongPlaying()) {
        enabled_ = true;
        play(-1);
    }
}
