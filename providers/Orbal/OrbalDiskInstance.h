// What the classes of a physical disk share (the storage extent, the disk
// drive, the disk's firmware, package and location, and its media-access
// statistics): the disk's key and its place, taken once from the disk at
// construction, the key texts made from them, the way the disk is found again
// in the last snapshot, and the disk status mapping of the extent and the drive.
//
// The disk's key is its serial number, or its enclosure box number and bay
// when it has none (a serial of blanks only counts as none, and so does one
// that another disk of the snapshot it was built from reports too).
#ifndef QDT_ORBAL_ORBALDISKINSTANCE_H
#define QDT_ORBAL_ORBALDISKINSTANCE_H

#include <cstdint>
#include <string>
#include <vector>

#include "OrbalElementIdentity.h"
#include "OrbalInstance.h"

namespace QDT {

namespace Orbal {

// The errors of a class whose disk has left the last snapshot.
constexpr const char* DiskGoneText =
    "getInstance, findPhysicalDiskInVector could not find drive based on serial # or location";
constexpr const char* DiskDriveGoneText =
    "getInstance,findPhysicalDiskInVector could not find drive based on serial # or location";
constexpr const char* DiskIdentifyGoneText =
    "invokeMethod,findPhysicalDiskInVector could not find drive based on serial # or location";
constexpr const char* DiskFirmwareGoneText =
    "getInstance, findPhysicalDiskInVector could not find drive based on serial #";

// HealthState, OperationalStatus and StatusDescriptions of a disk, the same
// for its extent and its drive; the arrays have one or two elements.
struct DiskStatus {
    uint16_t healthState = 0;
    std::vector<uint16_t> operationalStatus;
    std::vector<std::string> descriptions;
};

DiskStatus diskStatusOf(OrbalPhysicalDiskStatusEnum status);

}  // namespace Orbal

class OrbalDiskInstance : public OrbalInstance {
public:
    std::string getSerialNumber() const { return _serialNumber; }
    // The serial number that named the disk in the snapshot it was built
    // from: its own, or empty when another disk there reported it too.
    std::string getNamingSerial() const { return _namingSerial; }
    int getEnclosureBoxNumber() const { return _enclosureBoxNumber; }
    int getBay() const { return _bay; }
    int getBox() const { return _box; }
    // The disk's paths and their ports as they were at construction; the
    // instances read the disk's current paths.
    std::vector<OrbalPhysicalPath> getPaths() const { return _paths; }
    std::string getPortString() const { return _portString; }

protected:
    // The disk is only read; serials are those of the snapshot it comes from.
    OrbalDiskInstance(Logger& logger, const std::string& nameSpace, const char* className, int controllerIndex,
                      const OrbalPhysicalDisk& disk, OrbalController* controller, const OrbalSerialNames& serials);

    // The disk of the last snapshot with this object's key, or OrbalElementGone with goneText.
    OrbalPhysicalDisk _lastDisk(const char* goneText)
    {
        return _lastPhysicalDisk(_namingSerial, _enclosureBoxNumber, _bay, goneText);
    }

    // A serial number of blanks only names no disk.
    bool _hasSerialNumber() const { return !removeWhitespace(_namingSerial).empty(); }
    // "MODEL146-9XK01": the model and the serial number without blanks.
    std::string _modelSerialKey() const;
    // "2:5": enclosure box number and bay.
    std::string _boxBayKey() const;
    // "1-2:5": controller number, enclosure box number and bay.
    std::string _controllerBoxBayKey() const;

    // A disk that two controllers report (a dual-ported disk in a shared
    // enclosure) would give the firmware, package and location the same key
    // under both, since those keys carry no controller. The provider core
    // then asks the second object for "-" and its controller number after
    // the key; with one controller the keys stay plain.
    void addControllerKeySuffix() { _keySuffix = "-" + std::to_string(_controllerIndex); }
    const std::string& _suffix() const { return _keySuffix; }

    const std::string _serialNumber;  // blanks kept; empty when the disk has none
    const std::string _namingSerial;  // the keys' serial number
    const std::string _model;
    const int _box;
    const int _enclosureBoxNumber;
    const int _bay;
    const std::vector<OrbalPhysicalPath> _paths;
    const std::string _portString;

private:
    std::string _keySuffix;
};

}  // namespace QDT

#endif
