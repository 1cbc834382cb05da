#pragma once
#include "core/PropertyFile.h"
#include "media/Font.h"
#include "media/TextureUse.h"

#include <array>
#include <memory>
#include <string>

class FileSystem;
class Sprite;
class Texture;
class TextureManager;

// The menus' shared look: "mui/resourses.txt" (picture key -> image file),
// the pictures of every control and window background, the "m_locked"
// picture, the menu font and the two menu sprites, plus the maker's two web
// addresses. The program makes and loads one and hands it to every window
// through the windows' UiContext.
class UiResources : public PropertyFile {
public:
    // The picture keys, in the order they are loaded.
    enum Picture : int {
        kOvBtn, kNewGameBtn, kQuitGameBtn, kOkBtn, kHelpBtn, kEnterNameEditbox, kTop7Btn, kOptionsBtn,
        kHelpNextBtn, kHelpPrevBtn, kTopNextBtn, kTopPrevBtn, kBackBtn, kCancelBtn, kCheckBox, kCheckBox2,
        kMusicTrackBar, kStartBtn, kGiftBtn, kContinuesavedBtn, kStartnewBtn,
        // Backgrounds from here on.
        kMainWindowBack, kOptionsWindowBack, kEnterNameDlgBack, kContinueDlgBack, kHelpWindowBack,
        kTopWindowBack, kCustLevWnd, kMessageDlgBack,
        kPictureCount
    };
    // The key of each picture in "mui/resourses.txt", indexed by Picture.
    static const std::array<const char*, kPictureCount> kPictureKeys;

    // Nothing loaded yet: null pictures and sprites, a font that draws nothing.
    UiResources() = default;
    // The textures and sprites stay with the texture manager that loaded them.
    ~UiResources();
    UiResources(const UiResources&) = delete;
    UiResources& operator=(const UiResources&) = delete;

    // Loads everything into `textures`, through its file system; missing
    // files only degrade the look. The pictures stay with the manager.
    void load(TextureManager& textures);
    // The manager the pictures were loaded into; null before load or once it is gone.
    TextureManager* textures() const { return textures_.lock().get(); }
    // The file system the pictures, and the menus' layouts, are read through; null before load.
    FileSystem* files() const;
    // A window's layout file read through it (missing, or before load: no keys).
    PropertyFile layout(const std::string& fileName) const;

    // The picture of a key; null before load. The backgrounds of the
    // full-screen windows hold their pixels only while a window uses them.
    Texture* picture(Picture p) const;
    // A window's hold on a picture: a full-screen window's background is
    // loaded while at least one hold on it lasts.
    TextureUse use(Picture p) const;
    // The "m_locked" picture (custom level window).
    Texture* locked() const { return locked_; }
    // The menu font and its picture ("m_font_tex").
    Texture* fontTexture() const { return fontTexture_; }
    const Font& font() const { return font_; }
    // Prototypes of the menu dragon and the menu pointer; null before load.
    Sprite* dragonSprite() const { return dragon_; }
    Sprite* cursorSprite() const { return cursor_; }
    // The maker's web site and gifts page, ready for the shell to open.
    std::string siteAddress() const;
    std::string giftsAddress() const;

private:
    // "https://" and the stored address (stored without the scheme: "//"
    // starts a comment in property files).
    std::string address(const char* key, const char* fallback) const;

    std::weak_ptr<TextureManager> textures_;
    Texture* fontTexture_ = nullptr;
    Font font_;
    std::array<Texture*, kPictureCount> pictures_{};
    Texture* locked_ = nullptr;
    Sprite* dragon_ = nullptr;
    Sprite* cursor_ = nullptr;
};
