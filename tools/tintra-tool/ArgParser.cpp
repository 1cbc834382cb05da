/*
 * Splits arguments in one pass: anything not starting with "--" is positional, and an allowed
 * option takes the next argument as its value. The first unknown or valueless option stops parsing
 * and leaves error_ set. Options sit in a multimap, whose equal keys keep insertion order, so
 * all() returns repeats in order and last() returns the latest.
 */
#include "ArgParser.h"

#include <algorithm>
#include <cstdio>

ArgParser::ArgParser(const CommandArgs& args, const std::vector<std::string>& allowed)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // rfind at position 0 is a prefix test, so "-x" and "x--" are positional.
        if (arg.rfind("--", 0) != 0) {
            positional_.push_back(arg);
            continue;
        }
        if (std::find(allowed.begin(), allowed.end(), arg) == allowed.end()) {
            error_ = "unknown option " + arg;
            return;
        }
        if (i + 1 >= args.size()) {
            error_ = "option " + arg + " needs a value";
            return;
        }
        // The value is taken unchecked, so "--scramble --password" gives --scramble the value
        // "--password".
        options_.emplace(arg, args[++i]);
    }
}

std::vector<std::string> ArgParser::all(const std::string& option) const
{
    std::vector<std::string> values;
    auto [from, to] = options_.equal_range(option);
    for (auto it = from; it != to; ++it) values.push_back(it->second);
    return values;
}

std::string ArgParser::last(const std::string& option, const std::string& def) const
{
    auto values = all(option);
    return values.empty() ? def : values.back();
}

int ArgParser::fail(int status, const std::string& command, const std::string& message)
{
    std::fprintf(stderr, "tintra-tool %s: %s\n", command.c_str(), message.c_str());
    return status;
}
