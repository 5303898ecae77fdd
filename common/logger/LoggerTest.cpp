/*
 * Tests the logger by switching sinks on with marker files in a per-test scratch directory, then
 * reading back what lands in log files, on standard output, and in files that must be left alone.
 * Each test creates the markers a source needs before constructing a Logger from that source,
 * because sinks are chosen only at that point. Most tests let the logger go out of scope before
 * reading, so the owner closes its files first. The fixture points the marker directory and the
 * working directory into the scratch directory in SetUp and puts both back, along with the clock,
 * in TearDown.
 */
#include "Logger.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A file that cannot be opened reads as an empty string, which LengthRules counts on when nothing
// was logged.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

bool fileExists(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

// Returns a fixed time whose microsecond part, 89, must print padded to six digits as 000089.
struct timeval fixedClock()
{
    struct timeval at;
    at.tv_sec = 1330837567; // 2012-03-04 05:06:07 UTC
    at.tv_usec = 89;
    return at;
}

// Each test runs in a fresh directory: markers in <dir>/markers/, log files in <dir>/out/.
class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _markers = _dir.path() + "/markers/";
        mkdir(_markers.c_str(), 0755);
        mkdir((_dir.path() + "/out").c_str(), 0755);
        // Log files are named after the source and opened relative to the working directory, so
        // moving into out/ keeps them inside the scratch directory; the old directory is kept to
        // return to in TearDown.
        char cwd[4096];
        _previousCwd = getcwd(cwd, sizeof cwd);
        ASSERT_EQ(chdir((_dir.path() + "/out").c_str()), 0);
        Logger::setMarkerDirectoryForTests(_markers);
    }

    void TearDown() override
    {
        // Put back both seams so that no test's marker directory or clock reaches the next test.
        Logger::setMarkerDirectoryForTests("");
        Logger::setClockForTests(nullptr);
        ASSERT_EQ(chdir(_previousCwd.c_str()), 0);
    }

    std::string marker(const std::string& name)
    {
        const std::string path = _markers + name;
        // Only the marker file's existence, type and owner count; the single newline just creates
        // the file.
        std::ofstream(path).put('\n');
        return path;
    }

    ScratchDirectory _dir{"qdt-logger-test"};
    std::string _markers;
    std::string _previousCwd;
};

TEST_F(LoggerTest, WritesNothingWithoutMarkers)
{
    // With no marker, the logger is built with every sink off, so not even an empty log file
    // appears.
    Logger logger("Quiet");
    logger.info("hello %d", 1);
    logger.error("bye");
    EXPECT_FALSE(fileExists("Quiet.log"));
    EXPECT_FALSE(fileExists("Quiet.log.xml"));
}

TEST_F(LoggerTest, MarkerMustBeRootOwnedRegularFile)
{
    // Creating root-owned files and calling chown both need root, so other users skip the test.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to own and chown markers";

    marker("QDTLogAll.text");
    { Logger("RootOwned").info("seen"); }
    EXPECT_NE(readFile("RootOwned.log").find("[RootOwned][Info] seen\n"), std::string::npos);

    // The marker that switched on RootOwned's text log stops counting once it belongs to uid 1, so
    // OtherOwner gets no file.
    ASSERT_EQ(chown((_markers + "QDTLogAll.text").c_str(), 1, 1), 0);
    { Logger("OtherOwner").info("unseen"); }
    EXPECT_FALSE(fileExists("OtherOwner.log"));

    // A link to a root-owned file switches nothing on.
    const std::string target = marker("elsewhere");
    // A link named after the source, pointing at a root-owned regular file, must still switch
    // nothing on.
    ASSERT_EQ(symlink(target.c_str(), (_markers + "Linked.text").c_str()), 0);
    { Logger("Linked").info("unseen"); }
    EXPECT_FALSE(fileExists("Linked.log"));
}

