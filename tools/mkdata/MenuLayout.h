#pragma once
// Where everything of the menu windows stands: the control positions written
// to the layout files and the picture sizes, shared by the layouts, the
// control pictures and the backgrounds so that they always agree.
// Full-screen windows use canvas units (800 x 600); dialogs their own corner.
#include <string>
#include <utility>
#include <vector>

namespace menuart {

struct Size {
    int w, h;
};

// One band of each control picture (a picture holds four or two of them).
constexpr Size kBigButton{256, 64};
constexpr Size kSmallButton{128, 64};
constexpr Size kArrowButton{64, 64};
constexpr Size kCheckCell{64, 64};
constexpr Size kThumb{32, 32};
constexpr Size kNameBox{304, 64};  // a long name shrinks to fit
constexpr Size kLocked{320, 128};

// A control's top-left corner under its layout name.
struct Spot {
    const char* name;
    double x, y;
};

// Main menu.
namespace mainmenu {
constexpr Spot play{"m_game_btn", 272, 170};
constexpr Spot options{"m_options_btn", 272, 246};
constexpr Spot help{"m_help_btn", 272, 322};
constexpr Spot top{"m_top_btn", 272, 398};
constexpr Spot quit{"m_quit_game_btn", 272, 474};
constexpr Spot site{"m_ov_btn", 20, 520};
constexpr Spot gifts{"m_gift_btn", 652, 520};
}  // namespace mainmenu

// Options: the volume bar's thumb travels this far over the track.
namespace options {
constexpr double kVolumeLength = 204;
constexpr Spot close{"m_close_btn", 336, 440};
constexpr Spot volume{"m_musik_volume_track_bar", 400, 174};
constexpr Spot sound{"m_sound_cb", 170, 240};
constexpr Spot hints{"m_hints_cb", 170, 320};
constexpr Spot dragons{"m_dragons_cb", 410, 240};
constexpr Spot fullScreen{"m_fs_cb", 410, 320};
}  // namespace options

// High scores: rows of rank, name and points.
namespace top {
constexpr Spot close{"m_close_btn", 336, 478};
constexpr Spot prev{"m_prev_btn", 124, 106};
constexpr Spot next{"m_next_btn", 612, 106};
constexpr double kRowX = 244, kRowY = 222, kRowStep = 38;
constexpr double kNumSpace = 40, kScoreSpace = 276, kFontSize = 22;
}  // namespace top

// Help: the pages fill the panel above the buttons.
namespace help {
constexpr Spot close{"m_close_btn", 336, 530};
constexpr Spot prev{"m_prev_btn", 200, 530};
constexpr Spot next{"m_next_btn", 536, 530};
constexpr double kPanelX = 30, kPanelY = 16, kPanelW = 740, kPanelH = 504;
}  // namespace help

// Custom level: the level bar offers 100 levels, 5 units apart.
namespace custom {
constexpr double kLevelLength = 495;
constexpr Spot close{"m_close_btn", 136, 490};
constexpr Spot ok{"m_ok_btn", 408, 490};
constexpr Spot classic{"m_cb_classic", 440, 180};
constexpr Spot advanced{"m_cb_advanced", 440, 246};
constexpr Spot solo{"m_cb_solo", 440, 312};
constexpr Spot level{"m_level_track_bar", 136, 424};
// Fixed by the window: the preview's place, the lock picture and the level number.
constexpr double kPreviewX = 176, kPreviewY = 192, kPreviewW = 204, kPreviewH = 140;
constexpr double kLockX = 120, kLockY = 210;
constexpr double kNumberX = 324, kNumberBaseline = 401, kNumberSize = 40;
}  // namespace custom

// Continue dialog, 512 x 512, relative to its corner (placed at 144, 44).
namespace continuedlg {
constexpr Size kSize{512, 512};
constexpr double kLeft = 144, kTop = 44;
constexpr Spot resume{"m_continuesaved_btn", 128, 290};
constexpr Spot fresh{"m_startnew_btn", 128, 358};
constexpr Spot cancel{"m_cancel_btn", 128, 426};
// The window prints "LEVEL : %d" and "SCORE : %d" at size 25 on these lines
// (x relative to the dialog, baselines in canvas units).
constexpr double kTextX = 162, kLevelBaseline = 275, kScoreBaseline = 305;
}  // namespace continuedlg

// Enter-name dialog, 512 x 256, relative to its corner (placed at 144, 172).
namespace namedlg {
constexpr Size kSize{512, 256};
constexpr Spot ok{"m_ok_btn", 352, 122};  // clear of the box and of the frame
constexpr double kBoxX = 36, kBoxY = 122;
}  // namespace namedlg

// Message dialog, 512 x 256, relative to its corner (placed at 144, 172): a
// question has OK and Cancel side by side, a notice OK alone in the middle.
// The dialog prints its title and text centred above the buttons.
namespace messagedlg {
constexpr Size kSize{512, 256};
constexpr Spot ok{"m_ok_btn", 52, 164};
constexpr Spot cancel{"m_cancel_btn", 204, 164};
constexpr Spot noticeOk{"m_notice_ok_btn", 192, 164};
}  // namespace messagedlg

// The two web addresses the main menu opens. Property files treat "//" as the
// start of a comment, so they are stored without the scheme; the game adds
// "https://" when it opens them.
constexpr const char* kSiteAddress = "tintra.example.org";
constexpr const char* kGiftsAddress = "tintra.example.org/gifts";

// A layout file's text: every spot's .x, .y and .z keys, then further keys.
std::string layoutText(const std::vector<Spot>& spots,
                       const std::vector<std::pair<std::string, std::string>>& extra = {});

}  // namespace menuart

