#include "OrbalMatches.h"

#include "OrbalIdentity.h"
#include "QDT_OLDiskDrive.h"
#include "QDT_OLDiskDriveLocation.h"
#include "QDT_OLDiskPhysicalPackage.h"
#include "QDT_OLDriveCage.h"
#include "QDT_OLDriveCageLocation.h"
#include "QDT_OLEnclosureFirmware.h"
#include "QDT_OLISASSCSIProtocolEndpoint.h"
#include "QDT_OLMediaAccessStatData.h"
#include "QDT_OLStorageEnclosure.h"
#include "QDT_OLStorageEnclosureLocation.h"
#include "QDT_OLStorageEnclosureProcessor.h"
#include "QDT_OLStorageExtent.h"
#include "QDT_OLTSASPort.h"
#include "QDT_OLTSASSCSIProtocolEndpoint.h"

namespace QDT {

namespace {

bool enclosureMatches(const OrbalEnclosure& enclosure, const OrbalEnclosureInstance* instance)
{
    return enclosure.getEnclosureBoxNumber() == instance->getEnclosureBoxNumber();
}

bool diskMatches(const OrbalPhysicalDisk& disk, const OrbalDiskInstance* instance)
{
    return diskMatchesSerialOrBoxBay(disk, instance->getSerialNumber(), instance->getEnclosureBoxNumber(),
                                     instance->getBay());
}

bool diskMatchesPath(const OrbalPhysicalDisk& disk, const OrbalTargetInstance* instance)
{
    return diskMatchesPortBoxBay(disk, instance->getPort(), instance->getEnclosureBoxNumber(), instance->getBay());
}

}  // namespace

bool driveCageMatchesDiskPackage(const QDT_OLDriveCage* driveCage, const QDT_OLDiskPhysicalPackage* package)
{
    return driveCage->getControllerIndex() == package->getControllerIndex() &&
           static_cast<int>(driveCage->getEnclosureBoxNumber()) == package->getEnclosureBoxNumber();
}

bool enclosureMatchesDriveCage(const OrbalEnclosure& enclosure, const QDT_OLDriveCage* instance)
{
    return enclosureMatches(enclosure, instance);
}

bool enclosureMatchesStorageEnclosure(const OrbalEnclosure& enclosure, const QDT_OLStorageEnclosure* instance)
{
    return enclosureMatches(enclosure, instance);
}

bool enclosureMatchesEnclosureProcessor(const OrbalEnclosure& enclosure,
                                        const QDT_OLStorageEnclosureProcessor* instance)
{
    return enclosureMatches(enclosure, instance);
}

bool enclosureMatchesDriveCageLocation(const OrbalEnclosure& enclosure, const QDT_OLDriveCageLocation* instance)
{
    return enclosureMatches(enclosure, instance);
}

bool enclosureMatchesEnclosureLocation(const OrbalEnclosure& enclosure,
                                       const QDT_OLStorageEnclosureLocation* instance)
{
    return enclosureMatches(enclosure, instance);
}

bool enclosureMatchesEnclosureFirmware(const OrbalEnclosure& enclosure, const QDT_OLEnclosureFirmware* instance)
{
    return enclosureMatches(enclosure, instance);
}

bool diskMatchesStorageExtent(const OrbalPhysicalDisk& disk, const QDT_OLStorageExtent* instance)
{
    return diskMatches(disk, instance);
}

bool diskMatchesDiskDrive(const OrbalPhysicalDisk& disk, const QDT_OLDiskDrive* instance)
{
    return diskMatches(disk, instance);
}

bool diskMatchesDiskDriveLocation(const OrbalPhysicalDisk& disk, const QDT_OLDiskDriveLocation* instance)
{
    return diskMatches(disk, instance);
}

bool diskMatchesDiskPackage(const OrbalPhysicalDisk& disk, const QDT_OLDiskPhysicalPackage* instance)
{
    return diskMatches(disk, instance);
}

bool diskMatchesMediaAccessStatData(const OrbalPhysicalDisk& disk, const QDT_OLMediaAccessStatData* instance)
{
    return diskMatches(disk, instance);
}

bool diskMatchesDiskPath(const OrbalPhysicalDisk& disk, const DiskPath& record)
{
    return diskMatchesSerialOrBoxBay(disk, record.serialNumber, record.enclosureBoxNumber, record.bay);
}

bool targetEndpointMatchesInitiator(const QDT_OLTSASSCSIProtocolEndpoint* target,
                                    const QDT_OLISASSCSIProtocolEndpoint* initiator)
{
    return target->getPort() == initiator->getPort() &&
           target->getControllerIndex() == initiator->getControllerIndex();
}

bool diskMatchesTargetPort(const OrbalPhysicalDisk& disk, const QDT_OLTSASPort* instance)
{
    return diskMatchesPath(disk, instance);
}

bool diskMatchesTargetEndpoint(const OrbalPhysicalDisk& disk, const QDT_OLTSASSCSIProtocolEndpoint* instance)
{
    return diskMatchesPath(disk, instance);
}

}  // namespace QDT
