// The menus' generated content, read from the game's pack as the game reads
// it: the font scans into the alphabet, every picture the menus name exists
// with whole bands, the layouts keep every control inside its window, and the
// help pages parse, name pictures that exist and fit their panel.
#include "core/FileSystem.h"
#include "core/PropertyFile.h"
#include "core/XmlNode.h"
#include "game/BonusPanel.h"
#include "media/Font.h"
#include "media/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace {

FileSystem& pack()
{
    static FileSystem fs = [] {
        FileSystem f;
        f.setPassword(FileSystem::kPackPassword);
        f.openPack(std::string(TINTRA_GAME_DIR) + "/data/data.pk");
        return f;
    }();
    return fs;
}

// The pictures drawn at twice the pixels.
FileSystem& finePack()
{
    static FileSystem fs = [] {
        FileSystem f;
        f.openPack(std::string(TINTRA_GAME_DIR) + "/data/data2x.pk");
        return f;
    }();
    return fs;
}

PropertyFile properties(const std::string& name)
{
    PropertyFile p;
    EXPECT_TRUE(pack().read(name).found) << name;
    p.load(pack(), name, true);
    return p;
}

Image picture(const std::string& name)
{
    const FileData file = pack().read(name);
    if (name.back() == 'g') return decodeJpeg(file.data(), file.size());
    return decodeTga(file.data(), file.size());
}

const Font& menuFont()
{
    static Font font;
    static bool built = false;
    if (!built) {
        const FileData file = pack().read("mui/font.tga");
        built = font.build(file.data(), file.size(), nullptr);
    }
    return font;
}

float glyphPixels(char c)
{
    const Font::Glyph& g = menuFont().glyph(c - Font::kFirstChar);
    return (g.uRight - g.uLeft) * static_cast<float>(menuFont().pictureWidth());
}

}  // namespace

TEST(MenuFont, ScansIntoTheAlphabetInOrder)
{
    const Font& font = menuFont();
    ASSERT_EQ(font.glyphsFound(), Font::kGlyphCount);
    // Letter pairs whose widths give the order away if a letter went missing or moved.
    const struct {
        char narrow, wide;
    } pairs[] = {{'i', 'W'}, {'l', 'm'}, {'.', 'M'}, {'!', '@'}, {'\'', '"'}, {'|', '%'}, {'j', 'w'}, {':', 'Q'}};
    for (const auto& p : pairs) EXPECT_LT(glyphPixels(p.narrow), glyphPixels(p.wide)) << p.narrow << " " << p.wide;
    // DejaVu's digits but the slim '1' share one width; their neighbours '/' and ':' are narrower.
    for (char d = '2'; d <= '9'; ++d) EXPECT_NEAR(glyphPixels(d), glyphPixels('0'), 2.0f) << d;
    EXPECT_LT(glyphPixels('1'), glyphPixels('0'));
    EXPECT_LT(glyphPixels('/'), glyphPixels('0'));
    EXPECT_LT(glyphPixels(':'), glyphPixels('0'));
    // Every row of letters has the same height, so no row is drawn stretched.
    for (int i = 0; i < Font::kGlyphCount; ++i) {
        const Font::Glyph& g = font.glyph(i);
        EXPECT_FLOAT_EQ(g.vTop - g.vBottom, font.lineRatio()) << static_cast<char>(i + Font::kFirstChar);
    }
}

// A blank as wide as an 'A' opens gaps between words twice as wide as the
// face's own: both fonts design their blank, and it measures the same in
// canvas units in both.
TEST(MenuFont, TheBlankIsTheFacesOwnNotAsWideAsAnA)
{
    float blanks[2] = {};
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const FileData file = (scale == 1 ? pack() : finePack()).read("mui/font.tga");
        Font font;
        ASSERT_TRUE(font.build(file.data(), file.size(), nullptr, scale));
        EXPECT_EQ(font.glyphsFound(), Font::kGlyphCount);
        EXPECT_TRUE(font.hasDesignedBlank());
        const float size = 30.0f;
        blanks[scale - 1] = font.textWidth(" ", size);
        EXPECT_LT(blanks[scale - 1], 0.6f * font.textWidth("A", size));
        EXPECT_GT(blanks[scale - 1], 0.15f * size);
    }
    EXPECT_NEAR(blanks[0], blanks[1], 0.01f);
}

