/*
 * Tests readBootHistory against login accounting files built record by record in a scratch
 * directory. The cases are a table of record sequences with the three times each must give, a file
 * cut short in its last record, and a missing file. loginRecords lays out the type, user and
 * seconds at the offsets LoginRecord reads, so the cases control exactly the fields the reader
 * looks at.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BootHistory.h"
#include "CapturedLog.h"
#include "ScratchDirectory.h"

namespace {

struct Record {
    int16_t type;
    const char* user;
    int32_t seconds;
};

// Login records as the C library writes them (384 bytes each).
std::string loginRecords(const std::vector<Record>& records)
{
    std::string bytes;
    for (const Record& r : records) {
        std::string record(384, '\0');
        memcpy(&record[0], &r.type, sizeof r.type);
        // The user field is 32 bytes; a longer name is cut there and, like a 32-byte one, left
        // unterminated.
        memcpy(&record[44], r.user, std::min<size_t>(strlen(r.user), 32));
        memcpy(&record[340], &r.seconds, sizeof r.seconds);
        bytes += record;
    }
    return bytes;
}

class BootHistoryFile : public ::testing::Test {
protected:
    std::string write(const std::string& bytes)
    {
        const std::string path = _directory.path("wtmp");
        // Truncating on each call lets one path serve every case of the table.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }
    // A path under a subdirectory the test never makes, so the open fails with ENOENT.
    std::string missing() const { return _directory.path("var/log/wtmp"); }

    CapturedLog log;

private:
    ScratchDirectory _directory{"qdt-boot-history"};
};

// Type values of the login records; BootTime, 2, is the only one the reader tests for.
const int16_t BootTime = 2, RunLevel = 1, UserProcess = 7, DeadProcess = 8;

TEST_F(BootHistoryFile, LastBootAndShutdownRecordsWin)
{
    const struct {
        const char* what;
        std::vector<Record> records;
        time_t lastBoot, previousBoot, shutdown;
    } cases[] = {
        {"empty file", {}, 0, 0, 0},
        {"two boots give the later",
         {{BootTime, "reboot", 1000}, {UserProcess, "root", 1500}, {BootTime, "reboot", 2000}},
         2000, 1000, 0},
        {"a shutdown record of any type",
         {{BootTime, "reboot", 1000}, {RunLevel, "shutdown", 1800}, {DeadProcess, "shutdown", 1900}},
         1000, 0, 1900},
        {"only the first 8 bytes of the user name",
         {{UserProcess, "shutdownd", 2500}, {UserProcess, "shutdow", 2600}},
         0, 0, 2500},
        {"no boot record leaves the boot time 0", {{RunLevel, "shutdown", 700}}, 0, 0, 700},
        {"a boot record named shutdown is both",
         {{BootTime, "shutdown", 3000}}, 3000, 0, 3000},
        {"times before 1970 are read signed", {{BootTime, "reboot", -5}}, -5, 0, 0},
    };
    // Each case rewrites the file and reads it afresh. The boots at 1000 and 2000 move 1000 into
    // previousBoot when 2000 arrives. "shutdownd" matches because only its first 8 bytes are
    // compared, while "shutdow" has a zero where the 'n' would be.
    for (const auto& c : cases) {
        const QDT::BootHistory history = QDT::readBootHistory(write(loginRecords(c.records)), log.logger);
        EXPECT_EQ(history.lastBoot, c.lastBoot) << c.what;
        EXPECT_EQ(history.previousBoot, c.previousBoot) << c.what;
        EXPECT_EQ(history.lastGracefulShutdown, c.shutdown) << c.what;
    }
    EXPECT_EQ(log.text().find("[Error]"), std::string::npos) << log.text();
}

TEST_F(BootHistoryFile, PartialRecordAtTheEndIsNotRead)
{
    std::string bytes = loginRecords({{BootTime, "reboot", 1000}, {BootTime, "reboot", 2000}});
    // The second record is one byte short, so fread gets no whole record and stops after the
    // first: lastBoot stays 1000 and previousBoot 0.
    bytes.resize(384 + 383);
    const QDT::BootHistory history = QDT::readBootHistory(write(bytes), log.logger);
    EXPECT_EQ(history.lastBoot, 1000);
    EXPECT_EQ(history.previousBoot, 0);
}

TEST_F(BootHistoryFile, MissingFileIsOneErrorNamingIt)
{
    const QDT::BootHistory history = QDT::readBootHistory(missing(), log.logger);
    EXPECT_EQ(history.lastBoot, 0);
    EXPECT_EQ(history.lastGracefulShutdown, 0);
    const std::string text = log.text();
    EXPECT_NE(text.find("[Error] Error opening " + missing() + ": No such file or directory"), std::string::npos)
        << text;
    // The first and last "[Error]" being at the same place means the open failure is logged once.
    EXPECT_EQ(text.find("[Error]"), text.rfind("[Error]")) << text;
}

}  // namespace
