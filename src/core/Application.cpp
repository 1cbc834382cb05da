// The application: its window and the frame loop. In order: the silent
// music stand-in; construction and the icon; the window (creating it, full
// screen and back, minimising, destroying); the screen and dialog stacks; the
// frame loop (a pass, a frame, presenting only the changed parts, update and
// render); events and their dispatch to the top window; focus; hooks, the
// music and the window's geometry.
#include "core/Application.h"

#include "core/WindowSlots.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Events.h"
#include "platform/GamePads.h"
#include "platform/GlState.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// How long each frame sleeps while the program is in the background or minimised.
constexpr int kIdleSleepMs = 100;

// The music of a program without a player: plays nothing, quietly.
class SilentMusic final : public MusicControl {
public:
    bool isSongPlaying() const override { return false; }
    void setPlaylist(std::vector<std::string>) override {}
    void play(int) override {}
    void stop() override {}
    void setVolume(int) override {}
    void update() override {}
};
}

Application::Application()
{
    videoOpen_ = platform::Display::open();
    if (videoOpen_) platform::Display::desktopSize(desktopWidth_, desktopHeight_);
    // Without pads the game plays as before.
    if (videoOpen_) platform::GamePads::start();
}

Application::~Application()
{
    destroyWindow();
    platform::Events::clear();
    platform::GamePads::stop();
    if (videoOpen_) platform::Display::close();
}

void Application::setIcon(std::vector<unsigned char> rgba, int width, int height)
{
    icon_ = std::move(rgba);
    iconWidth_ = width;
    iconHeight_ = height;
    if (!icon_.empty()) window_.setIcon(icon_.data(), iconWidth_, iconHeight_);
}

void Application::setCanvasSize(int width, int height)
{
    view_.setCanvasSize(width, height);
    refreshClientRect();
}

bool Application::createWindow(const std::string& title, int left, int top, int width, int height)
{
    storeGeometry(title, left, top, width, height);
    return openWindow(false, true);
}

bool Application::createBareWindow(const std::string& title, int left, int top, int width, int height)
{
    storeGeometry(title, left, top, width, height);
    return openWindow(false, false);
}

