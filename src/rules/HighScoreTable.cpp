/*
 * Holds three seven-entry tables and moves them to and from a property file. load and save map
 * each entry to a name key and a points key. loadFileBytes and fileBytes wrap load and save with a
 * PropertyFile parsed from, or written to, bytes under kHighScoresKey. insert keeps each table in
 * falling points order, which accepts relies on when it compares with the last entry. Names pass
 * through storable both when read and when entered.
 */
#include "rules/HighScoreTable.h"

#include "core/PropertyFile.h"

#include <algorithm>
#include <cstdio>

namespace {

// The table and entry numbers become two three-digit fields, so table 1, entry 4 gives
// "top7.rec_name001004".
std::string key(const char* format, int t, int i)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, t, i);
    return buffer;
}

std::string nameKey(int t, int i) { return key("top7.rec_name%03d%03d", t, i); }
std::string pointsKey(int t, int i) { return key("top7.rec_points%03d%03d", t, i); }

// A quote would end the stored value early, "//" would start a comment and
// a line break would split the line: each would lose the rest of the name,
// or worse, other entries.
std::string storable(std::string name)
{
    // Characters are checked left to right against the already replaced previous one, so "//"
    // becomes "/|" and "///" becomes "/|/".
    for (size_t k = 0; k < name.size(); ++k) {
        // Only bytes below 32 count here, line breaks and tabs included; bytes of 128 and up are
        // kept.
        if (static_cast<unsigned char>(name[k]) < 32) name[k] = ' ';
        if (name[k] == '"') name[k] = '\'';
        if (k > 0 && name[k] == '/' && name[k - 1] == '/') name[k] = '|';
    }
    return name;
}

}  // namespace

void HighScoreTable::load(const PropertyFile& file)
{
    for (int t = 0; t < kTableCount; ++t) {
        auto& table = tables_[static_cast<size_t>(t)];
        for (int i = 0; i < kEntryCount; ++i) {
            Entry& e = table[static_cast<size_t>(i)];
            // Cleaning names on load means a hand-edited name with a quote cannot reach the next
            // save.
            e.name = storable(file.getString(nameKey(t, i), kDefaultName));
            e.points = file.getInt(pointsKey(t, i), 0);
        }
        // insert() relies on the order; a hand-edited file may not keep it.
        std::stable_sort(table.begin(), table.end(), [](const Entry& a, const Entry& b) { return a.points > b.points; });
    }
}

void HighScoreTable::save(PropertyFile& file) const
{
    for (int t = 0; t < kTableCount; ++t)
        for (int i = 0; i < kEntryCount; ++i) {
            const Entry& e = tables_[static_cast<size_t>(t)][static_cast<size_t>(i)];
            file.setString(nameKey(t, i), e.name);
            file.setInt(pointsKey(t, i), e.points);
        }
}

void HighScoreTable::loadFileBytes(const std::vector<unsigned char>& bytes)
{
    PropertyFile file;
    // Keys missing after parsing fall back to defaults in load, so empty bytes give seven "Nemo"
    // entries with 0 points per table.
    file.parse(bytes.data(), bytes.size(), true, PropertyFile::kHighScoresKey);
    load(file);
}

std::vector<unsigned char> HighScoreTable::fileBytes() const
{
    PropertyFile file;
    save(file);
    // save fills a fresh file with 21 names and 21 points before it is turned into bytes.
    return file.bytes(PropertyFile::kHighScoresKey);
}

bool HighScoreTable::accepts(int t, int points) const
{
    // The points must be strictly more than the seventh entry's, so a tie with it stays out.
    // valid(t, 0) rejects a bad t before any indexing.
    return valid(t, 0) && points > tables_[static_cast<size_t>(t)][kEntryCount - 1].points;
}

void HighScoreTable::insert(int t, int points, const std::string& name)
{
    if (!accepts(t, points)) return;
    auto& table = tables_[static_cast<size_t>(t)];
    // Starts at the last slot, whose entry drops out, and climbs while the entry above has fewer
    // points. Equal points stop the climb. Example: for 50, 40, 40, 30, 20, 10, 0, inserting 40
    // lands at index 3 and pushes 30 down.
    int at = kEntryCount - 1;
    // Everything with fewer points moves down one place.
    while (at > 0 && table[static_cast<size_t>(at - 1)].points < points) {
        table[static_cast<size_t>(at)] = table[static_cast<size_t>(at - 1)];
        --at;
    }
    table[static_cast<size_t>(at)] = Entry{storable(name), points};
}

std::string HighScoreTable::entryName(int t, int i) const
{
    // Out-of-range indices give an empty name and 0 points instead of touching the array.
    return valid(t, i) ? tables_[static_cast<size_t>(t)][static_cast<size_t>(i)].name : std::string();
}

int HighScoreTable::entryPoints(int t, int i) const
{
    return valid(t, i) ? tables_[static_cast<size_t>(t)][static_cast<size_t>(i)].points : 0;
}
