#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

class FileSystem;
class Random;

// The key/value text store behind every text file of the game: settings,
// layouts, game configuration, sprite descriptions, saved game, high scores.
// Keys are plain byte strings ("gamedata.level_num" is one key), sorted
// byte-wise. Files may be scrambled with a key chosen by the caller; an empty
// key means plain text.
class PropertyFile {
public:
    // Reads a file through the file system (pack first, then disk) and parses it.
    bool load(FileSystem& fs, const std::string& name, bool clear, std::string_view key = {});
    // Reads a file straight from disk; false (map unchanged) if it cannot be opened.
    bool loadFromDisk(const std::string& path, bool clear, std::string_view key = {});
    // Unscrambles (when a key is given), blanks comments and reads the pairs. Always true.
    bool parse(const void* bytes, size_t size, bool clear, std::string_view key = {});
    // Writes the whole map, atomically (temporary file renamed into place).
    // A failure leaves any old file untouched; the game ignores the result.
    bool save(const std::string& path, std::string_view key = {}) const;
    // The bytes save() writes: the text, scrambled when a key is given.
    std::vector<unsigned char> bytes(std::string_view key = {}) const;
    // Empties the map.
    void clear() { values_.clear(); }

    std::string getString(const std::string& key, const std::string& def) const;
    int getInt(const std::string& key, int def) const;
    bool getBool(const std::string& key, bool def) const;
    float getFloat(const std::string& key, float def) const;
    void setString(const std::string& key, const std::string& value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    const std::map<std::string, std::string>& values() const { return values_; }

    // The text save() writes, before any scrambling.
    std::string text() const;

    // Conversions of fetched strings, as the loaders of sprites, layouts and
    // settings use them ("%d", "%d" not zero, "%f"). Non-numbers give 0.
    static int toInt(const std::string& value);
    static bool toBool(const std::string& value);
    static float toFloat(const std::string& value);

    // The scrambled form of a text: one byte longer (rotation byte first).
    // The rotation comes from a generator of its own, seeded from the clock,
    // so saving a file never moves the game's random sequence.
    static std::vector<unsigned char> scramble(std::string_view text, std::string_view key);
    // The same with the rotation drawn from `random`.
    static std::vector<unsigned char> scramble(std::string_view text, std::string_view key, Random& random);
    // The text back from its scrambled form (empty for an empty input).
    static std::string unscramble(const void* bytes, size_t size, std::string_view key);

    // The game's three fixed keys.
    static constexpr std::string_view kSettingsKey = "qvz";
    static constexpr std::string_view kSavedGameKey = "storedrun!&*";
    static constexpr std::string_view kHighScoresKey = "zxmrtb&^&2718";

private:
    std::map<std::string, std::string> values_;
};
