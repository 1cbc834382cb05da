// tintra-tool: the developers' command-line companion to the game.
#include "Command.h"

#include "platform/Paths.h"

#include <algorithm>
#include <cstdio>

// Runs one tool command, chosen by its first argument, from a shared list that also supplies each
// command's usage text. No argument prints the usage to stderr and exits with 2, and help prints
// it to stdout. An unknown name exits with 2, and an exception from a command exits with 1.
std::vector<Command>& commands()
{
    // A function-local static is built on first use, so the list exists whenever it is first
    // reached, even during other files' static initialization.
    static std::vector<Command> all;
    return all;
}

std::string toolFolder() { return platform::Paths::executableDir(); }

static void printUsage(FILE* out)
{
    std::fprintf(out, "usage: tintra-tool COMMAND [ARGS...]\n");
    for (const Command& c : commands())
        std::fprintf(out, "%s", c.usage.c_str());
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        printUsage(stderr);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "help" || name == "--help" || name == "-h") {
        printUsage(stdout);
        return 0;
    }
    const auto& all = commands();
    auto it = std::find_if(all.begin(), all.end(), [&](const Command& c) { return c.name == name; });
    if (it == all.end()) {
        std::fprintf(stderr, "tintra-tool: unknown command '%s' (try 'tintra-tool help')\n", name.c_str());
        return 2;
    }
    try {
        // Only the arguments after the command name are passed to the command.
        return it->run(CommandArgs(argv + 2, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tintra-tool %s: %s\n", name.c_str(), e.what());
        return 1;
    }
}
