#pragma once
#include <string>

namespace platform {

// Hands things to the desktop.
namespace Shell {
// Opens a web address in the user's browser; false when that failed.
bool openUrl(const std::string& url);
}

} // namespace platform
