#pragma once
#include "Command.h"

#include <map>
#include <string>
#include <vector>

// Splits a subcommand's arguments into positional ones and "--name value"
// options, and prints the one-line complaints of the tool.
class ArgParser {
public:
    // Accepts the options named in allowed; anything else starting with "--" is an error.
    ArgParser(const CommandArgs& args, const std::vector<std::string>& allowed);

    // Empty when the arguments were well formed, else what was wrong.
    const std::string& error() const { return error_; }
    const std::vector<std::string>& positional() const { return positional_; }
    // Every value given to an option, in order.
    std::vector<std::string> all(const std::string& option) const;
    // The last value given to an option, or the default.
    std::string last(const std::string& option, const std::string& def) const;
    bool has(const std::string& option) const { return options_.count(option) != 0; }

    // Prints "tintra-tool COMMAND: MESSAGE" on stderr and returns status.
    static int fail(int status, const std::string& command, const std::string& message);

private:
    std::vector<std::string> positional_;
    std::multimap<std::string, std::string> options_;
    std::string error_;
};
