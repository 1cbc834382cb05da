#pragma once
#include "core/FileData.h"

#include <cstdint>
#include <string>
#include <vector>

// Reads the game's data files: pack archive ("LB" format) first, then loose
// files on disk. Entry names are matched without regard to letter case or to
// the kind of slash. The program owns its file systems and hands them to
// whatever reads the game's data.
class FileSystem {
public:
    // The pack password the game uses for its scrambled entries.
    static constexpr const char* kPackPassword = "vaultpw19283%%%%^&%^open";

    // Sets the key of scrambled entries.
    void setPassword(const std::string& password);
    // Reads a pack's directory; false (directory kept) if missing or not a pack.
    bool openPack(const std::string& path);
    // The whole file: the first matching pack entry, else the lower-cased loose file.
    FileData read(const std::string& name) const;
    // The first matching pack entry only (found false when the pack has none).
    FileData readPacked(const std::string& name) const;

    // Appends a disk file as an entry; false if it cannot be read.
    bool addFile(const std::string& diskPath, const std::string& entryName, bool scramble);
    // Appends bytes held in memory as an entry.
    void addData(const std::string& entryName, std::vector<uint8_t> bytes, bool scramble);
    // Writes every entry in the pack format; false if the file cannot be written.
    bool writePack(const std::string& path) const;

    // Directory access (pack listing tools and tests).
    size_t entryCount() const { return names_.size(); }
    const std::string& entryName(size_t i) const { return names_[i]; }
    // The entry's name as the pack (or addFile/addData) spells it, case kept.
    const std::string& entryStoredName(size_t i) const { return entries_[i].originalName; }
    uint32_t entrySize(size_t i) const { return entries_[i].size; }
    char entryFlag(size_t i) const { return entries_[i].scrambled; }
    // The bytes of entry i, unscrambled; found false if the pack cannot be read.
    FileData readEntry(size_t i) const;

    // XORs data with the password's two-pass table; applying it twice restores the data.
    static void scramble(uint8_t* data, size_t size, const std::string& password);

    // Entry names must be shorter than this; openPack rejects longer ones.
    static constexpr uint32_t kMaxNameLength = 100;

    // Reads a whole regular disk file; false if it cannot be opened or read.
    static bool readDiskFile(const std::string& path, std::vector<uint8_t>& bytes);
    // Writes a disk file atomically: a temporary file next to it is renamed
    // over the target only once every byte is on disk. On failure the old
    // file, if any, is left untouched.
    static bool writeDiskFile(const std::string& path, const void* data, size_t size);
    // The same for a whole buffer.
    static bool writeDiskFile(const std::string& path, const std::vector<unsigned char>& bytes)
    {
        return writeDiskFile(path, bytes.data(), bytes.size());
    }

private:
    struct Entry {
        uint32_t size = 0;
        uint32_t offset = 0;
        char scrambled = 'n';
        bool inMemory = false;          // added by addFile/addData rather than read from the pack
        std::vector<uint8_t> pending;   // bytes of entries added in memory, not yet written
        std::string originalName;       // name as given to addFile/addData
    };
    std::vector<Entry> entries_;
    std::vector<std::string> names_;    // lower case, parallel to entries_
    std::string packPath_;
    std::string password_;
};
