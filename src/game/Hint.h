#pragma once
#include <memory>

class AppSettings;
class GameResources;
class UiCheckBox;
class UiWindow;

// One tutorial hint on the game screen: a picture over its rectangle that
// fades in, waits for a press anywhere but on its check box, and fades out.
// The check box (ticked: hints stay on) decides the hints setting when the
// hint has faded out.
class Hint {
public:
    // Shows hint `index` of the resources; `parent` receives the check box's
    // reports; the box starts as the hints switch of `settings` stands.
    Hint(UiWindow* parent, GameResources& resources, int index, AppSettings& settings);
    ~Hint();
    Hint(const Hint&) = delete;
    Hint& operator=(const Hint&) = delete;

    // Animation and fading; true once the hint has faded out (the hints
    // setting then takes the check box's state).
    bool update(float dt);
    // The picture, the demonstration sprites of hint 0, the check box.
    void draw() const;
    // Mouse events, in canvas units; a press off the check box starts the fade-out.
    void onMouseMove(int x, int y, int flags);
    void onLButtonDown(int x, int y, int flags);
    void onLButtonUp(int x, int y, int flags);
    // Starts the fade-out, as a press off the check box does (Enter, Space, Escape).
    void dismiss();

    int index() const { return index_; }
    float alpha() const { return alpha_; }
    bool closing() const { return fadeSpeed_ < 0.0f; }
    UiCheckBox& checkBox() { return *checkBox_; }

private:
    GameResources& resources_;
    AppSettings& settings_;
    std::unique_ptr<UiCheckBox> checkBox_;
    int index_;
    float delay_ = 0.0f;
    float alpha_ = 0.0f;
    float fadeSpeed_ = 0.1f;
    // Hint 0's demonstration sprites step on their own clocks.
    float gameplayClock_ = 0.0f;
    float halfClock_ = 0.0f;
};
