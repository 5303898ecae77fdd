// Test support: the exported records built in one line, and the keys of a
// vector of them read back for comparison.
#ifndef ORBAL_TESTING_RECORD_BUILDERS_H
#define ORBAL_TESTING_RECORD_BUILDERS_H

#include "OrbalEnclosure.h"
#include "OrbalLogicalDisk.h"
#include "OrbalPZTArray.h"
#include "OrbalPhysicalDisk.h"
#include "OrbalPhysicalPath.h"

#include <string>
#include <vector>

// A path on the given port and box, active unless the test gives another status.
inline OrbalPhysicalPath testPath(const std::string& port, unsigned int box,
                                  OrbalPhysicalPathStatusEnum status = pathStatusActive)
{
    OrbalPhysicalPath path;
    path.setPort(port);
    path.setBoxNumber(box);
    path.setStatus(status);
    return path;
}

// The id goes to the constructor; serial, box and bay default to empty, 0 and 0, so a test names
// only the keys it compares.
inline OrbalPhysicalDisk testDisk(unsigned int id, const std::string& serial = "", int enclosureBoxNumber = 0,
                                  int bay = 0)
{
    OrbalPhysicalDisk disk(id);
    disk.setSerialNumber(serial);
    disk.setEnclosureBoxNumber(enclosureBoxNumber);
    disk.setBay(bay);
    return disk;
}

// Without ports from the test the enclosure gets the single port "1E".
inline OrbalEnclosure testEnclosure(unsigned int enclosureBoxNumber, const std::string& serial = "",
                                    const std::vector<std::string>& ports = {"1E"})
{
    OrbalEnclosure enclosure;
    enclosure.setEnclosureBoxNumber(enclosureBoxNumber);
    enclosure.setSerialNumber(serial);
    enclosure.setOLPorts(ports);
    return enclosure;
}

// Only the serial is set; every other field keeps the record's own default.
inline OrbalLogicalDisk testLogicalDisk(const std::string& serial)
{
    OrbalLogicalDisk disk;
    disk.setSerialNumber(serial);
    return disk;
}

inline OrbalPZTArray testArray(const std::string& arrayID)
{
    OrbalPZTArray array;
    array.setArrayID(arrayID);
    return array;
}

// Each of these readers keeps vector order and duplicates, so a test can compare the exact order a
// search or update produced.
inline std::vector<unsigned int> idsOf(const std::vector<OrbalPhysicalDisk>& disks)
{
    std::vector<unsigned int> ids;
    for (const OrbalPhysicalDisk& disk : disks)
        ids.push_back(disk.getId());
    return ids;
}

// Two overloads share this name, one for physical and one for logical disks, chosen by the
// vector's element type.
inline std::vector<std::string> serialsOf(const std::vector<OrbalPhysicalDisk>& disks)
{
    std::vector<std::string> serials;
    for (const OrbalPhysicalDisk& disk : disks)
        serials.push_back(disk.getSerialNumber());
    return serials;
}

inline std::vector<std::string> serialsOf(const std::vector<OrbalLogicalDisk>& disks)
{
    std::vector<std::string> serials;
    for (const OrbalLogicalDisk& disk : disks)
        serials.push_back(disk.getSerialNumber());
    return serials;
}

inline std::vector<unsigned int> boxesOf(const std::vector<OrbalEnclosure>& enclosures)
{
    std::vector<unsigned int> boxes;
    for (const OrbalEnclosure& enclosure : enclosures)
        boxes.push_back(enclosure.getEnclosureBoxNumber());
    return boxes;
}

// An empty vector gives an empty list, so a test can check that a snapshot holds no arrays.
inline std::vector<std::string> arrayIDsOf(const std::vector<OrbalPZTArray>& arrays)
{
    std::vector<std::string> ids;
    for (const OrbalPZTArray& array : arrays)
        ids.push_back(array.getArrayID());
    return ids;
}

#endif
