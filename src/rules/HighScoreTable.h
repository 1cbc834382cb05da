#pragma once
#include <array>
#include <string>
#include <vector>

class PropertyFile;

// The seven best results of each game type with a table: 0 classic,
// 1 advanced, 2 solo garden (a file from before the third holds the first
// two, and the third starts with its defaults). Entry 0 is the best; points never increase down a table, and
// equal points keep the order they were entered in (the older one above).
// Stored as a scrambled property file, whose bytes the table makes and reads;
// whoever keeps the file reads and writes it.
class HighScoreTable {
public:
    static constexpr int kTableCount = 3;
    static constexpr int kEntryCount = 7;
    static constexpr const char* kDefaultName = "Nemo";

    struct Entry {
        std::string name = kDefaultName;
        int points = 0;
    };

    // Three tables of seven "Nemo" entries with 0 points.
    HighScoreTable() = default;

    // Reads every entry from the keys "top7.rec_name%03d%03d" and
    // "top7.rec_points%03d%03d" (table, entry); absent keys give the defaults.
    // Tables edited out of order are put back in order.
    void load(const PropertyFile& file);
    // Writes every entry under those keys.
    void save(PropertyFile& file) const;
    // Reads the bytes of the scrambled file; none (a missing file) or
    // unreadable ones give the defaults.
    void loadFileBytes(const std::vector<unsigned char>& bytes);
    // The bytes of the scrambled file.
    std::vector<unsigned char> fileBytes() const;

    int tableCount() const { return kTableCount; }
    // Whether the points would enter table t (more than its last entry); false for any other t.
    bool accepts(int t, int points) const;
    // Enters a result that accepts() let in: below every entry with as many
    // points or more; the last entry drops out. Characters a property file
    // cannot keep in a name (control characters, quotes, "//") are replaced.
    void insert(int t, int points, const std::string& name);
    // An entry's name and points; "" and 0 outside the tables.
    std::string entryName(int t, int i) const;
    int entryPoints(int t, int i) const;

private:
    static bool valid(int t, int i) { return t >= 0 && t < kTableCount && i >= 0 && i < kEntryCount; }

    std::array<std::array<Entry, kEntryCount>, kTableCount> tables_;
};
