// The little-endian reader every loader reads its file through: numbers come
// out in file order, and any read that would leave the buffer throws instead
// of touching a byte past it.
#include "core/ByteReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// The last two bytes are above 0x7F, so the wider reads show whether high bytes are sign-extended.
const uint8_t kBytes[6] = {0x01, 0x02, 0x03, 0x04, 0xFE, 0xFF};

TEST(ByteReader, NumbersAreLittleEndian)
{
    const ByteReader in(kBytes, sizeof kBytes);
    EXPECT_EQ(in.u8(5), 0xFF);
    EXPECT_EQ(in.u16(0), 0x0201);
    EXPECT_EQ(in.u16(4), 0xFFFE);
    EXPECT_EQ(in.u32(0), 0x04030201u);
    // Reads bytes 03 04 FE FF, with the last byte as the top: 0xFFFE0403, with no sign extension
    // from FE or FF.
    EXPECT_EQ(in.u32(2), 0xFFFE0403u);
    EXPECT_TRUE(in.matches(1, "\x02\x03", 2));
    EXPECT_FALSE(in.matches(1, "\x02\x04", 2));
}

TEST(ByteReader, EveryReadPastTheEndThrows)
{
    const ByteReader in(kBytes, sizeof kBytes);
    // With pos 1 and n kHuge, pos + n wraps around to 0 in uint64. The case shows that the range
    // check still rejects it.
    constexpr uint64_t kHuge = std::numeric_limits<uint64_t>::max();
    struct Case {
        const char* what;
        uint64_t pos, n;
        bool inside;
    } const cases[] = {
        {"the whole buffer", 0, 6, true},
        {"nothing at the end", 6, 0, true},
        {"one byte too many", 0, 7, false},
        {"the last byte and one more", 5, 2, false},
        {"a start past the end", 7, 0, false},
        {"a length that wraps around", 1, kHuge, false},
        {"a start that wraps around", kHuge, 2, false},
    };
    for (const Case& c : cases) {
        if (c.inside) {
            // need and at must agree on every range, whether they accept it or throw.
            EXPECT_NO_THROW(in.need(c.pos, c.n)) << c.what;
            EXPECT_NO_THROW(in.at(c.pos, c.n)) << c.what;
        } else {
            EXPECT_THROW(in.need(c.pos, c.n), ByteReader::Overrun) << c.what;
            EXPECT_THROW(in.at(c.pos, c.n), ByteReader::Overrun) << c.what;
        }
    }
    // Each width is read at the first offset where it no longer fits. u16 at 5 needs bytes 5 and
    // 6, and u32 at 3 needs bytes 3 to 6.
    EXPECT_THROW(in.u8(6), ByteReader::Overrun);
    EXPECT_THROW(in.u16(5), ByteReader::Overrun);
    EXPECT_THROW(in.u32(3), ByteReader::Overrun);
    EXPECT_THROW(in.matches(4, "abc", 3), ByteReader::Overrun);
}

TEST(ByteReader, NoBufferHoldsNothing)
{
    // A null pointer makes the reader empty, whatever length it is given.
    const ByteReader in(nullptr, 100);
    EXPECT_EQ(in.size(), 0u);
    EXPECT_THROW(in.u8(0), ByteReader::Overrun);
}

TEST(ByteReader, AFailedCheckThrowsLikeAnOverrun)
{
    // A false condition raises the same Overrun type, so one catch handles both range errors and
    // failed checks.
    EXPECT_NO_THROW(ByteReader::check(true));
    EXPECT_THROW(ByteReader::check(false), ByteReader::Overrun);
}

}  // namespace
