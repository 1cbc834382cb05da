#pragma once
// A desktop of its own for a player: a private X server of 800 x 600 (so the
// game's full screen is exactly its canvas and nothing else takes the focus),
// the built game started as a player starts it, real input through xdotool,
// and what the player keeps afterwards: the state files, the log and the
// sound the game played.
#include "e2e/Screen.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <sys/types.h>

namespace e2e {

// Built with AddressSanitizer: the game under it is too slow to play a whole
// game within a test's time, and the main suite plays it anyway.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Whether Xvfb, xdotool and ImageMagick are there (the player's desktop and its pictures).
bool haveDesktopTools();

// Runs a shell command; its standard output, and its exit status in `status`.
std::string run(const std::string& command, int* status = nullptr);

// A private Xvfb server, the display of this process while it lives.
class Desktop {
public:
    // With `frameBufferDir`, the screen can be looked at through screenFile().
    Desktop(int width, int height, const std::string& frameBufferDir = {});
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    bool ok() const { return pid_ > 0; }
    const std::string& display() const { return display_; }
    // The server's frame buffer as a file (empty without a frame-buffer folder).
    const std::string& screenFile() const { return screenFile_; }

private:
    pid_t pid_ = -1;
    std::string display_, screenFile_;
};

// One run of the game program in a player's folder.
class GameRun {
public:
    // The program, the player's data folder (XDG_DATA_HOME), the OpenAL Soft
    // configuration that sends the sound to a file, the file that receives the
    // program's output and the desktop's screen file (the window fills it).
    GameRun(std::string program, std::string dataHome, std::string alsoftConf, std::string outputLog,
            std::string screenFile);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Starts the program and waits until its window shows; false on failure.
    bool start(int timeoutMs = 30000);
    // The exit status once the program has ended (-1 when it had to be killed).
    int waitForExit(int timeoutMs);
    bool running();

    // A picture of the window (empty when it could not be taken): read from
    // the server's frame buffer, which costs a millisecond, not a program run.
    Image capture() const;
    // Takes pictures until one satisfies `done`; that picture, or an empty one
    // after the timeout.
    Image waitFor(const std::function<bool(const Image&)>& done, int timeoutMs) const;

    // Input as the player gives it, in window coordinates.
    void moveTo(int x, int y) const;
    void click(int x, int y) const;
    // Presses the left button at one point, moves to another in a few steps and lets go.
    void drag(int fromX, int fromY, int toX, int toY) const;
    void key(const std::string& keys) const;
    void type(const std::string& text) const;

    // A state file of the player's folder decoded by tintra-tool ("settings",
    // "savedgame" or "highscores"): its keys and values.
    std::map<std::string, std::string> decode(const std::string& file, const std::string& key) const;
    // The player's folder of the game ($XDG_DATA_HOME/tintra/).
    std::string playerFolder() const { return dataHome_ + "/tintra/"; }

private:
    std::string program_, dataHome_, alsoftConf_, outputLog_, screenFile_;
    pid_t pid_ = -1;
    std::string window_;
};

// Milliseconds since `start`.
inline long elapsedMs(std::chrono::steady_clock::time_point start)
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

}  // namespace e2e