TEST_F(LoggerTest, SourceMarkerSelectsOnlyItsKind)
{
    // Only the XML marker exists for this source, so only the .log.xml file may appear.
    marker("Picky.xml");
    { Logger("Picky").info("only xml"); }
    EXPECT_TRUE(fileExists("Picky.log.xml"));
    EXPECT_FALSE(fileExists("Picky.log"));
}

TEST_F(LoggerTest, LengthRules)
{
    marker("Length.text");
    struct Case {
        const char* name;
        std::string format;
        std::string argument;
        const char* expected; // nullptr: nothing logged
    };
    const std::string notice = "<<<< logger msg over max len, cannot log this message! >>>";
    // A format over 512 characters logs nothing, and one of exactly 512 logs the over-length
    // notice; with "%s", a 509-character argument is logged as it is, while 510 gets the notice.
    const std::vector<Case> cases = {
        {"format of 513 characters", std::string(513, 'a'), "", nullptr},
        {"format of 512 characters", std::string(512, 'b'), "", "notice"},
        {"%s with 509 characters", "%s", std::string(509, 'c'), "argument"},
        {"%s with 510 characters", "%s", std::string(510, 'd'), "notice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the previous case's file makes each case read only its own output; the marker
        // keeps the sink on.
        unlink("Length.log");
        {
            Logger logger("Length");
            logger.info(c.format.c_str(), c.argument.c_str());
        }
        const std::string content = readFile("Length.log");
        if (!c.expected) {
            EXPECT_EQ(content, "");
        } else {
            const std::string message = std::string(c.expected) == "notice" ? notice : c.argument;
            ASSERT_GE(content.size(), message.size() + 1);
            // Only the tail is compared, since the timestamp, source and level before the message
            // vary.
            EXPECT_EQ(content.substr(content.size() - message.size() - 1), message + "\n");
        }
    }
}

TEST_F(LoggerTest, MessagesAreWrittenLiterallyInEverySink)
{
    marker("Literal.text");
    marker("Literal.xml");
    marker("Literal.stdout");
    testing::internal::CaptureStdout();
    {
        Logger logger("Literal");
        // The text reaches the logger only as an argument, so its %s and %d must come out
        // unexpanded, and in the XML file <, & and > must come out as entities.
        logger.warn("%s", "path %s %d <a&b>");
        // Flushing before the capture ends puts the standard output sink's line into the captured
        // text.
        fflush(stdout);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[Literal][Warn] path %s %d <a&b>\n"), std::string::npos);
    EXPECT_NE(readFile("Literal.log").find("[Literal][Warn] path %s %d <a&b>\n"), std::string::npos);
    EXPECT_NE(readFile("Literal.log.xml").find("   <message>path %s %d &lt;a&amp;b&gt;</message>\n"),
              std::string::npos);
}

TEST_F(LoggerTest, FilterMasksLevels)
{
    marker("Filtered.text");
    {
        Logger logger("Filtered");
        // With only InfoMask set, warn and error are dropped while info passes.
        logger.setFilter(Logger::InfoMask);
        logger.warn("warned");
        logger.error("failed");
        logger.info("informed");
    }
    const std::string content = readFile("Filtered.log");
    EXPECT_EQ(content.find("warned"), std::string::npos);
    EXPECT_EQ(content.find("failed"), std::string::npos);
    EXPECT_NE(content.find("[Info] informed"), std::string::npos);
}

TEST_F(LoggerTest, CopiesShareButNeverCloseTheOwnersFiles)
{
    marker("Owner.text");
    Logger owner("Owner");
    {
        // The copy shares the owner's open file, and its source suffix changes only its own lines.
        Logger copy(owner);
        copy.appendLogSource(":Part");
        copy.info("from copy");
        Logger assigned;
        // Assignment also makes a sharing copy, carrying the copy's source with it.
        assigned = copy;
        assigned.info("from assigned");
    }
    // After both copies are gone the owner must still write, which shows that neither copy closed
    // the shared file.
    owner = owner; // self-assignment changes nothing
    owner.info("from owner");
    const std::string content = readFile("Owner.log");
    EXPECT_NE(content.find("[Owner:Part][Info] from copy\n"), std::string::npos);
    EXPECT_NE(content.find("[Owner:Part][Info] from assigned\n"), std::string::npos);
    EXPECT_NE(content.find("[Owner][Info] from owner\n"), std::string::npos);
}

TEST_F(LoggerTest, XmlHeaderOnlyWhenFileIsCreated)
{
    marker("Xml.xml");
    { Logger("Xml").info("first"); }
    { Logger("Xml").error("second"); }
    // The second logger reopens an existing file, so the header written at creation must appear
    // exactly once, at offset 0.
    const std::string content = readFile("Xml.log.xml");
    const std::string header = "<?xml version=\"1.0\"?>\n<logfile>\n";
    EXPECT_EQ(content.find(header), 0u);
    EXPECT_EQ(content.find(header, 1), std::string::npos);
    EXPECT_NE(content.find("<logmsg>\n   <timestamp>"), std::string::npos);
    EXPECT_NE(content.find("   <source>Xml</source>\n   <level>Error</level>\n   <message>second</message>\n"
                           "</logmsg>\n"),
              std::string::npos);
}

TEST_F(LoggerTest, LogFilesAreCreatedPrivateAndLinksAreNotFollowed)
{
    marker("Private.text");
    { Logger("Private").info("x"); }
    struct stat status;
    ASSERT_EQ(stat("Private.log", &status), 0);
    // Only the permission bits are compared.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    const std::string victim = _dir.path() + "/victim";
    std::ofstream(victim) << "untouched";
    marker("Trap.text");
    // Trap.log is a link to a file outside out/; opening must refuse to follow it, so the victim
    // keeps its content.
    ASSERT_EQ(symlink(victim.c_str(), "Trap.log"), 0);
    { Logger("Trap").info("must not land in the victim"); }
    EXPECT_EQ(readFile(victim), "untouched");
}

TEST_F(LoggerTest, TimestampHasSixMicrosecondDigits)
{
    Logger::setClockForTests(fixedClock);
    marker("Clock.text");
    { Logger("Clock").info("tick"); }
    const std::string content = readFile("Clock.log");
    // "[YYYY-MM-DD HH:MM:SS:000089][Clock][Info] tick"
    ASSERT_GE(content.size(), 28u);
    EXPECT_EQ(content[0], '[');
    // '[' is at 0, the date at 1-10, a space at 11 and the time at 12-19, then ':' and six
    // microsecond digits at 20-26, with ']' at 27.
    EXPECT_EQ(content.substr(20, 8), ":000089]");
    EXPECT_EQ(content[5], '-');
    EXPECT_EQ(content[11], ' ');
}

TEST_F(LoggerTest, ConcurrentMessagesNeverInterleave)
{
    marker("Threads.text");
    marker("Threads.xml");
    Logger owner("Threads");
    // 8 threads of 200 messages give 1600 lines, each with a body of 100 copies of that thread's
    // own letter.
    constexpr int threadCount = 8;
    constexpr int messagesPerThread = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&owner, t] {
            // Each thread logs through its own copy; every copy writes to the owner's files, and
            // the owner outlives the threads.
            Logger mine(owner);
            const std::string body(100, static_cast<char>('a' + t));
            for (int i = 0; i < messagesPerThread; ++i)
                mine.info("%s", body.c_str());
        });
    }
    for (auto& thread : threads)
        thread.join();

    std::istringstream lines(readFile("Threads.log"));
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        // The first "] " ends the level tag, because the timestamp and source tags are each
        // followed by another '['.
        const std::string::size_type start = line.find("] ");
        ASSERT_NE(start, std::string::npos) << line;
        const std::string body = line.substr(start + 2);
        ASSERT_EQ(body.size(), 100u) << line;
        // A body of any other length, or one mixing letters, would mean two messages interleaved.
        EXPECT_EQ(body.find_first_not_of(body[0]), std::string::npos) << line;
    }
    EXPECT_EQ(count, threadCount * messagesPerThread);
}

} // namespace
