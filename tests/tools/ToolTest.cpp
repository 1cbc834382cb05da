/*
 * Runs the built tintra-tool as a shell command and checks its pack and props commands. The checks
 * cover the exit status, stdout and a one-line stderr, and whether the game's FileSystem and
 * PropertyFile read what the tool wrote. tool() collects stdout through a popen pipe and stderr
 * through a file kept per process. Tests quote every path with q before pasting it into the
 * command. Folders are compared as whole maps built by tree. Each test works in a fresh scratch
 * folder of its own name.
 */
#include "core/FileSystem.h"
#include "core/PropertyFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testfiles::readBytes;
using testfiles::writeBytes;

// status keeps -1 when popen fails or the tool ended without a normal exit.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built tintra-tool with the given (shell-quoted) arguments.
Result tool(const std::string& arguments)
{
    // ctest runs tests in parallel processes: each keeps its own stderr file.
    const fs::path errFile = fs::path(TINTRA_TEST_TMP) / ("tool-stderr-" + std::to_string(getpid()) + ".txt");
    // The arguments go into the shell line as they are, so each caller quotes its paths with q;
    // only stderr goes to the file, stdout stays on the pipe.
    const std::string command = std::string("'") + TINTRA_GAME_DIR + "/tintra-tool' " + arguments + " 2>'" +
                                errFile.string() + "'";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    // fread with an explicit count keeps binary output and NUL bytes; the loop ends at end of
    // stream.
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, got);
    // pclose returns the wait status, decoded with the wait macros; a tool killed by a signal
    // reports -1.
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // The shell's 2> truncates the file on each call, so it holds only this run's stderr.
    result.err = readBytes(errFile);
    return result;
}

std::string q(const fs::path& p) { return "'" + p.string() + "'"; }

// Every regular file under dir, by relative path, with its bytes.
std::map<std::string, std::string> tree(const fs::path& dir)
{
    // Keys are relative paths with forward slashes, sorted by the map; only regular files count,
    // so empty folders do not affect the comparison.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), dir).generic_string()] = readBytes(entry.path());
    return files;
}

TEST(ToolPack, CreateListExtractRoundTripsWithScrambledEntries)
{
    const fs::path root = testfiles::freshDir("tool_pack");
    const fs::path src = root / "src";
    std::string binary;
    // Since 7 and 256 share no factor, the first 256 bytes take every byte value, NUL included, so
    // the round trip must be binary-safe.
    for (int i = 0; i < 3000; ++i) binary += static_cast<char>((i * 7) & 0xFF);
    writeBytes(src / "dat" / "game.txt", "lives 3\n");
    writeBytes(src / "dat" / "Levels" / "Lev001.raw", binary);
    writeBytes(src / "mui" / "font.bin", "plain font");
    // A zero-length file checks that an empty entry survives create, list and extract.
    writeBytes(src / "wav" / "empty.wav", "");

    const fs::path pack = root / "data.pk";
    Result created = tool("pack create " + q(pack) + " " + q(src) + " --scramble 'dat/*' --scramble '*.bin'");
    ASSERT_EQ(created.status, 0) << created.err;
    EXPECT_EQ(created.err, "");

    Result listed = tool("pack list " + q(pack));
    ASSERT_EQ(listed.status, 0) << listed.err;
    // Each listing line is path, size in bytes and scrambled flag, sorted by path.
    EXPECT_EQ(listed.out,
              "dat/Levels/Lev001.raw 3000 y\n"
              "dat/game.txt 8 y\n"
              "mui/font.bin 10 y\n"
              "wav/empty.wav 0 n\n");
    // The plain text of game.txt must not appear anywhere in the pack bytes.
    EXPECT_EQ(readBytes(pack).find("lives 3"), std::string::npos);

    Result extracted = tool("pack extract " + q(pack) + " " + q(root / "out"));
    ASSERT_EQ(extracted.status, 0) << extracted.err;
    EXPECT_EQ(tree(root / "out"), tree(src));

    // The game's reader finds the entries with any letter case and either slash.
    FileSystem reader;
    // A pack made without --password must open in the game with FileSystem::kPackPassword.
    reader.setPassword(FileSystem::kPackPassword);
    ASSERT_TRUE(reader.openPack(pack.string()));
    for (const char* name : {"dat/levels/lev001.raw", "DAT\\LEVELS\\LEV001.RAW", "Dat/Levels\\Lev001.Raw"})
        EXPECT_EQ(reader.read(name).text(), binary) << name;
    EXPECT_EQ(reader.read("MUI\\Font.BIN").text(), "plain font");
}

TEST(ToolPack, PasswordOptionIsUsedForScrambledEntries)
{
    const fs::path root = testfiles::freshDir("tool_password");
    writeBytes(root / "src" / "secret.txt", "the secret text");
    const fs::path pack = root / "p.pk";
    ASSERT_EQ(tool("pack create " + q(pack) + " " + q(root / "src") + " --scramble '*' --password hunter2").status, 0);

    ASSERT_EQ(tool("pack extract " + q(pack) + " " + q(root / "right") + " --password hunter2").status, 0);
    EXPECT_EQ(readBytes(root / "right" / "secret.txt"), "the secret text");
    // Extracting with the wrong password still exits 0; only the bytes differ from the original.
    ASSERT_EQ(tool("pack extract " + q(pack) + " " + q(root / "wrong")).status, 0);
    EXPECT_NE(readBytes(root / "wrong" / "secret.txt"), "the secret text");
}

