// Checks the data that tintra-mkdata generates: it is the same on every run,
// and every level mask is playable at every board size that uses it.
#include "Icon.h"
#include "MaskRules.h"
#include "core/PropertyFile.h"
#include "core/Random.h"
#include "rules/Field.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
void generate(const fs::path& dir, int scale = 1)
{
    fs::remove_all(dir);
    const std::string cmd = std::string(TINTRA_GAME_DIR) + "/tintra-mkdata --out " + dir.string() + " --scale " +
                            std::to_string(scale) + " --loose " + (dir / "loose").string() + " > /dev/null";
    std::system(cmd.c_str());
}

// A picture's size in pixels, from its TGA header or its JPEG frame header.
std::pair<int, int> pictureSize(const std::vector<uint8_t>& b)
{
    if (b.size() > 18 && b[0] == 0 && b[2] == 2) return {b[12] | b[13] << 8, b[14] | b[15] << 8};
    for (size_t i = 2; i + 9 < b.size() && b[i] == 0xFF;) {
        const size_t length = static_cast<size_t>(b[i + 2] << 8 | b[i + 3]);
        if (b[i + 1] == 0xC0 || b[i + 1] == 0xC2) return {b[i + 7] << 8 | b[i + 8], b[i + 5] << 8 | b[i + 6]};
        i += 2 + length;
    }
    return {0, 0};
}

bool isPicture(const std::string& name)
{
    return name.size() > 4 && (name.substr(name.size() - 4) == ".tga" || name.substr(name.size() - 4) == ".jpg");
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

// The desktop icon at every size a desktop asks for: a picture of that size,
// the flowers in the middle, the corners see-through; and the scalable one.
TEST_F(GeneratedContent, IconAtEveryThemeSize)
{
    const fs::path theme = kTmp / "first" / "icons" / "hicolor";
    for (int size : iconSizes()) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const fs::path png = theme / name / "apps" / "tintra.png";
        cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
        ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << png;
        EXPECT_EQ(cairo_image_surface_get_width(image), size) << name;
        EXPECT_EQ(cairo_image_surface_get_height(image), size) << name;
        const auto alphaAt = [&](int x, int y) {
            const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
            uint32_t pixel;
            std::memcpy(&pixel, row + x * 4, 4);
            return pixel >> 24;
        };
        EXPECT_EQ(alphaAt(size / 2, size / 2), 255u) << name;
        EXPECT_EQ(alphaAt(0, 0), 0u) << name;
        EXPECT_EQ(alphaAt(size - 1, size - 1), 0u) << name;
        cairo_surface_destroy(image);
    }
    const std::vector<uint8_t> svg = readFile(theme / "scalable" / "apps" / "tintra.svg");
    const std::string text(svg.begin(), svg.end());
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("viewBox=\"0 0 64 64\""), std::string::npos) << "a square picture";
}

// --scale 2 draws the pictures alone, every one at twice the pixels of the
// main set's, into a pack of its own; two runs write the same bytes.
TEST(FineContent, HoldsEveryPictureAtTwiceThePixelsAndNothingElseTheSameOnEveryRun)
{
    const fs::path dir = kTmp / "fine";
    generate(dir / "main");
    generate(dir / "first", 2);
    generate(dir / "second", 2);
    const auto main = tree(dir / "main" / "loose"), first = tree(dir / "first" / "loose"),
               second = tree(dir / "second" / "loose");
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second) << "the two runs differ";
    EXPECT_TRUE(readFile(dir / "first" / "data" / "data2x.pk") == readFile(dir / "second" / "data" / "data2x.pk"));
    EXPECT_FALSE(fs::exists(dir / "first" / "data" / "data.pk")) << "the main pack is left alone";
    size_t pictures = 0;
    for (const auto& [name, bytes] : main) {
        if (!isPicture(name)) {
            EXPECT_EQ(first.count(name), 0u) << name << " is shared, not drawn again";
            continue;
        }
        ++pictures;
        const auto it = first.find(name);
        ASSERT_NE(it, first.end()) << name;
        const auto [w, h] = pictureSize(bytes);
        const auto [w2, h2] = pictureSize(it->second);
        EXPECT_GT(w, 0) << name;
        EXPECT_EQ(w2, 2 * w) << name;
        EXPECT_EQ(h2, 2 * h) << name;
    }
    EXPECT_EQ(first.size(), pictures) << "only the main set's pictures";
    fs::remove_all(dir);
}

// Each set, at the size "dat/game.txt" gives it: every level 0-99 is built by
// the rules' own Field from the mask file it asks for, and the board it builds
// must be finishable.
TEST_F(GeneratedContent, EveryMaskServesEveryLevelThatUsesIt)
{
    const auto config = first_.find("dat/game.txt");
    ASSERT_NE(config, first_.end());
    PropertyFile game;
    ASSERT_TRUE(game.parse(config->second.data(), config->second.size(), true));
    const struct {
        const char* dir;
        const char* countKey;
        bool duel;
    } sets[] = {{"dat/levels_classic", "m_levels_classic", false},
                {"dat/levels_duel", "m_levels_duel", true},
                {"dat/levels_moving", "m_levels_moving", false}};
    for (const auto& set : sets) {
        const int count = game.getInt(set.countKey, 0);
        ASSERT_GT(count, 0) << set.countKey;
        std::string asked;
        RulesResources files;
        files.readFile = [&](const std::string& name) {
            asked = name;
            FileData data;
            const auto it = first_.find(name);
            if (it != first_.end()) {
                data.bytes = it->second;
                data.found = true;
            }
            return data;
        };
        Random random(1);
        Field field(set.dir, count, set.duel, random, files);
        for (int level = 0; level < 100; ++level) {
            field.setLevel(level);
            ASSERT_EQ(first_.count(asked), 1u) << asked << " at level " << level;
            const ColourMatrix board = field.colourMatrix();
            EXPECT_EQ(levels::boardProblem(board), "") << asked << " at level " << level;
            // Every design leaves its mark on every board size.
            EXPECT_LT(field.presentCellCount(), field.grid().cellCount()) << asked << " at level " << level;
        }
        char extra[64];
        std::snprintf(extra, sizeof extra, "%s/lev%03d.raw", set.dir, count);
        EXPECT_EQ(first_.count(extra), 0u) << "more masks than the configured count";
    }
}

