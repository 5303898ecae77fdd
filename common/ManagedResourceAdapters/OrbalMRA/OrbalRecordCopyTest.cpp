// Copies of the exported records taken while another thread keeps replacing
// their last lists: every copy holds one of the stored lists whole.
#include "OrbalRecordBuilders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Paths with the given ports, all at box 1.
std::vector<OrbalPhysicalPath> pathList(const std::vector<std::string>& ports)
{
    std::vector<OrbalPhysicalPath> paths;
    for (const std::string& port : ports)
        paths.push_back(testPath(port, 1));
    return paths;
}

// Disks with the given ids, each with the serial number "SN" followed by its id.
std::vector<OrbalPhysicalDisk> diskList(const std::vector<unsigned int>& ids)
{
    std::vector<OrbalPhysicalDisk> disks;
    for (unsigned int id : ids)
        disks.push_back(testDisk(id, "SN" + std::to_string(id)));
    return disks;
}

// One thread stores the two lists in turn while this one copies the record,
// by construction and by assignment, and reads the list back from the copy
// with `text`. Every text read must be one of the two lists'.
template <typename Record, typename List, typename Store, typename Text>
void expectCopiesSeeWholeLists(const List& one, const List& other, Store store, Text text)
{
    Record record;
    store(record, one);
    const std::string oneText = text(record);
    store(record, other);
    const std::string otherText = text(record);
    // Both lists are stored once and read back before the race, and they must differ, so the check
    // below can tell which list a copy holds.
    ASSERT_NE(oneText, otherText);

    std::atomic<bool> stop{false};
    std::thread writer([&] {
        // The writer alternates between the two lists until stop is set, so every copy in the loop
        // races with the stores.
        for (unsigned int turn = 0; !stop.load(); ++turn)
            store(record, turn % 2 ? one : other);
    });
    int torn = 0;
    Record assigned;
    // 20000 rounds give the writer many chances to store while a copy is being taken.
    for (int i = 0; i < 20000; ++i) {
        // Copy construction and assignment are both taken from record while the writer stores into
        // it.
        const Record copy(record);
        assigned = record;
        // A text that matches neither list means a copy mixed parts of two lists.
        for (const std::string& seen : {text(copy), text(assigned)})
            if (seen != oneText && seen != otherText)
                ++torn;
    }
    // The writer is stopped and joined before the result is checked and before record goes out of
    // scope.
    stop = true;
    writer.join();
    EXPECT_EQ(torn, 0);
}

TEST(OrbalRecordCopy, PhysicalDiskLastPaths)
{
    expectCopiesSeeWholeLists<OrbalPhysicalDisk>(
        pathList({"1I", "2I"}), pathList({"1E", "2E", "3E", "4E", "5E"}),
        [](OrbalPhysicalDisk& disk, const std::vector<OrbalPhysicalPath>& paths) {
            disk.setLastAllPhysicalPaths(paths);
        },
        [](const OrbalPhysicalDisk& disk) { return pathsToPortStr(disk.getLastAllPhysicalPaths()); });
}

TEST(OrbalRecordCopy, EnclosureLastPaths)
{
    expectCopiesSeeWholeLists<OrbalEnclosure>(
        pathList({"1E"}), pathList({"2E", "3E", "4E"}),
        [](OrbalEnclosure& enclosure, const std::vector<OrbalPhysicalPath>& paths) {
            enclosure.setLastAllPhysicalPaths(paths);
        },
        [](const OrbalEnclosure& enclosure) { return pathsToPortStr(enclosure.getLastAllPhysicalPaths()); });
}

std::string idText(const std::vector<OrbalPhysicalDisk>& disks)
{
    // Ids joined, each followed by a comma, so lists of different lengths always give different
    // texts.
    std::string text;
    for (unsigned int id : idsOf(disks))
        text += std::to_string(id) + ",";
    return text;
}

TEST(OrbalRecordCopy, LogicalDiskLastDisks)
{
    expectCopiesSeeWholeLists<OrbalLogicalDisk>(
        diskList({1, 2}), diskList({3, 4, 5, 6}),
        [](OrbalLogicalDisk& drive, const std::vector<OrbalPhysicalDisk>& disks) {
            drive.setLastAllPhysicalDisks(disks);
        },
        [](const OrbalLogicalDisk& drive) { return idText(drive.getLastAllPhysicalDisks()); });
}

TEST(OrbalRecordCopy, ArrayLastDataDisks)
{
    expectCopiesSeeWholeLists<OrbalPZTArray>(
        diskList({7}), diskList({8, 9, 10}),
        [](OrbalPZTArray& array, const std::vector<OrbalPhysicalDisk>& disks) { array.setLastDataDisks(disks); },
        [](const OrbalPZTArray& array) {
            std::vector<OrbalPhysicalDisk> disks;
            // getLastDataDisks fills a vector passed in rather than returning one.
            array.getLastDataDisks(disks);
            return idText(disks);
        });
}

}  // namespace
