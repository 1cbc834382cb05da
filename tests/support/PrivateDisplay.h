#pragma once
// A private Xvfb server for tests that must own their display (focus, screen
// size, input sent with xdotool).
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testfiles {

// Starts Xvfb with one screen of `screen` ("800x600x24") and waits until it
// accepts connections. Its process id and display name (":N"), or -1 when
// there is no Xvfb. With `frameBufferDir`, the server keeps its screen in a
// file there ("Xvfb_screen0", XWD format) that others may read at any time.
inline pid_t startXvfb(const std::string& screen, std::string& display, const std::string& frameBufferDir = {})
{
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        const std::string fd = std::to_string(fds[1]);
        // The test is often the only client: a server that reset each time
        // it left would refuse the next window for a moment (-noreset).
        std::vector<const char*> args{"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                                      "-nolisten", "tcp", "-noreset"};
        if (!frameBufferDir.empty()) {
            args.push_back("-fbdir");
            args.push_back(frameBufferDir.c_str());
        }
        args.push_back(nullptr);
        execvp("Xvfb", const_cast<char* const*>(args.data()));
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return -1;
    }
    // The server writes its display number once it accepts connections.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        waitpid(pid, nullptr, 0);
        return -1;
    }
    display = ":" + number;
    return pid;
}

}  // namespace testfiles
