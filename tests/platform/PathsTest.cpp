// Where the program and its user's files live, as SDL would answer on Linux.
#include "platform/Paths.h"
#include "support/EnvVar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

TEST(Paths, ExecutableDirHoldsTheRunningProgram)
{
    // executableDir ends in a slash, so the test binary's own file name, test_platform, is
    // appended directly to find the running program there.
    const std::string dir = platform::Paths::executableDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(dir + "test_platform")) << dir;
}

TEST(Paths, UserDataDirIsMadeUnderXdgDataHomeOrElseUnderHome)
{
    // Removing the scratch root first keeps directories left by an earlier run from making the
    // is_directory checks pass.
    const std::filesystem::path root = std::filesystem::path(TINTRA_TEST_TMP) / "paths";
    std::filesystem::remove_all(root);
    const std::string xdg = (root / "xdg").string(), home = (root / "home").string();
    {
        EnvVar x("XDG_DATA_HOME", xdg.c_str());
        EnvVar h("HOME", home.c_str());
        // With both variables set, XDG_DATA_HOME wins, and the call itself must create the tintra
        // directory.
        EXPECT_EQ(platform::Paths::userDataDir(), xdg + "/tintra/");
        EXPECT_TRUE(std::filesystem::is_directory(xdg + "/tintra"));
    }
    {
        // With XDG_DATA_HOME given as null, the answer falls back to .local/share under HOME,
        // again created by the call.
        EnvVar x("XDG_DATA_HOME", nullptr);
        EnvVar h("HOME", home.c_str());
        EXPECT_EQ(platform::Paths::userDataDir(), home + "/.local/share/tintra/");
        EXPECT_TRUE(std::filesystem::is_directory(home + "/.local/share/tintra"));
    }
    {
        EnvVar x("XDG_DATA_HOME", nullptr);
        EnvVar h("HOME", nullptr);
        // With neither variable, the result is an empty string.
        EXPECT_EQ(platform::Paths::userDataDir(), "");
    }
    std::filesystem::remove_all(root);
}

}  // namespace
