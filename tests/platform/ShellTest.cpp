// Opening a web page through the desktop's opener, found on the PATH: a
// stand-in opener shows what the game hands over and how it learns of failure.
#include "platform/Shell.h"
#include "support/EnvVar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::path(TINTRA_TEST_TMP) / "shell-opener";
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // An opener that notes its argument and ends with `exitCode`.
    void makeOpener(int exitCode)
    {
        const fs::path opener = dir_ / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (dir_ / "asked").string() << "'\nexit "
                              << exitCode << "\n";
        fs::permissions(opener, fs::perms::owner_all);
    }
    std::string asked() const
    {
        std::ifstream in(dir_ / "asked");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir_;
};

TEST_F(ShellTest, TheOpenersAnswerIsTheResult)
{
    // xdg-open ends with 3 when it finds no tool to open the address with.
    const struct {
        bool openerThere;
        int exitCode;
        bool opened;
    } cases[] = {{true, 0, true}, {true, 3, false}, {false, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.openerThere ? "opener ending with " + std::to_string(c.exitCode) : "no opener"));
        fs::remove(dir_ / "xdg-open");
        fs::remove(dir_ / "asked");
        if (c.openerThere) makeOpener(c.exitCode);
        const EnvVar path("PATH", dir_.c_str());
        EXPECT_EQ(platform::Shell::openUrl("https://tintra.example.org/gifts"), c.opened);
        if (c.openerThere) {
            EXPECT_EQ(asked(), "https://tintra.example.org/gifts");
        }
    }
}

} // namespace