// Both fonts: the main one and the one drawn at twice the pixels.
TEST(MenuFont, EveryLetterLiesWhollyInsideItsTextureRectangle)
{
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const FileData file = (scale == 1 ? pack() : finePack()).read("mui/font.tga");
        const Image image = decodeTga(file.data(), file.size());
        ASSERT_TRUE(image.valid());
        ASSERT_EQ(image.components, 4);
        Font font;
        ASSERT_TRUE(font.build(file.data(), file.size(), nullptr, scale));
        auto alpha = [&](int row, int col) {
            return image.pixels[(static_cast<size_t>(row) * image.width + col) * 4 + 3];
        };
        for (int i = 0; i < Font::kGlyphCount; ++i) {
            const Font::Glyph& g = font.glyph(i);
            const int left = static_cast<int>(g.uLeft * image.width + 0.5f);
            const int right = static_cast<int>(g.uRight * image.width + 0.5f);  // one past the last column
            const int bottom = static_cast<int>(g.vBottom * image.height + 0.5f);
            const int top = static_cast<int>(g.vTop * image.height + 0.5f);     // the row the texture leaves out
            int ink = 0, outside = 0;
            for (int col = left; col < right; ++col) {
                outside += alpha(top, col) + alpha(bottom - 1, col);
                for (int row = bottom; row < top; ++row) ink += alpha(row, col);
            }
            for (int col = left; col < left + scale; ++col) outside += alpha(bottom, col);  // the blank margin columns
            EXPECT_GT(ink, 255) << static_cast<char>(i + Font::kFirstChar);
            EXPECT_EQ(outside, 0) << static_cast<char>(i + Font::kFirstChar);
        }
    }
}

// The font drawn at twice the pixels gives every letter the same texture
// rectangle, so every text measures and wraps the same with either set.
TEST(MenuFont, TheFineFontMeasuresEveryTextAsTheMainFontDoes)
{
    const FileData file = finePack().read("mui/font.tga");
    Font fine;
    ASSERT_TRUE(fine.build(file.data(), file.size(), nullptr, 2));
    const Font& main = menuFont();
    ASSERT_EQ(fine.glyphsFound(), Font::kGlyphCount);
    EXPECT_EQ(fine.pictureWidth(), 2 * main.pictureWidth());
    EXPECT_FLOAT_EQ(fine.lineRatio(), main.lineRatio());
    for (int i = 0; i < Font::kGlyphCount; ++i) {
        EXPECT_FLOAT_EQ(fine.glyph(i).uLeft, main.glyph(i).uLeft) << static_cast<char>(i + Font::kFirstChar);
        EXPECT_FLOAT_EQ(fine.glyph(i).uRight, main.glyph(i).uRight) << static_cast<char>(i + Font::kFirstChar);
    }
    for (const char* text : {"LEVEL COMPLETED", "Your zone: 1234", "$0,25 ~ {Tintra}", "W@M%&#Q"})
        EXPECT_FLOAT_EQ(fine.textWidth(text, 24.0f), main.textWidth(text, 24.0f)) << text;
}

// One vocabulary in every text a player reads: the bonus buttons' tooltips,
// the help pages and the hints say "colour" and "the computer" (the markup's
// own names, such as font_color, are not text and are left out).
TEST(GameTexts, SpeakOfColoursAndTheComputerEverywhere)
{
    std::vector<std::pair<std::string, std::string>> texts;
    for (const char* d : BonusPanel::kDescriptions) texts.emplace_back("tooltip", d);
    for (const char* file : {"mui/help.xml", "dat/hints/hints.xml"}) {
        const FileData data = pack().read(file);
        ASSERT_TRUE(data.found) << file;
        texts.emplace_back(file, std::regex_replace(data.text(), std::regex("<[^>]*>"), " "));
    }
    const std::regex strays("\\bcolor|opponent|randomize unoccupied|repaint random field", std::regex::icase);
    for (const auto& [where, text] : texts) {
        std::smatch found;
        EXPECT_FALSE(std::regex_search(text, found, strays)) << where << ": \"" << found.str() << "\"";
    }
}

