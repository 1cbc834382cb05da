/*
 * Attaches an SDL virtual joystick whose buttons and axes follow the game controller layout, then
 * opens it. The device index can shift, so its instance id is kept for detaching it later. press
 * and stick change the virtual state and call SDL_JoystickUpdate, which turns that state into the
 * events the game reads.
 */
#include "platform/VirtualPad.h"

#include "platform/GamePads.h"

#include <SDL.h>

#include <cstring>
#include <string>

namespace platform {

namespace {

// The pad's buttons: every standard one up to the D-pad, in SDL's order, so
// that the virtual joystick's button i is the controller's button i.
constexpr int kButtons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;

// Buttons without a case here give -1, which press refuses.
int sdlButton(int button)
{
    switch (button) {
    case GamePads::kA: return SDL_CONTROLLER_BUTTON_A;
    case GamePads::kB: return SDL_CONTROLLER_BUTTON_B;
    case GamePads::kX: return SDL_CONTROLLER_BUTTON_X;
    case GamePads::kY: return SDL_CONTROLLER_BUTTON_Y;
    case GamePads::kBack: return SDL_CONTROLLER_BUTTON_BACK;
    case GamePads::kStart: return SDL_CONTROLLER_BUTTON_START;
    case GamePads::kLeftShoulder: return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    case GamePads::kRightShoulder: return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    case GamePads::kUp: return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case GamePads::kDown: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case GamePads::kLeft: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case GamePads::kRight: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    default: return -1;
    }
}

SDL_Joystick* handle(void* joystick) { return static_cast<SDL_Joystick*>(joystick); }

} // namespace

VirtualPad::VirtualPad()
{
    // Zeroing the whole description leaves every field not set below unused.
    SDL_VirtualJoystickDesc desc;
    std::memset(&desc, 0, sizeof desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 2;
    desc.nbuttons = kButtons;
    desc.vendor_id = 0x7417;
    desc.product_id = 0x0001;
    // One bit for each button from 0 to kButtons - 1, the same buttons the mapping below names as
    // b0 to b14.
    desc.button_mask = (1u << kButtons) - 1u;
    // Only the left stick's two axes are present; they are the joystick's axes 0 and 1, the ones
    // stick() sets.
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_LEFTX) | (1u << SDL_CONTROLLER_AXIS_LEFTY);
    desc.name = "Tintra test pad";
    deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex_ < 0) return;
    // The instance id stays fixed for as long as the device is attached, while device indices can
    // shift as other devices come and go.
    instanceId_ = SDL_JoystickGetDeviceInstanceID(deviceIndex_);
    if (!SDL_IsGameController(deviceIndex_)) {
        // Without a mapping of its own the GameController API is told one.
        char guid[64];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex_), guid, sizeof guid);
        // The mapping's GUID is read from the device, so it fits this pad: button bN is SDL
        // controller button N, and a0 and a1 are the left stick.
        const std::string mapping = std::string(guid) +
                                    ",Tintra test pad,a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,"
                                    "rightstick:b8,leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,"
                                    "dpleft:b13,dpright:b14,leftx:a0,lefty:a1,";
        SDL_GameControllerAddMapping(mapping.c_str());
    }
    // ok() tests only this handle, so a failed attach, which returned early above, also leaves
    // ok() false.
    joystick_ = SDL_JoystickOpen(deviceIndex_);
}

VirtualPad::~VirtualPad()
{
    if (joystick_) SDL_JoystickClose(handle(joystick_));
    // The device index may have moved while other devices came and went.
    for (int i = 0; instanceId_ >= 0 && i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == instanceId_) {
            // Detaching takes the index the pad has now, found again through its instance id.
            SDL_JoystickDetachVirtual(i);
            break;
        }
}

bool VirtualPad::press(int button)
{
    const int b = sdlButton(button);
    if (!joystick_ || b < 0) return false;
    // Each state must be seen by an update of its own to make an event.
    if (SDL_JoystickSetVirtualButton(handle(joystick_), b, SDL_PRESSED) != 0) return false;
    // Setting pressed and released before one update would show no change, so each state gets an
    // update of its own.
    SDL_JoystickUpdate();
    SDL_JoystickSetVirtualButton(handle(joystick_), b, SDL_RELEASED);
    SDL_JoystickUpdate();
    return true;
}

bool VirtualPad::stick(int x, int y)
{
    if (!joystick_) return false;
    // Clamps to the Sint16 range: for example 40000 becomes 32767 and -40000 becomes -32768.
    auto clamp = [](int v) { return static_cast<Sint16>(v < -32768 ? -32768 : v > 32767 ? 32767 : v); };
    const bool set = SDL_JoystickSetVirtualAxis(handle(joystick_), 0, clamp(x)) == 0 &&
                     SDL_JoystickSetVirtualAxis(handle(joystick_), 1, clamp(y)) == 0;
    // One update after both axes sends them together; it runs even when an axis was refused, and
    // the result then is false.
    SDL_JoystickUpdate();
    return set;
}

} // namespace platform
