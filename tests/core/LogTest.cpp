/*
 * Tests Log: opening empties the file, each write appends one formatted line, a prefix set later
 * applies to the lines after it, and a failed open turns every later call into a no-op.
 */
#include "core/Log.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(Log, OpenEmptiesAndEveryLineIsAppended)
{
    const auto path = testfiles::freshDir("log") / "game.log";
    testfiles::writeBytes(path, "left over from the last run\n");
    Log log;
    ASSERT_TRUE(log.open(path.string()));
    EXPECT_EQ(testfiles::readBytes(path), "");

    // Writes are printf-style, and the format "%05.1f%%" turns 12.25 into 012.2, padded with zeros
    // to five characters.
    log.write("level %d of %s", 3, "classic");
    log.setPrefix("tintra: ");
    log.write("%05.1f%%", 12.25);
    // Closing appends its own "Closing Log" line, and that line carries the current prefix too.
    log.close();
    EXPECT_EQ(testfiles::readBytes(path), "level 3 of classic\ntintra: 012.2%\ntintra: Closing Log\n");

    // A second start empties the file and drops the prefix.
    ASSERT_TRUE(log.open(path.string()));
    log.close();
    EXPECT_EQ(testfiles::readBytes(path), "Closing Log\n");
}

TEST(Log, UnwritablePlaceMeansNoLog)
{
    const auto path = testfiles::freshDir("log_missing") / "no" / "game.log";
    Log log;
    // The parent folder does not exist, so open fails and no file is ever created.
    EXPECT_FALSE(log.open(path.string()));
    log.write("ignored");
    log.close();
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
