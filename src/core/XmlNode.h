#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

class FileSystem;

// One element of the small XML subset of the game's data files (hint
// rectangles, help pages): a name, attributes, character data and child
// elements. No entities, CDATA or self-closing tags; "//" starts a comment
// to the end of the line anywhere. Malformed markup is not reported: reading
// stops where the rules stop, keeping what was read.
class XmlNode {
public:
    // Reads a whole file (through the file system, or from disk when fs is
    // null) into this node, replacing what it held. False if the file is missing.
    bool load(FileSystem* fs, const std::string& path);
    // Reads one element starting at byte start; returns the position after it.
    size_t parse(const char* bytes, size_t length, size_t start);

    // The first child with that name, or null.
    const XmlNode* child(const std::string& name) const;
    // The child elements in document order.
    const std::vector<XmlNode>& children() const { return children_; }
    // The tag name.
    const std::string& name() const { return name_; }
    // The character data before the first child or the end tag.
    const std::string& text() const { return text_; }
    // Every attribute (a name given twice keeps its last value).
    const std::map<std::string, std::string>& attributes() const { return attributes_; }
    // The attribute's value, or the default when absent.
    std::string attribute(const std::string& name, const std::string& def) const;
    // The attribute read as "%d" (non-numbers give 0), or the default when absent.
    int attributeInt(const std::string& name, int def) const;
    // The attribute read as "%f" (non-numbers give 0), or the default when absent.
    float attributeFloat(const std::string& name, float def) const;
    // Whether the element was closed properly (false when parse met a parent's end tag or the end).
    bool complete() const { return complete_; }

private:
    size_t parseElement(const char* bytes, size_t length, size_t start, int depth);

    std::string name_;
    std::string text_;
    std::map<std::string, std::string> attributes_;
    std::vector<XmlNode> children_;
    bool complete_ = false;
};
