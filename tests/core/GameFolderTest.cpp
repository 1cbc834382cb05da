// The game reads its data from the build folder next to the program, or from
// the installed data folder beside the program's prefix, wherever that tree
// was unpacked.
#include "core/GameFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(GameFolder, FindsThePackNextToTheProgramOrInTheInstalledTree)
{
    const struct {
        const char* what;
        const char* program;            // the program's folder below the root
        std::vector<const char*> packs;  // folders below the root holding data/data.pk
        const char* expected;           // the game folder below the root
    } cases[] = {
        {"build folder", "build/game", {"build/game"}, "build/game/"},
        {"installed game", "usr/games", {"usr/share/games/tintra"}, "usr/share/games/tintra/"},
        {"a program in usr/bin", "usr/bin", {"usr/share/games/tintra"}, "usr/share/games/tintra/"},
        {"the build folder wins", "usr/games", {"usr/games", "usr/share/games/tintra"}, "usr/games/"},
        {"no pack anywhere: the program's folder", "usr/games", {}, "usr/games/"},
        {"another game's data is not ours", "usr/games", {"usr/share/games/other"}, "usr/games/"},
    };
    for (const auto& c : cases) {
        const fs::path root = testfiles::freshDir("game_folder");
        fs::create_directories(root / c.program);
        for (const char* dir : c.packs) testfiles::writeBytes(root / dir / "data" / "data.pk", "LB");
        const std::string programDir = (root / c.program).string() + "/";
        EXPECT_EQ(GameFolder::find(programDir), (root / c.expected).string()) << c.what;
        EXPECT_EQ(GameFolder::packPath(programDir), (root / c.expected / "data" / "data.pk").string()) << c.what;
        // The folder as SDL may give it, without the closing slash.
        EXPECT_EQ(GameFolder::find((root / c.program).string()), (root / c.expected).string()) << c.what;
    }
}

TEST(GameFolder, AFolderNamedLikeThePackIsNoPack)
{
    const fs::path root = testfiles::freshDir("game_folder_dir");
    fs::create_directories(root / "usr/games");
    fs::create_directories(root / "usr/share/games/tintra/data/data.pk");
    EXPECT_EQ(GameFolder::find((root / "usr/games/").string()), (root / "usr/games/").string());
}

TEST(GameFolder, AnUnknownProgramFolderMeansTheCurrentFolder)
{
    EXPECT_EQ(GameFolder::find(""), "");
    EXPECT_EQ(GameFolder::packPath(""), "data/data.pk");
}

}  // namespace
