/*
 * Creates scratch folders and moves whole files to and from strings byte for byte, so test
 * programs can build input trees and compare outputs exactly.
 */
#pragma once
// File helpers shared by the test programs.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testfiles {

// A fresh, empty folder under the build's test scratch area.
inline std::filesystem::path freshDir(const std::string& name)
{
    // TINTRA_TEST_TMP comes from the build; removing the folder first clears what an earlier run
    // left there.
    std::filesystem::path dir = std::filesystem::path(TINTRA_TEST_TMP) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // Parent folders are made first so callers can write a deep path in one call; trunc replaces
    // any older content.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file leaves the stream failed, and the result is an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string toString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace testfiles
