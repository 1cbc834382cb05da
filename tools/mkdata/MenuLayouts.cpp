// The layout files of the menu windows and "mui/resourses.txt".
#include "MenuLayout.h"
#include "MenuParts.h"
#include "MenuTheme.h"

#include <cstdio>

namespace menuart {

namespace {

// %g prints at most six significant digits, so 272 gives "272" and 0.5 gives "0.5", while 1234567
// would give "1.23457e+06".
std::string number(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

// The table is scanned in order, so the first matching key wins. A key not in the table gives an
// empty string.
std::string picturePath(const std::string& key)
{
    for (const PictureKey& p : kPictureKeys)
        if (key == p.key) return p.path;
    return {};
}

// Each spot gives three lines in list order. For example, mainmenu::play gives "m_game_btn.x 272",
// "m_game_btn.y 170" and "m_game_btn.z 0". The extra pairs follow after all spots, as "key value".
std::string layoutText(const std::vector<Spot>& spots, const std::vector<std::pair<std::string, std::string>>& extra)
{
    std::string text;
    for (const Spot& s : spots) {
        const std::string name = s.name;
        text += name + ".x " + number(s.x) + "\n";
        text += name + ".y " + number(s.y) + "\n";
        text += name + ".z 0\n";
    }
    for (const auto& [key, value] : extra) text += key + " " + value + "\n";
    return text;
}

void addLayouts(ContentSink& sink)
{
    addText(sink, "mui/main_wnd.txt",
            layoutText({mainmenu::play, mainmenu::quit, mainmenu::help, mainmenu::top, mainmenu::options,
                        mainmenu::site, mainmenu::gifts}));
    addText(sink, "mui/options_wnd.txt",
            layoutText({options::close, options::volume, options::sound, options::hints, options::dragons,
                        options::fullScreen}));

    std::vector<std::pair<std::string, std::string>> rows = {
        {"m_score_space", number(top::kScoreSpace)},
        {"m_num_space", number(top::kNumSpace)},
        {"m_font_size", number(top::kFontSize)},
    };
    // This writes seven score rows, string_pos_00 to string_pos_06. They share x 244, and y grows
    // by 38 from 222, so the last row sits at 450.
    for (int k = 0; k < 7; ++k) {
        char key[32];
        std::snprintf(key, sizeof key, "string_pos_%02d.x", k);
        rows.emplace_back(key, number(top::kRowX));
        std::snprintf(key, sizeof key, "string_pos_%02d.y", k);
        rows.emplace_back(key, number(top::kRowY + k * top::kRowStep));
    }
    // The fixed keys come first, then the row positions, all after the three button spots.
    addText(sink, "mui/top_wnd.txt", layoutText({top::close, top::next, top::prev}, rows));
    addText(sink, "mui/help_wnd.txt", layoutText({help::close, help::next, help::prev}));
    addText(sink, "mui/custom_wnd.txt",
            layoutText({custom::close, custom::ok, custom::classic, custom::advanced, custom::solo, custom::level}));
    addText(sink, "mui/continue_dlg.txt",
            layoutText({continuedlg::resume, continuedlg::fresh, continuedlg::cancel}));
    addText(sink, "mui/entername_dlg.txt",
            layoutText({namedlg::ok}, {{"m_enter_name_box.x", number(namedlg::kBoxX)},
                                       {"m_enter_name_box.y", number(namedlg::kBoxY)}}));

    addText(sink, "mui/message_dlg.txt",
            layoutText({messagedlg::ok, messagedlg::cancel, messagedlg::noticeOk}));

    // Lines starting with "//" are read as comments. This is also why the two addresses below
    // carry no scheme.
    std::string resources = "// Pictures of the menus' controls and windows, by key.\n";
    // The keys are written in table order, which is the order the game loads them.
    for (const PictureKey& p : kPictureKeys) resources += std::string(p.key) + " " + p.path + "\n";
    resources += "// The maker's web site and gifts page (opened with https).\n";
    resources += std::string("m_site_url ") + kSiteAddress + "\n";
    resources += std::string("m_gifts_url ") + kGiftsAddress + "\n";
    addText(sink, "mui/resourses.txt", resources);
}

}  // namespace menuart