TEST(MenuPictures, EveryResourceKeyNamesAPictureOfWholeBands)
{
    const PropertyFile resources = properties("mui/resourses.txt");
    // Bands per picture: buttons and check boxes four, the thumb and the edit box two, backgrounds one.
    const struct {
        const char* key;
        int bands;
        int width, height;  // of the whole picture; 0 = any
    } keys[] = {
        {"m_ov_btn", 4, 0, 0},          {"m_new_game_btn", 4, 0, 0},     {"m_quit_game_btn", 4, 0, 0},
        {"m_ok_btn", 4, 0, 0},          {"m_help_btn", 4, 0, 0},         {"m_enter_name_editbox", 2, 0, 0},
        {"m_top7_btn", 4, 0, 0},        {"m_options_btn", 4, 0, 0},      {"m_help_next_btn", 4, 0, 0},
        {"m_help_prev_btn", 4, 0, 0},   {"m_top_next_btn", 4, 0, 0},     {"m_top_prev_btn", 4, 0, 0},
        {"m_back_btn", 4, 0, 0},        {"m_cancel_btn", 4, 0, 0},       {"m_check_box", 4, 0, 0},
        {"m_check_box2", 4, 0, 0},      {"m_music_track_bar", 2, 0, 0},  {"m_start_btn", 4, 0, 0},
        {"m_gift_btn", 4, 0, 0},        {"m_continuesaved_btn", 4, 0, 0}, {"m_startnew_btn", 4, 0, 0},
        {"m_main_window_back", 1, 1024, 1024}, {"m_options_window_back", 1, 1024, 1024},
        {"m_enter_name_dlg_back", 1, 512, 256}, {"m_continue_dlg_back", 1, 512, 512},
        {"m_help_window_back", 1, 1024, 1024}, {"m_top_window_back", 1, 1024, 1024},
        {"m_cust_lev_wnd", 1, 1024, 1024}, {"m_message_dlg_back", 1, 512, 256},
    };
    for (const auto& k : keys) {
        const std::string path = resources.getString(k.key, "0");
        const Image image = picture(path);
        ASSERT_TRUE(image.valid()) << k.key << " -> " << path;
        EXPECT_EQ(image.height % k.bands, 0) << k.key;
        if (k.width) {
            EXPECT_EQ(image.width, k.width) << k.key;
            EXPECT_EQ(image.height, k.height) << k.key;
        }
        if (k.bands > 1) {
            EXPECT_EQ(image.components, 4) << k.key;
        }
    }
    for (const char* fixed : {"mui/locked.tga", "mui/bgs/intro.jpg"}) EXPECT_TRUE(picture(fixed).valid()) << fixed;
    for (const char* web : {"m_site_url", "m_gifts_url"}) EXPECT_NE(resources.getString(web, ""), "") << web;
}

TEST(MenuPictures, ButtonBandsAreUprightAndDistinct)
{
    // Band 1 (normal) is the picture's bottom band and band 4 (disabled) its
    // top one; stored bottom row first, band k starts at stored row (k - 1) * h.
    const Image image = picture(properties("mui/resourses.txt").getString("m_new_game_btn", "0"));
    ASSERT_TRUE(image.valid());
    const int h = image.height / 4;
    auto rows = [&](int from, int to) {
        long sum = 0;
        for (int row = from; row < to; ++row)
            for (int col = 0; col < image.width; ++col)
                for (int ch = 0; ch < 3; ++ch) sum += image.pixels[(static_cast<size_t>(row) * image.width + col) * 4 + ch];
        return sum;
    };
    auto rowSum = [&](int band) { return rows(band * h, (band + 1) * h); };
    // Upright: the face is lit from above, and the top of a band is its last stored rows.
    EXPECT_GT(rows(h / 2, h), rows(0, h / 2));
    // Hover is the brightest face, pressed the darkest; the disabled one is grey (red ~ green ~ blue).
    EXPECT_GT(rowSum(1), rowSum(0));
    EXPECT_LT(rowSum(2), rowSum(0));
    long rgb[3] = {0, 0, 0};
    const int mid = 3 * h + h / 2;
    for (int col = image.width / 4; col < image.width * 3 / 4; ++col)
        for (int ch = 0; ch < 3; ++ch) rgb[ch] += image.pixels[(static_cast<size_t>(mid) * image.width + col) * 4 + ch];
    EXPECT_NEAR(static_cast<double>(rgb[1]) / rgb[0], 1.0, 0.1);
}

