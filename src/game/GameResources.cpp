/*
 * The constructor reads the configuration first, then loads the hint rectangles, pictures and
 * sounds through the same file system. The hint records must exist before their pictures are made,
 * because one texture is created per record. rulesResources() hands out callbacks that hold
 * references to the sound manager, settings and file system given to the constructor. Those
 * callbacks work only while these objects live.
 */
#include "game/GameResources.h"

#include "core/AppSettings.h"
#include "core/FileSystem.h"
#include "core/PropertyFile.h"
#include "core/XmlNode.h"
#include "media/CSoundManager.h"
#include "media/TextureManager.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// A sound id and the file loaded into it.
struct SoundFile {
    int id;
    const char* file;
};
// The sound effect each board event makes.
int soundOf(BoardEvent event)
{
    switch (event) {
    case BoardEvent::kPainted: return CSoundManager::kPaint;
    case BoardEvent::kColourRefused: return CSoundManager::kWrongColour;
    case BoardEvent::kBonusLanded: return CSoundManager::kBonus;
    }
    // An event value outside the three cases plays sound 0.
    return 0;
}

// Every entry is loaded when the resources are built. The game screen plays the ones that no board
// event maps to.
constexpr SoundFile kSounds[] = {
    {CSoundManager::kPaint, "wav/start_paint.wav"},     {CSoundManager::kWrongColour, "wav/wrong_paint.wav"},
    {CSoundManager::kLevelComplete, "wav/lev_complete.wav"}, {CSoundManager::kLifeLost, "wav/life_lost.wav"},
    {CSoundManager::kGameOver, "wav/game_over.wav"},    {CSoundManager::kBonus, "wav/bonus.wav"},
    {CSoundManager::kButtonClick, "wav/btn_click.wav"},
};

}  // namespace

// Indexed like kButtonFiles: a Button value picks both a button's key and its file.
const std::array<const char*, GameResources::kButtonCount> GameResources::kButtonKeys = {
    "m_main_menu_btn",        "m_bonus_single_repaint", "m_bonus_zone_repaint",     "m_bonus_free_randomize",
    "m_bonus_forward3",       "m_bonus_forward6",       "m_bonus_self_repaint",     "m_bonus_skip_move",
    "m_bonus_backward3",      "m_bonus_backward6",      "m_bonus_apponent_randomize", "m_bonus_life",
};

const std::array<const char*, GameResources::kButtonCount> GameResources::kButtonFiles = {
    "dat/maun_menu_btn.tga",
    "dat/bonus_btn/single_repaint.tga",
    "dat/bonus_btn/zone_repaint.tga",
    "dat/bonus_btn/free_randomize.tga",
    "dat/bonus_btn/forward3.tga",
    "dat/bonus_btn/forward6.tga",
    "dat/bonus_btn/self_repaint.tga",
    "dat/bonus_btn/skip_move.tga",
    "dat/bonus_btn/backward3.tga",
    "dat/bonus_btn/backward6.tga",
    "dat/bonus_btn/apponent_randomize.tga",
    "dat/bonus_btn/life.tga",
};

GameResources::GameResources(AppSettings& settings, CSoundManager& sound, FileSystem& files,
                             const PictureSet& pictures)
    : settings_(settings), sound_(sound), files_(files)
{
    loadConfiguration(files_);
    loadResources(files_, pictures);
}

GameResources::~GameResources() = default;

void GameResources::loadConfiguration(FileSystem& fs)
{
    const FileData data = fs.read("dat/game.txt");
    PropertyFile config;
    config.parse(data.data(), data.size(), true);
    readConfiguration(config);
}

void GameResources::readConfiguration(const PropertyFile& config)
{
    for (int type = 0; type < GameType::kCount; ++type)
        levelCounts_[static_cast<size_t>(type)] = GameType::of(type).levelCount(config);
    prices_ = GameSession::readPrices(config);
}

