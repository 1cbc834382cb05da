// Pack archives: the directory and every entry read back.
#include "core/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The process id keeps parallel fuzzing processes apart. The path is built once, and each
    // input overwrites the same file.
    static const std::string path = "/tmp/tintra-fuzz-pack-" + std::to_string(getpid()) + ".pk";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    FileSystem fs;
    fs.setPassword(FileSystem::kPackPassword);
    if (fs.openPack(path)) {
        for (size_t i = 0; i < fs.entryCount(); ++i) {
            FileData file = fs.read(fs.entryName(i));
            // An entry read back must not be larger than the whole archive given as input.
            if (file.size() > size) __builtin_trap();
        }
    }
    return 0;
}
