/*
 * Reads little-endian integers and byte ranges from a buffer of size_ bytes; each read goes
 * through need, which throws Overrun instead of reading past the end.
 */
#include "core/ByteReader.h"

#include <cstring>

void ByteReader::need(uint64_t pos, uint64_t n) const
{
    // Testing n against size_ - pos, once pos is known to be in range, cannot overflow as pos + n
    // could.
    if (pos > size_ || n > size_ - pos) throw Overrun{};
}

void ByteReader::check(bool ok)
{
    if (!ok) throw Overrun{};
}

uint8_t ByteReader::u8(uint64_t pos) const
{
    need(pos, 1);
    return data_[pos];
}

uint16_t ByteReader::u16(uint64_t pos) const
{
    need(pos, 2);
    // Low byte first: bytes 0x34, 0x12 give 0x1234.
    return static_cast<uint16_t>(data_[pos] | data_[pos + 1] << 8);
}

uint32_t ByteReader::u32(uint64_t pos) const
{
    return static_cast<uint32_t>(u16(pos)) | static_cast<uint32_t>(u16(pos + 2)) << 16;
}

const uint8_t* ByteReader::at(uint64_t pos, uint64_t n) const
{
    need(pos, n);
    return data_ + pos;
}

bool ByteReader::matches(uint64_t pos, const void* tag, size_t n) const
{
    return std::memcmp(at(pos, n), tag, n) == 0;
}