// The widest group of joined holes on a board: the largest distance, in
// canvas units, from a group's middle to the centre of one of its cells. A
// pond or a bed stays small; a wall of holes reaches far.
double widestHoleGroup(const ColourMatrix& board)
{
    const HexGrid& grid = board.grid();
    std::vector<bool> seen(static_cast<size_t>(grid.rows()) * grid.width(), false);
    double widest = 0;
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.width(); ++c) {
            if (board.get(r, c) != ColourMatrix::kHole || seen[grid.index(r, c)]) continue;
            std::vector<Vec3> cells;
            std::vector<std::pair<int, int>> todo{{r, c}};
            seen[grid.index(r, c)] = true;
            while (!todo.empty()) {
                const auto [row, col] = todo.back();
                todo.pop_back();
                cells.push_back(grid.centre(row, col));
                int nr[6], nc[6];
                grid.neighbours(row, col, nr, nc);
                for (int k = 0; k < 6; ++k)
                    if (board.get(nr[k], nc[k]) == ColourMatrix::kHole && !seen[grid.index(nr[k], nc[k])]) {
                        seen[grid.index(nr[k], nc[k])] = true;
                        todo.push_back({nr[k], nc[k]});
                    }
            }
            double mx = 0, my = 0;
            for (const Vec3& v : cells) {
                mx += v.x / cells.size();
                my += v.y / cells.size();
            }
            for (const Vec3& v : cells) widest = std::max(widest, std::hypot(v.x - mx, v.y - my));
        }
    return widest;
}

// The new-game window calls the classic game "open meadows" and the advanced
// one "walls and ponds": every classic board, at every level, has only
// ponds and beds (no group of holes reaches further than 70 units from its
// middle), while most advanced masks have walls.
TEST_F(GeneratedContent, ClassicBoardsAreOpenMeadowsAndAdvancedOnesHaveWalls)
{
    PropertyFile game;
    const auto config = first_.find("dat/game.txt");
    ASSERT_NE(config, first_.end());
    ASSERT_TRUE(game.parse(config->second.data(), config->second.size(), true));
    auto mask = [&](const char* dir, int index) {
        char name[64];
        std::snprintf(name, sizeof name, "%s/lev%03d.raw", dir, index);
        const auto it = first_.find(name);
        return it == first_.end() ? std::vector<uint8_t>() : it->second;
    };
    const int classic = game.getInt("m_levels_classic", 0);
    ASSERT_GT(classic, 0);
    for (int level = 0; level < 100; ++level) {
        const HexGrid grid = levels::gridOf(level);
        const double widest = widestHoleGroup(levels::boardOf(grid, mask("dat/levels_classic", level % classic)));
        EXPECT_LE(widest, 70.0) << "classic level " << level + 1 << " has a wall of holes";
    }
    const int duel = game.getInt("m_levels_duel", 0);
    int walled = 0;
    for (int index = 0; index < duel; ++index)
        walled += widestHoleGroup(levels::boardOf(levels::gridOf(index), mask("dat/levels_duel", index))) > 70.0;
    EXPECT_GE(walled, duel / 2);
}

// The checker itself: small hand-made masks that break each rule.
TEST(MaskRules, EachBrokenRuleIsReported)
{
    const HexGrid grid = levels::gridOf(0);
    const std::vector<uint8_t> open(800 * 600, 255);
    auto holeAt = [&](std::vector<uint8_t> m, int r, int c) {
        m[static_cast<size_t>(Field::maskIndex(grid, r, c))] = 0;
        return m;
    };
    EXPECT_EQ(levels::maskProblem(open, 0), "");
    EXPECT_NE(levels::maskProblem(std::vector<uint8_t>(800 * 599, 255), 0), "");
    for (const Field::Position p : levels::keptOpen(grid))
        EXPECT_NE(levels::maskProblem(holeAt(open, p.row, p.col), 0), "") << p.row << "," << p.col;

    // A ring of holes around one cell in the upper half cuts it off.
    const int r = 4, c = 6;
    std::vector<uint8_t> ring = open;
    int nr[6], nc[6];
    grid.neighbours(r, c, nr, nc);
    for (int i = 0; i < 6; ++i) ring = holeAt(ring, nr[i], nc[i]);
    EXPECT_NE(levels::maskProblem(ring, 0).find("cut off"), std::string::npos);
    // The same ring with its middle filled in too is a closed pond: fine.
    EXPECT_EQ(levels::maskProblem(holeAt(ring, r, c), 0), "");

    // Mostly holes is not a board.
    std::vector<uint8_t> bare(800 * 600, 0);
    for (int y = 180; y < 360; ++y)
        for (int x = 0; x < 800; ++x) bare[static_cast<size_t>(y) * 800 + x] = 255;
    EXPECT_NE(levels::maskProblem(bare, 0).find("playable"), std::string::npos);
}

}  // namespace
