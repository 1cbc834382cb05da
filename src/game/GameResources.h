#pragma once
#include "game/BoardSprites.h"
#include "media/Font.h"
#include "rules/BonusEffect.h"
#include "rules/GameSession.h"
#include "rules/GameType.h"
#include "rules/RulesResources.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class AppSettings;
class CSoundManager;
class FileSystem;
class PictureSet;
class PropertyFile;
class Sprite;
class Texture;
class TextureManager;

// What the game screen needs beyond the rules: the level counts and bonus
// prices of "dat/game.txt", the tutorial-hint rectangles of
// "dat/hints/hints.xml", the game's pictures, sprites and sounds. It is also
// the game screen's text renderer (the game font). The program makes one and
// hands it to the game screens; its pictures live in a texture manager of its own.
class GameResources : public Font {
public:
    // The buttons of the game screen, in the order they are created.
    enum Button : int {
        kMainMenuButton,
        kFirstBonusButton,   // then the eleven bonuses in BonusEffect::Kind order
        kButtonCount = kFirstBonusButton + 11
    };
    // Texture key (also the layout key) and file of each button.
    static const std::array<const char*, kButtonCount> kButtonKeys;
    static const std::array<const char*, kButtonCount> kButtonFiles;
    // One tutorial hint: its rectangle on the canvas and its picture.
    struct HintRect {
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        Texture* texture = nullptr;
    };

    // Loads everything through `files` (the pictures need an OpenGL
    // context). The levels reached go to `settings`; the sounds are loaded
    // into and played through `sound`; the pictures come from the set
    // `pictures` has in use. All must outlive the resources.
    GameResources(AppSettings& settings, CSoundManager& sound, FileSystem& files, const PictureSet& pictures);

    // Reads "dat/game.txt" from plain text (level counts and prices).
    void readConfiguration(const PropertyFile& config);
    // Reads the hint rectangles of a hints document (no pictures).
    void readHints(const std::string& xmlText);

    // Level count of a game type (0 classic, 1 advanced, 2 moving); 0 for another type.
    int levelCount(int gameType) const;
    // Price in cents of a bonus.
    int price(BonusEffect::Kind kind) const { return prices_[static_cast<size_t>(kind)]; }
    // Number of hint records minus one: the index of the wrong-click hint.
    int hintLimit() const { return static_cast<int>(hints_.size()) - 1; }
    std::vector<HintRect>& hints() { return hints_; }
    const std::vector<HintRect>& hints() const { return hints_; }

    Texture* fontTexture() const { return fontTexture_; }
    Texture* background() const { return background_; }
    // The solo garden's caption of the target's plaque: a band of the
    // background to draw over the plaque's caption (HudPlace).
    Texture* soloCaption() const { return soloCaption_; }
    Texture* buttonTexture(int button) const;
    Texture* hintsCheckbox() const { return hintsCheckbox_; }
    const Sprite* skin() const { return skin_; }
    const Sprite* insects() const { return insects_; }
    const Sprite* marker() const { return marker_; }
    Sprite* gameplayHint() const { return gameplayHint_; }
    Sprite* halfHint() const { return halfHint_; }
    Sprite* skinHint() const { return skinHint_; }
    Sprite* coinHint() const { return coinHint_; }
    const Sprite* bonusSprite() const { return bonusSprite_; }
    // The sound effects of the game.
    CSoundManager& sound() const { return sound_; }
    // The file system the game's data is read through.
    FileSystem& files() const { return files_; }
    // The sheets the board is drawn with: flowers, coins and insects.
    BoardSprites boardSprites() const { return {skin_, bonusSprite_, insects_}; }
    // What the field and the bonus effects borrow: the sound effects, the
    // settings' furthest levels and the file system.
    RulesResources rulesResources() const;
    // What a game session of a type needs: its level count, the prices and the rules' resources.
    GameSession::Config sessionConfig(int gameType) const;

    // Destroys the pictures with their texture manager.
    ~GameResources() override;
    GameResources(const GameResources&) = delete;
    GameResources& operator=(const GameResources&) = delete;

private:
    void loadConfiguration(FileSystem& fs);
    void loadHintFile(FileSystem& fs);
    void loadResources(FileSystem& fs, const PictureSet& pictures);

    AppSettings& settings_;
    CSoundManager& sound_;
    FileSystem& files_;
    std::unique_ptr<TextureManager> textures_;
    Texture* fontTexture_ = nullptr;
    const Sprite* skin_ = nullptr;
    Texture* background_ = nullptr;
    Texture* soloCaption_ = nullptr;
    const Sprite* insects_ = nullptr;
    const Sprite* marker_ = nullptr;
    Sprite* gameplayHint_ = nullptr;
    Sprite* halfHint_ = nullptr;
    Sprite* skinHint_ = nullptr;
    Sprite* coinHint_ = nullptr;
    const Sprite* bonusSprite_ = nullptr;
    std::array<int, GameType::kCount> levelCounts_{};
    std::array<Texture*, kButtonCount> buttons_{};
    Texture* hintsCheckbox_ = nullptr;
    std::array<int, 11> prices_{};
    std::vector<HintRect> hints_;
};
