/*
 * Tests XmlNode, a small XML-like reader that parses one element with its attributes, text and
 * children from a buffer, drops "//" line comments, and returns the position where it stopped.
 * Inputs are copied into exact-size heap buffers, so that truncated input, very long runs of
 * blanks and deep nesting show any read past the data. Nodes load from a disk path or through
 * FileSystem, and a load replaces whatever the node held before.
 */
#include "core/FileSystem.h"
#include "core/XmlNode.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

using Attributes = std::map<std::string, std::string>;

// The sample holds a duplicate id, an unquoted x, escaped quotes and backslashes in values, and a
// comment line that must produce no node.
const std::string kHints = R"(<hints>
  // tutorial rectangles
  <hint id="1" x=10 y="20.5" label="say \"hi\"" path="a\\b" id="7">Click here</hint>
  <hint id="2"></hint>
  <group><item>one</item><item>two</item></group>
</hints>
)";

// Parses from a heap buffer of exactly the given size, so any read past its
// end is caught by the sanitizers.
XmlNode parsed(const std::string& text, size_t* end = nullptr)
{
    std::vector<char> exact(text.begin(), text.end());
    XmlNode node;
    // parse takes the buffer, its length and a start offset, and returns the offset just past what
    // it consumed.
    size_t pos = node.parse(exact.data(), exact.size(), 0);
    EXPECT_LE(pos, text.size());
    if (end) *end = pos;
    return node;
}

TEST(XmlNode, ReadsElementsAttributesTextAndChildren)
{
    XmlNode doc = parsed(kHints);
    EXPECT_TRUE(doc.complete());
    EXPECT_EQ(doc.name(), "hints");
    // There are three children because the comment line adds no node.
    ASSERT_EQ(doc.children().size(), 3u);

    const XmlNode& hint = doc.children()[0];
    EXPECT_EQ(hint.name(), "hint");
    EXPECT_EQ(hint.text(), "Click here");
    // Of the two id attributes the later one, "7", is kept.
    EXPECT_EQ(hint.attributes(),
              (Attributes{{"id", "7"}, {"x", "10"}, {"y", "20.5"}, {"label", "say \"hi\""}, {"path", "a\\b"}}));
    EXPECT_EQ(hint.attributeInt("x", -1), 10);
    EXPECT_FLOAT_EQ(hint.attributeFloat("y", -1.0f), 20.5f);
    // A present attribute that holds no number gives 0; the default of -1 is used only when the
    // attribute is absent.
    EXPECT_EQ(hint.attributeInt("label", -1), 0);
    EXPECT_EQ(hint.attributeInt("absent", -1), -1);
    EXPECT_FLOAT_EQ(hint.attributeFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(hint.attribute("absent", "dflt"), "dflt");

    // child returns a pointer into children(), to the first child with that name.
    EXPECT_EQ(doc.child("hint"), &doc.children()[0]);
    EXPECT_EQ(doc.child("nothing"), nullptr);
    const XmlNode* group = doc.child("group");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->children().size(), 2u);
    EXPECT_EQ(group->children()[1].text(), "two");
}

TEST(XmlNode, SingleElementCases)
{
    const struct {
        std::string xml;
        std::string name;
        std::string text;
        Attributes attributes;
    } cases[] = {
        {"<a v=\"2 4\"></a>", "a", "", {{"v", "2 4"}}},
        {"<a v=\"x\\\"y\"></a>", "a", "", {{"v", "x\"y"}}},
        // Empty quoted values and values ending in an escape end at their closing quote.
        {"<a v=\"\" w=1></a>", "a", "", {{"v", ""}, {"w", "1"}}},
        {"<a v=\"x\\\"\" w=1></a>", "a", "", {{"v", "x\""}, {"w", "1"}}},
        {"<a v=\"\\\\\"></a>", "a", "", {{"v", "\\"}}},
        // "//" starts a comment to the end of the line, inside text and values too.
        {"<a>text // gone\nkept</a>", "a", "textkept", {}},
        {"<a v=http://x.org></a>", "a", "", {{"v", "http:"}}},
        {"<a\n  k=v\tw=u\n>body\n</a>", "a", "body\n", {{"k", "v\tw=u"}}},
        {"  <a>x</b>", "a", "x", {}},
        {"<a>&amp;</a>", "a", "&amp;", {}},
    };
    for (const auto& c : cases) {
        XmlNode node = parsed(c.xml);
        EXPECT_TRUE(node.complete()) << c.xml;
        EXPECT_EQ(node.name(), c.name) << c.xml;
        EXPECT_EQ(node.text(), c.text) << c.xml;
        EXPECT_EQ(node.attributes(), c.attributes) << c.xml;
    }
}

