/*
 * Keeps one constant row per game type and finds rows by type number or by a level set's file
 * pattern. A row's level count is fixed unless it is 0, in which case a configuration key gives
 * it.
 */
#include "rules/GameType.h"

#include "core/PropertyFile.h"

namespace {

// The classic and advanced sets always have 20 levels, whatever
// m_levels_classic and m_levels_duel say.
constexpr GameType kTypes[GameType::kCount] = {
    {"dat/levels_classic", false, 0, 20, nullptr, &AppSettings::classicLevel, "Classic"},
    {"dat/levels_duel", true, 1, 20, nullptr, &AppSettings::advancedLevel, "Advanced"},
    {"dat/levels_moving", false, 2, 0, "m_levels_moving", &AppSettings::soloLevel, "Solo garden"},
};

}  // namespace

const GameType& GameType::of(int type) { return kTypes[type >= 0 && type < kCount ? type : 0]; }

int GameType::ofLevelSet(const std::string& pattern, bool duel)
{
    // The first row whose folder plus a slash starts the pattern wins. rfind at position 0 is a
    // prefix test, so "dat/levels_moving/lev%03d.raw" gives 2.
    for (int type = 0; type < kCount; ++type)
        if (pattern.rfind(std::string(kTypes[type].levelFolder) + "/", 0) == 0) return type;
    return duel ? 1 : 0;
}

int GameType::levelCount(const PropertyFile& config) const
{
    // Classic and advanced give 20; solo garden reads m_levels_moving, or 0 when that key is
    // absent.
    return fixedLevelCount > 0 ? fixedLevelCount : config.getInt(levelCountKey, 0);
}