TEST(MenuLayouts, EveryControlStandsInsideItsWindowWithoutOverlap)
{
    const PropertyFile resources = properties("mui/resourses.txt");
    struct Control {
        const char* name;
        const char* picture;
        int bands;
        float extraWidth;  // a check box's caption area, a track bar's travel
    };
    const struct {
        const char* file;
        int width, height;
        std::vector<Control> controls;
    } windows[] = {
        {"mui/main_wnd.txt", 800, 600,
         {{"m_game_btn", "m_new_game_btn", 4, 0}, {"m_quit_game_btn", "m_quit_game_btn", 4, 0},
          {"m_help_btn", "m_help_btn", 4, 0}, {"m_top_btn", "m_top7_btn", 4, 0},
          {"m_options_btn", "m_options_btn", 4, 0}, {"m_ov_btn", "m_ov_btn", 4, 0}, {"m_gift_btn", "m_gift_btn", 4, 0}}},
        {"mui/options_wnd.txt", 800, 600,
         {{"m_close_btn", "m_back_btn", 4, 0}, {"m_musik_volume_track_bar", "m_music_track_bar", 2, 204},
          {"m_sound_cb", "m_check_box", 4, 110}, {"m_hints_cb", "m_check_box", 4, 80},
          {"m_dragons_cb", "m_check_box", 4, 165}, {"m_fs_cb", "m_check_box", 4, 165}}},
        {"mui/top_wnd.txt", 800, 600,
         {{"m_close_btn", "m_back_btn", 4, 0}, {"m_next_btn", "m_top_next_btn", 4, 0},
          {"m_prev_btn", "m_top_prev_btn", 4, 0}}},
        {"mui/help_wnd.txt", 800, 600,
         {{"m_close_btn", "m_back_btn", 4, 0}, {"m_next_btn", "m_help_next_btn", 4, 0},
          {"m_prev_btn", "m_help_prev_btn", 4, 0}}},
        {"mui/custom_wnd.txt", 800, 600,
         {{"m_close_btn", "m_cancel_btn", 4, 0}, {"m_ok_btn", "m_start_btn", 4, 0},
          {"m_cb_classic", "m_check_box2", 4, 220}, {"m_cb_advanced", "m_check_box2", 4, 220},
          {"m_level_track_bar", "m_music_track_bar", 2, 495}}},
        {"mui/continue_dlg.txt", 512, 512,
         {{"m_continuesaved_btn", "m_continuesaved_btn", 4, 0}, {"m_startnew_btn", "m_startnew_btn", 4, 0},
          {"m_cancel_btn", "m_cancel_btn", 4, 0}}},
        {"mui/entername_dlg.txt", 512, 256,
         {{"m_ok_btn", "m_ok_btn", 4, 0}, {"m_enter_name_box", "m_enter_name_editbox", 2, 0}}},
        // The notice's lone OK takes the place of the question's two buttons: checked apart.
        {"mui/message_dlg.txt", 512, 256, {{"m_ok_btn", "m_ok_btn", 4, 0}, {"m_cancel_btn", "m_cancel_btn", 4, 0}}},
        {"mui/message_dlg.txt", 512, 256, {{"m_notice_ok_btn", "m_ok_btn", 4, 0}}},
    };
    for (const auto& w : windows) {
        const PropertyFile layout = properties(w.file);
        struct Rect {
            float x, y, w, h;
        };
        std::vector<Rect> rects;
        for (const Control& c : w.controls) {
            const std::string at = std::string(w.file) + " " + c.name;
            ASSERT_TRUE(layout.has(std::string(c.name) + ".x")) << at;
            ASSERT_TRUE(layout.has(std::string(c.name) + ".y")) << at;
            const Image image = picture(resources.getString(c.picture, "0"));
            ASSERT_TRUE(image.valid()) << at;
            const Rect r{layout.getFloat(std::string(c.name) + ".x", -1), layout.getFloat(std::string(c.name) + ".y", -1),
                         static_cast<float>(image.width) + c.extraWidth, static_cast<float>(image.height / c.bands)};
            EXPECT_GE(r.x, 0) << at;
            EXPECT_GE(r.y, 0) << at;
            EXPECT_LE(r.x + r.w, w.width) << at;
            EXPECT_LE(r.y + r.h, w.height) << at;
            for (const Rect& o : rects)
                EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h) << at;
            rects.push_back(r);
        }
    }
    // The name dialog's OK stands clear of the frame and of the name box.
    const PropertyFile name = properties("mui/entername_dlg.txt");
    const Image ok = picture(resources.getString("m_ok_btn", "0"));
    const Image box = picture(resources.getString("m_enter_name_editbox", "0"));
    EXPECT_LE(name.getFloat("m_ok_btn.x", 0) + static_cast<float>(ok.width), 512.0f - 24.0f);
    EXPECT_GE(name.getFloat("m_ok_btn.x", 0) - name.getFloat("m_enter_name_box.x", 0) - static_cast<float>(box.width),
              8.0f);
    // The high-score rows: seven positions under two-digit keys, and the table's spacing.
    const PropertyFile top = properties("mui/top_wnd.txt");
    for (int k = 0; k < 7; ++k) {
        char key[32];
        std::snprintf(key, sizeof key, "string_pos_%02d.y", k);
        EXPECT_GT(top.getFloat(key, 0), 155.0f) << key;  // below the title line
        std::snprintf(key, sizeof key, "string_pos_%02d.x", k);
        EXPECT_GT(top.getFloat(key, 0) - top.getFloat("m_num_space", 30), 0.0f) << key;
    }
    EXPECT_GT(top.getFloat("m_font_size", 0), 0.0f);
}