TEST(XmlNode, LongRunsOfWhiteSpaceAreKeptOrSkippedAsShortOnes)
{
    const std::string blanks(40000, ' ');
    const std::string tabs(40000, '\t');
    const struct {
        std::string xml;
        std::string text;
        Attributes attributes;
    } cases[] = {
        {"<a>x" + blanks + "y</a>", "x" + blanks + "y", {}},
        {"<a>x" + blanks + "// gone\ny</a>", "xy", {}},
        {"<a>x" + blanks + "/y</a>", "x" + blanks + "/y", {}},
        {"<a v=p" + tabs + "q></a>", "", {{"v", "p" + tabs + "q"}}},
        {"<a" + blanks + "v=1" + blanks + ">" + blanks + "t</a>", "t", {{"v", "1"}}},
    };
    for (const auto& c : cases) {
        XmlNode node = parsed(c.xml);
        EXPECT_TRUE(node.complete()) << c.xml.size();
        EXPECT_EQ(node.name(), "a");
        EXPECT_EQ(node.text(), c.text) << c.xml.size();
        EXPECT_EQ(node.attributes(), c.attributes) << c.xml.size();
    }
}

TEST(XmlNode, ParseReturnsThePositionAfterTheElement)
{
    const std::string xml = "<a><b>1</b><c>2</c></a>\n <z></z>";
    size_t end = 0;
    XmlNode a = parsed(xml, &end);
    EXPECT_EQ(a.children().size(), 2u);
    // The newline and the blank after </a> are consumed, so the returned offset points at <z>.
    EXPECT_EQ(xml.substr(end), "<z></z>");
    XmlNode z;
    EXPECT_EQ(z.parse(xml.data(), xml.size(), end), xml.size());
    EXPECT_EQ(z.name(), "z");

    XmlNode closing = parsed("</x> <y></y>", &end);
    EXPECT_FALSE(closing.complete());
    // A stray closing tag yields an incomplete node, and the offset lands after "</x>" and the
    // blank that follows it, which is 5.
    EXPECT_EQ(end, 5u);
}

TEST(XmlNode, EveryTruncationStaysInsideTheData)
{
    const std::string tails[] = {"<a v=\"abc\\", "<a v=\"\\\"", "<a v=x /", "<a>t /", "<a>t<", "<a>t</"};
    // Every prefix of the sample, from empty to whole, is parsed, and the tails stop inside an
    // escape, after a slash, after "<" and after "</".
    for (size_t len = 0; len <= kHints.size(); ++len) parsed(kHints.substr(0, len));
    for (const std::string& tail : tails) parsed(tail);

    // What was read before the cut is kept.
    XmlNode cut = parsed(kHints.substr(0, kHints.find("<group>")));
    // The two hints parsed before the cut stay as children.
    EXPECT_EQ(cut.children().size(), 2u);
}

TEST(XmlNode, DeepNestingDoesNotExhaustTheStack)
{
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<d>";
    // 100000 unclosed elements must still give a top node named d.
    XmlNode node = parsed(deep);
    EXPECT_EQ(node.name(), "d");
}

TEST(XmlNode, LoadsFromDiskOrThroughTheFileSystem)
{
    const auto dir = testfiles::freshDir("xml_load");
    const std::string path = (dir / "help.xml").string();
    testfiles::writeBytes(path, "<help><page title=\"One\">Hello</page></help>");

    XmlNode fromDisk;
    ASSERT_TRUE(fromDisk.load(nullptr, path));
    EXPECT_EQ(fromDisk.child("page")->attribute("title", ""), "One");

    FileSystem fsys;
    fsys.addData("mui/help.xml", {'<', 'h', '>', '<', '/', 'h', '>'}, true);
    XmlNode fromPack = fromDisk;
    // The pack name is matched ignoring case, with backslashes read as slashes, and the earlier
    // contents copied from fromDisk are replaced.
    ASSERT_TRUE(fromPack.load(&fsys, "MUI\\HELP.XML"));
    EXPECT_EQ(fromPack.name(), "h");
    EXPECT_TRUE(fromPack.children().empty());

    EXPECT_FALSE(fromPack.load(nullptr, (dir / "missing.xml").string()));
    // A failed load clears the node, leaving no name and no children.
    EXPECT_EQ(fromPack.name(), "");
    EXPECT_TRUE(fromPack.children().empty());
}

}  // namespace
