// The number of text lines a help element shows comes from its height
// attribute, whatever the file puts there.
#include "core/XmlNode.h"
#include "menus/HelpElement.h"
#include "widgets/UiResources.h"
#include "widgets/UiTextBox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HelpElement, HeightOfAnyValueGivesAWholeNumberOfLinesInRange)
{
    struct Case {
        const char* height;
        int lines;       // -1: at least every line of the text
    };
    const Case cases[] = {
        {"3", 3},    {"3.9", 3},   {"0", 0},     {"-2", 0},    {"-1e30", 0}, {"abc", 0},
        {"nan", 0},  {"1e30", -1}, {"inf", -1},  {"3e9", -1},  {"2147483648", -1},
    };
    const UiResources menus;   // never loaded: a font in which every word is as wide as nothing
    for (const Case& c : cases) {
        const std::string text = std::string("<e font_size=\"20\" width=\"300\" height=\"") + c.height +
                                 "\"><pos x=\"1\" y=\"2\" z=\"0\"></pos><text>one two three</text></e>";
        XmlNode node;
        node.parse(text.data(), text.size(), 0);
        const HelpElement element(node, 1, menus);
        ASSERT_NE(element.textBox(), nullptr) << c.height;
        const int shown = element.textBox()->visibleLines();
        if (c.lines >= 0) EXPECT_EQ(shown, c.lines) << c.height;
        else EXPECT_GE(shown, 1000) << c.height;
    }
}

}  // namespace
