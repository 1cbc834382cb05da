/*
 * Tests the pack format: scramble's XOR with a table derived from the password, the exact bytes
 * writePack produces, and lookups that ignore case and slash direction. They also cover reads that
 * fall back from pack entries to loose files on disk, and damaged packs that must be rejected.
 * writeSamplePack builds a three-entry pack that several tests reopen with openPack under the same
 * password. A failed openPack must leave the previously loaded directory usable. Reopening a pack
 * and writing it out again must reproduce the same bytes.
 */
#include "core/FileSystem.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using testfiles::readBytes;
using testfiles::toString;
using testfiles::writeBytes;

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Encodes v as four little-endian bytes, as the pack format stores them. For example, u32(5) gives
// 05 00 00 00.
std::string u32(uint32_t v)
{
    std::string out;
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// A pack with a plain, a scrambled and an empty entry, written by writePack.
fs::path writeSamplePack(const std::string& folder)
{
    const fs::path path = testfiles::freshDir(folder) / "data.pk";
    FileSystem pack;
    pack.setPassword(FileSystem::kPackPassword);
    pack.addData("dat/game.txt", bytesOf("lives 3\n"), false);
    // The content has an embedded NUL, so it needs an explicit length: three bytes plus " secret"
    // makes 10.
    pack.addData("Mui/Secret.BIN", bytesOf(std::string("\0\x01\xff secret", 10)), true);
    pack.addData("empty.txt", {}, false);
    EXPECT_TRUE(pack.writePack(path.string()));
    return path;
}

TEST(FileSystemScramble, HandComputedTableAndSelfInverse)
{
    // "abc": sum 294, table b c a then a b c; together a constant XOR of 03 01 02.
    std::vector<uint8_t> data(4, 0);
    // All-zero input makes the output equal the key stream itself. The fourth byte repeats the
    // first, which shows the table's period of three.
    FileSystem::scramble(data.data(), data.size(), "abc");
    EXPECT_EQ(data, (std::vector<uint8_t>{0x03, 0x01, 0x02, 0x03}));
    // Bytes above 127 count as negative in the sum and in the pick.
    std::vector<uint8_t> high(4, 0);
    FileSystem::scramble(high.data(), high.size(), "\x80" "ab");
    EXPECT_EQ(high, (std::vector<uint8_t>{0x00, 0xE2, 0xE1, 0x00}));

    std::vector<uint8_t> text = bytesOf("The quick brown fox jumps over the lazy dog");
    const auto original = text;
    FileSystem::scramble(text.data(), text.size(), FileSystem::kPackPassword);
    EXPECT_NE(text, original);
    // Scrambling is a plain XOR, so applying it twice with the same password restores the data.
    FileSystem::scramble(text.data(), text.size(), FileSystem::kPackPassword);
    EXPECT_EQ(text, original);
    // An empty password leaves the data unchanged.
    FileSystem::scramble(text.data(), text.size(), "");
    EXPECT_EQ(text, original);
}

TEST(FileSystemPack, WritesTheDocumentedLayout)
{
    const fs::path path = testfiles::freshDir("pack_layout") / "one.pk";
    FileSystem pack;
    pack.setPassword("abc");
    pack.addData("a.txt", bytesOf("hi"), false);
    pack.addData("B", {0, 0, 0, 0}, true);
    ASSERT_TRUE(pack.writePack(path.string()));
    // The layout is "LB", then a u32 entry count. Each entry follows as u32 name length, the name,
    // u32 data size, a flag 'n' or 'y', and the data. The 'y' entry's four zeros come out as the
    // "abc" key stream from the scramble test.
    const std::string expected = std::string("LB") + u32(2) + u32(5) + "a.txt" + u32(2) + "n" + "hi" + u32(1) + "B" +
                                 u32(4) + "y" + std::string("\x03\x01\x02\x03", 4);
    EXPECT_EQ(readBytes(path), expected);
}

TEST(FileSystemPack, ReadFindsEntriesWithAnyCaseAndSlash)
{
    const fs::path path = writeSamplePack("pack_read");
    FileSystem fsys;
    fsys.setPassword(FileSystem::kPackPassword);
    ASSERT_TRUE(fsys.openPack(path.string()));
    ASSERT_EQ(fsys.entryCount(), 3u);
    // entryName is the lookup form, in lower case. entryStoredName keeps the name as it was added.
    EXPECT_EQ(fsys.entryName(1), "mui/secret.bin");
    EXPECT_EQ(fsys.entryStoredName(1), "Mui/Secret.BIN");
    EXPECT_EQ(fsys.entryFlag(1), 'y');

    const struct {
        const char* name;
        std::string bytes;
        char flag;
    } cases[] = {
        {"dat/game.txt", "lives 3\n", 'n'},
        {"DAT\\GAME.TXT", "lives 3\n", 'n'},
        {"Dat\\game.Txt", "lives 3\n", 'n'},
        {"mui/secret.bin", std::string("\0\x01\xff secret", 10), 'y'},
        {"MUI\\SECRET.BIN", std::string("\0\x01\xff secret", 10), 'y'},
        {"empty.txt", "", 'n'},
    };
    // Upper case and backslashes in the request all match the stored lower-case, forward-slash
    // name.
    for (const auto& c : cases) {
        FileData d = fsys.read(c.name);
        EXPECT_TRUE(d.found) << c.name;
        EXPECT_EQ(d.text(), c.bytes) << c.name;
        EXPECT_EQ(d.scrambled, c.flag) << c.name;
        EXPECT_EQ(d.size(), c.bytes.size());
    }
    // The scrambled entry is stored scrambled in the file.
    EXPECT_EQ(readBytes(path).find("secret"), std::string::npos);

    // A wrong password yields other bytes, without an error.
    FileSystem wrong;
    wrong.setPassword("nope");
    ASSERT_TRUE(wrong.openPack(path.string()));
    // The pack still opens and the read still succeeds. Only the descrambled bytes differ.
    EXPECT_NE(wrong.read("mui/secret.bin").text(), cases[3].bytes);
}

TEST(FileSystemPack, PackFirstThenLowerCasedLooseFileThenNothing)
{
    const fs::path dir = testfiles::freshDir("pack_loose");
    const std::string shared = (dir / "shared.txt").string();
    writeBytes(shared, "loose shared");
    writeBytes(dir / "sub" / "only.txt", "loose only");
    writeBytes(dir / "empty.dat", "");

    FileSystem fsys;
    // The pack entry is named by the full disk path, so it shadows the loose file with the same
    // name.
    fsys.addData(shared, bytesOf("packed shared"), false);
    EXPECT_EQ(fsys.read(shared).text(), "packed shared");

    // No pack entry matches, so the request falls back to the file written on disk as
    // sub/only.txt, despite the upper case and the backslash.
    FileData loose = fsys.read((dir / "SUB\\Only.TXT").string());
    EXPECT_TRUE(loose.found);
    EXPECT_EQ(loose.text(), "loose only");
    // Loose files report offset 0 and flag 'n'.
    EXPECT_EQ(loose.offset, 0u);
    EXPECT_EQ(loose.scrambled, 'n');

    // An empty file on disk counts as found with size 0, which is different from a missing file.
    FileData empty = fsys.read((dir / "empty.dat").string());
    EXPECT_TRUE(empty.found);
    EXPECT_EQ(empty.size(), 0u);

    // Both a path that does not exist and a directory give found false, a null data pointer and
    // size 0.
    for (std::string missing : {(dir / "nowhere.txt").string(), dir.string()}) {
        FileData none = fsys.read(missing);
        EXPECT_FALSE(none.found) << missing;
        EXPECT_EQ(none.data(), nullptr);
        EXPECT_EQ(none.size(), 0u);
    }

    // readPacked never falls back to the disk.
    EXPECT_EQ(fsys.readPacked(shared).text(), "packed shared");
    EXPECT_TRUE(fsys.readPacked(shared).found);
    for (std::string diskOnly : {(dir / "sub" / "only.txt").string(), (dir / "empty.dat").string()})
        EXPECT_FALSE(fsys.readPacked(diskOnly).found) << diskOnly;
}

TEST(FileSystemPack, EmptyPackOpensAndReadsGoToDisk)
{
    const fs::path dir = testfiles::freshDir("pack_empty");
    // A header with a count of 0 is a valid pack with no entries.
    writeBytes(dir / "empty.pk", std::string("LB") + u32(0));
    writeBytes(dir / "file.txt", "disk");
    FileSystem fsys;
    ASSERT_TRUE(fsys.openPack((dir / "empty.pk").string()));
    EXPECT_EQ(fsys.entryCount(), 0u);
    EXPECT_EQ(fsys.read((dir / "file.txt").string()).text(), "disk");
}

TEST(FileSystemPack, DamagedPacksAreRejectedAndTheOldDirectoryKept)
{
    const fs::path good = writeSamplePack("pack_damaged");
    const std::string goodBytes = readBytes(good);
    // The smallest valid entry: a one-byte name "a", two data bytes "xy" and flag 'n'.
    const std::string entry = u32(1) + "a" + u32(2) + "n" + "xy";
    // Each case either breaks the magic, cuts a field short, or claims more bytes than the file
    // holds. The count 0xFFFFFFFF and the name length 0xFFFFFFF0 go far past the end of the file.
    // The 100-byte name case is otherwise complete, so it is rejected on the name length alone.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"wrong magic", "BL" + u32(0)},
        {"lower-case magic", "lb" + u32(0)},
        {"truncated header", "LB\x01"},
        {"count beyond the file", "LB" + u32(0xFFFFFFFF)},
        {"count one too many", "LB" + u32(2) + entry},
        {"huge name length", "LB" + u32(1) + u32(0xFFFFFFF0) + std::string(10, 'a')},
        {"name beyond the file", "LB" + u32(1) + u32(50) + std::string(10, 'a')},
        {"name of 100 bytes", "LB" + u32(1) + u32(100) + std::string(100, 'n') + u32(0) + "n"},
        {"data size beyond the file", "LB" + u32(1) + u32(1) + "a" + u32(0xFFFFFFFF) + "n"},
        {"data one byte short", "LB" + u32(1) + u32(1) + "a" + u32(3) + "n" + "xy"},
        {"flag missing", "LB" + u32(1) + u32(1) + "a" + u32(0)},
        {"good pack cut short", goodBytes.substr(0, goodBytes.size() - 1)},
    };
    const fs::path bad = good.parent_path() / "bad.pk";
    FileSystem fsys;
    fsys.setPassword(FileSystem::kPackPassword);
    ASSERT_TRUE(fsys.openPack(good.string()));
    // Every rejected pack must leave the sample's three entries in place and readable.
    for (const auto& c : cases) {
        writeBytes(bad, c.bytes);
        EXPECT_FALSE(fsys.openPack(bad.string())) << c.what;
        ASSERT_EQ(fsys.entryCount(), 3u) << c.what;
        EXPECT_EQ(fsys.read("dat/game.txt").text(), "lives 3\n") << c.what;
    }
    EXPECT_FALSE(fsys.openPack((good.parent_path() / "missing.pk").string()));
    // Neither a missing file nor a directory opens as a pack, and the old directory stays.
    EXPECT_FALSE(fsys.openPack(good.parent_path().string()));
    EXPECT_EQ(fsys.entryCount(), 3u);

    // The smallest whole pack is accepted.
    writeBytes(bad, "LB" + u32(1) + entry);
    ASSERT_TRUE(fsys.openPack(bad.string()));
    // The lookup for "A" matches the stored name "a".
    EXPECT_EQ(fsys.read("A").text(), "xy");
}

