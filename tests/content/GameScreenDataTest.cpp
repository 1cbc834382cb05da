// The game screen's data as the game reads it from the shipped pack: the
// configuration, the hint records and their pictures, the sprite sheets and
// the bonus panel layout.
#include "core/FileSystem.h"
#include "core/PropertyFile.h"
#include "core/XmlNode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0, height = 0, bits = 0;
};

// Size and depth from a TGA header; zeros when the bytes are no complete
// uncompressed TGA.
Picture tgaSize(const FileData& f)
{
    if (f.size() < 18 || f.bytes[2] != 2) return {};
    const Picture p{f.bytes[12] | f.bytes[13] << 8, f.bytes[14] | f.bytes[15] << 8, f.bytes[16]};
    const size_t need = 18 + static_cast<size_t>(p.width) * p.height * (p.bits / 8);
    return f.size() >= need ? p : Picture{};
}

class GameScreenData : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs_.setPassword(FileSystem::kPackPassword);
        ASSERT_TRUE(fs_.openPack(std::string(TINTRA_GAME_DIR) + "/data/data.pk"));
    }
    PropertyFile props(const std::string& name)
    {
        PropertyFile p;
        EXPECT_TRUE(p.load(fs_, name, true)) << name;
        return p;
    }
    FileSystem fs_;
};

TEST_F(GameScreenData, ConfigurationHoldsLevelCountsAndPrices)
{
    const PropertyFile game = props("dat/game.txt");
    const std::pair<const char*, int> expected[] = {
        {"m_levels_classic", 20}, {"m_levels_duel", 20}, {"m_levels_moving", 10},
        {"m_bonus_price_single_repaint", 1}, {"m_bonus_price_zone_repaint", 2},
        {"m_bonus_price_free_randomize", 3}, {"m_bonus_price_forward3", 5}, {"m_bonus_price_forward6", 10},
        {"m_bonus_price_self_repaint", 15}, {"m_bonus_price_skip_move", 25}, {"m_bonus_price_backward3", 30},
        {"m_bonus_price_backward6", 40}, {"m_bonus_price_apponent_randomize", 50}, {"m_bonus_price_life", 100},
    };
    for (auto [key, value] : expected) EXPECT_EQ(game.getInt(key, -1), value) << key;
}

// Eleven records, each with a 32-bit picture of exactly its rectangle's size;
// every check box (hung at the bottom-right corner) stays on the screen.
TEST_F(GameScreenData, HintRecordsMatchTheirPictures)
{
    XmlNode root;
    ASSERT_TRUE(root.load(&fs_, "dat/hints/hints.xml"));
    ASSERT_EQ(root.children().size(), 11u);
    const Picture box = tgaSize(fs_.read("dat/hints_checkbox.tga"));
    ASSERT_EQ(box.height % 4, 0);
    for (int i = 0; i < 11; ++i) {
        const XmlNode& h = root.children()[static_cast<size_t>(i)];
        const int x = h.attributeInt("posx", -1), y = h.attributeInt("posy", -1);
        const int w = h.attributeInt("posxcb", -1), ht = h.attributeInt("posycb", -1);
        char name[32];
        std::snprintf(name, sizeof name, "dat/hints/hint%02d.tga", i);
        const Picture p = tgaSize(fs_.read(name));
        EXPECT_EQ(p.bits, 32) << name;
        EXPECT_EQ(p.width, w) << name;
        EXPECT_EQ(p.height, ht) << name;
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + w + box.width, 800) << name;
        EXPECT_LE(y + ht + box.height / 4, 600) << name;
    }
}

// Every sheet names a picture that divides evenly into its grid; the flower
// sheet has a group per colour and the hole at frame 7, the coins a group per kind.
TEST_F(GameScreenData, SpriteSheetsDivideIntoTheirGrids)
{
    const struct {
        const char* spr;
        int groups, minFrames;
    } sheets[] = {
        {"dat/skin01.spr", 6, 8},        {"dat/bonus.spr", 5, 1},        {"dat/insects.spr", 1, 2},
        {"dat/marker.spr", 1, 1},        {"dat/particles.spr", 1, 1},    {"dat/hints/gameplay.spr", 1, 2},
        {"dat/hints/half.spr", 1, 2},    {"dat/hints/skin01.spr", 1, 1}, {"dat/hints/bonus.spr", 1, 1},
    };
    for (const auto& s : sheets) {
        const PropertyFile spr = props(s.spr);
        const int groups = spr.getInt("groups", 1), frames = spr.getInt("frames", 1);
        EXPECT_GE(groups, s.groups) << s.spr;
        EXPECT_GE(frames, s.minFrames) << s.spr;
        const Picture p = tgaSize(fs_.read(spr.getString("file_name", "0")));
        EXPECT_EQ(p.bits, 32) << s.spr;
        EXPECT_TRUE(p.width > 0 && p.width % frames == 0 && p.height % groups == 0) << s.spr;
    }
}

// The twelve buttons stand on the screen, each with a four-band picture, and
// none covers another.
TEST_F(GameScreenData, BonusPanelButtonsStandApart)
{
    const PropertyFile layout = props("dat/bonuses_buttons.txt");
    const std::pair<const char*, const char*> buttons[] = {
        {"m_main_menu_btn", "dat/maun_menu_btn.tga"},
        {"m_bonus_single_repaint", "dat/bonus_btn/single_repaint.tga"},
        {"m_bonus_zone_repaint", "dat/bonus_btn/zone_repaint.tga"},
        {"m_bonus_free_randomize", "dat/bonus_btn/free_randomize.tga"},
        {"m_bonus_forward3", "dat/bonus_btn/forward3.tga"},
        {"m_bonus_forward6", "dat/bonus_btn/forward6.tga"},
        {"m_bonus_self_repaint", "dat/bonus_btn/self_repaint.tga"},
        {"m_bonus_skip_move", "dat/bonus_btn/skip_move.tga"},
        {"m_bonus_backward3", "dat/bonus_btn/backward3.tga"},
        {"m_bonus_backward6", "dat/bonus_btn/backward6.tga"},
        {"m_bonus_apponent_randomize", "dat/bonus_btn/apponent_randomize.tga"},
        {"m_bonus_life", "dat/bonus_btn/life.tga"},
    };
    struct Rect {
        float x, y, w, h;
    };
    std::vector<Rect> placed;
    for (auto [key, file] : buttons) {
        const Picture p = tgaSize(fs_.read(file));
        ASSERT_GT(p.width, 0) << file;
        EXPECT_EQ(p.height % 4, 0) << file;
        const Rect r{layout.getFloat(std::string(key) + ".x", -1), layout.getFloat(std::string(key) + ".y", -1),
                     static_cast<float>(p.width), p.height / 4.0f};
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 800 && r.y + r.h <= 600) << key;
        for (const Rect& o : placed)
            EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h) << key;
        placed.push_back(r);
    }
}

}  // namespace
