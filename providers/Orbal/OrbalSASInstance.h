// What the four SAS classes of a controller share: the initiator port and
// endpoint on each of the controller's own ports, and the target port and
// endpoint on each path by which the controller reaches a disk. Their paths
// have one shape (CreationClassName, SystemCreationClassName, SystemName and
// one key of their own, DeviceID for a port and Name for an endpoint); a
// port and its endpoint carry the same key value. Their statuses are fixed:
// only the controller's name is read from the last snapshot.
//
//   initiator key   "AB12CD:1I"    the controller's serial number and the port
//   target key      "XY146-3LQ0A1:0"  the disk's model and serial number and
//                   "1I:1:3:0"        the path index, or the port, box and bay
//                                     for a disk without a serial number
#ifndef QDT_ORBAL_ORBALSASINSTANCE_H
#define QDT_ORBAL_ORBALSASINSTANCE_H

#include <cstdint>
#include <string>

#include "OrbalElementIdentity.h"
#include "OrbalInstance.h"

namespace QDT {

class OrbalSASInstance : public OrbalInstance {
public:
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // The controller port name: 1I, 2E and the like.
    std::string getPort() const { return _port; }

protected:
    // keyName is "DeviceID" or "Name" (not copied).
    OrbalSASInstance(Logger& logger, const std::string& nameSpace, const char* className, const char* keyName,
                     int controllerIndex, OrbalController* controller, const std::string& port);

    // The value of the class's own key.
    virtual std::string _keyValue(const OrbalControllerData& data) const = 0;
    // The properties after the four keys.
    virtual void _addProperties(CmpiCpp::CmpiInstance& instance) const = 0;

    // The properties every endpoint ends with: ElementName and Caption, the
    // SCSI protocol and role, and the fixed status.
    static void _addEndpointProperties(CmpiCpp::CmpiInstance& instance, const std::string& elementName,
                                       uint16_t role);

    const char* const _cimClassName;  // the class's ClassName, for the keys
    const std::string _port;

private:
    CmpiCpp::CmpiObjectPath _pathFor(const OrbalControllerData& data, const std::string& keyValue) const;

    const char* const _keyName;
};

// An initiator: one of the controller's own ports. Its key begins with the
// controller's serial number (blanks removed), or with the class name and
// the controller number when the adapter cannot give one; it may differ from
// SystemName, which names a controller without a usable serial number by its
// location.
class OrbalInitiatorInstance : public OrbalSASInstance {
protected:
    OrbalInitiatorInstance(Logger& logger, const std::string& nameSpace, const char* className, const char* keyName,
                           int controllerIndex, OrbalController* controller, const std::string& port);

    std::string _keyValue(const OrbalControllerData& data) const override;
};

// A target: one path to one physical disk, whose identity and port it copies
// at construction; it never looks the disk up again.
class OrbalTargetInstance : public OrbalSASInstance {
public:
    std::string getSerialNumber() const { return _serialNumber; }
    // The serial number that named the disk in the snapshot it was built
    // from: its own, or empty when another disk there reported it too.
    std::string getNamingSerial() const { return _namingSerial; }
    int getEnclosureBoxNumber() const { return _enclosureBoxNumber; }
    int getBay() const { return _bay; }
    int getPathIndex() const { return _pathIndex; }

protected:
    // The disk and the path are only read; serials are those of the
    // snapshot the disk comes from.
    OrbalTargetInstance(Logger& logger, const std::string& nameSpace, const char* className, const char* keyName,
                        int controllerIndex, const OrbalPhysicalDisk& disk, const OrbalPhysicalPath& path,
                        int pathIndex, OrbalController* controller, const OrbalSerialNames& serials);

    // Model and serial number without blanks, or, for a serial number that
    // is empty once its blanks are removed (or names no disk), port, box and
    // bay, as the disk drive's DeviceID does: two such disks of one model
    // would otherwise share "MODEL-". Then ":" and the path index.
    std::string _keyValue(const OrbalControllerData& data) const override;

    const int _pathIndex;
    const std::string _serialNumber;  // as the disk reported it, blanks kept
    const std::string _namingSerial;  // the key's serial number
    const std::string _model;
    const int _enclosureBoxNumber;
    const int _bay;
};

}  // namespace QDT

#endif