void Application::storeGeometry(const std::string& title, int left, int top, int width, int height)
{
    title_ = title;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

bool Application::openWindow(bool fullScreen, bool complete)
{
    if (!videoOpen_ || !window_.create(title_, left_, top_, width_, height_, fullScreen)) return false;
    if (!icon_.empty()) window_.setIcon(icon_.data(), iconWidth_, iconHeight_);
    fullScreen_ = window_.isFullScreen();
    refreshClientRect();
    if (!complete) return true;
    window_.createContext();
    pacer_.reset(window_.refreshRate(), window_.swapIntervalAccepted());
    // A new context starts from OpenGL's defaults: every screen's common 2D
    // state comes first, whichever screen is on top.
    view_.setStandard2D(client_.width(), client_.height());
    input_.start(&window_);
    if (afterCreate_) afterCreate_();
    setActive(window_.show());
    return true;
}

void Application::refreshClientRect()
{
    kept_ = Kept::kNothing;
    window_.size(pixelWidth_, pixelHeight_);
    window_.extent(extentWidth_, extentHeight_);
    // The screensaver may come over a window, never over a full-screen game.
    if (videoOpen_) platform::Display::allowScreenSaver(!fullScreen_);
    // A window of any shape shows the canvas as full screen does: as large
    // as fits, centred, black bars on the rest.
    canvasArea_ = View::letterbox(pixelWidth_, pixelHeight_, view_.canvasWidth(), view_.canvasHeight());
    client_ = ClientRect{0, 0, canvasArea_.width, canvasArea_.height};
    // OpenGL counts rows from the bottom.
    view_.setViewportOrigin(canvasArea_.x, pixelHeight_ - canvasArea_.y - canvasArea_.height);
    input_.setClientOrigin(canvasArea_.x, canvasArea_.y);
}

bool Application::setFullScreen(int width, int height)
{
    if (width == 320 || width == 400 || width == 640) return false;
    if (!fullScreen_) {
        savedLeft_ = left_;
        savedTop_ = top_;
        if (window_.exists()) window_.position(savedLeft_, savedTop_);
        savedWidth_ = width_;
        savedHeight_ = height_;
    }
    if (!videoOpen_ || !platform::Display::desktopSize(desktopWidth_, desktopHeight_)) return false;
    // In place where the window system can: the window, its context and the
    // textures stay, and no focus is lost on the way.
    if (window_.hasContext() && window_.setFullScreen(true)) {
        fullScreen_ = window_.isFullScreen();
        refreshClientRect();
        return true;
    }
    destroyWindow();
    storeGeometry(title_, savedLeft_, savedTop_, width, height);
    // When the window system refuses full screen, this is a plain window.
    if (!openWindow(true, true)) giveUp();
    return true;
}

void Application::leaveFullScreen()
{
    if (savedWidth_ <= 0 || savedHeight_ <= 0) {
        // Never was in a window: one the size of the canvas.
        savedWidth_ = view_.canvasWidth();
        savedHeight_ = view_.canvasHeight();
    }
    if (savedLeft_ < 1 || savedTop_ < 1) {
        savedLeft_ = (desktopWidth_ - savedWidth_) / 2;
        savedTop_ = (desktopHeight_ - savedHeight_) / 2;
    }
    if (fullScreen_ && window_.hasContext() && window_.setFullScreen(false)) {
        fullScreen_ = false;
        storeGeometry(title_, savedLeft_, savedTop_, savedWidth_, savedHeight_);
        window_.setSize(savedWidth_, savedHeight_);
        window_.setPosition(savedLeft_, savedTop_);
        refreshClientRect();
        return;
    }
    destroyWindow();
    if (!createWindow(title_, savedLeft_, savedTop_, savedWidth_, savedHeight_)) giveUp();
}

void Application::giveUp()
{
    // Running on without a window helps nobody: say so and end normally, so
    // the game and the settings are stored as at any other end.
    MessageBox::showError(title_, "The game's window could not be opened again.");
    quit_ = true;
    exitCode_ = 1;
}

void Application::toggleFullScreen()
{
    if (fullScreen_) leaveFullScreen();
    else setFullScreen(view_.canvasWidth(), view_.canvasHeight());
}

void Application::minimize()
{
    if (fullScreen_) leaveFullScreen();
    // Only a request: the window system says whether the window went (the
    // Minimized event); a tiling window manager, or none, leaves it on screen.
    window_.minimize();
}

void Application::destroyWindow()
{
    if (window_.exists()) {
        if (window_.hasContext() && beforeDestroy_) beforeDestroy_();
        input_.stop();
        window_.destroy();
    }
    fullScreen_ = false;
}

void Application::showWindow(bool show)
{
    if (show) window_.show();
    else window_.hide();
}

void Application::swapBuffers()
{
    // After a swap the back buffer's picture is undefined.
    kept_ = Kept::kNothing;
    if (!window_.hasContext()) return;
    platform::GlState::flush();
    window_.swap();
}

void Application::pushScreen(WindowSlots* screen)
{
    if (!screen) return;
    screen->activate();
    screens_.insert(screens_.begin(), screen);
}

void Application::pushWindow(WindowSlots* window)
{
    if (!window) return;
    windows_.insert(windows_.begin(), window);
    window->activate();
    // The screen below drops its hover states and sets up the projection again.
    if (!screens_.empty()) screens_.front()->activate();
}

void Application::pop(bool immediate)
{
    if (immediate) popNow();
    else popRequested_ = true;
}

void Application::popNow()
{
    if (!windows_.empty()) {
        // The window below hears of it at the next update.
        closePending_ = true;
        closed_ = windows_.front();
        windows_.erase(windows_.begin());
        return;
    }
    if (screens_.size() < 2) return;   // the last screen stays
    WindowSlots* removed = screens_.front();
    screens_.erase(screens_.begin());
    if (closed_) closePending_ = true;
    else screens_.front()->onScreenPopped(removed);
    screens_.front()->activate();
}

bool Application::removeScreen(WindowSlots* screen)
{
    auto it = std::find(screens_.begin(), screens_.end(), screen);
    if (it == screens_.end()) return false;
    screens_.erase(it);
    return true;
}

WindowSlots* Application::topScreen() const { return screens_.empty() ? nullptr : screens_.front(); }

WindowSlots* Application::topWindow() const { return windows_.empty() ? nullptr : windows_.front(); }

WindowSlots* Application::target() const { return windows_.empty() ? topScreen() : windows_.front(); }

int Application::run(bool realtime)
{
    if (!realtime) {
        platform::Event event;
        while (!quit_ && platform::Events::wait(event, -1)) dispatch(event);
        return exitCode_;
    }
    timer_.restart();
    while (runPass()) {}
    return exitCode_;
}

bool Application::runPass()
{
    if (!handleNextEvent()) {
        runFrame();
        // A frame in the background or minimised has slept already and drew nothing to pace.
        if (active_ && !minimized_ && window_.hasContext()) pacer_.framePresented();
        else pacer_.skip();
    }
    checkFocus();
    return !quit_;
}

bool Application::handleNextEvent()
{
    platform::Event event;
    if (!platform::Events::poll(event)) return false;
    dispatch(event);
    return true;
}

void Application::runFrame()
{
    timer_.tick();
    update(timer_.step());
    if (presentChangedParts()) return;
    render();
    swapBuffers();
}

bool Application::presentChangedParts()
{
    // Only where the swap does not wait for the display: there a copy of a
    // part presents as fast, and the pacer keeps the frames' pace.
    WindowSlots* screen = topScreen();
    if (!window_.presentsParts() || !pacer_.pacing() || minimized_ || !window_.hasContext() || !screen) {
        kept_ = Kept::kNothing;
        return false;
    }
    std::vector<View::CanvasArea> areas;
    const bool inParts =
        kept_ == Kept::kPicture && keptScreen_ == screen && windows_.empty() && screen->changedAreas(areas);
    keptScreen_ = screen;
    if (!inParts) {
        render();
        // After an event the frame is swapped whole: the driver learns the
        // drawable's size from the swap. From the next frame on the back
        // buffer keeps the picture and parts of it are copied to the screen.
        if (kept_ == Kept::kNothing) {
            swapBuffers();
            kept_ = Kept::kSwapped;
        } else {
            kept_ = window_.presentParts({{0, 0, pixelWidth_, pixelHeight_}}, pixelWidth_, pixelHeight_)
                        ? Kept::kPicture
                        : Kept::kNothing;
        }
        return true;
    }
    ++partialFrames_;
    const std::vector<platform::Window::Part> parts = pixelParts(areas);
    const int canvasBottom = pixelHeight_ - canvasArea_.y - canvasArea_.height;
    for (const platform::Window::Part& part : parts) {
        platform::GlState::framePart(canvasArea_.x, canvasBottom, canvasArea_.width, canvasArea_.height, part.x,
                                     part.y, part.width, part.height);
        screen->render();
    }
    screen->partsDrawn();
    platform::GlState::unrestrict();
    kept_ = window_.presentParts(parts, pixelWidth_, pixelHeight_) ? Kept::kPicture : Kept::kNothing;
    return true;
}

std::vector<platform::Window::Part> Application::pixelParts(const std::vector<View::CanvasArea>& areas) const
{
    struct Box {
        int left, top, right, bottom;   // window pixels, y down
    };
    const double sx = static_cast<double>(canvasArea_.width) / std::max(1, view_.canvasWidth());
    const double sy = static_cast<double>(canvasArea_.height) / std::max(1, view_.canvasHeight());
    std::vector<Box> boxes;
    for (const View::CanvasArea& a : areas) {
        // Whole pixels and one more each way: filtered edges reach that far.
        Box b{canvasArea_.x + static_cast<int>(std::floor(a.left * sx)) - 1,
              canvasArea_.y + static_cast<int>(std::floor(a.top * sy)) - 1,
              canvasArea_.x + static_cast<int>(std::ceil(a.right * sx)) + 1,
              canvasArea_.y + static_cast<int>(std::ceil(a.bottom * sy)) + 1};
        b.left = std::max(b.left, canvasArea_.x);
        b.top = std::max(b.top, canvasArea_.y);
        b.right = std::min(b.right, canvasArea_.x + canvasArea_.width);
        b.bottom = std::min(b.bottom, canvasArea_.y + canvasArea_.height);
        if (b.left < b.right && b.top < b.bottom) boxes.push_back(b);
    }
    // Overlapping boxes become one: no pixel is drawn twice in a frame.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < boxes.size() && !joined; ++i)
            for (size_t j = i + 1; j < boxes.size() && !joined; ++j) {
                Box& a = boxes[i];
                const Box& b = boxes[j];
                if (a.left >= b.right || b.left >= a.right || a.top >= b.bottom || b.top >= a.bottom) continue;
                a = {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom)};
                boxes.erase(boxes.begin() + static_cast<long>(j));
                joined = true;
            }
    }
    std::vector<platform::Window::Part> parts;
    for (const Box& b : boxes) parts.push_back({b.left, pixelHeight_ - b.bottom, b.right - b.left, b.bottom - b.top});
    return parts;
}

