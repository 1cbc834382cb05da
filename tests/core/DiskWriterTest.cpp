// The disk writer: files written on its own thread, the latest contents of
// a path winning, failures reported, nothing queued lost at the end.
#include "core/DiskWriter.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Copies the characters as bytes, which is the form write takes.
std::vector<unsigned char> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

TEST(DiskWriter, WritesTheLatestContentsOfEachPath)
{
    const fs::path dir = testfiles::freshDir("disk_writer_latest");
    DiskWriter writer;
    // Each path is queued 50 times. After finish, only the contents from the last turn may be on
    // disk.
    for (int turn = 0; turn < 50; ++turn) {
        writer.write((dir / "saved.dat").string(), bytesOf("turn " + std::to_string(turn)));
        writer.write((dir / "dx.cfg").string(), bytesOf("level " + std::to_string(turn)));
    }
    ASSERT_TRUE(writer.finish());
    EXPECT_EQ(testfiles::readBytes(dir / "saved.dat"), "turn 49");
    EXPECT_EQ(testfiles::readBytes(dir / "dx.cfg"), "level 49");
    // No file may be left with an extension that starts with ".tmp".
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().extension().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST(DiskWriter, AFailedWriteIsReportedOnceAndTheOthersGoOn)
{
    const fs::path dir = testfiles::freshDir("disk_writer_failure");
    DiskWriter writer;
    // The parent folder "missing" does not exist, so this write fails. The write to top7.tbl that
    // follows must still succeed.
    writer.write((dir / "missing" / "saved.dat").string(), bytesOf("lost"));
    writer.write((dir / "top7.tbl").string(), bytesOf("scores"));
    EXPECT_FALSE(writer.finish());
    EXPECT_EQ(testfiles::readBytes(dir / "top7.tbl"), "scores");
    // A failure is returned by one finish only. A later finish with nothing new failing returns
    // true.
    EXPECT_TRUE(writer.finish()) << "the failure was reported already";
}

TEST(DiskWriter, WhatIsQueuedAtTheEndIsWritten)
{
    const fs::path dir = testfiles::freshDir("disk_writer_end");
    {
        // The writer is destroyed at the end of this block without a call to finish. All five
        // queued files must still be on disk afterwards.
        DiskWriter writer;
        for (int i = 0; i < 5; ++i)
            writer.write((dir / ("file" + std::to_string(i))).string(), bytesOf(std::to_string(i)));
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(testfiles::readBytes(dir / ("file" + std::to_string(i))), std::to_string(i));
}

}  // namespace
