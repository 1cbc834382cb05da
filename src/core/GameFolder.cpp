/*
 * Finds the folder holding the pack: first the program's own folder, then the installed data
 * folder relative to it, else the program's folder. The icon is looked up in two theme places.
 */
#include "core/GameFolder.h"

#include <filesystem>
#include <system_error>

#ifndef TINTRA_INSTALLED_DATA_FROM_PROGRAM
#error "the build gives the installed data folder relative to the installed programs"
#endif

namespace GameFolder {

const char* const kInstalledFromProgram = TINTRA_INSTALLED_DATA_FROM_PROGRAM;

namespace {
constexpr const char* kPack = "data/data.pk";

bool holdsPack(const std::filesystem::path& dir)
{
    // The error_code overload makes a missing or unreadable path count as no pack instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / kPack, ec);
}
}  // namespace

std::string find(const std::string& programDir)
{
    if (programDir.empty()) return {};
    // The trailing slash lets callers append kPack directly; "bin" becomes "bin/".
    const std::string dir = programDir.back() == '/' ? programDir : programDir + '/';
    const std::filesystem::path program(dir);
    if (holdsPack(program)) return dir;
    // Appending an empty component keeps the normalised folder ending in '/', as find() promises.
    const std::filesystem::path installed = (program / kInstalledFromProgram / "").lexically_normal();
    return holdsPack(installed) ? installed.string() : dir;
}

std::string packPath(const std::string& programDir) { return find(programDir) + kPack; }

std::string iconPath(const std::string& gameDir, int size)
{
    const std::string theme = "icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/tintra.png";
    // A build keeps the theme in the game folder; a package installs it into
    // the system's theme, two folders above the installed data.
    for (const std::string& candidate : {gameDir + theme, gameDir + "../../" + theme}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

}  // namespace GameFolder
