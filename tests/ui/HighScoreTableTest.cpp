// The high-score tables: who gets in, where, and the scrambled file.
#include "core/FileSystem.h"
#include "core/PropertyFile.h"
#include "support/TestFiles.h"
#include "rules/HighScoreTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Column = std::vector<int>;

// Collects the points of table t from entry 0 to the last, so a whole column can be compared with
// one expected vector.
Column pointsOf(const HighScoreTable& table, int t)
{
    Column out;
    for (int i = 0; i < HighScoreTable::kEntryCount; ++i) out.push_back(table.entryPoints(t, i));
    return out;
}

// Collects the names of table t in entry order, as pointsOf does for the points.
std::vector<std::string> namesOf(const HighScoreTable& table, int t)
{
    std::vector<std::string> out;
    for (int i = 0; i < HighScoreTable::kEntryCount; ++i) out.push_back(table.entryName(t, i));
    return out;
}

// A table whose classic entries hold these points, named "e0".."e6".
HighScoreTable tableWith(const Column& points)
{
    // Each key ends in two three-digit indexes, the table and then the entry, so entry 4 of table
    // 0 is "top7.rec_points000004"; only table 0 is filled here.
    PropertyFile file;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        char key[40];
        std::snprintf(key, sizeof key, "top7.rec_points000%03d", i);
        file.setInt(key, points[static_cast<size_t>(i)]);
        std::snprintf(key, sizeof key, "top7.rec_name000%03d", i);
        file.setString(key, "e" + std::to_string(i));
    }
    HighScoreTable table;
    table.load(file);
    return table;
}

// The bytes of a file on disk (none when it cannot be read).
std::vector<unsigned char> fileOnDisk(const std::string& path)
{
    // A failed read clears whatever was partly read, so a missing file gives an empty vector,
    // which the tests below feed to loadFileBytes.
    std::vector<uint8_t> bytes;
    if (!FileSystem::readDiskFile(path, bytes)) bytes.clear();
    return bytes;
}

// Saves the table into a fresh folder of its own and reads it back; path gets the file's name.
HighScoreTable throughFile(const HighScoreTable& table, const std::string& folder, std::string& path)
{
    // The process id in the folder name keeps test processes that run at the same time from
    // writing the same file.
    path = (testfiles::freshDir(folder + "_" + std::to_string(getpid())) / "top7.tbl").string();
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(FileSystem::writeDiskFile(path, table.fileBytes()));
    HighScoreTable back;
    back.loadFileBytes(fileOnDisk(path));
    return back;
}

// Runs a shell command and returns what it printed, read 256 bytes at a time; if popen fails the
// result is empty, and each find that uses it fails and prints that output.
std::string run(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[256];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

}  // namespace

