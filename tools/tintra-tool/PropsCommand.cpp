// tintra-tool props: shows and makes scrambled property files.
#include "ArgParser.h"
#include "Command.h"
#include "core/FileSystem.h"
#include "core/PropertyFile.h"

#include <cstdio>

namespace {

// Decodes or encodes a scrambled property file from the command line. run checks the subcommand
// and its operands, turns a named key into the matching PropertyFile key and reads the input file
// whole. It then either prints PropertyFile::unscramble's text to stdout or writes
// PropertyFile::scramble's bytes to OUT. Usage mistakes exit with 2 and file errors with 1.
const char* const kUsage =
    "  props decode FILE --key K      prints the plain text of a scrambled file\n"
    "  props encode IN OUT --key K    scrambles a plain file\n"
    "      K is the key itself, or settings, savedgame or highscores\n";

// Usage errors exit with 2 and point at the help command; bad is for runtime failures, which exit
// with 1.
int usage(const std::string& message) { return ArgParser::fail(2, "props", message + " (see 'tintra-tool help')"); }
int bad(const std::string& message) { return ArgParser::fail(1, "props", message); }

// Only the three exact names map to built-in keys; any other text, such as "Settings", is used as
// the key itself.
std::string resolveKey(const std::string& key)
{
    if (key == "settings") return std::string(PropertyFile::kSettingsKey);
    if (key == "savedgame") return std::string(PropertyFile::kSavedGameKey);
    if (key == "highscores") return std::string(PropertyFile::kHighScoresKey);
    return key;
}

int run(const CommandArgs& raw)
{
    ArgParser args(raw, {"--key"});
    if (!args.error().empty()) return usage(args.error());
    const auto& pos = args.positional();
    const std::string sub = pos.empty() ? "" : pos[0];
    // pos includes the subcommand, so decode wants two entries (decode FILE) and encode three
    // (encode IN OUT); 0 marks an unknown or missing subcommand.
    const size_t wanted = sub == "decode" ? 2 : sub == "encode" ? 3 : 0;
    if (wanted == 0) return usage("expected decode or encode");
    if (pos.size() != wanted) return usage(sub == "decode" ? "decode needs FILE" : "encode needs IN and OUT");
    const std::string key = resolveKey(args.last("--key", ""));
    // A missing --key falls back to "" and is refused here, along with an explicitly empty one.
    if (key.empty()) return usage("--key K is required and may not be empty");

    std::vector<uint8_t> input;
    if (!FileSystem::readDiskFile(pos[1], input)) return bad("cannot read " + pos[1]);
    if (sub == "decode") {
        const std::string text = PropertyFile::unscramble(input.data(), input.size(), key);
        // The text goes to stdout as it is, with no newline added.
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) return bad("cannot write the text");
        return 0;
    }
    // Encode takes the input bytes unchanged as the text to scramble.
    const std::string text(input.begin(), input.end());
    const std::vector<unsigned char> scrambled = PropertyFile::scramble(text, key);
    if (!FileSystem::writeDiskFile(pos[2], scrambled.data(), scrambled.size())) return bad("cannot write " + pos[2]);
    return 0;
}

const CommandRegistration registration({"props", kUsage, run});

}  // namespace
