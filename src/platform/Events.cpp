#include "platform/Events.h"

#include "platform/GamePads.h"
#include "platform/Keyboard.h"
#include "platform/Utf8.h"

#include <SDL.h>

#include <deque>

namespace platform::Events {

namespace {

// SDL keeps one event queue for the whole process; the events translated
// from it, and those injected, wait here beside it, one queue as well.
std::deque<Event> queue;
int wheelSteps = 0;
// The character an Alt chord types belongs to the chord, which no screen sees.
bool swallowText = false;
// One wheel notch, in the units Windows reports it.
constexpr int kWheelDelta = 120;

int mouseFlags(Uint8 button, bool pressed)
{
    Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    // The event's own button counts as it is after the event.
    if (button != 0) {
        if (pressed) buttons |= SDL_BUTTON(button);
        else buttons &= ~SDL_BUTTON(button);
    }
    int flags = 0;
    if (buttons & SDL_BUTTON_LMASK) flags |= kLeftButton;
    if (buttons & SDL_BUTTON_RMASK) flags |= kRightButton;
    if (buttons & SDL_BUTTON_MMASK) flags |= kMiddleButton;
    SDL_Keymod mods = SDL_GetModState();
    if (mods & KMOD_SHIFT) flags |= kShift;
    if (mods & KMOD_CTRL) flags |= kControl;
    return flags;
}

// A mouse event at the SDL event's place in its window.
template <class SdlMouseEvent>
Event mouseEvent(Event::Type type, const SdlMouseEvent& from, int flags)
{
    Event e;
    e.type = type;
    e.x = from.x;
    e.y = from.y;
    e.flags = flags;
    e.window = from.windowID;
    return e;
}

Event charEvent(int ch)
{
    Event e;
    e.type = Event::Type::Char;
    e.ch = ch;
    return e;
}

// One character event per code point; malformed bytes are skipped.
void queueText(const char* text)
{
    for (int code : Utf8::decode(text))
        if (code >= 0) queue.push_back(charEvent(code));
}

void translateKey(const SDL_KeyboardEvent& key)
{
    int code = Keyboard::fromSymbol(key.keysym.sym);
    if (code == 0) return;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0 && code != Keyboard::kAlt;
    swallowText = alt;
    if (alt) {
        // Alt chords are the desktop's: Alt+F4 closes, Alt+Enter switches
        // between window and full screen, the rest reach no screen.
        Event e;
        if (code == Keyboard::kF1 + 3) {
            e.type = Event::Type::Close;
            e.altF4 = true;
        } else if (code == Keyboard::kEnter && key.repeat == 0) {
            e.type = Event::Type::ToggleFullScreen;
        } else {
            return;
        }
        e.window = key.windowID;
        queue.push_back(e);
        return;
    }
    Event e;
    e.type = Event::Type::KeyDown;
    e.key = code;
    queue.push_back(e);
    // These keys also type a control character, as on Windows.
    if (code == Keyboard::kBackspace || code == Keyboard::kTab || code == Keyboard::kEnter || code == Keyboard::kEscape)
        queue.push_back(charEvent(code));
}

Event padEvent(int button)
{
    Event e;
    e.type = Event::Type::PadButton;
    e.key = button;
    return e;
}

// The pad's button in the game's numbering, or -1 for one the game does not use.
int padButton(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return GamePads::kA;
    case SDL_CONTROLLER_BUTTON_B: return GamePads::kB;
    case SDL_CONTROLLER_BUTTON_X: return GamePads::kX;
    case SDL_CONTROLLER_BUTTON_Y: return GamePads::kY;
    case SDL_CONTROLLER_BUTTON_BACK: return GamePads::kBack;
    case SDL_CONTROLLER_BUTTON_START: return GamePads::kStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamePads::kLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamePads::kRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamePads::kUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamePads::kDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamePads::kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamePads::kRight;
    default: return -1;
    }
}

// The left stick acts as the D-pad: a direction is pressed when the stick
// is pushed past half way, and again only after it has come back near the
// middle (so a stick held over gives one step, and resting noise none).
void translateStick(const SDL_ControllerAxisEvent& axis)
{
    constexpr int kPushed = 16000;
    constexpr int kBack = 8000;
    static int held[2] = {0, 0};   // -1, 0, 1 for the x and the y axis
    if (axis.axis != SDL_CONTROLLER_AXIS_LEFTX && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    const int i = axis.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1;
    const int value = axis.value;
    if (held[i] != 0) {
        if (value * held[i] < kBack) held[i] = 0;
        return;
    }
    if (value > -kPushed && value < kPushed) return;
    held[i] = value > 0 ? 1 : -1;
    if (i == 0) queue.push_back(padEvent(held[i] > 0 ? GamePads::kRight : GamePads::kLeft));
    else queue.push_back(padEvent(held[i] > 0 ? GamePads::kDown : GamePads::kUp));
}

void translateWindow(const SDL_WindowEvent& w)
{
    Event e;
    switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
        e.type = Event::Type::Close;
        // A window manager's Alt+F4 arrives as a close while F4 is still held.
        e.altF4 = Keyboard::isHeld(Keyboard::kF1 + 3);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: e.type = Event::Type::FocusGained; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: e.type = Event::Type::FocusLost; break;
    case SDL_WINDOWEVENT_MINIMIZED: e.type = Event::Type::Minimized; break;
    case SDL_WINDOWEVENT_RESTORED: e.type = Event::Type::Restored; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        e.type = Event::Type::Resized;
        e.x = w.data1;
        e.y = w.data2;
        break;
    case SDL_WINDOWEVENT_LEAVE:
        e.type = Event::Type::PointerLeft;
        e.flags = mouseFlags(0, false);
        break;
    case SDL_WINDOWEVENT_ENTER: e.type = Event::Type::PointerEntered; break;
    case SDL_WINDOWEVENT_EXPOSED: e.type = Event::Type::Exposed; break;
    default: return;
    }
    e.window = w.windowID;
    queue.push_back(e);
}

void translate(const SDL_Event& ev)
{
    switch (ev.type) {
    case SDL_QUIT: {
        Event e;
        e.type = Event::Type::Close;
        queue.push_back(e);
        break;
    }
    case SDL_WINDOWEVENT: translateWindow(ev.window); break;
    case SDL_KEYDOWN: translateKey(ev.key); break;
    case SDL_TEXTINPUT:
        if (!swallowText) queueText(ev.text.text);
        swallowText = false;
        break;
    case SDL_MOUSEMOTION:
        queue.push_back(mouseEvent(Event::Type::MouseMove, ev.motion, mouseFlags(0, false)));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT)
            queue.push_back(mouseEvent(Event::Type::LButtonDown, ev.button, mouseFlags(ev.button.button, true)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT || ev.button.button == SDL_BUTTON_RIGHT) {
            Event::Type type = ev.button.button == SDL_BUTTON_LEFT ? Event::Type::LButtonUp : Event::Type::RButtonUp;
            queue.push_back(mouseEvent(type, ev.button, mouseFlags(ev.button.button, false)));
        }
        break;
    case SDL_CONTROLLERDEVICEADDED: GamePads::open(ev.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: GamePads::close(ev.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (const int button = padButton(ev.cbutton.button); button >= 0) queue.push_back(padEvent(button));
        break;
    case SDL_CONTROLLERAXISMOTION: translateStick(ev.caxis); break;
    case SDL_MOUSEWHEEL:
        wheelSteps += ev.wheel.y * kWheelDelta;
        break;
    default: break;
    }
}

bool takeQueued(Event& event)
{
    if (queue.empty()) return false;
    event = queue.front();
    queue.pop_front();
    return true;
}

} // namespace

bool poll(Event& event)
{
    SDL_Event ev;
    while (queue.empty() && SDL_PollEvent(&ev)) translate(ev);
    return takeQueued(event);
}

bool wait(Event& event, int timeoutMs)
{
    if (poll(event)) return true;
    SDL_Event ev;
    Uint32 start = SDL_GetTicks();
    while (queue.empty()) {
        int left = timeoutMs;
        if (timeoutMs >= 0) {
            left = timeoutMs - static_cast<int>(SDL_GetTicks() - start);
            if (left <= 0) break;
        }
        int got = timeoutMs < 0 ? SDL_WaitEvent(&ev) : SDL_WaitEventTimeout(&ev, left);
        if (!got) break;
        translate(ev);
    }
    return takeQueued(event);
}

void inject(const Event& event) { queue.push_back(event); }

void clear()
{
    queue.clear();
    swallowText = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    wheelSteps = 0;
}

int heldButtons() { return mouseFlags(0, false) & (kLeftButton | kRightButton | kMiddleButton); }

void takeMouseMotion(int& dx, int& dy, int& wheel)
{
    dx = dy = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_GetRelativeMouseState(&dx, &dy);
    wheel = wheelSteps;
    wheelSteps = 0;
}

} // namespace platform::Events
