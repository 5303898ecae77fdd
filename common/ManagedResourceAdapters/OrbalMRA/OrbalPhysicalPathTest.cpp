// SAS paths: equality, the texts of path lists and the search for new paths.
#include "OrbalPhysicalPath.h"

#include "CapturedLog.h"
#include "OrbalRecordBuilders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Paths = std::vector<OrbalPhysicalPath>;

TEST(OrbalPhysicalPath, StatusTexts)
{
    // Values between and outside the table entries (0, 4, 7, -1) fall back to "Unknown".
    const struct {
        int status;
        const char* text;
    } cases[] = {
        {2, "Active"}, {3, "Passive"}, {5, "Error"}, {6, "Not Configured"},
        {0, "Unknown"}, {4, "Unknown"}, {7, "Unknown"}, {-1, "Unknown"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(OrbalPhysicalPath::statusToStr(static_cast<OrbalPhysicalPathStatusEnum>(c.status)), c.text)
            << c.status;
}

TEST(OrbalPhysicalPath, EqualByPortAndBoxWhateverTheStatus)
{
    // Equality ignores status: the same port and box are equal whether Active or Error, while
    // another box or another port is not.
    EXPECT_EQ(testPath("1I", 1, pathStatusActive), testPath("1I", 1, pathStatusError));
    EXPECT_NE(testPath("1I", 1), testPath("1I", 2));
    EXPECT_NE(testPath("1I", 1), testPath("2I", 1));

    const Paths last = {testPath("1I", 1, pathStatusActive), testPath("2E", 3, pathStatusPassive)};
    const Paths sameWithOtherStatus = {testPath("2E", 3, pathStatusError), testPath("1I", 1, pathStatusNotConfigured)};
    // The stale entry shows that out is emptied before the new paths are written.
    Paths out = {testPath("stale", 9)};
    // The same two paths, in another order and with other statuses, count as nothing new.
    findNewOLPhysicalPaths(last, sameWithOtherStatus, out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(isPathInPaths(testPath("2E", 3, pathStatusError), last));
    EXPECT_FALSE(isPathInPaths(testPath("2E", 1), last));
}

TEST(OrbalPhysicalPath, NewPathsInTheCurrentOrder)
{
    const Paths last = {testPath("1I", 1)};
    const Paths current = {testPath("2E", 3), testPath("1I", 1), testPath("1I", 2)};
    Paths out;
    findNewOLPhysicalPaths(last, current, out);
    // ("1I", 2) is new because its box differs, even though its port is in last; out keeps
    // current's order.
    EXPECT_EQ(pathsToUserStr(out, -1), "Port: 2E Box: 3,Port: 1I Box: 2");
    findNewOLPhysicalPaths({}, current, out);
    EXPECT_EQ(out, current);
    // With current empty there is nothing new, whatever last holds.
    findNewOLPhysicalPaths(current, {}, out);
    EXPECT_TRUE(out.empty());
}

TEST(OrbalPhysicalPath, PortAndUserTexts)
{
    const Paths two = {testPath("1I", 1), testPath("2E", 3)};
    EXPECT_EQ(pathsToPortStr(two), "1I,2E");
    EXPECT_EQ(pathsToUserStr(two, 5), "Port: 1I Box: 1 Bay: 5,Port: 2E Box: 3 Bay: 5");
    EXPECT_EQ(pathsToUserStr(two, -1), "Port: 1I Box: 1,Port: 2E Box: 3");
    // The largest unsigned box prints in full, and bay 0 is shown because only negative bays are
    // left out.
    EXPECT_EQ(pathsToUserStr({testPath("1I", 4294967295u)}, 0), "Port: 1I Box: 4294967295 Bay: 0");
    EXPECT_EQ(pathsToPortStr({}), "");
    EXPECT_EQ(pathsToUserStr({}, 5), "");
    EXPECT_EQ(pathsToUserStr({}, -1), "");
}

TEST(OrbalPhysicalPath, PortLookUp)
{
    const Paths paths = {testPath("1I", 1), testPath("2E", 3), testPath("2E", 4)};
    // The first path through 2E is returned, not the later one at box 4.
    EXPECT_EQ(findPortInPathsList("2E", paths), 1);
    EXPECT_TRUE(isPortInPaths("1I", paths));
    EXPECT_EQ(findPortInPathsList("3I", paths), -1);
    EXPECT_FALSE(isPortInPaths("3I", paths));
    EXPECT_FALSE(isPortInPaths("1I", {}));
}

TEST(OrbalPhysicalPath, CopiesAreQuietAndAssignmentKeepsTheTargetsLogger)
{
    CapturedLog log;
    log.logger.setLogSource("Test");
    {
        OrbalPhysicalPath logged(log.logger);
        logged.setPort("1I");
        { const OrbalPhysicalPath copy(logged); }
        // Only the copy has been destroyed so far, and its default logger wrote nothing into the
        // captured log.
        EXPECT_EQ(log.text().find("dxtor()"), std::string::npos) << "a copy writes to no log";

        OrbalPhysicalPath target(log.logger);
        // Assignment takes port, box and status from the source, but the target keeps its own
        // logger.
        target = testPath("2E", 3, pathStatusPassive);
        EXPECT_EQ(target.getPort(), "2E");
        EXPECT_EQ(target.getBoxNumber(), 3u);
        EXPECT_EQ(target.getStatus(), pathStatusPassive);
    }
    const std::string text = log.text();
    EXPECT_NE(text.find("Test:OrbalPhysicalPath"), std::string::npos) << text;
    size_t destructions = 0;
    // Each search restarts one past the previous hit, so every "dxtor()" is counted once.
    for (size_t at = text.find("dxtor()"); at != std::string::npos; at = text.find("dxtor()", at + 1))
        ++destructions;
    EXPECT_EQ(destructions, 2u) << "the two logged paths, the assigned one included\n" << text;
}

}  // namespace
