/*
 * Word-wraps text into stored lines measured with the font, and draws them. setText collects each
 * word up to a blank or carriage return and places it on the current line or a new one; render
 * draws the first visibleLines.
 */
#include "widgets/UiTextBox.h"

#include "media/Font.h"

#include <algorithm>

UiTextBox::UiTextBox(const Font* font, float wrapWidth, float lineHeight, int visibleLines)
    : font_(font), wrapWidth_(wrapWidth), lineHeight_(lineHeight), visibleLines_(visibleLines)
{
}

float UiTextBox::width(const std::string& s) const { return font_ ? font_->textWidth(s, lineHeight_) : 0.0f; }

void UiTextBox::setText(std::string_view text)
{
    lines_.clear();
    std::string line;
    std::string word;
    // The closing carriage return ends the last paragraph.
    std::string all(text);
    // The added carriage return flushes the final word and line.
    all += '\r';
    for (char c : all) {
        if (c == '\n') continue;
        if (c != ' ' && c != '\r') {
            word += c;
            continue;
        }
        if (width(line) + width(word) < wrapWidth_) {
            line += word + ' ';
        } else {
            // Stored even when empty: a too-wide word opening a paragraph
            // leaves an empty line before it.
            lines_.push_back(line);
            line = word + ' ';
        }
        word.clear();
        if (c == '\r') {
            lines_.push_back(line);
            line.clear();
        }
    }
}

void UiTextBox::render(float x, float y, float r, float g, float b, float a) const
{
    if (!font_) return;
    const size_t count = std::min(lines_.size(), static_cast<size_t>(std::max(visibleLines_, 0)));
    for (size_t k = 0; k < count; ++k)
        font_->drawText(lines_[k], lineHeight_, x, y + static_cast<float>(k) * lineHeight_, 10.0f, r, g, b, a);
}
