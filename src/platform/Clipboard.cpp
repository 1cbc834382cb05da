/*
 * Copies SDL's clipboard text as one byte per decoded character: U+00E9 stays 0xE9, while U+20AC
 * becomes 26. out is left empty on failure.
 */
#include "platform/Clipboard.h"

#include "platform/Utf8.h"

#include <SDL.h>

namespace platform::Clipboard {

namespace {
constexpr char kSubstitute = 26;
}

bool text(std::string& out)
{
    out.clear();
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return false;
    char* raw = SDL_GetClipboardText();
    if (!raw) return false;
    for (int code : Utf8::decode(raw)) out += code >= 0 && code <= 0xFF ? static_cast<char>(code) : kSubstitute;
    // SDL allocated the text, so it is freed with SDL's own function.
    SDL_free(raw);
    return true;
}

} // namespace platform::Clipboard
