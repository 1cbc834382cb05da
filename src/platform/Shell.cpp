#include "platform/Shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

extern char** environ;

namespace platform::Shell {

namespace {

// Openers still running when openUrl returned (a browser they started may
// keep them alive); reaped once they end. Child processes are the whole
// process's, so the list is too.
std::vector<pid_t> running;

void reapFinished()
{
    std::erase_if(running, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

// How long openUrl waits for the opener's answer: without any browser it
// gives up at once, with one it may stay until the browser ends.
constexpr int kAnswerWaitMs = 500;
constexpr int kPollMs = 10;

} // namespace

bool openUrl(const std::string& url)
{
    reapFinished();
    // The desktop's own opener, found on the PATH; none at all is a failure.
    char opener[] = "xdg-open";
    std::string address = url;
    char* argv[] = {opener, address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) return false;
    for (int waited = 0; waited < kAnswerWaitMs; waited += kPollMs) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0) return true;
        usleep(kPollMs * 1000);
    }
    running.push_back(pid);
    return true;
}

} // namespace platform::Shell
