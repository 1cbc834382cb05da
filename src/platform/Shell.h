#pragma once
#include <string>

namespace platform {

// Hands things to the desktop.
namespace Shell {
// Opens a web address in the user's browser through the desktop's opener
// (xdg-open); false when there is no opener or it found nothing to open the
// address with. Waits at most half a second for that answer.
bool openUrl(const std::string& url);
}

} // namespace platform