namespace menuart {

// The picture of every key of "mui/resourses.txt", in the order the game loads them.
struct PictureKey {
    const char* key;
    const char* path;
};
constexpr PictureKey kPictureKeys[] = {
    {"m_ov_btn", "mui/btn/website.tga"},
    {"m_new_game_btn", "mui/btn/play.tga"},
    {"m_quit_game_btn", "mui/btn/quit.tga"},
    {"m_ok_btn", "mui/btn/ok.tga"},
    {"m_help_btn", "mui/btn/help.tga"},
    {"m_enter_name_editbox", "mui/btn/name_box.tga"},
    {"m_top7_btn", "mui/btn/high_scores.tga"},
    {"m_options_btn", "mui/btn/options.tga"},
    {"m_help_next_btn", "mui/btn/next.tga"},
    {"m_help_prev_btn", "mui/btn/prev.tga"},
    {"m_top_next_btn", "mui/btn/next.tga"},
    {"m_top_prev_btn", "mui/btn/prev.tga"},
    {"m_back_btn", "mui/btn/back.tga"},
    {"m_cancel_btn", "mui/btn/cancel.tga"},
    {"m_check_box", "mui/btn/check_box.tga"},
    {"m_check_box2", "mui/btn/radio_box.tga"},
    {"m_music_track_bar", "mui/btn/thumb.tga"},
    {"m_start_btn", "mui/btn/start.tga"},
    {"m_gift_btn", "mui/btn/gifts.tga"},
    {"m_continuesaved_btn", "mui/btn/continue.tga"},
    {"m_startnew_btn", "mui/btn/new_game.tga"},
    {"m_main_window_back", "mui/bgs/main.jpg"},
    {"m_options_window_back", "mui/bgs/options.jpg"},
    {"m_enter_name_dlg_back", "mui/bgs/enter_name.tga"},
    {"m_continue_dlg_back", "mui/bgs/continue.tga"},
    {"m_help_window_back", "mui/bgs/help.jpg"},
    {"m_top_window_back", "mui/bgs/top.jpg"},
    {"m_cust_lev_wnd", "mui/bgs/custom.jpg"},
    {"m_message_dlg_back", "mui/bgs/message.tga"},
};

// The picture file of a key of the table above (empty when there is none).
std::string picturePath(const std::string& key);

}  // namespace menuart
