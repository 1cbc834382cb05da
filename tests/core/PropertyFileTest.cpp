/*
 * Tests PropertyFile, which reads blank-separated key and value pairs with quoted values and "//"
 * line comments, writes the sorted text back, converts numbers in the manner of scanf and printf,
 * and scrambles files with a key behind a leading rotation byte. Parsing is checked on exact-size
 * heap copies, so that a read past the end shows up under the sanitizers. The disk tests show that
 * a failed load leaves the map as it was. They also show that a failed save leaves the old file in
 * place and leaves no extra file beside it.
 */
#include "core/FileSystem.h"
#include "core/PropertyFile.h"
#include "core/Random.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <map>
#include <sys/resource.h>

namespace {

using Map = std::map<std::string, std::string>;

// Parses from a heap buffer of exactly the text's size, so a read past the
// end is caught by the sanitizers.
Map parsed(const std::string& text, std::string_view key = {})
{
    // A vector has no terminating NUL after the text, so the parser must stop at the length it is
    // given.
    std::vector<char> exact(text.begin(), text.end());
    PropertyFile props;
    EXPECT_TRUE(props.parse(exact.data(), exact.size(), true, key));
    return props.values();
}

std::string scrambledString(std::string_view text, std::string_view key, Random& random)
{
    // scramble returns unsigned bytes; they are copied into a string so that they can be compared
    // with escaped literals.
    auto bytes = PropertyFile::scramble(text, key, random);
    return std::string(bytes.begin(), bytes.end());
}

TEST(PropertyFileParse, ReadsPairsCommentsAndQuotes)
{
    const struct {
        std::string text;
        Map expected;
    } cases[] = {
        {"a 1 b \"x y\" c", {{"a", "1"}, {"b", "x y"}, {"c", ""}}},
        {"name\n\"Nemo\"\n", {{"name", "Nemo"}}},
        {"k1 v1 // note\nk2\tv2\r\n", {{"k1", "v1"}, {"k2", "v2"}}},
        // The blanking eats the closing quote, so the value runs to the next quote.
        {"url \"a//b\"\nnext \"q\"", {{"url", "a    \nnext "}, {"q\"", ""}}},
        {"url \"a//b\"", {{"url", "a    "}}},
        {"k \"\"\nj 2", {{"k", ""}, {"j", "2"}}},
        {"a 1\na 2\n", {{"a", "2"}}},
        {"k \"line one\nline two\"", {{"k", "line one\nline two"}}},
        // Unclosed quotes and comments at the very end stop at the end of the buffer.
        {"k \"abc", {{"k", "abc"}}},
        {"k \"", {{"k", ""}}},
        {"k v//", {{"k", "v"}}},
        {"/", {{"/", ""}}},
        {"//", {}},
        {"", {}},
        {" \t\r\n", {}},
    };
    // The failure message prints the input text, because all the cases run in one loop.
    for (const auto& c : cases) EXPECT_EQ(parsed(c.text), c.expected) << "text: " << c.text;
}

TEST(PropertyFileParse, ClearFlagChoosesBetweenReplaceAndMerge)
{
    PropertyFile props;
    // The lengths are exact and exclude the NUL; the third argument true clears the map before
    // reading.
    props.parse("a 1 b 2", 7, true);
    // With clear false the two maps merge: b is overwritten with 3, and a is kept.
    props.parse("b 3 c 4", 7, false);
    EXPECT_EQ(props.values(), (Map{{"a", "1"}, {"b", "3"}, {"c", "4"}}));
    props.parse("d 5", 3, true);
    EXPECT_EQ(props.values(), (Map{{"d", "5"}}));
}

TEST(PropertyFileWrite, TextIsSortedAndQuotesBlanksAndEmptyValues)
{
    PropertyFile props;
    props.setString("b", "2");
    props.setString("a", "x y");
    // Keys come out in ascending order whatever order they were set in; "x y" is quoted because it
    // contains a blank, while "2" is written bare.
    EXPECT_EQ(props.text(), "a \"x y\"\nb 2\n");

    // An empty value is quoted so it reads back empty instead of taking the next key.
    props.setString("e", "");
    props.setString("t", "x\ty");
    EXPECT_EQ(props.text(), "a \"x y\"\nb 2\ne \"\"\nt x\ty\n");
    // A tab without a blank is written bare and reads back cut at the tab.
    EXPECT_EQ(parsed(props.text()), (Map{{"a", "x y"}, {"b", "2"}, {"e", ""}, {"t", "x"}, {"y", ""}}));
}

TEST(PropertyFileValues, GettersReadNumbersLikeScanf)
{
    // A present key that holds no number reads as 0 or false, not as the default; the defaults of
    // 77 and true are used only for absent keys.
    const struct {
        const char* value;
        int asInt;
        bool asBool;
        float asFloat;
    } cases[] = {
        {"42", 42, true, 42.0f},
        {"-7", -7, true, -7.0f},
        {"+5", 5, true, 5.0f},
        {"  12", 12, true, 12.0f},
        {"12abc", 12, true, 12.0f},
        {"3.75", 3, true, 3.75f},
        {"0", 0, false, 0.0f},
        {"abc", 0, false, 0.0f},
        {"", 0, false, 0.0f},
        {"99999999999", INT_MAX, true, 99999999999.0f},
        {"-99999999999", INT_MIN, true, -99999999999.0f},
    };
    PropertyFile props;
    for (const auto& c : cases) {
        props.setString("k", c.value);
        EXPECT_EQ(props.getInt("k", 77), c.asInt) << c.value;
        EXPECT_EQ(props.getBool("k", true), c.asBool) << c.value;
        EXPECT_FLOAT_EQ(props.getFloat("k", 77.0f), c.asFloat) << c.value;
        // The static toInt gives the same result as getInt.
        EXPECT_EQ(PropertyFile::toInt(c.value), c.asInt);
    }
    EXPECT_EQ(props.getInt("absent", 77), 77);
    EXPECT_TRUE(props.getBool("absent", true));
    EXPECT_FLOAT_EQ(props.getFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(props.getString("absent", "dflt"), "dflt");
}

TEST(PropertyFileValues, SettersFormatLikePrintf)
{
    PropertyFile props;
    props.setInt("i", -3);
    props.setFloat("f", 1.5f);
    props.setFloat("big", 3.0e38f);
    EXPECT_EQ(props.getString("i", ""), "-3");
    EXPECT_EQ(props.getString("f", ""), "1.500000");
    // setFloat writes six decimals, so 3.0e38 gives 39 integer digits plus the point and six
    // decimals, which is 46 characters.
    EXPECT_EQ(props.getString("big", "").size(), 39u + 7u);
}

TEST(PropertyScrambler, MatchesHandComputedBytes)
{
    // Seed 1 draws 41: r = 41 % 2 = 1, so "AB" is rotated to "BA" and chained through "xy".
    Random random(1);
    EXPECT_EQ(scrambledString("AB", "xy", random), std::string("\x01\x3B\x3D", 3));
    // unscramble takes a pointer and a length, reads the rotation from the first byte, and uses
    // the same key to undo the chaining.
    EXPECT_EQ(PropertyFile::unscramble("\x01\x3B\x3D", 3, "xy"), "AB");

    // Texts longer than 100 bytes draw the rotation modulo 100.
    random.seed(1);
    // With 300 bytes the rotation is 41 % 100, which is 41, and it is stored as the first output
    // byte.
    EXPECT_EQ(PropertyFile::scramble(std::string(300, 'z'), "k", random)[0], 41);
}

TEST(PropertyScrambler, RoundTripsWithEveryKeyAndIsOneByteLonger)
{
    std::string binary;
    for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
    // The lengths 99 and 100 sit on each side of the modulo-100 cap, and the two copies of every
    // byte value cover the full byte range.
    const std::string texts[] = {"A", "hi", std::string(99, 'x'), std::string(100, 'y'), binary + binary,
                                 "m_window_width 800\nm_music_volume 70\n"};
    const std::string_view keys[] = {PropertyFile::kSettingsKey, PropertyFile::kSavedGameKey,
                                     PropertyFile::kHighScoresKey, "\xff\x80"};
    Random random(12345);
    for (const std::string& text : texts) {
        for (std::string_view key : keys) {
            // The random generator is never reseeded, so the 20 rounds scramble with different
            // rotations.
            for (int round = 0; round < 20; ++round) {
                auto e = PropertyFile::scramble(text, key, random);
                ASSERT_EQ(e.size(), text.size() + 1);
                // The first byte is the rotation, and it stays below the text length and below
                // 100.
                EXPECT_LT(e[0], std::min<size_t>(text.size(), 100));
                ASSERT_EQ(PropertyFile::unscramble(e.data(), e.size(), key), text);
            }
        }
    }
}

TEST(PropertyScrambler, OneByteTextAlwaysHasRotationZero)
{
    for (uint32_t seed : {1u, 2u, 777u}) {
        Random random(seed);
        // For a one-byte text the draw is taken modulo 1, so the rotation is 0 whatever the seed.
        EXPECT_EQ(PropertyFile::scramble("A", "qvz", random)[0], 0);
    }
}

TEST(PropertyScrambler, HostileRotationByteStaysInsideTheBuffer)
{
    // Files scrambled with another key or damaged carry any first byte.
    for (unsigned char first : {0x80, 0xFF, 0x7F, 0x03, 0x02}) {
        const std::vector<unsigned char> bytes{first, 'a', 'b'};
        // Every first byte, including ones at or above the remaining length or at 0x80 and above,
        // still yields exactly size minus one bytes.
        EXPECT_EQ(PropertyFile::unscramble(bytes.data(), bytes.size(), "qvz").size(), 2u);
    }
    // A lone rotation byte leaves no text, so the result is empty.
    EXPECT_EQ(PropertyFile::unscramble("\x05", 1, "qvz"), "");
}

TEST(PropertyFileDisk, SaveAndLoadRoundTripPlainAndScrambled)
{
    const auto dir = testfiles::freshDir("props_roundtrip");
    PropertyFile props;
    props.setString("top7.rec_name000000", "Nemo Fish");
    props.setInt("top7.rec_points000000", 1234);
    props.setString("empty", "");
    for (std::string_view key : {std::string_view{}, PropertyFile::kHighScoresKey}) {
        const std::string path = (dir / "file.tbl").string();
        ASSERT_TRUE(props.save(path, key));
        const std::string onDisk = testfiles::readBytes(path);
        // An empty key saves plain text; a key adds exactly the one rotation byte.
        EXPECT_EQ(onDisk.size(), props.text().size() + (key.empty() ? 0 : 1));
        PropertyFile back;
        // Loading with clear set must drop this stale key, so the loaded map equals the saved one.
        back.setString("stale", "1");
        ASSERT_TRUE(back.loadFromDisk(path, true, key));
        EXPECT_EQ(back.values(), props.values());
    }
    // Only the file itself is left: no temporary files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST(PropertyFileDisk, EmptyMapWithKeyWritesAnEmptyFileThatReadsBackEmpty)
{
    const auto dir = testfiles::freshDir("props_empty");
    const std::string path = (dir / "saved.dat").string();
    // An empty map saved with a key produces a file of zero bytes, not a lone rotation byte.
    ASSERT_TRUE(PropertyFile().save(path, PropertyFile::kSavedGameKey));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    PropertyFile back;
    back.setString("x", "1");
    EXPECT_TRUE(back.loadFromDisk(path, true, PropertyFile::kSavedGameKey));
    EXPECT_TRUE(back.values().empty());
}

TEST(PropertyFileDisk, MissingFileLeavesTheMapUnchanged)
{
    PropertyFile props;
    props.setString("keep", "1");
    // Even with clear set, the map keeps its keys when the read fails.
    EXPECT_FALSE(props.loadFromDisk(std::string(TINTRA_TEST_TMP) + "/no/such/file.cfg", true, "qvz"));
    FileSystem fs;
    EXPECT_FALSE(props.load(fs, std::string(TINTRA_TEST_TMP) + "/no/such/file.txt", true));
    EXPECT_EQ(props.values(), (Map{{"keep", "1"}}));
}

TEST(PropertyFileDisk, FailedSaveLeavesTheOldFileUntouched)
{
    const auto dir = testfiles::freshDir("props_failed_save");
    const auto path = dir / "dx.cfg";
    testfiles::writeBytes(path, "old contents");
    PropertyFile props;
    props.setString("long", std::string(4000, 'v'));

    // A file-size limit makes the write of the new text fail half-way.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ would end the process when the limit is crossed, so it is ignored, which makes the
    // write fail with an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // 100 bytes is well below the 4000-character value, so the write stops part-way.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = props.save(path.string(), "qvz");
    // The limit and the signal handler are restored straight after the save, before the file is
    // read back.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    // The old contents survive the failed save, and the folder still holds only that one file.
    EXPECT_EQ(testfiles::readBytes(path), "old contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);

    // A folder that does not exist: nothing is written anywhere.
    EXPECT_FALSE(props.save((dir / "missing" / "dx.cfg").string()));
}

TEST(PropertyFileDisk, LoadReadsThroughTheFileSystem)
{
    const auto dir = testfiles::freshDir("props_fs");
    const std::string loose = (dir / "loose.txt").string();
    testfiles::writeBytes(loose, "from disk");
    FileSystem fs;
    fs.addData("dat/game.txt", {'l', 'i', 'v', 'e', 's', ' ', '3'}, true);
    PropertyFile props;
    // The name was added as "dat/game.txt" but is found as "DAT\\Game.txt": the lookup ignores
    // case and treats a backslash as a slash.
    ASSERT_TRUE(props.load(fs, "DAT\\Game.txt", true));
    EXPECT_EQ(props.getInt("lives", 0), 3);
    // A path that is not in the FileSystem is read from disk, and clear replaces the earlier
    // "lives" key.
    ASSERT_TRUE(props.load(fs, loose, true));
    EXPECT_EQ(props.values(), (Map{{"from", "disk"}}));
}

}  // namespace
