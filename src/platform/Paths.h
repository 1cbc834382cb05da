#pragma once
#include <string>

namespace platform {

// Where the program and its user's files live.
namespace Paths {
// The folder that holds the executable, with a trailing slash; empty when unknown.
std::string executableDir();
// The user's own folder for the game ($XDG_DATA_HOME/tintra/), created on
// demand, with a trailing slash; empty when there is none.
std::string userDataDir();
}

} // namespace platform
