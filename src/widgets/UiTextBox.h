#pragma once
#include <string>
#include <string_view>
#include <vector>

class Font;

// A block of word-wrapped text that its owner draws (help pages). Not a
// control: it takes no input.
class UiTextBox {
public:
    // lineHeight is also the font size; visibleLines caps how many lines render draws.
    UiTextBox(const Font* font, float wrapWidth, float lineHeight, int visibleLines);

    // Replaces the lines with the text wrapped to wrapWidth. A carriage
    // return (13) ends a paragraph, line feeds are dropped; every line keeps
    // one trailing blank, and a word wider than the box stands on a line of its own.
    void setText(std::string_view text);
    // Draws the first visibleLines lines from (x, y) downwards, one lineHeight apart.
    void render(float x, float y, float r, float g, float b, float a) const;

    // How many lines render draws at most.
    int visibleLines() const { return visibleLines_; }
    // The wrapped lines, each with its trailing blank.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    float width(const std::string& s) const;

    const Font* font_;
    std::vector<std::string> lines_;
    float wrapWidth_;
    float lineHeight_;
    int visibleLines_;
};
