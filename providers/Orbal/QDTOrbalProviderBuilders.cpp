// The three per-controller builders of the array provider: everything below
// a controller's enclosures, physical drives and logical drives. The
// construction calls them with all of a controller's components, the worker
// with only those that appeared since its last pass, always in this order:
// enclosures (they give the drive cages), physical drives (they take the
// cages and give the Data and Spare extents' records), logical drives (they
// take those records).
#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>
#include <utility>

#include "OrbalIdentity.h"
#include "OrbalMatches.h"
#include "QDTOrbalProvider.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLArraySystemDiskDrive.h"
#include "QDT_OLArraySystemStorageEnclosureProcessor.h"
#include "QDT_OLArraySystemStorageExtent.h"
#include "QDT_OLArraySystemStorageVolume.h"
#include "QDT_OLArraySystemTSASPort.h"
#include "QDT_OLArraySystemTSASSCSIProtocolEndpoint.h"
#include "QDT_OLDiskDrive.h"
#include "QDT_OLDiskDriveDiskDriveFirmware.h"
#include "QDT_OLDiskDriveFirmware.h"
#include "QDT_OLDiskDriveLocation.h"
#include "QDT_OLDiskDriveMediaAccessStatData.h"
#include "QDT_OLDiskDriveStorageExtent.h"
#include "QDT_OLDiskDriveTSASSCSIProtocolEndpoint.h"
#include "QDT_OLDiskPhysicalPackage.h"
#include "QDT_OLDiskPhysicalPackageDiskDrive.h"
#include "QDT_OLDiskPhysicalPackageDiskDriveLocation.h"
#include "QDT_OLDriveCage.h"
#include "QDT_OLDriveCageDiskPhysicalPackage.h"
#include "QDT_OLDriveCageDriveCageLocation.h"
#include "QDT_OLDriveCageLocation.h"
#include "QDT_OLEnclosureFirmware.h"
#include "QDT_OLISASSCSIProtocolEndpoint.h"
#include "QDT_OLMediaAccessStatData.h"
#include "QDT_OLPhysicalPackage.h"
#include "QDT_OLPhysicalPackageStorageEnclosure.h"
#include "QDT_OLSCSIProtocolController.h"
#include "QDT_OLSCSIInitiatorTargetLogicalUnitPath.h"
#include "QDT_OLSCSIProtocolControllerStorageVolume.h"
#include "QDT_OLSpareExtentStorageExtent.h"
#include "QDT_OLSpareExtentStorageRedundancySet.h"
#include "QDT_OLStorageEnclosure.h"
#include "QDT_OLStorageEnclosureDriveCage.h"
#include "QDT_OLStorageEnclosureEnclosureLocation.h"
#include "QDT_OLStorageEnclosureLocation.h"
#include "QDT_OLStorageEnclosureProcessor.h"
#include "QDT_OLStorageEnclosureProcessorEnclosureFirmware.h"
#include "QDT_OLStorageEnclosureStorageEnclosureProcessor.h"
#include "QDT_OLStorageExtent.h"
#include "QDT_OLStorageExtentStorageVolume.h"
#include "QDT_OLStoragePool.h"
#include "QDT_OLStoragePoolStorageExtent.h"
#include "QDT_OLStoragePoolStorageVolume.h"
#include "QDT_OLStorageRedundancySet.h"
#include "QDT_OLStorageRedundancySetStorageExtent.h"
#include "QDT_OLStorageSetting.h"
#include "QDT_OLStorageVolume.h"
#include "QDT_OLStorageVolumeStorageSetting.h"
#include "QDT_OLTSASPort.h"
#include "QDT_OLTSASPortTSASSCSIProtocolEndpoint.h"
#include "QDT_OLTSASSCSIProtocolEndpoint.h"

