// Checks the data that tintra-mkdata generates: it is the same on every run,
// and every level mask is playable at every board size that uses it.
#include "../tools/mkdata/LevelGeometry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// ctest runs each test in its own process, several at a time: each process
// generates into a folder of its own.
const fs::path kTmp = fs::path(TINTRA_TEST_TMP) / ("content-" + std::to_string(getpid()));

std::vector<uint8_t> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Runs the generator with its loose-file output into DIR/loose.
void generate(const fs::path& dir)
{
    fs::remove_all(dir);
    const std::string cmd = std::string(TINTRA_GAME_DIR) + "/tintra-mkdata --out " + dir.string() + " --loose " +
                            (dir / "loose").string() + " > /dev/null";
    std::system(cmd.c_str());
}

// Every generated file by its data name.
std::map<std::string, std::vector<uint8_t>> tree(const fs::path& root)
{
    std::map<std::string, std::vector<uint8_t>> files;
    if (!fs::exists(root)) return files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).generic_string()] = readFile(e.path());
    return files;
}

class GeneratedContent : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        generate(kTmp / "first");
        generate(kTmp / "second");
        first_ = tree(kTmp / "first" / "loose");
    }
    static void TearDownTestSuite() { fs::remove_all(kTmp); }
    static std::map<std::string, std::vector<uint8_t>> first_;
};
std::map<std::string, std::vector<uint8_t>> GeneratedContent::first_;

TEST_F(GeneratedContent, TwoRunsWriteIdenticalBytes)
{
    ASSERT_FALSE(first_.empty());
    const auto second = tree(kTmp / "second" / "loose");
    ASSERT_EQ(first_.size(), second.size());
    for (const auto& [name, bytes] : first_) {
        const auto it = second.find(name);
        ASSERT_NE(it, second.end()) << name;
        EXPECT_TRUE(bytes == it->second) << name << " differs between runs";
    }
    const fs::path pack1 = kTmp / "first" / "data" / "data.pk", pack2 = kTmp / "second" / "data" / "data.pk";
    if (fs::exists(pack1) || fs::exists(pack2)) {
        EXPECT_TRUE(readFile(pack1) == readFile(pack2));
    }
}

// Each set, its configured size, and every level 0-99 uses mask (L mod 100) mod count
// at the width of L: each such pair must give a finishable board.
TEST_F(GeneratedContent, EveryMaskServesEveryLevelThatUsesIt)
{
    const struct {
        const char* dir;
        int count;
    } sets[] = {{"dat/levels_classic", 20}, {"dat/levels_duel", 20}, {"dat/levels_moving", 10}};
    for (const auto& set : sets) {
        for (int level = 0; level < 100; ++level) {
            char name[64];
            std::snprintf(name, sizeof name, "%s/lev%03d.raw", set.dir, level % set.count);
            const auto it = first_.find(name);
            ASSERT_NE(it, first_.end()) << name;
            EXPECT_EQ(levels::maskProblem(it->second, level), "") << name << " at level " << level;
        }
        char extra[64];
        std::snprintf(extra, sizeof extra, "%s/lev%03d.raw", set.dir, set.count);
        EXPECT_EQ(first_.count(extra), 0u) << "more masks than the configured count";
    }
}

// The checker itself: small hand-made masks that break each rule.
TEST(MaskRules, EachBrokenRuleIsReported)
{
    const levels::Board b(0);
    const std::vector<uint8_t> open(800 * 600, 255);
    auto holeAt = [&](std::vector<uint8_t> m, int r, int c) {
        m[b.maskIndex(r, c)] = 0;
        return m;
    };
    EXPECT_EQ(levels::maskProblem(open, 0), "");
    EXPECT_NE(levels::maskProblem(std::vector<uint8_t>(800 * 599, 255), 0), "");
    for (auto [r, c] : b.keptOpen()) EXPECT_NE(levels::maskProblem(holeAt(open, r, c), 0), "") << r << "," << c;

    // A ring of holes around one cell in the upper half cuts it off.
    const int r = 4, c = 6;
    std::vector<uint8_t> ring = open;
    for (auto [nr, nc] : b.neighbours(r, c)) ring = holeAt(ring, nr, nc);
    EXPECT_NE(levels::maskProblem(ring, 0).find("cut off"), std::string::npos);
    // The same ring with its middle filled in too is a closed pond: fine.
    EXPECT_EQ(levels::maskProblem(holeAt(ring, r, c), 0), "");

    // Mostly holes is not a board.
    std::vector<uint8_t> bare(800 * 600, 0);
    for (int y = 180; y < 360; ++y)
        for (int x = 0; x < 800; ++x) bare[static_cast<size_t>(y) * 800 + x] = 255;
    EXPECT_NE(levels::maskProblem(bare, 0).find("playable"), std::string::npos);
}

TEST(MaskRules, WidthsFollowTheLevelTable)
{
    const int cases[][2] = {{0, 21}, {5, 26}, {6, 18}, {12, 30}, {17, 35}, {18, 23}, {89, 43}, {100, 21}, {99, 31}};
    for (auto [level, width] : cases) EXPECT_EQ(levels::levelWidth(level), width) << level;
    // Rows are odd and never more than fit: the board stays within y 16..548.
    for (int level = 0; level < 100; ++level) {
        const levels::Board b(level);
        EXPECT_EQ(b.rows % 2, 1);
        EXPECT_GE(b.y(0), 16.0);
        EXPECT_LE(b.y(b.rows - 1), 548.0);
    }
}

}  // namespace
