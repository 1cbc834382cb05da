// The Debian package of the build (as scripts/package makes it for players),
// unpacked into a scratch root: every file where a Debian game keeps it, the
// game started from there by a player with no data folder yet reaches the
// main menu and ends with 0, and its tool finds the installed levels.
#include "e2e/Desktop.h"
#include "e2e/Looks.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path kBuildDir = fs::path(TINTRA_GAME_DIR).parent_path();

// The package of the build as it is now, made by CPack into `dir`; the
// .deb's path, or an empty path with the packer's output in `log`.
fs::path makePackage(const fs::path& dir, std::string& log)
{
    int status = 0;
    log = e2e::run("cd " + e2e::shellQuoted(kBuildDir.string()) + " && cpack -G DEB -B " +
                       e2e::shellQuoted(dir.string()) + " 2>&1",
                   &status);
    if (status != 0) return {};
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("tintra_", 0) == 0 && entry.path().extension() == ".deb") return entry.path();
    }
    return {};
}

class InstalledPackage : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (e2e::kSanitized) GTEST_SKIP() << "the main suite checks the package";
        scratch = testfiles::freshDir("e2e_installed_package_" + std::to_string(getpid()));
        std::string log;
        const fs::path deb = makePackage(scratch / "package", log);
        ASSERT_FALSE(deb.empty()) << "no package: " << log;
        root = scratch / "root";
        int status = 0;
        const std::string out =
            e2e::run("dpkg -x " + e2e::shellQuoted(deb.string()) + " " + e2e::shellQuoted(root.string()) + " 2>&1", &status);
        ASSERT_EQ(status, 0) << out;
    }

    void TearDown() override
    {
        if (!HasFailure() && !IsSkipped() && !scratch.empty()) fs::remove_all(scratch);
    }

    fs::path scratch, root;
};

TEST_F(InstalledPackage, EveryFileWhereADebianGameKeepsIt)
{
    const char* const files[] = {
        "usr/games/tintra",
        "usr/games/tintra-tool",
        "usr/share/games/tintra/data/data.pk",
        "usr/share/games/tintra/data/data2x.pk",
        "usr/share/applications/org.example.tintra.desktop",
        "usr/share/metainfo/org.example.tintra.metainfo.xml",
        "usr/share/icons/hicolor/16x16/apps/tintra.png",
        "usr/share/icons/hicolor/32x32/apps/tintra.png",
        "usr/share/icons/hicolor/48x48/apps/tintra.png",
        "usr/share/icons/hicolor/64x64/apps/tintra.png",
        "usr/share/icons/hicolor/128x128/apps/tintra.png",
        "usr/share/icons/hicolor/256x256/apps/tintra.png",
        "usr/share/icons/hicolor/scalable/apps/tintra.svg",
        "usr/share/man/man6/tintra.6.gz",
        "usr/share/man/man6/tintra-tool.6.gz",
        "usr/share/doc/tintra/copyright",
        "usr/share/doc/tintra/changelog.gz",
    };
    for (const char* file : files) EXPECT_TRUE(fs::is_regular_file(root / file)) << file;
    // Nothing of the build folder and nothing a player writes.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name != "dx.cfg" && name != "game.log" && name.rfind("test_", 0) != 0) << entry.path();
    }
}

// The store pages show the pictures of the README: every screenshot the
// metadata names is one of docs/screenshots/ and the README shows it.
TEST(PackageMetadata, ScreenshotsAreTheReadmePictures)
{
    const std::string metainfo = testfiles::readBytes(kBuildDir / "packaging/org.example.tintra.metainfo.xml");
    const std::string readme = testfiles::readBytes(fs::path(TINTRA_SOURCE_DIR) / "README.md");
    const std::regex image("<image>[^<]*/([^/<]+\\.png)</image>");
    int count = 0;
    for (auto it = std::sregex_iterator(metainfo.begin(), metainfo.end(), image); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        ++count;
        EXPECT_TRUE(fs::is_regular_file(fs::path(TINTRA_SOURCE_DIR) / "docs/screenshots" / name)) << name;
        EXPECT_NE(readme.find("docs/screenshots/" + name), std::string::npos) << name;
    }
    EXPECT_GE(count, 1) << metainfo;
}

TEST_F(InstalledPackage, GameStartsFromTheUnpackedTreeAndQuits)
{
    if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0)
        GTEST_SKIP() << "needs Xvfb and xdotool";
    fs::create_directories(scratch / "screen");
    e2e::Desktop desktop(800, 600, (scratch / "screen").string());
    ASSERT_TRUE(desktop.ok()) << "no private X server";
    std::ofstream((scratch / "alsoft.conf").string()) << "[general]\ndrivers = null\n";
    // A player who never played: an empty data folder, started from "/".
    const fs::path home = scratch / "home";
    e2e::GameRun game((root / "usr/games/tintra").string(), home.string(), (scratch / "alsoft.conf").string(),
                      (scratch / "game.out").string(), desktop.screenFile());
    ASSERT_TRUE(game.start()) << "no window: " << testfiles::readBytes(scratch / "game.out");
    ASSERT_FALSE(game.waitFor(e2e::looks::mainMenu, 30000).empty())
        << "no main menu: the installed game did not find its data; " << testfiles::readBytes(scratch / "game.out");
    // Docks and task bars tie the window to the desktop entry (and its icon) by the window's class.
    const std::string entry = testfiles::readBytes(root / "usr/share/applications/org.example.tintra.desktop");
    std::smatch wmClass;
    ASSERT_TRUE(std::regex_search(entry, wmClass, std::regex("\nStartupWMClass=([^\n]+)"))) << entry;
    EXPECT_NE(e2e::run("xdotool search --class '^" + wmClass[1].str() + "$' 2>/dev/null"), "")
        << "no window of class " << wmClass[1];
    // Escape on the main menu ends the program.
    game.key("Escape");
    EXPECT_EQ(game.waitForExit(15000), 0) << testfiles::readBytes(scratch / "game.out");
    EXPECT_TRUE(fs::is_regular_file(home / "tintra/data/dx.cfg")) << "the settings went elsewhere";

    // The tool finds the installed levels without being told where they are.
    int status = 0;
    const std::string out = e2e::run(
        "cd / && " + e2e::shellQuoted((root / "usr/games/tintra-tool").string()) + " arena --levels 1-1 --games 1 2>&1",
        &status);
    EXPECT_EQ(status, 0) << out;
}

}  // namespace
