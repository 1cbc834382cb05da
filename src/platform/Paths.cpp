#include "platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

// Both answers come from Linux itself rather than from SDL, so that programs
// which need no window (tintra-tool) start without loading SDL and the fifty
// libraries behind it. They are what SDL answers on Linux.
namespace platform::Paths {

std::string executableDir()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !exe.has_parent_path())
        return {};
    std::string dir = exe.parent_path().string();
    if (dir.back() != '/')
        dir += '/';
    return dir;
}

std::string userDataDir()
{
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        return {};
    const std::filesystem::path dir = base / "tintra";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        return {};
    return dir.string() + '/';
}

} // namespace platform::Paths
