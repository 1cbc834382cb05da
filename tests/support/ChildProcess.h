#pragma once
// Helpers for tests that run programs: a shell command's output, and waiting
// for a child with a time limit.
#include "platform/Clock.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>

namespace testfiles {

// What the shell command prints on stdout ("" when it could not be run).
inline std::string commandOutput(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

// Waits up to timeoutMs for the child: its exit status, or -1 (killed by a
// signal, or still running at the limit: then it is killed).
inline int waitForExit(pid_t pid, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 10) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        platform::Clock::sleep(10);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

}  // namespace testfiles
