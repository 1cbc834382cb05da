/*
 * Each effect's decoded PCM is kept in memory and, while an audio device is open, also in a
 * SoundBuffer. The PCM outlives the device, so init can upload sounds loaded earlier and setInvert
 * can upload them again with swapped channels. update drops every buffer once AudioDevice stops
 * reporting a connection, and from then on play finds no output and stays silent. A volume of
 * 0..100 becomes an attenuation in hundredths of a decibel, then a linear gain, which is applied
 * on upload, on play and on every volume change.
 */
#include "media/CSoundManager.h"

#include "core/FileSystem.h"
#include "media/WavReader.h"
#include "platform/AudioDevice.h"
#include "platform/MessageBox.h"
#include "platform/SoundBuffer.h"

#include <algorithm>
#include <cmath>

struct CSoundManager::Sound {
    PcmSound pcm;                          // as the file holds it, channels unswapped
    std::unique_ptr<SoundBuffer> output;   // null while there is no device
    int starts = 0;                        // how often play started it
};

namespace {
// The file's bytes: through the file system (pack first, then loose
// files), or straight from disk without one.
bool readWhole(const FileSystem* fs, const std::string& file, std::vector<uint8_t>& bytes)
{
    if (fs) {
        FileData data = fs->read(file);
        bytes = std::move(data.bytes);
        return data.found;
    }
    return FileSystem::readDiskFile(file, bytes);
}
}

CSoundManager::CSoundManager() = default;

CSoundManager::~CSoundManager() { dropDevice(); }

bool CSoundManager::init()
{
    if (hasDevice_) return true;
    hasDevice_ = AudioDevice::acquire();
    if (!hasDevice_) return false;
    // Sounds loaded before the device opened get their buffers now.
    for (auto& entry : sounds_) upload(*entry.second);
    return true;
}

bool CSoundManager::upload(Sound& sound) const
{
    if (!sound.output) sound.output = std::make_unique<SoundBuffer>();
    const PcmSound* pcm = &sound.pcm;
    PcmSound swapped;
    // Only stereo sound is swapped, and only on a copy, so the stored PCM stays as the file holds
    // it for later uploads.
    if (invert_ && pcm->channels == 2) {
        swapped = sound.pcm;
        swapped.swapChannels();
        pcm = &swapped;
    }
    if (sound.output->upload(pcm->samples.data(), pcm->samples.size(), pcm->channels, pcm->bitsPerSample,
                             pcm->sampleRate)) {
        sound.output->setGain(gainOf(attenuation(volume_)));
        return true;
    }
    // A failed upload leaves the sound without output, which play and isPlaying treat as silence.
    sound.output.reset();
    return false;
}

bool CSoundManager::load(const std::string& file, int id, const FileSystem* files)
{
    std::vector<uint8_t> bytes;
    auto sound = std::make_unique<Sound>();
    // Without a device the upload is skipped; init does it later.
    const bool ok = readWhole(files, file, bytes) && WavReader::read(bytes.data(), bytes.size(), sound->pcm) &&
                    (!hasDevice_ || upload(*sound));
    if (!ok) {
        MessageBox::showError(kFailureTitle, kFailureText);
        return false;
    }
    // Any sound already under the id is replaced only after every step has succeeded.
    sounds_[id] = std::move(sound);
    return true;
}

void CSoundManager::play(int id, bool restart, bool loop)
{
    if (!enabled_) return;
    auto it = sounds_.find(id);
    if (it == sounds_.end() || !it->second->output) return;
    SoundBuffer& output = *it->second->output;
    // With restart false, a sound that is still playing is left alone and its start is not
    // counted.
    if (!restart && output.isPlaying()) return;
    output.setGain(gainOf(attenuation(volume_)));
    output.play(loop);
    ++it->second->starts;
}

void CSoundManager::update()
{
    if (hasDevice_ && !AudioDevice::connected()) dropDevice();
}

void CSoundManager::dropDevice()
{
    // The buffers are released before the device they belong to.
    for (auto& entry : sounds_) entry.second->output.reset();
    if (hasDevice_) AudioDevice::release();
    hasDevice_ = false;
}

void CSoundManager::setEnabled(bool on)
{
    enabled_ = on;
    // A looping effect must not outlive the switch.
    if (!on) {
        for (auto& entry : sounds_)
            if (entry.second->output) entry.second->output->stop();
    }
}

void CSoundManager::setVolume(int volume)
{
    volume_ = std::clamp(volume, 0, 100);
    const float gain = gainOf(attenuation(volume_));
    for (auto& entry : sounds_)
        if (entry.second->output) entry.second->output->setGain(gain);
}

void CSoundManager::setInvert(bool on)
{
    if (on == invert_) return;
    invert_ = on;
    for (auto& entry : sounds_)
        if (entry.second->output && entry.second->pcm.channels == 2) upload(*entry.second);
}

bool CSoundManager::isPlaying(int id) const
{
    auto it = sounds_.find(id);
    return it != sounds_.end() && it->second->output && it->second->output->isPlaying();
}

int CSoundManager::starts(int id) const
{
    auto it = sounds_.find(id);
    return it != sounds_.end() ? it->second->starts : 0;
}

int CSoundManager::position(int id) const
{
    auto it = sounds_.find(id);
    return it != sounds_.end() && it->second->output ? it->second->output->position() : 0;
}

int CSoundManager::attenuation(int volume)
{
    const int v = std::clamp(volume, 0, 100);
    // The volume is squared in steps of 100. Volume 50 gives 2500/100 = 25, then 25*100 - 10000 =
    // -7500. Volume 100 gives 0. Volume 9 gives 81/100 = 0, which is -10000 and silent.
    return std::clamp((v * v / 100) * 100 - 10000, -10000, 0);
}

float CSoundManager::gainOf(int millibels)
{
    if (millibels <= -10000) return 0.0f;
    // The gain is 10^(mb/2000), so -7500 gives about 0.00018; -10000 and below give exact silence.
    return static_cast<float>(std::pow(10.0, std::min(millibels, 0) / 2000.0));
}