TEST(ToolPack, ExtractRefusesNamesThatLeaveTheFolder)
{
    const fs::path root = testfiles::freshDir("tool_escape");
    const struct {
        std::string name;
        bool safe;
    } cases[] = {
        {"../evil.txt", false}, {"/tmp/evil.txt", false},  {"a/../../evil.txt", false},
        {"a\\..\\..\\evil.txt", false}, {"\\evil.txt", false}, {"..", false},
        {"..not-parent.txt", true}, {"a\\b.txt", true},
    };
    for (const auto& c : cases) {
        FileSystem packer;
        // Entries are added unscrambled, so extraction needs no password, and ok.txt comes before
        // the bad name.
        packer.addData("ok.txt", {'o', 'k'}, false);
        packer.addData(c.name, {'x'}, false);
        const fs::path pack = root / "p.pk";
        ASSERT_TRUE(packer.writePack(pack.string()));
        const fs::path out = root / "out" / "inner";
        // The output folder is removed each round; for a refused name it must not exist
        // afterwards, so not even ok.txt may be written.
        fs::remove_all(root / "out");
        Result r = tool("pack extract " + q(pack) + " " + q(out));
        if (c.safe) {
            EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
            continue;
        }
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_NE(r.err.find("refusing entry"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(root / "out")) << c.name;
    }
    // The absolute-path case must not have written outside the scratch folder either.
    EXPECT_FALSE(fs::exists("/tmp/evil.txt"));
}

TEST(ToolProps, EncodeDecodeRoundTripsWithEveryKey)
{
    const fs::path root = testfiles::freshDir("tool_props");
    // The second line has a quoted value with a space, which PropertyFile must read back whole.
    const std::string text = "gamedata.level_num 4\ntop7.rec_name000000 \"Nemo Fish\"\nm_music_volume 70\n";
    writeBytes(root / "plain.txt", text);
    const struct {
        const char* argument;
        std::string_view key;
    } keys[] = {{"settings", PropertyFile::kSettingsKey},
                {"savedgame", PropertyFile::kSavedGameKey},
                {"highscores", PropertyFile::kHighScoresKey},
                {"'my key'", "my key"}};
    for (const auto& k : keys) {
        const fs::path scrambled = root / "scrambled.dat";
        Result enc = tool("props encode " + q(root / "plain.txt") + " " + q(scrambled) + " --key " + k.argument);
        ASSERT_EQ(enc.status, 0) << enc.err;
        // The encoded file is always one byte longer than the text.
        EXPECT_EQ(fs::file_size(scrambled), text.size() + 1) << k.argument;
        // Skipping the first byte compares the rest with the text, which must not come out
        // unchanged.
        EXPECT_NE(readBytes(scrambled).substr(1), text);

        Result dec = tool("props decode " + q(scrambled) + " --key " + k.argument);
        ASSERT_EQ(dec.status, 0) << dec.err;
        EXPECT_EQ(dec.out, text) << k.argument;

        // The game reads what the tool wrote.
        PropertyFile props;
        ASSERT_TRUE(props.loadFromDisk(scrambled.string(), true, k.key));
        EXPECT_EQ(props.getString("top7.rec_name000000", ""), "Nemo Fish");
    }
}

TEST(Tool, BadInputGivesOneLineAndAStatus)
{
    const fs::path root = testfiles::freshDir("tool_bad");
    // Status 2 means a usage error (unknown command, missing argument or option); status 1 means a
    // file that is missing, unreadable or not a valid pack.
    writeBytes(root / "notpack.bin", "XX" + std::string(10, '\0'));
    writeBytes(root / "cut.pk", std::string("LB\x01\x00\x00\x00\x05\x00\x00\x00" "ab", 12));
    writeBytes(root / "file.txt", "x");
    const struct {
        std::string arguments;
        int status;
    } cases[] = {
        {"frobnicate", 2},
        {"pack", 2},
        {"pack list", 2},
        {"pack list " + q(root / "missing.pk"), 1},
        {"pack list " + q(root / "notpack.bin"), 1},
        {"pack list " + q(root / "cut.pk"), 1},
        {"pack list " + q(root / "cut.pk") + " --password x", 2},
        {"pack extract " + q(root / "cut.pk") + " " + q(root / "o"), 1},
        {"pack create " + q(root / "o.pk") + " " + q(root / "nodir"), 1},
        {"pack create " + q(root / "o.pk") + " " + q(root / "file.txt"), 1},
        {"pack create " + q(root / "o.pk") + " " + q(root) + " --scramble", 2},
        {"props", 2},
        {"props decode " + q(root / "file.txt"), 2},
        {"props decode " + q(root / "file.txt") + " --key ''", 2},
        {"props decode " + q(root / "missing") + " --key settings", 1},
        {"props encode " + q(root / "missing") + " " + q(root / "o.dat") + " --key settings", 1},
        {"props encode " + q(root / "file.txt") + " " + q(root / "no" / "o.dat") + " --key settings", 1},
        {"props encode " + q(root / "file.txt") + " --key settings", 2},
    };
    for (const auto& c : cases) {
        Result r = tool(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments;
        ASSERT_FALSE(r.err.empty()) << c.arguments;
        // The only newline is the last character, so stderr is exactly one line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.arguments << ": " << r.err;
    }
    // Without a command the whole usage is shown.
    EXPECT_EQ(tool("").status, 2);
}

TEST(ToolProps, EmptyTextEncodesToAnEmptyFile)
{
    const fs::path root = testfiles::freshDir("tool_props_empty");
    writeBytes(root / "empty.txt", "");
    ASSERT_EQ(tool("props encode " + q(root / "empty.txt") + " " + q(root / "e.dat") + " --key savedgame").status, 0);
    // Empty text gives zero bytes, not the one extra byte a non-empty file gets.
    EXPECT_EQ(fs::file_size(root / "e.dat"), 0u);
    Result dec = tool("props decode " + q(root / "e.dat") + " --key savedgame");
    EXPECT_EQ(dec.status, 0);
    EXPECT_EQ(dec.out, "");
}

}  // namespace
