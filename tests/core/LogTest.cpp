#include "core/Log.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(Log, OpenEmptiesAndEveryLineIsAppended)
{
    const auto path = testfiles::freshDir("log") / "game.log";
    testfiles::writeBytes(path, "left over from the last run\n");
    ASSERT_TRUE(Log::open(path.string()));
    EXPECT_EQ(testfiles::readBytes(path), "");

    Log::write("level %d of %s", 3, "classic");
    Log::setPrefix("tintra: ");
    Log::write("%05.1f%%", 12.25);
    Log::close();
    EXPECT_EQ(testfiles::readBytes(path), "level 3 of classic\ntintra: 012.2%\ntintra: Closing Log\n");

    // A second start empties the file and drops the prefix.
    ASSERT_TRUE(Log::open(path.string()));
    Log::close();
    EXPECT_EQ(testfiles::readBytes(path), "Closing Log\n");
}

TEST(Log, UnwritablePlaceMeansNoLog)
{
    const auto path = testfiles::freshDir("log_missing") / "no" / "game.log";
    EXPECT_FALSE(Log::open(path.string()));
    Log::write("ignored");
    Log::close();
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
