// The path builders give exactly the path of the managed instance that stands
// for the same element: host, namespace, class, keys and their order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "OrbalPaths.h"
#include "OrbalRecordBuilders.h"
#include "OrbalTestCollection.h"
#include "QDT_OLArrayController.h"
#include "QDT_OLDiskDrive.h"
#include "QDT_OLStorageEnclosure.h"
#include "QDT_OLStorageEnclosureProcessor.h"
#include "QDT_OLStorageVolume.h"

using namespace QDT;
using namespace OrbalTesting;

namespace {

// The path as text with its host and namespace, so every part is compared.
std::string fullText(const CmpiCpp::CmpiObjectPath& path)
{
    // describe renders only class and keys, as in "Class(key,key)", which the expected strings
    // below show.
    return path.getHost().str() + ":" + path.getNameSpace().str() + ":" + describe(path);
}

OrbalPhysicalDisk disk(const std::string& serial, const std::string& model, int box, int bay)
{
    // The model is set afterwards because the disk drive's DeviceID is built from it.
    OrbalPhysicalDisk d = testDisk(4, serial, box, bay);
    d.setModel(model);
    return d;
}

class PathBuilders : public ::testing::Test {
protected:
    // Controller index 2 is the number that shows up in "2-0" enclosure tags and in "2-1:4"
    // fallback device IDs below.
    static constexpr int Index = 2;

    // The builder's path and the instance's path, both as text.
    void expectSamePath(const CmpiCpp::CmpiObjectPath& built, CmpiManagedInstance* object, const std::string& expected)
    {
        // Three checks: the full text catches any host or namespace mismatch, operator== compares
        // the paths themselves, and the last check pins the key values to a literal.
        EXPECT_EQ(fullText(built), fullText(object->getPath()));
        EXPECT_TRUE(built == object->getPath());
        EXPECT_EQ(describe(built), expected);
    }

    OrbalControllerData data;
    OrbalController controller;
    // The collection is bound to this controller at index 2, so every instance it adds reads the
    // controller's last data.
    OrbalTestCollection host{controller, Index};
};

TEST_F(PathBuilders, ControllerVolumeAndEnclosureClasses)
{
    // Each pass calls setLastOLData before building, so the builder and the managed instance see
    // the same serial.
    for (const char* serial : {"P 1234", ""}) {  // no serial: the location identifier names the system
        SCOPED_TRACE(serial);
        data.setControllerSerialNumber(serial);
        controller.setLastOLData(data);
        // The name is taken after the serial changes, so the expected strings follow each pass's
        // serial.
        const std::string name = getControllerSystemName(data, Index);

        expectSamePath(makeArrayControllerPath(data, Index), host.add<QDT_OLArrayController>(),
                       "QDT_OLArrayController(QDT_OLArrayController," + name + ")");

        const OrbalLogicalDisk volume = testLogicalDisk("600A0B80001122334455667788990011");
        // The volume's DeviceID is its serial number as given.
        expectSamePath(makeStorageVolumePath(data, Index, volume), host.add<QDT_OLStorageVolume>(volume),
                       "QDT_OLStorageVolume(QDT_OLArraySystem,QDT_OLStorageVolume," + name +
                           ",600A0B80001122334455667788990011)");
    }

    const OrbalEnclosure enclosure = testEnclosure(0, "ENC01");
    expectSamePath(makeStorageEnclosurePath(Index, enclosure), host.add<QDT_OLStorageEnclosure>(enclosure),
                   "QDT_OLStorageEnclosure(QDT_OLStorageEnclosure,2-0)");
    expectSamePath(makeStorageEnclosureProcessorPath(Index, enclosure),
                   host.add<QDT_OLStorageEnclosureProcessor>(enclosure),
                   "QDT_OLStorageEnclosureProcessor(QDT_OLStorageEnclosureProcessor,2-0)");
    // A second controller and box are checked by key text only, with no instance to compare
    // against.
    EXPECT_EQ(describe(makeStorageEnclosurePath(1, testEnclosure(15))), "QDT_OLStorageEnclosure(QDT_OLStorageEnclosure,1-15)");
}

TEST_F(PathBuilders, DiskDriveDeviceIDs)
{
    data.setControllerSerialNumber("P1");
    // SystemName "P1" in every expected path comes from this serial.
    controller.setLastOLData(data);
    struct Case {
        OrbalPhysicalDisk disk;
        std::string deviceID;
    } cases[] = {
        {disk(" AB12 ", "DISK X", 1, 4), "DISKX-AB12"},
        {disk("9XK01", "MODEL146", 2, 5), "MODEL146-9XK01"},
        {disk("", "DISK X", 1, 4), "2-1:4"},
        {disk("    ", "DISK X", 1, 4), "2-1:4"},  // blanks only: no serial number
        {disk("\t", "", 0, 0), "2-0:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviceID);
        // A default OrbalSerialNames goes to the builder. The expected IDs show that a non-blank
        // serial still names its disk, and that empty, blank-only or tab serials fall back to the
        // controller-box-bay form.
        expectSamePath(makeDiskDrivePath(data, Index, c.disk, OrbalSerialNames()), host.add<QDT_OLDiskDrive>(c.disk),
                       "QDT_OLDiskDrive(QDT_OLArraySystem,QDT_OLDiskDrive,P1," + c.deviceID + ")");
    }
}

}  // namespace
