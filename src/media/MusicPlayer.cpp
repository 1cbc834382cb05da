#include "media/MusicPlayer.h"

#include "core/AppSettings.h"
#include "core/FileSystem.h"
#include "media/xm/XmRenderer.h"
#include "platform/Clock.h"

#include <algorithm>

MusicPlayer::MusicPlayer(std::unique_ptr<AudioStream> output, const FileSystem* files)
    : output_(output ? std::move(output) : std::make_unique<AudioStream>()), files_(files)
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
    if (isSongPlaying()) {
        // What is heard now fades out first; the update that finds the fade
        // over starts the new song.
        beginFade();
        startAfterFade_ = true;
        return;
    }
    startCurrent();
}

void MusicPlayer::startCurrent()
{
    stop();
    // A play list replaced during a fade starts at its beginning.
    current_ = std::clamp(current_, 0, static_cast<int>(playlist_.size()) - 1);
    isPlaying_ = true;
    const FileData data = files_ ? files_->read(playlist_[static_cast<size_t>(current_)]) : FileData{};
    song_ = XmRenderer::load(data.data(), data.size());
    if (!song_)
        return;   // the next update moves on to the next file
    song_->setMasterGain(gainOf(volume_));
    blocksAfterEnd_ = 0;
    output_->start([this](int16_t* pcm, int frames) { render(pcm, frames); });
}

void MusicPlayer::stop()
{
    isPlaying_ = false;
    output_->stop();
    song_.reset();
    // The next song is heard as rendered.
    output_->setGain(1.0f);
    fading_ = false;
    startAfterFade_ = false;
}

void MusicPlayer::fadeOut()
{
    if (!isSongPlaying()) {
        stop();
        return;
    }
    beginFade();
    startAfterFade_ = false;
    while (fading()) {
        platform::Clock::sleep(5);
        service();
    }
    stop();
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
    const bool fadeBegun = fading();
    if (isSongPlaying())
        service();
    if ((fadeBegun && !fading()) || !isSongPlaying()) {
        // A fade is over, or the song was heard to its end: what was asked
        // for next starts, or the next entry of the list.
        if (startAfterFade_)
            startCurrent();
        else
            play(-1);
    }
}

void MusicPlayer::service()
{
    if (!song_)
        return;
    const bool endRendered = song_->ended();
    const int played = output_->service([this](int16_t* pcm, int frames) { render(pcm, frames); });
    if (endRendered)
        blocksAfterEnd_ += played;
    if (!fading())
        return;
    const double ms = nowMs() - fadeStartMs_;
    if (ms >= kFadeMs)
        silentBlocks_ += played;
    output_->setGain(static_cast<float>(std::max(0.0, 1.0 - ms / kFadeMs)));
    if (ms >= kFadeMs && (silentBlocks_ > kSilentBlocks || ms >= kLongestFadeMs))
        fading_ = false;
}

double MusicPlayer::nowMs()
{
    return static_cast<double>(platform::Clock::counter()) * 1000.0 / static_cast<double>(platform::Clock::frequency());
}

void MusicPlayer::beginFade()
{
    if (fading_)
        return;
    fading_ = true;
    fadeStartMs_ = nowMs();
    silentBlocks_ = 0;
}

float MusicPlayer::gainOf(int volume)
{
    const float share = static_cast<float>(std::clamp(volume, 0, 64)) / static_cast<float>(AppSettings::kDefaultMusicVolume);
    return share * share;
}

void MusicPlayer::setVolume(int volume)
{
    if (!deviceReady_)
        return;
    volume_ = std::clamp(volume, 0, 64);
    if (song_)
        song_->setMasterGain(gainOf(volume_));
    if (volume_ == 0) {
        enabled_ = false;
        stop();
    } else if (!enabled_ && !isSongPlaying()) {
        enabled_ = true;
        play(-1);
    }
}
