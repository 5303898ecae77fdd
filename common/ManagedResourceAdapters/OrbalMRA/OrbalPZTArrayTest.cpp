// Configured arrays: identifier, last disks and the searches between two
// snapshots.
#include "OrbalPZTArray.h"

#include "CapturedLog.h"
#include "OrbalRecordBuilders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Arrays = std::vector<OrbalPZTArray>;
using Names = std::vector<std::string>;

TEST(OrbalPZTArray, DefaultAndLastDisks)
{
    OrbalPZTArray array;
    EXPECT_EQ(array.getArrayID(), "Undefined");
    // Starts out non-empty, so the check shows the getter replaces its contents and leaves out
    // empty on a fresh array.
    std::vector<OrbalPhysicalDisk> out = {testDisk(9)};
    array.getLastDataDisks(out);
    EXPECT_TRUE(out.empty());

    array.setDataDisks({testDisk(0), testDisk(1)});
    array.setSpareDisks({testDisk(5)});
    array.setLastDataDisks({testDisk(2)});
    array.setLastSpareDisks({testDisk(3), testDisk(4)});
    // The copy is taken before the source's last data disks are cleared, so the checks below show
    // the copy keeps its own last values, data and spares alike.
    const OrbalPZTArray copy(array);
    array.setLastDataDisks({});
    EXPECT_EQ(idsOf(copy.getDataDisks()), (std::vector<unsigned int>{0, 1}));
    EXPECT_EQ(idsOf(copy.getSpareDisks()), (std::vector<unsigned int>{5}));
    copy.getLastDataDisks(out);
    EXPECT_EQ(idsOf(out), (std::vector<unsigned int>{2}));
    copy.getLastSpareDisks(out);
    EXPECT_EQ(idsOf(out), (std::vector<unsigned int>{3, 4}));
}

TEST(OrbalPZTArray, NewRemovedAndFoundByIdentifier)
{
    const Arrays last = {testArray("d    0 s"), testArray("d    1 s    5")};
    const Arrays current = {testArray("d    2 s"), testArray("d    0 s")};
    // Pre-filled with a stale entry to show each search empties out first.
    Arrays out = {testArray("stale")};
    findNewOLPZTArrays(last, current, out);
    EXPECT_EQ(arrayIDsOf(out), (Names{"d    2 s"}));
    findRemovedOLPZTArrays(last, current, out);
    EXPECT_EQ(arrayIDsOf(out), (Names{"d    1 s    5"}));

    findNewOLPZTArrays({}, current, out);
    EXPECT_EQ(arrayIDsOf(out), arrayIDsOf(current));
    findRemovedOLPZTArrays(last, {}, out);
    EXPECT_EQ(arrayIDsOf(out), arrayIDsOf(last));
    // Comparing a vector with itself finds nothing new.
    findNewOLPZTArrays(current, current, out);
    EXPECT_TRUE(out.empty());

    EXPECT_EQ(findPZTArrayInVector("d    0 s", current), 1);
    // A prefix of an identifier does not match; only the whole text does.
    EXPECT_EQ(findPZTArrayInVector("d    0", current), -1);
    EXPECT_TRUE(OLPZTArrayInVector(testArray("d    2 s"), current));
    // A default array's identifier "Undefined" is not among current's.
    EXPECT_FALSE(OLPZTArrayInVector(OrbalPZTArray(), current));
}

TEST(OrbalPZTArray, LogsUnderItsOwnSource)
{
    CapturedLog log;
    log.logger.setLogSource("Test");
    { OrbalPZTArray array(log.logger); }
    const std::string text = log.text();
    EXPECT_NE(text.find("Test:OrbalPZTArray"), std::string::npos) << text;
    EXPECT_NE(text.find("cxtor()"), std::string::npos) << text;
    EXPECT_NE(text.find("dxtor()"), std::string::npos) << text;
}

}  // namespace
