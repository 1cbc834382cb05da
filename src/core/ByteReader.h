#pragma once
#include <cstddef>
#include <cstdint>

// Reads little-endian numbers and runs of bytes at offsets of a buffer it
// does not own. Every read is checked against the buffer's end; one that
// would leave it throws ByteReader::Overrun, as does check() on a count or
// size the data contradicts, so a loader catches every fault of its file in
// one place and nothing reads outside the bytes it was given.
class ByteReader {
public:
    // What a read outside the buffer, or a failed check(), throws.
    struct Overrun {};

    // A reader of `size` bytes at `data` (may be null when size is 0).
    ByteReader(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(data ? size : 0) {}

    // The size of the buffer.
    size_t size() const { return size_; }
    // Throws Overrun unless [pos, pos + n) lies inside the buffer.
    void need(uint64_t pos, uint64_t n) const;
    // Throws Overrun unless `ok`.
    static void check(bool ok);
    // The byte at pos.
    uint8_t u8(uint64_t pos) const;
    // The 16-bit little-endian number at pos.
    uint16_t u16(uint64_t pos) const;
    // The 32-bit little-endian number at pos.
    uint32_t u32(uint64_t pos) const;
    // The n bytes at pos.
    const uint8_t* at(uint64_t pos, uint64_t n) const;
    // Whether the n bytes at pos (inside the buffer) are those of `tag`.
    bool matches(uint64_t pos, const void* tag, size_t n) const;

private:
    const uint8_t* data_;
    size_t size_;
};