// A fresh table has three tables of seven entries, each worth 0 points; accepts wants strictly
// more than the last entry, so 0 and -5 are refused and 1 is taken.
TEST(HighScoreTable, DefaultTableAcceptsOneButNotZero)
{
    HighScoreTable table;
    ASSERT_EQ(table.tableCount(), 3);
    EXPECT_FALSE(table.accepts(0, 0));
    EXPECT_FALSE(table.accepts(1, -5));
    ASSERT_TRUE(table.accepts(0, 1));
    table.insert(0, 1, "Ann");
    EXPECT_EQ(pointsOf(table, 0), (Column{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(namesOf(table, 0), (std::vector<std::string>{"Ann", "Nemo", "Nemo", "Nemo", "Nemo", "Nemo", "Nemo"}));
    EXPECT_EQ(pointsOf(table, 1), Column(7, 0)) << "the other tables are untouched";
    EXPECT_EQ(pointsOf(table, 2), Column(7, 0));
}

// Each case starts from 90..30. Inserting 70 lands at index 3, below the 70 already there, and the
// 30 at the end drops out.
TEST(HighScoreTable, InsertLandsBelowEqualPointsAndDropsTheLast)
{
    struct Case { int points; Column after; int at; };
    const Column start{90, 80, 70, 60, 50, 40, 30};
    const Case cases[] = {
        {70, {90, 80, 70, 70, 60, 50, 40}, 3},   // equal to entry 2: below the older one
        {31, {90, 80, 70, 60, 50, 40, 31}, 6},   // beats only the last
        {100, {100, 90, 80, 70, 60, 50, 40}, 0},
    };
    for (const Case& c : cases) {
        HighScoreTable table = tableWith(start);
        ASSERT_TRUE(table.accepts(0, c.points));
        table.insert(0, c.points, "new");
        EXPECT_EQ(pointsOf(table, 0), c.after) << c.points;
        EXPECT_EQ(table.entryName(0, c.at), "new") << c.points;
    }
    HighScoreTable table = tableWith(start);
    // 30 only equals the last entry, and accepts wants strictly more.
    EXPECT_FALSE(table.accepts(0, 30)) << "equal to the last is not enough";
    table.insert(0, 30, "late");
    EXPECT_EQ(pointsOf(table, 0), start) << "insert refuses what accepts refuses";
    // Table indexes outside 0..2 are refused, and inserting there changes nothing; entryName gives
    // "" for such a table.
    EXPECT_FALSE(table.accepts(3, 1000)) << "no type has a fourth table";
    EXPECT_FALSE(table.accepts(-1, 1000));
    table.insert(3, 1000, "x");
    EXPECT_EQ(table.entryName(3, 0), "");
}

TEST(HighScoreTable, FileRoundTripDecodesWithTheTool)
{
    HighScoreTable table;
    // Both entries score 1234, so Bob goes below Ann Lee, and entryName(1, 1) checks that this
    // order survives the file.
    table.insert(1, 1234, "Ann Lee");
    table.insert(1, 1234, "Bob");
    table.insert(0, 7, "");
    std::string path;
    const HighScoreTable back = throughFile(table, "ui_highscores", path);
    // Only tables 0 and 1 are compared here.
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(pointsOf(back, t), pointsOf(table, t));
        EXPECT_EQ(namesOf(back, t), namesOf(table, t));
    }
    EXPECT_EQ(back.entryName(1, 1), "Bob");

    // The tool decodes the scrambled file with the high-score key. A name that holds a blank, or
    // an empty name, shows in quotes; a single word such as Nemo shows without them.
    const std::string text =
        run(std::string(TINTRA_GAME_DIR) + "/tintra-tool props decode " + path + " --key highscores");
    EXPECT_NE(text.find("top7.rec_name001000 \"Ann Lee\""), std::string::npos) << text;
    EXPECT_NE(text.find("top7.rec_points001001 1234"), std::string::npos) << text;
    EXPECT_NE(text.find("top7.rec_name000006 Nemo"), std::string::npos) << text;
    EXPECT_NE(text.find("top7.rec_name000000 \"\""), std::string::npos) << text;
}

// A file written before the solo garden had a table: its two tables load as
// they were, the third starts with its defaults, and saving keeps the first
// two exactly and adds the third.
TEST(HighScoreTable, AFileWithTwoTablesLoadsWithADefaultThird)
{
    // Two tables only, with points 100 * (t + 1) - i, so table 0 holds 100..94 and table 1 holds
    // 200..194; names are "p" plus the two indexes, so entry 3 of table 1 is "p13".
    PropertyFile old;
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < HighScoreTable::kEntryCount; ++i) {
            char key[48];
            std::snprintf(key, sizeof key, "top7.rec_name%03d%03d", t, i);
            old.setString(key, "p" + std::to_string(t) + std::to_string(i));
            std::snprintf(key, sizeof key, "top7.rec_points%03d%03d", t, i);
            old.setInt(key, 100 * (t + 1) - i);
        }
    HighScoreTable table;
    table.load(old);
    EXPECT_EQ(pointsOf(table, 0), (Column{100, 99, 98, 97, 96, 95, 94}));
    EXPECT_EQ(pointsOf(table, 1), (Column{200, 199, 198, 197, 196, 195, 194}));
    EXPECT_EQ(table.entryName(1, 3), "p13");
    EXPECT_EQ(pointsOf(table, 2), Column(7, 0));
    // The third table, absent from the file, has seven default names and 0 points.
    EXPECT_EQ(namesOf(table, 2), std::vector<std::string>(7, HighScoreTable::kDefaultName));

    table.insert(2, 120, "Solo");
    PropertyFile saved;
    table.save(saved);
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < HighScoreTable::kEntryCount; ++i) {
            char key[48];
            std::snprintf(key, sizeof key, "top7.rec_name%03d%03d", t, i);
            // The two files are read with different defaults ("" against "-", -1 against -2), so a
            // key that is missing from either file makes the check fail.
            EXPECT_EQ(saved.getString(key, ""), old.getString(key, "-")) << key;
            std::snprintf(key, sizeof key, "top7.rec_points%03d%03d", t, i);
            EXPECT_EQ(saved.getInt(key, -1), old.getInt(key, -2)) << key;
        }
    // The new third table is saved under table index 002.
    EXPECT_EQ(saved.getString("top7.rec_name002000", ""), "Solo");
    EXPECT_EQ(saved.getInt("top7.rec_points002000", 0), 120);
}

