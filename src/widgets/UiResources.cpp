/*
 * Loads the menus' shared look into a texture manager. It is held only weakly, so a resources
 * object that outlives the manager answers null instead of a dangling pointer. load first reads
 * the font and the key-to-file table into this object itself, as it is a property file. It then
 * loads one texture per Picture in kPictureKeys order, so the enum and the key array must stay in
 * the same order. Five large backgrounds are registered to load on demand; windows keep them
 * resident through use().
 */
#include "widgets/UiResources.h"

#include "core/FileSystem.h"
#include "media/TextureManager.h"

namespace {
// The large pictures behind the full-screen windows; each is needed only
// while its window is open.
bool loadedOnDemand(UiResources::Picture p)
{
    return p == UiResources::kMainWindowBack || p == UiResources::kOptionsWindowBack ||
           p == UiResources::kHelpWindowBack || p == UiResources::kTopWindowBack || p == UiResources::kCustLevWnd;
}
}

const std::array<const char*, UiResources::kPictureCount> UiResources::kPictureKeys = {
    "m_ov_btn", "m_new_game_btn", "m_quit_game_btn", "m_ok_btn", "m_help_btn", "m_enter_name_editbox",
    "m_top7_btn", "m_options_btn", "m_help_next_btn", "m_help_prev_btn", "m_top_next_btn", "m_top_prev_btn",
    "m_back_btn", "m_cancel_btn", "m_check_box", "m_check_box2", "m_music_track_bar", "m_start_btn",
    "m_gift_btn", "m_continuesaved_btn", "m_startnew_btn", "m_main_window_back", "m_options_window_back",
    "m_enter_name_dlg_back", "m_continue_dlg_back", "m_help_window_back", "m_top_window_back", "m_cust_lev_wnd",
    "m_message_dlg_back",
};

UiResources::~UiResources()
{
    // The font is forgotten only while its manager still exists; otherwise there is nothing to
    // release.
    if (TextureManager* manager = textures()) manager->forgetFont(font_);
}

void UiResources::load(TextureManager& textures)
{
    // Only a weak watch is kept, so the resources never keep the manager alive.
    textures_ = textures.watch();
    fontTexture_ = textures.addFont("mui/font.tga", "m_font_tex", font_);
    // The table is read into this object, which is what the getString calls below and address()
    // look up.
    if (FileSystem* fs = textures.fileSystem()) PropertyFile::load(*fs, "mui/resourses.txt", true);

    for (int p = 0; p < kPictureCount; ++p) {
        // Control pictures are mipmapped; backgrounds are drawn at their own size.
        const bool mipmap = p < kMainWindowBack;
        // A key absent from the table yields the file name "0"; that file is then missing, which
        // only degrades the look.
        const std::string file = getString(kPictureKeys[static_cast<size_t>(p)], "0");
        const char* key = kPictureKeys[static_cast<size_t>(p)];
        pictures_[static_cast<size_t>(p)] = loadedOnDemand(static_cast<Picture>(p))
                                                ? textures.addTextureOnDemand(file, key, false, mipmap)
                                                : textures.addTexture(file, key, false, mipmap);
    }
    locked_ = textures.addTexture("mui/locked.tga", "m_locked", false, false);
    dragon_ = textures.addSprite("mui/dragon.spr", "menu_dragon");
    cursor_ = textures.addSprite("mui/cursor.spr", "menu_cursor");
}

FileSystem* UiResources::files() const
{
    const TextureManager* manager = textures();
    return manager ? manager->fileSystem() : nullptr;
}

PropertyFile UiResources::layout(const std::string& fileName) const
{
    PropertyFile keys;
    // Each call reads the file afresh into a new object; without a file system the result has no
    // keys.
    if (FileSystem* fs = files()) keys.load(*fs, fileName, true);
    return keys;
}

Texture* UiResources::picture(Picture p) const
{
    // An out-of-range value, kPictureCount included, gives null instead of reading past the array.
    return p >= 0 && p < kPictureCount ? pictures_[static_cast<size_t>(p)] : nullptr;
}

TextureUse UiResources::use(Picture p) const
{
    const TextureManager* manager = textures();
    // Without a manager the hold is empty.
    return manager ? TextureUse(*manager, picture(p)) : TextureUse();
}

std::string UiResources::address(const char* key, const char* fallback) const
{
    // The fallback is used only when the key is absent from the table.
    return "https://" + getString(key, fallback);
}

std::string UiResources::siteAddress() const { return address("m_site_url", "tintra.example.org"); }

std::string UiResources::giftsAddress() const { return address("m_gifts_url", "tintra.example.org/gifts"); }