void GameResources::readHints(const std::string& xmlText)
{
    // A new document replaces all earlier records, along with any pictures they held.
    hints_.clear();
    XmlNode root;
    root.parse(xmlText.data(), xmlText.size(), 0);
    for (const XmlNode& element : root.children()) {
        HintRect rect;
        const float x = element.attributeFloat("posx", 0.0f);
        const float y = element.attributeFloat("posy", 0.0f);
        rect.left = x;
        rect.top = y;
        // "posxcb" and "posycb" are a width and a height added to the position. posx 100 with
        // posxcb 50 gives left 100 and right 150. A missing attribute counts as 0.
        rect.right = x + element.attributeFloat("posxcb", 0.0f);
        rect.bottom = y + element.attributeFloat("posycb", 0.0f);
        hints_.push_back(rect);
    }
}

void GameResources::loadHintFile(FileSystem& fs) { readHints(fs.read("dat/hints/hints.xml").text()); }

void GameResources::loadResources(FileSystem& fs, const PictureSet& pictures)
{
    // Must come before the hint loop below, which makes one picture per record read here.
    loadHintFile(fs);
    textures_ = std::make_unique<TextureManager>(&fs, pictures);
    TextureManager* group = textures_.get();

    // The font's pictures are registered with these resources, which are also the Font.
    fontTexture_ = group->addFont("mui/font.tga", "m_game_font_tex", *this);

    background_ = group->addTexture("dat/game_bg.jpg", "game_bg1", false, false);
    soloCaption_ = group->addTexture("dat/hud_target.tga", "hud_target", false, false);
    skin_ = group->addSprite("dat/skin01.spr", "skin01");
    gameplayHint_ = group->addSprite("dat/hints/gameplay.spr", "m_gameplay_hint");
    halfHint_ = group->addSprite("dat/hints/half.spr", "m_half_hint");
    skinHint_ = group->addSprite("dat/hints/skin01.spr", "m_skin_hint");
    coinHint_ = group->addSprite("dat/hints/bonus.spr", "m_coin_hint");
    bonusSprite_ = group->addSprite("dat/bonus.spr", "m_bonus");
    insects_ = group->addSprite("dat/insects.spr", "insects");
    marker_ = group->addSprite("dat/marker.spr", "marker");
    // Filled in Button order, so buttonTexture(i) returns the picture of kButtonFiles[i].
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i] = group->addTexture(kButtonFiles[i], kButtonKeys[i], false, false);
    hintsCheckbox_ = group->addTexture("dat/hints_checkbox.tga", "m_hints_checkbox", false, false);
    for (size_t i = 0; i < hints_.size(); ++i) {
        char name[32];
        // The file is named after the record's index, in two digits: record 3 reads
        // "dat/hints/hint03.tga". The same text is used as the texture key.
        std::snprintf(name, sizeof name, "dat/hints/hint%02d.tga", static_cast<int>(i));
        hints_[i].texture = group->addTexture(name, name, false, false);
    }

    for (const SoundFile& s : kSounds) sound_.load(s.file, s.id, &fs);
}

int GameResources::levelCount(int gameType) const
{
    // A type outside the known range gets 0 levels.
    return gameType >= 0 && gameType < GameType::kCount ? levelCounts_[static_cast<size_t>(gameType)] : 0;
}

Texture* GameResources::buttonTexture(int button) const
{
    // A button outside the range gets no picture (null).
    return button >= 0 && button < kButtonCount ? buttons_[static_cast<size_t>(button)] : nullptr;
}

GameSession::Config GameResources::sessionConfig(int gameType) const
{
    GameSession::Config config;
    config.levelCount = levelCount(gameType);
    config.prices = prices_;
    config.resources = rulesResources();
    return config;
}

RulesResources GameResources::rulesResources() const
{
    RulesResources r;
    // Captures the sound manager by reference and maps each board event to its effect through
    // soundOf.
    r.onEvent = [&sound = sound_](BoardEvent event) { sound.play(soundOf(event)); };
    r.onLevelReached = [&settings = settings_](int level, int gameType) {
        // A member pointer picks the game type's own furthest-level field. Taking the maximum
        // means reaching a lower level never lowers the record.
        int& furthest = settings.*GameType::of(gameType).furthestLevel;
        furthest = std::max(furthest, level);
    };
    // Holds a pointer to the file system, so every copy of the callback reads through the same
    // one.
    r.readFile = [fs = &files_](const std::string& name) { return fs->read(name); };
    return r;
}
