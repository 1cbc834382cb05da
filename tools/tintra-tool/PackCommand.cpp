// tintra-tool pack: builds, lists and unpacks pack archives.
#include "ArgParser.h"
#include "Command.h"
#include "core/FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fnmatch.h>

namespace fs = std::filesystem;

namespace {

const char* const kUsage =
    "  pack create OUT.pk DIR [--scramble GLOB]... [--password P]\n"
    "      every file under DIR becomes an entry named by its relative path;\n"
    "      entries whose path matches a GLOB (fnmatch; '*' also crosses '/')\n"
    "      are stored scrambled; the password defaults to the game's\n"
    "  pack list PK                        name, size and flag of every entry\n"
    "  pack extract PK DIR [--password P]  writes every entry under DIR\n";

// Usage errors exit with 2 and bad input with 1, as Command.h sets out.
int usage(const std::string& message) { return ArgParser::fail(2, "pack", message + " (see 'tintra-tool help')"); }
int bad(const std::string& message) { return ArgParser::fail(1, "pack", message); }

// Opens a pack or explains in one line why not.
bool openPack(FileSystem& pack, const std::string& path, std::string& why)
{
    std::error_code ec;
    // Checked first so that a missing path or a folder gets its own message instead of the "not a
    // pack" one.
    if (!fs::is_regular_file(path, ec)) {
        why = "cannot open " + path;
        return false;
    }
    if (!pack.openPack(path)) {
        why = path + " is not a pack, or it is truncated";
        return false;
    }
    return true;
}

int create(const ArgParser& args)
{
    // The subcommand itself is positional()[0], so create needs exactly three positionals.
    if (args.positional().size() != 3) return usage("create needs OUT.pk and DIR");
    const std::string out = args.positional()[1];
    const fs::path dir = args.positional()[2];
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return bad(dir.string() + " is not a folder");

    // Sorted relative names make the same folder give the same pack.
    std::vector<std::pair<std::string, fs::path>> files;
    // The loop stops at the first listing error, which is then reported below.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // Skips the output pack when it lies inside DIR, so a pack left by an earlier run is not
        // packed into the new one.
        if (fs::exists(out) && fs::equivalent(it->path(), out, ec)) continue;
        // generic_string uses '/' separators, so entry names and the globs matched against them
        // look alike on every platform.
        files.emplace_back(fs::relative(it->path(), dir, ec).generic_string(), it->path());
    }
    if (ec) return bad("cannot list " + dir.string() + ": " + ec.message());
    // Pairs sort by name first, so the entry order depends only on the relative paths.
    std::sort(files.begin(), files.end());

    FileSystem pack;
    pack.setPassword(args.last("--password", FileSystem::kPackPassword));
    const std::vector<std::string> globs = args.all("--scramble");
    for (const auto& file : files) {
        const std::string& name = file.first;
        const auto& path = file.second;
        // The limit counts a terminator: a name may be at most kMaxNameLength - 1 bytes.
        if (name.size() >= FileSystem::kMaxNameLength)
            return bad("entry name longer than " + std::to_string(FileSystem::kMaxNameLength - 1) + " bytes: " + name);
        const bool scramble = std::any_of(globs.begin(), globs.end(),
                                          [&](const std::string& g) { return fnmatch(g.c_str(), name.c_str(), 0) == 0; });
        if (!pack.addFile(path.string(), name, scramble)) return bad("cannot read " + path.string());
    }
    if (!pack.writePack(out)) return bad("cannot write " + out);
    std::printf("%zu entries written to %s\n", files.size(), out.c_str());
    return 0;
}

int list(const ArgParser& args)
{
    // list sets no password; run() refuses --password for it.
    if (args.positional().size() != 2) return usage("list needs PK");
    FileSystem pack;
    std::string why;
    if (!openPack(pack, args.positional()[1], why)) return bad(why);
    for (size_t i = 0; i < pack.entryCount(); ++i)
        std::printf("%s %u %c\n", pack.entryStoredName(i).c_str(), pack.entrySize(i), pack.entryFlag(i));
    return 0;
}

// An entry may only land inside the target folder.
bool safeEntryName(const std::string& name)
{
    // Example: "a/../b" splits into "a", "..", "b" and is refused, while "a..b" passes; only a
    // component that is exactly ".." counts.
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    size_t start = 0;
    // A trailing separator leaves an empty last component; start then passes name.size() and the
    // loop ends.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

int extract(const ArgParser& args)
{
    if (args.positional().size() != 3) return usage("extract needs PK and DIR");
    FileSystem pack;
    pack.setPassword(args.last("--password", FileSystem::kPackPassword));
    std::string why;
    if (!openPack(pack, args.positional()[1], why)) return bad(why);
    const fs::path dir = args.positional()[2];
    // All names are checked before anything is written, so a refused pack leaves DIR untouched.
    for (size_t i = 0; i < pack.entryCount(); ++i)
        if (!safeEntryName(pack.entryStoredName(i)))
            return bad("refusing entry '" + pack.entryStoredName(i) + "': it would land outside " + dir.string());

    for (size_t i = 0; i < pack.entryCount(); ++i) {
        std::string name = pack.entryStoredName(i);
        // Backslash separators become '/' so such entries land in subfolders of DIR.
        std::replace(name.begin(), name.end(), '\\', '/');
        const fs::path target = dir / name;
        FileData data = pack.readEntry(i);
        if (!data.found) return bad("cannot read entry " + name);
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        if (ec || !FileSystem::writeDiskFile(target.string(), data.bytes.data(), data.bytes.size()))
            return bad("cannot write " + target.string());
    }
    return 0;
}

int run(const CommandArgs& raw)
{
    ArgParser args(raw, {"--scramble", "--password"});
    if (!args.error().empty()) return usage(args.error());
    const std::string sub = args.positional().empty() ? "" : args.positional()[0];
    // list refuses --password, and every subcommand but create refuses --scramble; extract accepts
    // --password alone.
    if ((sub == "list" && !args.all("--password").empty()) || (sub != "create" && args.has("--scramble")))
        return usage("option not accepted by '" + sub + "'");
    if (sub == "create") return create(args);
    if (sub == "list") return list(args);
    if (sub == "extract") return extract(args);
    return usage("expected create, list or extract");
}

// Registered during static initialisation, so main() finds "pack" in commands() without naming it.
const CommandRegistration registration({"pack", kUsage, run});

}  // namespace
