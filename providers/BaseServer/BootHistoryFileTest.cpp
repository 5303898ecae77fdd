// The worker's boot-history files: what reads as 0, and a write that replaces
// the file whole or leaves the old one as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "BootHistory.h"
#include "BootHistoryFile.h"
#include "CapturedLog.h"
#include "ScratchDirectory.h"

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

class BootHistoryFile : public ::testing::Test {
protected:
    // Every name resolves inside the fixture's scratch directory, by default the start-up file's
    // name.
    std::string path(const char* name = "QDT-start-up.log") const { return _directory.path(name); }
    void place(const std::string& bytes, const char* name = "QDT-start-up.log")
    {
        // Writes exactly these bytes, replacing any earlier content, so a test can plant short,
        // long or stray files.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string content(const char* name = "QDT-start-up.log") const
    {
        std::ifstream in(path(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The 8 bytes of value in host order, the form writeLogTime stores.
    static std::string stored(int64_t value) { return std::string(reinterpret_cast<const char*>(&value), 8); }

    CapturedLog log;

private:
    ScratchDirectory _directory{"qdt-boot-history-file"};
};

TEST_F(BootHistoryFile, MissingOrShortFileReadsAsZeroAndIsNotCreated)
{
    // A missing file reads as 0 without an error, and reading must not create it.
    EXPECT_EQ(QDT::readLogTime(path(), log.logger), 0);
    EXPECT_FALSE(std::filesystem::exists(path()));
    // Seven of the eight bytes: a short file also reads as 0, and with no log line at all.
    place(stored(1234567).substr(0, 7));
    EXPECT_EQ(QDT::readLogTime(path(), log.logger), 0);
    EXPECT_THAT(log.text(), IsEmpty());

    // Bytes after the first eight are ignored, so the time still reads back as 1234567.
    place(stored(1234567) + "trailing");
    EXPECT_EQ(QDT::readLogTime(path(), log.logger), 1234567);
    EXPECT_THAT(log.text(), HasSubstr("[Info] Last Log Time: " + QDT::timeText(1234567)));
}

TEST_F(BootHistoryFile, UnreadableFileIsLoggedAndReadsAsZero)
{
    // A directory opens read-only but fails on the read, which takes the logged error path.
    std::filesystem::create_directory(path());
    EXPECT_EQ(QDT::readLogTime(path(), log.logger), 0);
    EXPECT_THAT(log.text(), HasSubstr("[Error] Error reading log: Is a directory"));
}

TEST_F(BootHistoryFile, WriteReplacesTheFileWholeWithMode0644)
{
    // The old content is longer than 8 bytes, so a leftover tail would show if the file were
    // rewritten in place; the stale .new must be cleared rather than fail the write.
    place("an older and longer content");
    place("left by a crash", "QDT-start-up.log.new");
    // A negative time checks that the stored value round-trips signed.
    ASSERT_TRUE(QDT::writeLogTime(path(), -5, log.logger));
    EXPECT_EQ(content(), stored(-5));
    EXPECT_EQ(std::filesystem::status(path()).permissions(), std::filesystem::perms(0644));
    EXPECT_FALSE(std::filesystem::exists(path("QDT-start-up.log.new")));
    EXPECT_THAT(log.text(), Not(HasSubstr("[Error]")));
    EXPECT_EQ(QDT::readLogTime(path(), log.logger), -5);
}

TEST_F(BootHistoryFile, WriteReplacesALinkInsteadOfWritingThroughIt)
{
    place("someone else's", "target");
    // Links at both the final and the temporary name point at a foreign file, which must stay as
    // it was.
    std::filesystem::create_symlink(path("target"), path());
    std::filesystem::create_symlink(path("target"), path("QDT-start-up.log.new"));
    ASSERT_TRUE(QDT::writeLogTime(path(), 2000000, log.logger));
    EXPECT_EQ(content("target"), "someone else's");
    // The rename replaces the link itself with a regular file holding the new time.
    EXPECT_FALSE(std::filesystem::is_symlink(path()));
    EXPECT_EQ(content(), stored(2000000));
}

TEST_F(BootHistoryFile, FailedWriteLeavesTheOldFileWhole)
{
    place(stored(1000000));
    // A non-empty directory at the temporary name survives the unlink, so the exclusive open fails
    // with EEXIST and the old time stays.
    std::filesystem::create_directory(path("QDT-start-up.log.new"));
    place("x", "QDT-start-up.log.new/kept");
    EXPECT_FALSE(QDT::writeLogTime(path(), 2000000, log.logger));
    EXPECT_EQ(content(), stored(1000000));
    EXPECT_THAT(log.text(), HasSubstr("[Error] Error opening log file: File exists"));

    // The directory itself is missing: nothing to keep, nothing made.
    EXPECT_FALSE(QDT::writeLogTime(path("absent/QDT-shutdown.log"), 2000000, log.logger));
    EXPECT_THAT(log.text(), HasSubstr("[Error] Error opening log file: No such file or directory"));
}

}  // namespace
