#pragma once
#include <functional>
#include <string>

// Error messages for the player, shown as the desktop's own message box.
// Tests install a handler that records the message instead of blocking.
class MessageBox {
public:
    using Handler = std::function<void(const std::string& title, const std::string& text)>;

    // Shows the text under the title with the error icon and waits for OK.
    static void showError(const std::string& title, const std::string& text);
    // Routes every message to the handler (an empty one restores the real box);
    // returns the handler it replaces.
    static Handler setHandler(Handler handler);
};