void Application::update(float dt)
{
    if (popRequested_) {
        popRequested_ = false;
        popNow();
    }
    if (closePending_) {
        closePending_ = false;
        WindowSlots* closed = closed_;
        closed_ = nullptr;
        if (WindowSlots* receiver = target()) receiver->onChildClosed(closed ? closed->result() : 0, closed);
    }
    if (active_) {
        if (WindowSlots* top = target()) top->update(dt);
    } else {
        platform::Clock::sleep(kIdleSleepMs);
    }
    if (minimized_) platform::Clock::sleep(kIdleSleepMs);
    // The music's turn comes once with every frame, whatever is on screen and
    // whether or not the frame draws anything.
    music().update();
    if (frameHook_) frameHook_();
}

void Application::render()
{
    if (minimized_ || !window_.hasContext()) return;
    // Every frame maps the canvas onto the window as it is now, so whatever
    // resized it, drawing and the mouse agree without a screen's help.
    platform::GlState::frameCanvas(pixelWidth_, pixelHeight_, canvasArea_.x,
                                   pixelHeight_ - canvasArea_.y - canvasArea_.height,
                                   canvasArea_.width, canvasArea_.height);
    if (WindowSlots* screen = topScreen()) screen->render();
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) (*it)->render();
}

void Application::postClose()
{
    platform::Event event;
    event.type = platform::Event::Type::Close;
    platform::Events::inject(event);
}

