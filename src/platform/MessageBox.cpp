#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <utility>

namespace {
// SDL's message box belongs to the process, not to a window (it shows even
// when none could be opened), so its stand-in is the process's too.
MessageBox::Handler& handler()
{
    static MessageBox::Handler current;
    return current;
}
}

void MessageBox::showError(const std::string& title, const std::string& text)
{
    if (handler()) {
        handler()(title, text);
        return;
    }
    // Over the game's window when there is one; without a desktop to show it
    // on, the message still reaches whoever watches the terminal.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), SDL_GL_GetCurrentWindow()) != 0)
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

MessageBox::Handler MessageBox::setHandler(Handler replacement)
{
    return std::exchange(handler(), std::move(replacement));
}
