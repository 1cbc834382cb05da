// tintra-mkdata: makes the complete data of the game and packs it into
// OUT/data/data.pk. Deterministic: the same program writes the same bytes.
// It never touches the player's state files.
#include "Content.h"
#include "Icon.h"
#include "core/FileSystem.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class PackSink final : public ContentSink {
public:
    explicit PackSink(std::string looseDir) : looseDir_(std::move(looseDir)) {}

    void add(const std::string& name, std::vector<uint8_t> bytes, bool scramble) override
    {
        if (!looseDir_.empty()) {
            fs::path path = fs::path(looseDir_) / name;
            fs::create_directories(path.parent_path());
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        pack_.addData(name, std::move(bytes), scramble);
        ++count_;
    }

    FileSystem& pack() { return pack_; }
    int count() const { return count_; }

private:
    FileSystem pack_;
    std::string looseDir_;
    int count_ = 0;
};

int usage()
{
    std::fprintf(stderr, "usage: tintra-mkdata --out GAME_DIR [--loose DIR] [--preview DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string out, loose, preview;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) return usage();
        if (arg == "--out") out = argv[++i];
        else if (arg == "--loose") loose = argv[++i];
        else if (arg == "--preview") preview = argv[++i];
        else return usage();
    }
    if (out.empty()) return usage();

    PackSink sink(loose);
    sink.pack().setPassword(FileSystem::kPackPassword);
    addLevelContent(sink);
    addArtContent(sink);
    addAudioContent(sink);

    std::error_code ec;
    fs::create_directories(fs::path(out) / "data", ec);
    const std::string packPath = (fs::path(out) / "data" / "data.pk").string();
    if (!sink.pack().writePack(packPath)) {
        std::fprintf(stderr, "tintra-mkdata: cannot write %s\n", packPath.c_str());
        return 1;
    }
    if (!writeIcon(out)) std::fprintf(stderr, "tintra-mkdata: cannot write the icon\n");
    std::printf("tintra-mkdata: %d files packed into %s\n", sink.count(), packPath.c_str());
    return 0;
}
