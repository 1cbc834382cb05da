#pragma once
#include <string>

namespace platform {

// The desktop's clipboard, plain text only.
namespace Clipboard {
// The clipboard's text with one byte per character: Latin-1 characters as
// their codes, anything beyond as 26 (the substitute character). False when
// the clipboard holds no text or cannot be read.
bool text(std::string& out);
}

} // namespace platform