TEST(MenuSprites, DragonsHaveThreeLooksAndThePointerItsTipAtTheCentre)
{
    const PropertyFile dragon = properties("mui/dragon.spr");
    EXPECT_EQ(dragon.getInt("groups", 0), 3);
    EXPECT_GT(dragon.getInt("frames", 0), 1);
    const Image dragonSheet = picture(dragon.getString("file_name", "0"));
    ASSERT_TRUE(dragonSheet.valid());
    EXPECT_EQ(dragonSheet.width % dragon.getInt("frames", 1), 0);

    const PropertyFile cursor = properties("mui/cursor.spr");
    const int frames = cursor.getInt("frames", 1);
    EXPECT_GT(frames, 1);
    const Image sheet = picture(cursor.getString("file_name", "0"));
    ASSERT_TRUE(sheet.valid());
    // Sheets are stored top row first; the sprite is drawn centred on the mouse position.
    const int cellW = sheet.width / frames, cellH = sheet.height / cursor.getInt("groups", 1);
    auto alpha = [&](int x, int y) { return sheet.pixels[(static_cast<size_t>(y) * sheet.width + x) * 4 + 3]; };
    for (int f = 0; f < frames; ++f) {
        const int cx = f * cellW + cellW / 2, cy = cellH / 2;
        EXPECT_GT(alpha(cx + 1, cy + 3), 128) << "frame " << f;   // just inside the tip
        EXPECT_EQ(alpha(cx - 4, cy + 4), 0) << "frame " << f;     // left of the arrow
        EXPECT_EQ(alpha(cx + 4, cy - 4), 0) << "frame " << f;     // above the arrow
    }
}

