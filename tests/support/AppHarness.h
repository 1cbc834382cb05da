#pragma once
// Runs the real Application inside a test: each test program gets an X server
// of its own (1600x1200, so nothing else on the display steals focus or input),
// screens that record what reaches them, injected or real (xdotool) events,
// and frames run one at a time.
#include "core/Application.h"
#include "core/WindowSlots.h"
#include "platform/Events.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Starts a private Xvfb once per process and points DISPLAY at it.
void usePrivateDisplay();
// Runs a shell command on the test's display; true when it exited with 0.
bool shell(const std::string& command);
// Whether xdotool is there to send real input.
bool haveXdotool();

// A screen or dialog that writes every call it gets into a shared log as
// "<name> <call> <arguments>" and can act on keys.
class Recorder : public WindowSlots {
public:
    Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    void update(float dt) override { lastDt = dt; ++updates; }
    void render() override { if (onRender) onRender(); }
    void activate() override { note("activate"); }
    void onKeyDown(int key) override { note("key " + std::to_string(key)); if (onKey) onKey(key); }
    void onChar(int ch, int repeat) override { note("char " + std::to_string(ch)); }
    void onMouseMove(int x, int y, int flags) override { note("move " + point(x, y)); }
    void onLButtonUp(int x, int y, int flags) override { note("lup " + point(x, y)); }
    void onLButtonDown(int x, int y, int flags) override { note("ldown " + point(x, y)); }
    void onRButtonUp(int x, int y, int flags) override { note("rup " + point(x, y)); }
    void onChildClosed(int result, WindowSlots* w) override
    {
        note("childClosed " + std::to_string(result) + " " + nameOf(w));
    }
    void onScreenPopped(WindowSlots* previous) override { note("screenPopped " + nameOf(previous)); }
    void onCloseRequest() override { note("closeRequest"); }
    int result() const override { return resultCode; }

    const std::string& name() const { return name_; }

    int resultCode = 0;
    float lastDt = -1.0f;
    int updates = 0;
    std::function<void(int)> onKey;
    std::function<void()> onRender;

private:
    void note(const std::string& what) { log_.push_back(name_ + " " + what); }
    static std::string point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    static std::string nameOf(WindowSlots* w)
    {
        auto* r = dynamic_cast<Recorder*>(w);
        return r ? r->name() : "?";
    }
    std::string name_;
    std::vector<std::string>& log_;
};

// The fixture: an Application with an 800x600 canvas; windowed() opens its window.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the window (left, top, width, height) and drains its start-up events.
    void windowed(int left = 0, int top = 0, int width = 800, int height = 600);
    // A fresh Application with a window, for each case of a table.
    void restart();
    // Handles every waiting event.
    void drain();
    // Handles waiting events, then runs one frame; n times.
    void frames(int n = 1);
    // Queues one event as the window system would.
    static void inject(platform::Event::Type type, int x = 0, int y = 0, bool altF4 = false);
    // Handles events until the log holds an entry, or a few seconds have passed.
    bool waitForLog(const std::string& entry);

    Application* app = nullptr;
    std::vector<std::string> log;

private:
    std::unique_ptr<Application> app_;
};