TEST(FileSystemPack, RewritingAnOpenedPackGivesTheSameBytes)
{
    const fs::path path = writeSamplePack("pack_rewrite");
    const std::string original = readBytes(path);
    FileSystem fsys;
    fsys.setPassword(FileSystem::kPackPassword);
    ASSERT_TRUE(fsys.openPack(path.string()));
    const fs::path copy = path.parent_path() / "copy.pk";
    ASSERT_TRUE(fsys.writePack(copy.string()));
    // Opening a pack and writing it again with the same password gives identical bytes, including
    // the scrambled entry.
    EXPECT_EQ(readBytes(copy), original);

    // Entries added after opening are appended; writing over the opened pack itself works.
    fsys.addData("new.txt", bytesOf("new"), true);
    // The path being written is the pack this object opened. The rewritten file must still read
    // back whole.
    ASSERT_TRUE(fsys.writePack(path.string()));
    FileSystem again;
    again.setPassword(FileSystem::kPackPassword);
    ASSERT_TRUE(again.openPack(path.string()));
    // The three original entries remain and the new one is added after them.
    EXPECT_EQ(again.entryCount(), 4u);
    EXPECT_EQ(again.read("dat/game.txt").text(), "lives 3\n");
    EXPECT_EQ(again.read("NEW.TXT").text(), "new");
}

TEST(FileSystemPack, AddFileAndNameLimits)
{
    const fs::path dir = testfiles::freshDir("pack_addfile");
    writeBytes(dir / "in.bin", "payload");
    FileSystem fsys;
    EXPECT_TRUE(fsys.addFile((dir / "in.bin").string(), "x/in.bin", true));
    // A source file that does not exist returns false and adds no entry, so the count stays 1.
    EXPECT_FALSE(fsys.addFile((dir / "absent.bin").string(), "absent", false));
    EXPECT_EQ(fsys.entryCount(), 1u);
    EXPECT_EQ(fsys.read("X\\IN.BIN").text(), "payload");
    ASSERT_TRUE(fsys.writePack((dir / "ok.pk").string()));

    // A name a reader would refuse is not written.
    fsys.addData(std::string(100, 'n'), {}, false);
    // A 100-byte name, which openPack refuses, makes writePack fail before any file is created.
    EXPECT_FALSE(fsys.writePack((dir / "long.pk").string()));
    EXPECT_FALSE(fs::exists(dir / "long.pk"));
}

}  // namespace