// The table holds an entry worth 5 before loading, so the all-zero column shows that the missing
// file reset it to the defaults.
TEST(HighScoreTable, UnreadableFilesGiveDefaultsOrOrder)
{
    const auto dir = testfiles::freshDir("ui_highscores_bad_" + std::to_string(getpid()));
    HighScoreTable table;
    table.insert(0, 5, "x");
    table.loadFileBytes(fileOnDisk((dir / "missing.tbl").string()));
    EXPECT_EQ(pointsOf(table, 0), Column(7, 0)) << "a missing file gives the defaults";

    std::string garbage;
    // A fixed pattern of 3000 bytes. Whatever it decodes to, the loaded column must still run from
    // high to low.
    for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 7919) % 256);
    testfiles::writeBytes(dir / "garbage.tbl", garbage);
    table.loadFileBytes(fileOnDisk((dir / "garbage.tbl").string()));
    for (int i = 1; i < HighScoreTable::kEntryCount; ++i)
        EXPECT_GE(table.entryPoints(0, i - 1), table.entryPoints(0, i));

    // A hand-edited file out of order is put back in order, equal points kept as listed.
    HighScoreTable edited = tableWith({5, 50, 0, 50, 7});
    // The column {5, 50, 0, 50, 7} is sorted to 50, 50, 7, 5, 0 and filled up with two default
    // entries. The two 50s keep their file order, so e1 comes before e3.
    EXPECT_EQ(pointsOf(edited, 0), (Column{50, 50, 7, 5, 0, 0, 0}));
    EXPECT_EQ(edited.entryName(0, 0), "e1");
    EXPECT_EQ(edited.entryName(0, 1), "e3");
}

// The first name holds a quote and the text of another key. Saved and read back, it stays one name
// and adds no points.
TEST(HighScoreTable, NamesThatTheFileCannotHoldAreMadeSafe)
{
    HighScoreTable table;
    table.insert(0, 9, "a\"b top7.rec_points000001 99999");
    table.insert(0, 8, "x//y");
    std::string path;
    const HighScoreTable back = throughFile(table, "ui_highscores_names", path);
    // The double quote comes back as an apostrophe, and "//" comes back as "/|".
    EXPECT_EQ(back.entryName(0, 0), "a'b top7.rec_points000001 99999");
    EXPECT_EQ(back.entryName(0, 1), "x/|y");
    EXPECT_EQ(pointsOf(back, 0), (Column{9, 8, 0, 0, 0, 0, 0}));
}

// A table file the game wrote before: it loads as it was, and saved again it
// is as long and holds the same text byte for byte (the scrambling's
// rotation is drawn afresh at each save).
TEST(HighScoreTable, AnExistingFileLoadsAndSavesByteIdentically)
{
    // The reference file is kept in the source tree, and the ASSERT ends the test if it cannot be
    // read.
    const std::vector<unsigned char> old = fileOnDisk(std::string(TINTRA_SOURCE_DIR) + "/tests/ui/data/top7.tbl");
    ASSERT_FALSE(old.empty());
    HighScoreTable table;
    table.loadFileBytes(old);
    EXPECT_EQ(namesOf(table, 0), (std::vector<std::string>{"Ann Lee", "Bob", "Bob", "Cleo", "Nemo", "Nemo", "Nemo"}));
    EXPECT_EQ(pointsOf(table, 0), (Column{412, 377, 377, 120, 0, 0, 0}));
    // An empty name stored in the file loads as "", not as the default name.
    EXPECT_EQ(table.entryName(1, 1), "");
    EXPECT_EQ(table.entryPoints(1, 0), 2051);
    EXPECT_EQ(table.entryName(2, 1), "x/y");

    const std::vector<unsigned char> saved = table.fileBytes();
    // The lengths must match before the unscrambled texts are compared, because the raw bytes
    // differ from save to save.
    ASSERT_EQ(saved.size(), old.size());
    const std::string_view key = PropertyFile::kHighScoresKey;
    EXPECT_EQ(PropertyFile::unscramble(saved.data(), saved.size(), key),
              PropertyFile::unscramble(old.data(), old.size(), key));
}