void Application::dispatch(const platform::Event& event)
{
    using Type = platform::Event::Type;
    // A window that is gone (full screen made a new one) reports late: its
    // focus loss or size is not this window's.
    if (event.window != 0 && event.window != window_.id()) return;
    // After the close the loop ends: what the hidden window still reports
    // (the pointer leaving it) reaches nobody.
    if (quit_) return;
    // Whatever happened, the next frame is drawn whole.
    kept_ = Kept::kNothing;
    WindowSlots* top = target();
    int x = event.x;
    int y = event.y;
    // Mouse events count in the window system's units; on a scaled output
    // the canvas is drawn over more pixels than that.
    if (extentWidth_ > 0 && extentHeight_ > 0 && event.window != 0) {
        x = static_cast<int>(static_cast<long long>(x) * pixelWidth_ / extentWidth_);
        y = static_cast<int>(static_cast<long long>(y) * pixelHeight_ / extentHeight_);
    }
    if (event.type == Type::MouseMove || event.type == Type::LButtonDown || event.type == Type::LButtonUp ||
        event.type == Type::RButtonUp)
        input_.notePointer(x, y);
    switch (event.type) {
    case Type::KeyDown:
        if (top && !top->onNavigationKey(event.key)) top->onKeyDown(event.key);
        break;
    case Type::Char:
        if (top) top->onChar(event.ch, event.repeat);
        break;
    case Type::PadButton:
        input_.setPadInUse(true);
        if (top) top->onPadButton(event.key);
        break;
    case Type::MouseMove:
        // The mouse is back: its pointer shows again.
        input_.setPadInUse(false);
        if (top) top->onMouseMove(x - canvasArea_.x, y - canvasArea_.y, event.flags);
        break;
    case Type::LButtonDown:
        if (top) top->onLButtonDown(x - canvasArea_.x, y - canvasArea_.y, event.flags);
        break;
    case Type::LButtonUp:
        if (top) top->onLButtonUp(x - canvasArea_.x, y - canvasArea_.y, event.flags);
        break;
    case Type::RButtonUp:
        if (top) top->onRButtonUp(x - canvasArea_.x, y - canvasArea_.y, event.flags);
        break;
    case Type::Close:
        if (event.altF4) {
            // The dialogs go without a word; the screen decides whether to end.
            windows_.clear();
            if (WindowSlots* screen = topScreen()) screen->onCloseRequest();
        } else {
            window_.hide();
            quit_ = true;
            exitCode_ = 0;
        }
        break;
    case Type::FocusGained: setActive(true); break;
    case Type::FocusLost: setActive(false); break;
    case Type::Minimized: minimized_ = true; break;
    case Type::Restored:
        if (minimized_) {
            minimized_ = false;
            if (WindowSlots* screen = topScreen()) screen->activate();
        }
        break;
    case Type::Resized:
        refreshClientRect();
        // The player's size for the window: kept for the way back from full
        // screen and for the settings.
        if (!fullScreen_ && !window_.isFullScreen()) window_.extent(width_, height_);
        break;
    case Type::ToggleFullScreen:
        if (fullScreenKeyHook_) fullScreenKeyHook_();
        else toggleFullScreen();
        break;
    case Type::PointerLeft:
        input_.setPointerInside(false);
        // The screen hears of a pointer far off its canvas and drops its hover
        // marks; a held button keeps the pointer its own until let go.
        if (top && !(event.flags & platform::Events::kLeftButton)) top->onMouseMove(kOutside, kOutside, event.flags);
        break;
    case Type::PointerEntered: input_.setPointerInside(true); break;
    case Type::Exposed: break;
    case Type::None: break;
    }
}