// Lines of help text one letter row apart let the descenders of one line
// touch the tallest letters of the next: wherever two lines of a page stand
// one above the other, their baselines are at least 1.25 letter rows apart.
TEST(HelpPages, LinesOfTextLeaveRoomUnderTheirDescenders)
{
    const FileData file = pack().read("mui/help.xml");
    ASSERT_TRUE(file.found);
    const std::string text = file.text();
    XmlNode root;
    root.parse(text.data(), text.size(), 0);
    int checked = 0;
    for (const XmlNode& page : root.children()) {
        struct Line {
            float left, right, baseline, size;
        };
        std::vector<Line> lines;
        for (const XmlNode& e : page.children()) {
            const XmlNode* pos = e.child("pos");
            if (!e.child("text") || !pos) continue;
            const float size = e.attributeFloat("font_size", 0), x = pos->attributeFloat("x", 0);
            // The text box draws its lines one size apart.
            for (int k = 0; k < static_cast<int>(e.attributeFloat("height", 0)); ++k)
                lines.push_back({x, x + e.attributeFloat("width", 0), pos->attributeFloat("y", 0) + k * size, size});
        }
        for (const Line& upper : lines)
            for (const Line& lower : lines) {
                const bool overlapping = upper.left < lower.right && lower.left < upper.right;
                const float apart = lower.baseline - upper.baseline;
                if (!overlapping || apart <= 0 || apart > 2 * lower.size) continue;
                ++checked;
                EXPECT_GE(apart, 1.25f * std::max(upper.size, lower.size)) << "lines at " << upper.baseline << " and "
                                                                          << lower.baseline;
            }
    }
    EXPECT_GT(checked, 20);
}

TEST(HelpPages, PagesParseAndEveryElementFitsThePanel)
{
    const FileData file = pack().read("mui/help.xml");
    ASSERT_TRUE(file.found);
    const std::string text = file.text();
    EXPECT_EQ(text.find("/>"), std::string::npos);   // no self-closing elements
    EXPECT_EQ(text.find("=\"\""), std::string::npos); // no empty quoted values
    XmlNode root;
    root.parse(text.data(), text.size(), 0);
    ASSERT_GE(root.children().size(), 8u);
    const Font& font = menuFont();
    int pictures = 0;
    for (const XmlNode& page : root.children()) {
        ASSERT_FALSE(page.children().empty());
        for (const XmlNode& e : page.children()) {
            const XmlNode* pos = e.child("pos");
            ASSERT_NE(pos, nullptr);
            ASSERT_NE(e.child("font_color"), nullptr);
            const float x = pos->attributeFloat("x", -1), y = pos->attributeFloat("y", -1);
            const float width = e.attributeFloat("width", 0), height = e.attributeFloat("height", 0);
            if (const XmlNode* image = e.child("image")) {
                // A picture is a sprite drawn centred on its position.
                const PropertyFile spr = properties(image->text());
                EXPECT_TRUE(picture(spr.getString("file_name", "0")).valid()) << image->text();
                EXPECT_GE(x - width / 2, 30.0f);
                EXPECT_LE(x + width / 2, 770.0f);
                EXPECT_GE(y - height / 2, 16.0f);
                EXPECT_LE(y + height / 2, 520.0f);
                ++pictures;
            }
            if (const XmlNode* t = e.child("text")) {
                // The text box wraps at spaces and paragraph breaks; count its lines.
                const float size = e.attributeFloat("font_size", 0);
                int lines = 0;
                std::string line, word;
                for (char c : t->text() + '\r') {
                    if (c == '\n') continue;
                    if (c != ' ' && c != '\r') {
                        word += c;
                        continue;
                    }
                    if (font.textWidth(line, size) + font.textWidth(word, size) < width) {
                        line += word + ' ';
                    } else {
                        ++lines;
                        line = word + ' ';
                    }
                    if (c == '\r') {
                        ++lines;
                        line.clear();
                    }
                    word.clear();
                }
                EXPECT_LE(lines, static_cast<int>(height)) << t->text().substr(0, 30);
                EXPECT_GE(x, 30.0f);
                EXPECT_LE(x + width, 770.0f);
                EXPECT_GE(y - size, 16.0f);                  // letters stand on their line
                EXPECT_LE(y + (height - 1) * size, 520.0f);
                EXPECT_EQ(t->text().find("//"), std::string::npos);
            }
        }
    }
    EXPECT_GE(pictures, 6);
}
