#include "platform/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace {
// OpenAL has one current context for the whole process: the sound effects
// and the music share the device and its context, counted by their users.
ALCdevice* g_device = nullptr;
ALCcontext* g_context = nullptr;
int g_users = 0;

void closeDevice()
{
    alcMakeContextCurrent(nullptr);
    if (g_context) alcDestroyContext(g_context);
    if (g_device) alcCloseDevice(g_device);
    g_context = nullptr;
    g_device = nullptr;
}
}

namespace AudioDevice {
bool acquire()
{
    if (g_users > 0) {
        ++g_users;
        return true;
    }
    g_device = alcOpenDevice(nullptr);
    if (!g_device) return false;
    // The mixing period is the player's OpenAL configuration ("period_size"):
    // OpenAL Soft ignores a refresh rate asked for here.
    g_context = alcCreateContext(g_device, nullptr);
    if (!g_context || !alcMakeContextCurrent(g_context)) {
        closeDevice();
        return false;
    }
    g_users = 1;
    return true;
}

void release()
{
    if (g_users == 0) return;
    if (--g_users == 0) closeDevice();
}

bool available() { return g_device != nullptr; }

bool connected()
{
    if (!g_device) return false;
    if (!alcIsExtensionPresent(g_device, "ALC_EXT_disconnect")) return true;
    ALCint on = ALC_TRUE;
    alcGetIntegerv(g_device, ALC_CONNECTED, 1, &on);
    return on != ALC_FALSE;
}

int sampleRate()
{
    if (!g_device) return 0;
    ALCint rate = 0;
    alcGetIntegerv(g_device, ALC_FREQUENCY, 1, &rate);
    return rate;
}

int64_t clockNanoseconds()
{
    if (!g_device || !alcIsExtensionPresent(g_device, "ALC_SOFT_device_clock")) return -1;
    auto get = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(g_device, "alcGetInteger64vSOFT"));
    if (!get) return -1;
    ALCint64SOFT clock = -1;
    get(g_device, ALC_DEVICE_CLOCK_SOFT, 1, &clock);
    return clock;
}
}