void Application::setActive(bool active)
{
    active_ = active;
    input_.setActive(active);
}

void Application::checkFocus()
{
    MusicControl& music = this->music();
    if (!focusSeen_) {
        focusSeen_ = true;
        musicWasPlaying_ = music.isSongPlaying();
    }
    if (focus_ && !active_) {
        focus_ = false;
        musicWasPlaying_ = music.isSongPlaying();
        music.stop();
    } else if (!focus_ && active_) {
        focus_ = true;
        // Back in front: the next track, but only if music was playing before.
        if (!music.isSongPlaying() && musicWasPlaying_) music.play(-1);
    }
}

void Application::setContextHooks(Hook beforeDestroy, Hook afterCreate)
{
    beforeDestroy_ = std::move(beforeDestroy);
    afterCreate_ = std::move(afterCreate);
}

void Application::setFrameHook(Hook hook) { frameHook_ = std::move(hook); }

MusicControl& Application::music()
{
    if (!music_) music_ = std::make_unique<SilentMusic>();
    return *music_;
}

void Application::setMusic(std::unique_ptr<MusicControl> player) { music_ = std::move(player); }

void Application::setFullScreenKeyHook(Hook hook) { fullScreenKeyHook_ = std::move(hook); }

void Application::windowedSize(int& width, int& height) const
{
    width = fullScreen_ ? savedWidth_ : width_;
    height = fullScreen_ ? savedHeight_ : height_;
}

bool Application::windowRect(int& left, int& top, int& right, int& bottom) const
{
    left = top = right = bottom = 0;
    if (!window_.exists()) return false;
    int width = 0;
    int height = 0;
    window_.position(left, top);
    window_.size(width, height);
    right = left + width;
    bottom = top + height;
    return true;
}

void Application::moveWindow(int left, int top)
{
    window_.setPosition(left, top);
    if (!fullScreen_) {
        left_ = left;
        top_ = top;
    }
}
