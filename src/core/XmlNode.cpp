#include "core/XmlNode.h"

#include "core/FileSystem.h"
#include "core/PropertyFile.h"

namespace {

// Nesting deeper than this is not game data; reading stops there.
constexpr int kMaxDepth = 256;

bool isWhite(char c) { return c == 9 || c == 10 || c == 11 || c == 13 || c == 32; }

// A read position in a byte buffer. Every look-ahead checks the end first.
struct Cursor {
    const char* b;
    size_t n;
    size_t p;

    bool at(char c) const { return p < n && b[p] == c; }
    bool at(char c1, char c2) const { return p + 1 < n && b[p] == c1 && b[p + 1] == c2; }
    void skipWhite()
    {
        while (p < n && isWhite(b[p])) ++p;
    }
    // Skips "//" comments with the white space around them; without a
    // comment the position stays where it was, white space included, and
    // the result is where that white space ends.
    size_t skipComments()
    {
        Cursor q = *this;
        q.skipWhite();
        if (!q.at('/', '/')) return q.p;
        while (q.at('/', '/')) {
            while (q.p < n && b[q.p] != '\n') ++q.p;
            q.skipWhite();
        }
        p = q.p;
        return p;
    }
    void skipWhiteAndComments()
    {
        skipWhite();
        skipComments();
    }
    // Collects bytes up to one that stops it, skipping comments before each
    // byte, so "//" starts a comment even inside a name or text.
    template <class Stop>
    std::string collect(Stop stop)
    {
        std::string out;
        for (;;) {
            // No comment can start inside the run of white space the look
            // ahead passed over, so its bytes are taken without looking again
            // (looking before each of them makes long runs quadratic).
            const size_t whiteEnd = skipComments();
            do {
                if (p >= n || stop(b[p])) return out;
                out += b[p++];
            } while (p < whiteEnd);
        }
    }
    // A quoted value, from after its opening quote. \" is a quote and \\ a
    // backslash. An empty value and one ending in an escape both end at
    // their closing quote.
    std::string quoted()
    {
        std::string out;
        while (p < n && b[p] != '"') {
            if (at('\\', '"')) {
                out += '"';
                p += 2;
                if (p >= n || b[p] == '"') break;
            }
            if (at('\\', '\\')) {
                out += '\\';
                p += 2;
            } else {
                out += b[p++];
            }
        }
        if (at('"')) ++p;
        return out;
    }
};

}  // namespace

bool XmlNode::load(FileSystem* fs, const std::string& path)
{
    std::vector<uint8_t> bytes;
    bool found = false;
    if (fs) {
        FileData file = fs->read(path);
        found = file.found;
        bytes = std::move(file.bytes);
    } else {
        found = FileSystem::readDiskFile(path, bytes);
    }
    parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), 0);
    return found;
}

size_t XmlNode::parse(const char* bytes, size_t length, size_t start)
{
    return parseElement(bytes, bytes ? length : 0, start, 0);
}

size_t XmlNode::parseElement(const char* bytes, size_t length, size_t start, int depth)
{
    *this = XmlNode();
    if (depth > kMaxDepth) return start;
    Cursor c{bytes, length, start};

    // A "</" met before any start tag is the parent's end tag.
    while (c.p < c.n && c.b[c.p] != '<') ++c.p;
    if (c.p >= c.n) return c.n;
    if (c.at('<', '/')) {
        while (c.p < c.n && c.b[c.p] != '>') ++c.p;
        if (c.at('>')) ++c.p;
        c.skipWhite();
        return c.p;
    }

    ++c.p;
    c.skipWhiteAndComments();
    name_ = c.collect([](char ch) { return ch == '>' || isWhite(ch); });

    c.skipWhiteAndComments();
    while (c.p < c.n && !c.at('>')) {
        std::string key = c.collect([](char ch) { return ch == '=' || isWhite(ch); });
        c.skipWhiteAndComments();
        if (c.at('=')) ++c.p;
        c.skipWhite();
        std::string value;
        if (c.at('"')) {
            ++c.p;
            value = c.quoted();
        } else {
            value = c.collect([](char ch) { return ch == ' ' || ch == '>' || ch == '\n' || ch == '\v'; });
        }
        attributes_[key] = std::move(value);
        c.skipWhiteAndComments();
    }
    if (c.at('>')) ++c.p;

    c.skipWhiteAndComments();
    if (c.p < c.n && !c.at('<')) text_ = c.collect([](char ch) { return ch == '<'; });

    if (c.at('<', '/')) {
        // The end tag's name is not checked: reading resumes after its '>'.
        while (c.p < c.n && c.b[c.p] != '>') ++c.p;
        if (c.at('>')) ++c.p;
        c.skipWhite();
        complete_ = true;
        return c.p;
    }

    complete_ = true;
    while (c.p < c.n) {
        c.skipWhite();
        XmlNode& kid = children_.emplace_back();
        c.p = kid.parseElement(c.b, c.n, c.p, depth + 1);
        if (!kid.complete_) {
            children_.pop_back();
            return c.p;
        }
    }
    return c.p;
}

const XmlNode* XmlNode::child(const std::string& name) const
{
    for (const XmlNode& kid : children_)
        if (kid.name_ == name) return &kid;
    return nullptr;
}

std::string XmlNode::attribute(const std::string& name, const std::string& def) const
{
    auto it = attributes_.find(name);
    return it == attributes_.end() ? def : it->second;
}

int XmlNode::attributeInt(const std::string& name, int def) const
{
    auto it = attributes_.find(name);
    return it == attributes_.end() ? def : PropertyFile::toInt(it->second);
}

float XmlNode::attributeFloat(const std::string& name, float def) const
{
    auto it = attributes_.find(name);
    return it == attributes_.end() ? def : PropertyFile::toFloat(it->second);
}
