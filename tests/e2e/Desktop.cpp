/*
 * Runs the built game on a private X server and drives it as a player would. Desktop starts Xvfb,
 * points DISPLAY at it while it lives and stops it when destroyed. GameRun forks the game with its
 * own data folder, sound configuration and log, then polls xdotool until the window shows.
 * Pictures are read from the server's frame-buffer file, input goes through xdotool commands run
 * by run(), and decode reads state files with the tool beside the program. start must succeed
 * first, since capture and moveTo use the window id it finds.
 */
#include "e2e/Desktop.h"

#include "support/PrivateDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Waits up to the timeout for a child; its exit status, or -1 (then it is killed).
int reap(pid_t pid, int timeoutMs)
{
    const auto start = std::chrono::steady_clock::now();
    while (elapsedMs(start) < timeoutMs) {
        int status = 0;
        // WNOHANG polls, so the timeout holds; a child ended by a signal gives -1, as a timeout
        // does.
        const pid_t got = waitpid(pid, &status, WNOHANG);
        if (got == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // An interrupted wait is retried; any other error, such as a child already reaped, gives
        // up.
        if (got < 0 && errno != EINTR) return -1;
        sleepMs(20);
    }
    // After the timeout the child is killed and waited for, so no zombie remains.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

}  // namespace

bool haveDesktopTools()
{
    // Each tool must be found; the && chain makes one missing tool fail the whole check.
    return std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v convert >/dev/null") ==
           0;
}

std::string run(const std::string& command, int* status)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        if (status) *status = -1;
        return out;
    }
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    const int rc = pclose(pipe);
    // A failed popen or a command ended by a signal both report -1.
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

// ---- Desktop ----

Desktop::Desktop(int width, int height, const std::string& frameBufferDir)
{
    // The geometry is WIDTHxHEIGHTx24, for example 800x600x24; on failure ok() is false and
    // DISPLAY is left as it was.
    pid_ = testfiles::startXvfb(std::to_string(width) + "x" + std::to_string(height) + "x24", display_, frameBufferDir);
    if (pid_ < 0) return;
    setenv("DISPLAY", display_.c_str(), 1);
    if (!frameBufferDir.empty()) screenFile_ = frameBufferDir + "/Xvfb_screen0";
}

Desktop::~Desktop()
{
    // Nothing to stop when the server never started; otherwise SIGTERM, then up to 5 s before reap
    // kills it.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    reap(pid_, 5000);
}

// ---- GameRun ----

GameRun::GameRun(std::string program, std::string dataHome, std::string alsoftConf, std::string outputLog,
                 std::string screenFile)
    : program_(std::move(program)), dataHome_(std::move(dataHome)), alsoftConf_(std::move(alsoftConf)),
      outputLog_(std::move(outputLog)), screenFile_(std::move(screenFile))
{
}

GameRun::~GameRun()
{
    // No grace period: a game still running at the end is killed at once and reaped.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool GameRun::start(int timeoutMs)
{
    std::filesystem::create_directories(dataHome_);
    pid_ = fork();
    // Child side: the variables are set here, so only the game sees them.
    if (pid_ == 0) {
        setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
        setenv("ALSOFT_CONF", alsoftConf_.c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        unsetenv("SDL_AUDIODRIVER");
        // Output is appended; if the log cannot be opened, the game writes to the test's own
        // streams.
        const int out = open(outputLog_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        // Started from elsewhere, as from a desktop menu: the game finds its own folder.
        if (chdir("/") != 0) _exit(126);
        execl(program_.c_str(), program_.c_str(), static_cast<char*>(nullptr));
        // 127 when exec fails; _exit skips the parent's exit handlers in the child.
        _exit(127);
    }
    if (pid_ < 0) return false;
    const auto start = std::chrono::steady_clock::now();
    // The wait stops early when the game exits before showing a window.
    while (elapsedMs(start) < timeoutMs && running()) {
        // Only a visible window whose title is exactly Tintra counts, and only the first id found.
        std::string id = run("xdotool search --onlyvisible --name '^Tintra$' 2>/dev/null | head -n 1");
        if (!id.empty() && id.back() == '\n') id.pop_back();
        if (!id.empty()) {
            window_ = id;
            return true;
        }
        sleepMs(50);
    }
    return false;
}

bool GameRun::running()
{
    if (pid_ <= 0) return false;
    int status = 0;
    // Once reaped, pid_ is cleared, so later calls and the destructor never signal a reused pid.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
    }
    return true;
}

int GameRun::waitForExit(int timeoutMs)
{
    if (pid_ <= 0) return -1;
    // reap kills the child on timeout, so the pid is cleared either way.
    const int code = reap(pid_, timeoutMs);
    pid_ = -1;
    return code;
}

Image GameRun::capture() const
{
    if (window_.empty()) return {};
    // One read of the whole file: the server writes it as it draws.
    std::ifstream in(screenFile_, std::ios::binary | std::ios::ate);
    if (!in) return {};
    // The size comes from tellg at the end (opened with ate); a negative result is clamped to 0.
    std::string bytes(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return {};
    return Image::fromXwd(bytes);
}

Image GameRun::waitFor(const std::function<bool(const Image&)>& done, int timeoutMs) const
{
    const auto start = std::chrono::steady_clock::now();
    // do-while takes at least one picture even with a zero timeout; empty pictures never reach
    // done.
    do {
        Image shot = capture();
        if (!shot.empty() && done(shot)) return shot;
        // About as often as the game draws on a busy machine.
        sleepMs(50);
    } while (elapsedMs(start) < timeoutMs);
    return {};
}

void GameRun::moveTo(int x, int y) const
{
    run("xdotool mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y));
}

void GameRun::click(int x, int y) const
{
    // The move first, as a hand moves the mouse, so the control under it lights up.
    moveTo(x, y);
    sleepMs(60);
    run("xdotool click 1");
    sleepMs(60);
}

void GameRun::drag(int fromX, int fromY, int toX, int toY) const
{
    moveTo(fromX, fromY);
    sleepMs(60);
    run("xdotool mousedown 1");
    // Four equal steps by integer division: from x 100 to 300 the pointer visits 150, 200, 250 and
    // 300.
    for (int step = 1; step <= 4; ++step) {
        sleepMs(60);
        moveTo(fromX + (toX - fromX) * step / 4, fromY + (toY - fromY) * step / 4);
    }
    sleepMs(60);
    run("xdotool mouseup 1");
    sleepMs(60);
}

void GameRun::key(const std::string& keys) const { run("xdotool key " + keys); }

void GameRun::type(const std::string& text) const { run("xdotool type --delay 60 " + shellQuoted(text)); }

std::map<std::string, std::string> GameRun::decode(const std::string& file, const std::string& key) const
{
    std::map<std::string, std::string> props;
    const std::string tool = std::filesystem::path(program_).parent_path().string() + "/tintra-tool";
    int status = 0;
    const std::string text =
        run(shellQuoted(tool) + " props decode " + shellQuoted(playerFolder() + file) + " --key " + key, &status);
    // A failing tool yields an empty map.
    if (status != 0) return props;
    // One "key value" pair a line; a value with blanks stands in quotes.
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t blank = line.find(' ');
        if (line.empty() || blank == std::string::npos) continue;
        std::string value = line.substr(blank + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // On a duplicate key the later line wins.
        props[line.substr(0, blank)] = value;
    }
    return props;
}

}  // namespace e2e