namespace QDT {

namespace {

// A pool entry is linked only when its arrayID equals this string: to each Data extent in the
// physical-drive builder and to each storage volume in the logical-drive builder.
constexpr const char* PoolArrayID = "1";

// Gives the list sizes as int for the %d of the builders' log lines.
int sizeOf(const std::vector<CmpiManagedInstance*>& list)
{
    return static_cast<int>(list.size());
}

int sizeOf(const std::vector<DiskPath>& list)
{
    return static_cast<int>(list.size());
}

// The paths the collection already holds of the classes whose keys carry no
// controller (a disk's firmware, package and location). A disk that two
// controllers report gets the second controller's number after its key.
class PlainDiskKeys {
public:
    // Reads the collection once, when the builder starts. Objects made earlier in the same builder
    // call are still in newInstances, not in the collection, so their paths are not among those
    // compared.
    explicit PlainDiskKeys(CmpiManagedInstanceCollection& collection)
    {
        const CmpiCpp::CmpiName classes[] = {CmpiCpp::CmpiName(QDT_OLDiskDriveFirmware::ClassName),
                                             CmpiCpp::CmpiName(QDT_OLDiskPhysicalPackage::ClassName),
                                             CmpiCpp::CmpiName(QDT_OLDiskDriveLocation::ClassName)};
        // The collection is walked by index; every instance of the three classes adds the string
        // form of its path.
        for (unsigned i = 0; i < collection.size(); ++i) {
            CmpiManagedInstance* instance = collection.getManagedInstance(i);
            const CmpiCpp::CmpiName className = instance->getClassName();
            // The class name is compared as a CmpiName against each of the three names; any match
            // counts.
            if (std::any_of(std::begin(classes), std::end(classes),
                            [&](const CmpiCpp::CmpiName& name) { return name == className; }))
                _taken.insert(instance->getPath().str());
        }
    }

    // Compares the object's path as first built. The suffixed path is not added to _taken, so the
    // check stays const. Example: controller 0's instances are already in the collection, and
    // controller 1 reports the same disk. The package path made for controller 1 equals the one
    // held, so that package gets the controller key suffix.
    template <class DiskObject>
    void distinguish(DiskObject* object) const
    {
        if (_taken.count(object->getPath().str()))
            object->addControllerKeySuffix();
    }

private:
    // String forms of the held paths; a string lookup settles each object in constant time.
    std::unordered_set<std::string> _taken;
};

// The Data or Spare records by the identity the disk rule compares: the
// serial number when the record has one, else box and bay of a disk without
// one. A member disk finds the records it matches at once, instead of every
// record being tried against every member of every logical drive; serials
// are those of the members' snapshot.
class DiskRecordIndex {
public:
    // Each identity maps to the indices of its records in ascending list order. That order lets
    // first() take the lowest index and lets matches() sort into record-major order.
    DiskRecordIndex(const std::vector<DiskPath>& records, const OrbalSerialNames& serials)
        : _records(records), _serials(serials)
    {
        for (size_t r = 0; r < records.size(); ++r)
            _byIdentity[identity(records[r].serialNumber, records[r].enclosureBoxNumber, records[r].bay)].push_back(r);
    }

    // The (record, member) pairs for which the member matches the record,
    // records in list order, then members in list order: the order of a walk
    // of every record over every member.
    std::vector<std::pair<size_t, size_t>> matches(const std::vector<OrbalPhysicalDisk>& members) const
    {
        // Collects pairs member by member. A member whose identity fits several records gives one
        // pair for each of them.
        std::vector<std::pair<size_t, size_t>> pairs;
        for (size_t d = 0; d < members.size(); ++d)
            for (size_t r : recordsOf(members[d]))
                pairs.emplace_back(r, d);
        // Sorting by record, then member, restores the order of the full record-over-member walk.
        // Example: record 1 matches member 0 and record 0 matches member 1. The pairs are
        // collected as (1,0),(0,1) and sorted to (0,1),(1,0).
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }

    // The first record the disk matches, or null.
    const DiskPath* first(const OrbalPhysicalDisk& disk) const
    {
        // The lowest-index record with the disk's identity, since each list is ascending.
        const std::vector<size_t>& found = recordsOf(disk);
        return found.empty() ? nullptr : &_records[found.front()];
    }

private:
    static std::string identity(const std::string& serialNumber, int box, int bay)
    {
        // The S and B prefixes keep a serial number apart from a box:bay pair. Example: serial "7"
        // gives "S7", and a disk without a serial at box 2 bay 5 gives "B2:5".
        if (!serialNumber.empty())
            return "S" + serialNumber;
        return "B" + std::to_string(box) + ":" + std::to_string(bay);
    }

