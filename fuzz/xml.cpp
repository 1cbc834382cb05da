// The XML reader on arbitrary bytes.
#include "core/XmlNode.h"

#include <cstddef>
#include <cstdint>

// Counts the root and every node below it, so the whole tree is walked.
static size_t countNodes(const XmlNode& node)
{
    size_t n = 1;
    for (const XmlNode& child : node.children()) n += countNodes(child);
    return n;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    XmlNode root;
    const size_t end = root.parse(reinterpret_cast<const char*>(data), size, 0);
    // parse returns the offset where reading stopped, which must lie within the input.
    if (end > size) __builtin_trap();
    (void)countNodes(root);
    (void)root.attributeInt("x", 0);
    return 0;
}
