// The game's configuration and resources as the game screen reads them.
#include "GameHarness.h"

#include "core/AppSettings.h"
#include "core/PropertyFile.h"
#include "game/GameResources.h"
#include "media/Texture.h"

#include <string>

namespace {

// Runs the resource tests on the full harness, with the shipped pack loaded.
class Resources : public GameHarness {};

TEST_F(Resources, ClassicAndAdvancedSetsAlwaysHaveTwentyLevels)
{
    GameResources& r = *gameResources;
    // The configuration asks for 50 classic levels and 9 moving levels. Classic and advanced stay
    // at 20 while moving takes 9, and the life price is read as given.
    const std::string text = "m_levels_classic 50\nm_levels_duel 7\nm_levels_moving 9\nm_bonus_price_life 250\n";
    PropertyFile config;
    ASSERT_TRUE(config.parse(text.data(), text.size(), true));
    r.readConfiguration(config);
    EXPECT_EQ(r.levelCount(GameScreen::kClassic), 20);
    EXPECT_EQ(r.levelCount(GameScreen::kAdvanced), 20);
    EXPECT_EQ(r.levelCount(GameScreen::kMoving), 9);
    EXPECT_EQ(r.price(BonusEffect::kLife), 250);
    EXPECT_EQ(r.price(BonusEffect::kSkipMove), 0) << "a missing price makes the bonus free";
}

TEST_F(Resources, HintRecordsComeFromTheElementsInDocumentOrder)
{
    GameResources& r = *gameResources;
    // Records follow document order. Right and bottom are the position plus posxcb and posycb: 10
    // + 100 = 110, 20 + 50 = 70, and 1.5 + 3 = 4.5 for the second record.
    r.readHints("<hints>\n<a posx=\"10\" posy=\"20\" posxcb=\"100\" posycb=\"50\"></a>\n"
                "<b posx=\"1.5\" posy=\"2\" posxcb=\"3\" posycb=\"4\"></b>\n</hints>\n");
    ASSERT_EQ(r.hints().size(), 2u);
    // With two records the limit is 1, the index of the last one.
    EXPECT_EQ(r.hintLimit(), 1);
    const GameResources::HintRect& first = r.hints()[0];
    EXPECT_FLOAT_EQ(first.left, 10.0f);
    EXPECT_FLOAT_EQ(first.top, 20.0f);
    EXPECT_FLOAT_EQ(first.right, 110.0f);
    EXPECT_FLOAT_EQ(first.bottom, 70.0f);
    EXPECT_FLOAT_EQ(r.hints()[1].right, 4.5f);
}

TEST_F(Resources, TheShippedGameHasItsPicturesHintsAndPrices)
{
    const GameResources& r = *gameResources;
    EXPECT_GT(r.glyphsFound(), 80) << "the game font";
    ASSERT_NE(r.background(), nullptr);
    EXPECT_EQ(r.background()->width(), 1024);
    for (int b = 0; b < GameResources::kButtonCount; ++b) {
        ASSERT_NE(r.buttonTexture(b), nullptr);
        EXPECT_GT(r.buttonTexture(b)->width(), 0) << GameResources::kButtonKeys[static_cast<size_t>(b)];
    }
    // Every shipped hint must have a loaded texture and a positive width.
    ASSERT_GE(r.hintLimit(), 0);
    for (const GameResources::HintRect& h : r.hints()) {
        ASSERT_NE(h.texture, nullptr);
        EXPECT_GT(h.texture->width(), 0);
        EXPECT_LT(h.left, h.right);
    }
    EXPECT_EQ(r.price(BonusEffect::kLife), 100);
    EXPECT_EQ(r.levelCount(GameScreen::kClassic), 20);
    EXPECT_GT(r.levelCount(GameScreen::kMoving), 0);
}

}  // namespace

TEST_F(Resources, TheSettingsKeepTheFurthestLevelReachedOfEachSet)
{
    settings.classicLevel = 3;
    settings.advancedLevel = 3;
    settings.soloLevel = 3;
    // The rules' callbacks write back into this fixture's settings.
    const RulesResources rules = gameResources->rulesResources();
    // The second argument picks the set: 0 classic, 1 advanced, 2 solo. Only that set's level
    // changes.
    rules.onLevelReached(6, 0);
    EXPECT_EQ(settings.classicLevel, 6);
    EXPECT_EQ(settings.advancedLevel, 3);
    rules.onLevelReached(6, 1);
    // Reaching level 2 after level 6 leaves 6, since only a higher level replaces the stored one.
    rules.onLevelReached(2, 1);
    EXPECT_EQ(settings.advancedLevel, 6);
    rules.onLevelReached(4, 2);
    EXPECT_EQ(settings.soloLevel, 4);
    EXPECT_EQ(settings.classicLevel, 6) << "a solo level is no classic one";
}
