#pragma once
#include <vector>

namespace platform {

// Text from the desktop arrives as UTF-8.
namespace Utf8 {
// The code points of a NUL-terminated UTF-8 string; each malformed byte gives -1.
std::vector<int> decode(const char* text);
}

} // namespace platform