    const std::vector<size_t>& recordsOf(const OrbalPhysicalDisk& disk) const
    {
        // A static empty list lets a miss return a reference without allocating.
        static const std::vector<size_t> none;
        // The disk's serial goes through the same serials.of mapping that the physical-drive
        // builder applied to record.serialNumber, so both sides compare mapped names.
        const auto found = _byIdentity.find(
            identity(_serials.of(disk.getSerialNumber()), disk.getEnclosureBoxNumber(), disk.getBay()));
        return found == _byIdentity.end() ? none : found->second;
    }

    // References only: the index must not outlive the record list or the serial names, and the
    // list must not grow while the index holds positions in it.
    const std::vector<DiskPath>& _records;
    const OrbalSerialNames& _serials;
    // Identity to record positions.
    std::map<std::string, std::vector<size_t>> _byIdentity;
};

}  // namespace

void QDTOrbalProvider::_createAllEnclosureInstances(int controllerIndex, OrbalController* controller,
                                                    QDT_OLArraySystem* arraySystem,
                                                    QDT_OLPhysicalPackage* controllerPackage,
                                                    std::vector<OrbalEnclosure>& enclosures,
                                                    const OrbalSerialNames& serials,
                                                    std::vector<DriveCagePath>& driveCagePaths,
                                                    std::vector<CmpiManagedInstance*>& newInstances)
{
    _logger.info("_createAllEnclosureInstances");
    // The controller index goes into every element's key.
    const int n = controllerIndex;
    auto& made = newInstances;
    // An object whose enclosure is gone fails its class's whole enumeration.
    const auto metered = [this](auto* object) {
        object->reportFailuresTo(&_enumerationMeter);
        return object;
    };
    // Per enclosure the order is: enclosure, location, processor, optional firmware, drive cage,
    // cage location, each followed by its associations.
    for (OrbalEnclosure& enclosure : enclosures) {
        auto* storageEnclosure =
            metered(_newElement<QDT_OLStorageEnclosure>(made, n, enclosure, controller, serials));
        // Each storage enclosure hangs under the controller's physical package.
        _newAssociation<QDT_OLPhysicalPackageStorageEnclosure>(made, controllerPackage, storageEnclosure);
        auto* location = metered(_newElement<QDT_OLStorageEnclosureLocation>(made, n, enclosure, controller, serials));
        _newAssociation<QDT_OLStorageEnclosureEnclosureLocation>(made, storageEnclosure, location);
        auto* processor =
            metered(_newElement<QDT_OLStorageEnclosureProcessor>(made, n, enclosure, controller, serials));
        _newAssociation<QDT_OLStorageEnclosureStorageEnclosureProcessor>(made, storageEnclosure, processor);
        _newAssociation<QDT_OLArraySystemStorageEnclosureProcessor>(made, arraySystem, processor);
        // An enclosure that reports an empty firmware version gets no firmware object and no
        // processor-firmware link.
        if (!enclosure.getFWVersion().empty()) {
            auto* firmware = metered(_newElement<QDT_OLEnclosureFirmware>(made, n, enclosure, controller, serials));
            _newAssociation<QDT_OLStorageEnclosureProcessorEnclosureFirmware>(made, processor, firmware);
        }
        auto* driveCage = metered(_newElement<QDT_OLDriveCage>(made, n, enclosure, controller, serials));
        // Appended, never cleared, so cages from earlier controllers stay in the list. The
        // physical-drive builder uses these records to join disk packages to their cages; the
        // pointer refers to an object held in newInstances.
        driveCagePaths.push_back(DriveCagePath{driveCage->getSerialNumber(), driveCage->getControllerIndex(),
                                               driveCage->getEnclosureBoxNumber(), driveCage->getPaths(),
                                               driveCage});
        auto* cageLocation = metered(_newElement<QDT_OLDriveCageLocation>(made, n, enclosure, controller, serials));
        _newAssociation<QDT_OLDriveCageDriveCageLocation>(made, driveCage, cageLocation);
        _newAssociation<QDT_OLStorageEnclosureDriveCage>(made, storageEnclosure, driveCage);
    }
    // Logs the count over every controller so far, not just this one.
    _logger.info("driveCagePaths size %d:", static_cast<int>(driveCagePaths.size()));
}

void QDTOrbalProvider::_createAllPhysicalDiskInstances(
    int controllerIndex, OrbalController* controller, std::vector<OrbalPhysicalDisk>& disks,
    const OrbalSerialNames& serials, QDT_OLArraySystem* arraySystem, std::vector<PoolEntry>& pools,
    std::vector<OrbalPZTArray>& arrays,
    std::vector<DriveCagePath>& driveCagePaths, std::vector<QDT_OLISASSCSIProtocolEndpoint*>& initiatorEndpoints,
    std::vector<DiskPath>& spareDiskPaths, std::vector<DiskPath>& nonSpareDiskPaths,
    std::vector<CmpiManagedInstance*>& newInstances)
{
    _logger.info("_createAllPhysicalDiskInstances");
    _logger.info("managedInstances size %d:", sizeOf(newInstances));
    _logger.info("non spare disk path size %d:", sizeOf(nonSpareDiskPaths));
    _logger.info("spare disk path size %d:", sizeOf(spareDiskPaths));
    const int n = controllerIndex;
    auto& made = newInstances;
    // Built once per call, before any disk object exists, from what the collection held at that
    // moment.
    const PlainDiskKeys plainKeys(_collection);
    // One pool entry per array.
    const size_t poolCount = std::min(arrays.size(), pools.size());

    // Each disk yields a drive and an extent, both tied to the array system, and then per-path
    // port and endpoint objects.
    for (OrbalPhysicalDisk& disk : disks) {
        auto* drive = _newElement<QDT_OLDiskDrive>(made, n, disk, controller, serials);
        _newAssociation<QDT_OLArraySystemDiskDrive>(made, arraySystem, drive);
        auto* extent = _newElement<QDT_OLStorageExtent>(made, n, disk, controller, serials);
        _newAssociation<QDT_OLArraySystemStorageExtent>(made, arraySystem, extent);
        _newAssociation<QDT_OLDiskDriveStorageExtent>(made, drive, extent);

        // The path list is copied once. A path's position j is the path index passed to its port
        // and endpoint.
        const std::vector<OrbalPhysicalPath> paths = disk.getLastAllPhysicalPaths();
        for (size_t j = 0; j < paths.size(); ++j) {
            const int pathIndex = static_cast<int>(j);
            auto* targetPort = _newElement<QDT_OLTSASPort>(made, n, disk, paths[j], pathIndex, controller, serials);
            _newAssociation<QDT_OLArraySystemTSASPort>(made, arraySystem, targetPort);
            auto* target =
                _newElement<QDT_OLTSASSCSIProtocolEndpoint>(made, n, disk, paths[j], pathIndex, controller, serials);
            _newAssociation<QDT_OLArraySystemTSASSCSIProtocolEndpoint>(made, arraySystem, target);
            _newAssociation<QDT_OLTSASPortTSASSCSIProtocolEndpoint>(made, targetPort, target);
            _newAssociation<QDT_OLDiskDriveTSASSCSIProtocolEndpoint>(made, drive, target);
            // One logical unit path for each initiator endpoint the target matches; an empty
            // initiator list yields none.
            for (QDT_OLISASSCSIProtocolEndpoint* initiator : initiatorEndpoints)
                if (targetEndpointMatchesInitiator(target, initiator))
                    _newElement<QDT_OLSCSIInitiatorTargetLogicalUnitPath>(made, initiator, target, extent, controller);
        }

        const OrbalPhysicalDiskConfigEnum configuration = disk.getConfiguration();
        // Only Data disks join pools, and only among the first poolCount entries whose arrayID
        // matches.
        if (configuration == diskConfigData) {
            for (size_t k = 0; k < poolCount; ++k)
                if (pools[k].arrayID == PoolArrayID)
                    _newAssociation<QDT_OLStoragePoolStorageExtent>(made, pools[k].pool, extent);
        }
        // Data and Spare disks each leave a record with a mapped serial, paths, box, bay and
        // extent for the logical-drive builder. Other configurations leave none, so they can never
        // match a member.
        if (configuration == diskConfigData || configuration == diskConfigSpare) {
            DiskPath record;
            record.serialNumber = serials.of(disk.getSerialNumber());
            record.paths = paths;
            record.enclosureBoxNumber = disk.getEnclosureBoxNumber();
            record.bay = disk.getBay();
            record.extent = extent;
            (configuration == diskConfigSpare ? spareDiskPaths : nonSpareDiskPaths).push_back(std::move(record));
        }

        // A serial number of blanks, or a repeated one, names no disk: its firmware would share a key.
        if (!removeWhitespace(serials.of(disk.getSerialNumber())).empty()) {
            auto* firmware = _newElement<QDT_OLDiskDriveFirmware>(made, n, disk, controller, serials);
            // The suffix is applied before the firmware object is handed to its association.
            plainKeys.distinguish(firmware);
            _newAssociation<QDT_OLDiskDriveDiskDriveFirmware>(made, drive, firmware);
        }

        auto* package = _newElement<QDT_OLDiskPhysicalPackage>(made, n, disk, controller, serials);
        plainKeys.distinguish(package);
        // Any cage, from this controller or an earlier one, that matches the package is linked. A
        // package may get no cage link or several.
        for (const DriveCagePath& cage : driveCagePaths)
            if (driveCageMatchesDiskPackage(cage.driveCage, package))
                _newAssociation<QDT_OLDriveCageDiskPhysicalPackage>(made, cage.driveCage, package);
        // The package-drive link is made whether or not a cage matched.
        _newAssociation<QDT_OLDiskPhysicalPackageDiskDrive>(made, package, drive);

        auto* location = _newElement<QDT_OLDiskDriveLocation>(made, n, disk, controller, serials);
        plainKeys.distinguish(location);
        _newAssociation<QDT_OLDiskPhysicalPackageDiskDriveLocation>(made, package, location);

        // Media access statistics exist only for disks that report that data.
        if (disk.hasMNPData()) {
            auto* statistics = _newElement<QDT_OLMediaAccessStatData>(made, n, disk, controller, serials);
            _newAssociation<QDT_OLDiskDriveMediaAccessStatData>(made, drive, statistics);
        }
    }
    _logger.info("exiting _createAllPhysicalDiskInstances");
    _logger.info("non spare disk path size %d:", sizeOf(nonSpareDiskPaths));
    _logger.info("spare disk path size %d:", sizeOf(spareDiskPaths));
}

void QDTOrbalProvider::_createAllLogicalDiskInstances(int controllerIndex, OrbalController* controller,
                                                      std::vector<OrbalLogicalDisk>& logicalDisks,
                                                      const OrbalSerialNames& diskSerials,
                                                      QDT_OLArraySystem* arraySystem,
                                                      QDT_OLSCSIProtocolController* scsiController,
                                                      std::vector<PoolEntry>& pools,
                                                      std::vector<DiskPath>& spareDiskPaths,
                                                      std::vector<DiskPath>& nonSpareDiskPaths,
                                                      std::vector<CmpiManagedInstance*>& newInstances)
{
    _logger.info("_createAllLogicalDiskInstances");
    _logger.info("managedInstances size %d:", sizeOf(newInstances));
    _logger.info("spare disk path size %d:", sizeOf(spareDiskPaths));
    _logger.info("non spare disk path size %d:", sizeOf(nonSpareDiskPaths));
    const int n = controllerIndex;
    auto& made = newInstances;
    // Both indices are built once per call. The record lists are only read here, so the positions
    // they keep stay valid.
    const DiskRecordIndex dataRecords(nonSpareDiskPaths, diskSerials);
    const DiskRecordIndex spareRecords(spareDiskPaths, diskSerials);
    // Logical drives on the same disks are rebuilt onto the same spare: one association stands for them all.
    std::set<std::pair<QDT_OLStorageExtent*, QDT_OLStorageExtent*>> standIns;

    // The position i appears only in the log lines.
    for (size_t i = 0; i < logicalDisks.size(); ++i) {
        OrbalLogicalDisk& logicalDisk = logicalDisks[i];
        const int position = static_cast<int>(i);
        // The logical drive's last seen member disks, copied; every match below runs over this
        // list.
        const std::vector<OrbalPhysicalDisk> members = logicalDisk.getLastAllPhysicalDisks();
        _logger.info("previous physical disks for logical in create %d size %d:", position,
                     static_cast<int>(members.size()));

        auto* volume = _newElement<QDT_OLStorageVolume>(made, n, logicalDisk, controller);
        _newAssociation<QDT_OLArraySystemStorageVolume>(made, arraySystem, volume);
        // The controller-volume link carries the logical volume number, cast to int.
        _newAssociation<QDT_OLSCSIProtocolControllerStorageVolume>(
            made, scsiController, volume, static_cast<int>(logicalDisk.getLogicalVolumeNumber()));
        auto* setting = _newElement<QDT_OLStorageSetting>(made, n, logicalDisk, controller);
        _newAssociation<QDT_OLStorageVolumeStorageSetting>(made, volume, setting);
        // Unlike Data extents, this loop goes over every pool entry and links the matching ones to
        // the volume along with the controller.
        for (PoolEntry& entry : pools)
            if (entry.arrayID == PoolArrayID)
                _newAssociation<QDT_OLStoragePoolStorageVolume>(made, entry.pool, volume, controller);

        _logger.info("num physical disks %d for logical %d:", static_cast<int>(members.size()), position);

        // The data disks' extents.
        const std::vector<std::pair<size_t, size_t>> dataMatches = dataRecords.matches(members);
        // One extent-volume link for each record-member pair, so a member whose identity fits two
        // records links both extents.
        for (const auto& [r, d] : dataMatches) {
            const DiskPath& record = nonSpareDiskPaths[r];
            const OrbalPhysicalDisk& disk = members[d];
            _logger.info("non spare %d match phys %d:", static_cast<int>(r), static_cast<int>(d));
            _logger.info("non spare serial %s, path %s", record.serialNumber.c_str(),
                         pathsToUserStr(record.paths, record.bay).c_str());
            _logger.info("phys serial %s, path %s", disk.getSerialNumber().c_str(),
                         pathsToUserStr(disk.getLastAllPhysicalPaths(), disk.getBay()).c_str());
            _newAssociation<QDT_OLStorageExtentStorageVolume>(made, record.extent, volume);
        }

        // The spares: one redundancy set for the drive, each spare standing
        // by in it and, once it replaced a data disk, for that disk's extent.
        QDT_OLStorageRedundancySet* redundancySet = nullptr;
        // A spare record matching a member means that spare belongs to this logical drive.
        for (const auto& [s, d] : spareRecords.matches(members)) {
            const DiskPath& spare = spareDiskPaths[s];
            const OrbalPhysicalDisk& disk = members[d];
            // The redundancy set is made on the first spare that matches. A logical drive with no
            // matching spare has no set and no set-extent links.
            if (!redundancySet)
                redundancySet = _newElement<QDT_OLStorageRedundancySet>(made, n, logicalDisk, controller);
            _newAssociation<QDT_OLSpareExtentStorageRedundancySet>(made, spare.extent, redundancySet);
            // NoDiskID means the spare is only standing by; it keeps its set link but stands in
            // for no extent.
            const unsigned int replaced = logicalDisk.getReplacedDiskID(disk.getId());
            if (replaced == OrbalLogicalDisk::NoDiskID)
                continue;
            _logger.info("spared disk id %d for disk %d for logical %d:", static_cast<int>(replaced),
                         static_cast<int>(disk.getId()), position);
            for (const OrbalPhysicalDisk& replacedDisk : members) {
                if (replacedDisk.getId() != replaced)
                    continue;
                // The replaced disk's lowest-index Data record supplies the extent the spare
                // stands in for.
                const DiskPath* data = dataRecords.first(replacedDisk);
                // The pair is inserted into standIns only on its first appearance in this call.
                // Example: two logical drives on the same disks, with spare S replacing disk D in
                // both, give a single S-to-D association.
                if (data && standIns.emplace(spare.extent, data->extent).second)
                    _newAssociation<QDT_OLSpareExtentStorageExtent>(made, spare.extent, data->extent);
            }
        }
        // The set covers the same data extents the volume got, including each extent of a member
        // that matched two records.
        if (redundancySet)
            for (const auto& match : dataMatches)
                _newAssociation<QDT_OLStorageRedundancySetStorageExtent>(made, redundancySet,
                                                                         nonSpareDiskPaths[match.first].extent);
    }
    // These closing counts show whether the call added instances; the record lists are unchanged
    // by this builder.
    _logger.info("managedInstances size %d:", sizeOf(newInstances));
    _logger.info("spare disk path size %d:", sizeOf(spareDiskPaths));
    _logger.info("non spare disk path size %d:", sizeOf(nonSpareDiskPaths));
    _logger.info("return _createAllLogicalDiskInstances");
}

}  // namespace QDT
