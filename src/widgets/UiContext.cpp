/*
 * Sends key and clipboard reads to the test readers when they are set, otherwise to the platform.
 */
#include "widgets/UiContext.h"

#include "platform/Clipboard.h"
#include "platform/Keyboard.h"

bool UiContext::keyHeld(int key) const { return keyReader_ ? keyReader_(key) : platform::Keyboard::isHeld(key); }

bool UiContext::readClipboard(std::string& text) const
{
    return clipboardReader_ ? clipboardReader_(text) : platform::Clipboard::text(text);
}
