// The game screen's data as the game reads it from the shipped pack: the
// configuration, the hint records and their pictures, the sprite sheets and
// the bonus panel layout.
#include "core/FileSystem.h"
#include "core/PropertyFile.h"
#include "core/XmlNode.h"
#include "game/HudPlace.h"
#include "media/PictureSet.h"
#include "media/Texture.h"
#include "rules/GameType.h"

#include "GameScreenLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// Every game type finds exactly its level count of masks in its folder, each
// one byte per canvas unit.
TEST_F(GameScreenData, EveryGameTypeHasItsLevelsInItsFolder)
{
    const PropertyFile game = props("dat/game.txt");
    for (int t = 0; t < GameType::kCount; ++t) {
        const GameType& type = GameType::of(t);
        const int count = type.levelCount(game);
        ASSERT_GT(count, 0) << type.levelFolder;
        for (int level = 0; level <= count; ++level) {
            char name[64];
            std::snprintf(name, sizeof name, "%s/lev%03d.raw", type.levelFolder, level);
            const FileData mask = fs_.read(name);
            if (level < count) {
                EXPECT_EQ(mask.size(), 800u * 600u) << name;
            } else {
                EXPECT_FALSE(mask.found) << name << ": a level past the count";
            }
        }
    }
}

// Twelve records, each with a 32-bit picture of exactly its rectangle's size;
// every check box (hung at the bottom-right corner) stays on the screen.
TEST_F(GameScreenData, HintRecordsMatchTheirPictures)
{
    XmlNode root;
    ASSERT_TRUE(root.load(&fs_, "dat/hints/hints.xml"));
    ASSERT_EQ(root.children().size(), 12u);
    const Picture box = tgaSize(fs_.read("dat/hints_checkbox.tga"));
    ASSERT_EQ(box.height % 4, 0);
    for (int i = 0; i < 12; ++i) {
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
        // Neither the card nor its check box (at the card's bottom-right
        // corner) covers a HUD plaque; the card of the coin on the board is
        // moved onto the board by the game, so only its box size counts.
        struct Rect {
            double x0, y0, x1, y1;
        };
        const Rect card{static_cast<double>(x), static_cast<double>(y), static_cast<double>(x + w),
                        static_cast<double>(y + ht)};
        const Rect check{card.x1, card.y1, card.x1 + box.width, card.y1 + box.height / 4.0};
        for (const auto& v : kHudPlaces) {
            const Rect plaque{v.x - 50, v.y - v.size - (v.captionAbove ? 17 : 6), v.x + 50,
                              v.y + (v.captionAbove ? 4 : 21)};
            auto overlaps = [&](const Rect& r) {
                return r.x0 < plaque.x1 && plaque.x0 < r.x1 && r.y0 < plaque.y1 && plaque.y0 < r.y1;
            };
            if (i == 7) continue;
            EXPECT_FALSE(overlaps(card)) << name << " covers " << v.caption;
            EXPECT_FALSE(overlaps(check)) << name << "'s check box covers " << v.caption;
        }
    }
}

// The pack carries no game-screen sprite sheet ("dat/...") the game never
// loads: each one is named, quoted, somewhere in the game's sources (the help
// pages' sheets are named by the help document instead).
TEST_F(GameScreenData, EveryGameScreenSheetInThePackIsOneTheGameLoads)
{
    std::string sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(TINTRA_SOURCE_DIR) + "/src")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        sources += text.str();
    }
    std::transform(sources.begin(), sources.end(), sources.begin(), [](unsigned char c) { return std::tolower(c); });
    int sheets = 0;
    for (size_t i = 0; i < fs_.entryCount(); ++i) {
        std::string name = fs_.entryName(i);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name.rfind("dat/", 0) != 0 || name.size() < 4 || name.compare(name.size() - 4, 4, ".spr") != 0) continue;
        ++sheets;
        EXPECT_NE(sources.find('"' + name + '"'), std::string::npos) << name << " is packed but never loaded";
    }
    EXPECT_GT(sheets, 0);
}

// The solo garden's caption of the target's plaque, in both picture sets: a
// band of the background as large as the HUD's table makes it, at the set's
// pixels, with the same wood at its ends, where no letter stands, and other
// words between them.
TEST_F(GameScreenData, TheSoloCaptionIsABandOfTheBackgroundWithOtherWords)
{
    FileSystem fine;
    fine.setPassword(FileSystem::kPackPassword);
    ASSERT_TRUE(fine.openPack(std::string(TINTRA_GAME_DIR) + "/" + PictureSet::kFinePack));
    const HudPlace& place = kHudPlaces[kSoloTargetPlace];
    for (const auto& [set, scale] : {std::pair<FileSystem*, int>{&fs_, 1}, std::pair<FileSystem*, int>{&fine, 2}}) {
        SCOPED_TRACE("pictures at " + std::to_string(scale) + " pixels per unit");
        const FileData bgFile = set->read("dat/game_bg.jpg"), captionFile = set->read("dat/hud_target.tga");
        const Image bg = decodeJpeg(bgFile.bytes.data(), bgFile.size());
        const Image caption = decodeTga(captionFile.bytes.data(), captionFile.size());
        ASSERT_TRUE(bg.valid() && caption.valid());
        ASSERT_EQ(bg.width, 1024 * scale);
        ASSERT_EQ(bg.height, 1024 * scale);
        const int w = static_cast<int>(HudPlace::kCaptionBandWidth) * scale;
        const int h = static_cast<int>(HudPlace::kCaptionBandHeight) * scale;
        ASSERT_EQ(caption.width, w);
        ASSERT_EQ(caption.height, h);
        // Both store their rows bottom first; the screen's units start at
        // (112, 212) of the background.
        const int left = (112 + static_cast<int>(place.captionBandLeft())) * scale;
        const int top = (212 + static_cast<int>(place.captionBandTop())) * scale;
        int endsApart = 0, lettersApart = 0;
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x) {
                const uint8_t* c = &caption.pixels[(static_cast<size_t>(row) * w + x) * caption.components];
                const int bgRow = bg.height - 1 - (top + h - 1 - row);
                const uint8_t* b = &bg.pixels[(static_cast<size_t>(bgRow) * bg.width + left + x) * bg.components];
                int most = 0, sum = 0;
                for (int k = 0; k < 3; ++k) {
                    most = std::max(most, std::abs(c[k] - b[k]));
                    sum += std::abs(c[k] - b[k]);
                }
                // The background's compression leaves small differences.
                if (x < 4 * scale || x >= w - 4 * scale) endsApart += most > 24;
                else lettersApart += sum > 90;
            }
        EXPECT_EQ(endsApart, 0) << "the band's ends are not the background's wood";
        EXPECT_GT(lettersApart, 60 * scale * scale) << "the band shows the background's caption";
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
        {"dat/marker.spr", 1, 1},        {"dat/hints/gameplay.spr", 1, 2},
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
