// First cut: a silent manager; the sound work replaces this file.
#include "media/CSoundManager.h"

struct CSoundManager::Sound {};

namespace { CSoundManager* g_instance = nullptr; }

CSoundManager& CSoundManager::instance()
{
    if (!g_instance) g_instance = new CSoundManager();
    return *g_instance;
}

void CSoundManager::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

CSoundManager::~CSoundManager() = default;
bool CSoundManager::init() { return false; }
bool CSoundManager::load(const std::string&, int) { return false; }
void CSoundManager::play(int, bool, bool) {}
void CSoundManager::update() {}
void CSoundManager::setVolume(int volume) { volume_ = volume < 0 ? 0 : (volume > 100 ? 100 : volume); }

int CSoundManager::attenuation(int volume)
{
    int mb = (volume * volume / 100) * 100 - 10000;
    return mb < -10000 ? -10000 : (mb > 0 ? 0 : mb);
}
