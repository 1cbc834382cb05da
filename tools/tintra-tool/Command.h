#pragma once
#include <functional>
#include <string>
#include <vector>

// A subcommand of tintra-tool. Each command file registers itself with a
// static CommandRegistration, so main() needs to know none of them.
// A command returns the exit status: 0 success, 1 bad input, 2 bad usage.
using CommandArgs = std::vector<std::string>;
using CommandFn = std::function<int(const CommandArgs&)>;

struct Command {
    std::string name;    // "pack", "props", "xm2wav", "arena"
    std::string usage;   // one or more usage lines, printed by "tintra-tool help"
    CommandFn run;       // receives the arguments after the command name
};

// Every registered command, in registration order.
std::vector<Command>& commands();
// The folder tintra-tool runs from, with a trailing slash; empty when unknown.
// The platform answers it in main(), so that the commands need no platform of their own.
std::string toolFolder();

// Registers a command at static-initialisation time.
struct CommandRegistration {
    explicit CommandRegistration(Command command) { commands().push_back(std::move(command)); }
};
