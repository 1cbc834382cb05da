#pragma once
#include "media/Font.h"
#include "rules/BonusEffect.h"
#include "rules/GameSession.h"
#include "rules/RulesResources.h"

#include <array>
#include <string>
#include <vector>

class FileSystem;
class PropertyFile;
class Sprite;
class Texture;

// What the game screen needs beyond the rules: the level counts and bonus
// prices of "dat/game.txt", the tutorial-hint rectangles of
// "dat/hints/hints.xml", the game's pictures, sprites and sounds. It is also
// the game screen's text renderer (the game font). One instance, reached
// through instance(); its textures live in the texture manager "game".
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
    // How many levels the classic and advanced sets have, whatever the file says.
    static constexpr int kFixedLevelCount = 20;
    // One tutorial hint: its rectangle on the canvas and its picture.
    struct HintRect {
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        Texture* texture = nullptr;
    };

    // The one instance, created and loaded on first use (through the file
    // system "main"; needs an OpenGL context for its pictures).
    static GameResources& instance();
    // The instance if it exists, else null.
    static GameResources* existing();
    // Destroys the instance and its texture group "game".
    static void destroyInstance();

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
    Texture* buttonTexture(int button) const;
    Texture* hintsCheckbox() const { return hintsCheckbox_; }
    const Sprite* skin() const { return skins_[0]; }
    const Sprite* insects() const { return insects_; }
    const Sprite* marker() const { return marker_; }
    Sprite* gameplayHint() const { return gameplayHint_; }
    Sprite* halfHint() const { return halfHint_; }
    Sprite* skinHint() const { return skinHint_; }
    Sprite* coinHint() const { return coinHint_; }
    const Sprite* bonusSprite() const { return bonusSprite_; }
    // What the field and the bonus effects borrow: the flower, coin and
    // insect sprites, the sound effects and the file system "main".
    RulesResources rulesResources() const;
    // What a game session of a type needs: its level count, the prices and the rules' resources.
    GameSession::Config sessionConfig(int gameType) const;

    ~GameResources() override;
    GameResources(const GameResources&) = delete;
    GameResources& operator=(const GameResources&) = delete;

private:
    GameResources();
    void loadConfiguration(FileSystem& fs);
    void loadHintFile(FileSystem& fs);
    void loadResources(FileSystem& fs);

    Texture* fontTexture_ = nullptr;
    std::array<const Sprite*, 3> skins_{};
    Texture* background_ = nullptr;
    const Sprite* insects_ = nullptr;
    const Sprite* marker_ = nullptr;
    Sprite* gameplayHint_ = nullptr;
    Sprite* halfHint_ = nullptr;
    Sprite* skinHint_ = nullptr;
    Sprite* coinHint_ = nullptr;
    const Sprite* particles_ = nullptr;
    const Sprite* bonusSprite_ = nullptr;
    int levelsClassic_ = 0;
    int levelsMoving_ = 0;
    int levelsDuel_ = 0;
    std::array<Texture*, kButtonCount> buttons_{};
    Texture* hintsCheckbox_ = nullptr;
    std::array<int, 11> prices_{};
    std::vector<HintRect> hints_;
};
