#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The whole bytes of one data file, as read by FileSystem::read. The record
// owns its bytes. A file found nowhere gives an empty record (found false,
// data() null, size() 0), which every caller can handle without testing.
struct FileData {
    std::vector<uint8_t> bytes;
    uint32_t offset = 0;     // position of the data in the pack; 0 for loose files
    char scrambled = 'n';    // 'y' when the pack stores it scrambled with the password
    bool found = false;      // false when neither the pack nor the disk had the file

    const uint8_t* data() const { return bytes.empty() ? nullptr : bytes.data(); }
    uint32_t size() const { return static_cast<uint32_t>(bytes.size()); }
    std::string text() const { return std::string(bytes.begin(), bytes.end()); }
};
