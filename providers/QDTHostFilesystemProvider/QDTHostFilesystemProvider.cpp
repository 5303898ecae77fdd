/*
 * Serves the host's mounted disk file systems over CMPI by rebuilding the model for every request.
 * Each request entry point hands a lambda to _answer. _answer makes a statfs meter and an empty
 * collection, fills the collection through _cmpiManagedInstanceFactory from a fresh read of the
 * mount table, and lets the lambda answer from it. The collection and meter are locals of _answer,
 * so nothing carries over between requests. The only state kept is the logger and the mount source
 * chosen at construction.
 */
#include "QDTHostFilesystemProvider.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "HostFilesystemConstants.h"
#include "LocalFileSystemAssociations.h"
#include "MountTable.h"
#include "QDTUtil.h"
#include "QDT_LocalFileSystem.h"
#include "QDT_LocalLogicalDisk.h"

namespace QDT {

// Delegates with a default MountSource, which reads /etc/mtab and measures with the system's
// statfs.
QDTHostFilesystemProvider::QDTHostFilesystemProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : QDTHostFilesystemProvider(broker, logger, MountSource())
{
}

QDTHostFilesystemProvider::QDTHostFilesystemProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                                                     MountSource source)
    : CmpiCpp::CmpiProvider(broker), _source(std::move(source))
{
    _logger = logger;
    _logger.info("cxtor()");
    // Stored for QDTUtil, from which the instances fetch the broker when they build their paths
    // and instances.
    QDTUtil::setBroker(broker);
}

QDTHostFilesystemProvider::~QDTHostFilesystemProvider()
{
    _logger.info("dxtor()");
}

void QDTHostFilesystemProvider::_cmpiManagedInstanceFactory(CmpiManagedInstanceCollection& collection,
                                                            FileSystemMeter& meter)
{
    std::vector<MountEntry> mounts;
    std::string errorText;
    // Only an unopenable table fails; the collection then stays empty, so enumerations return
    // nothing and getInstance reports not found.
    if (!MountTable::read(_source.mountTable, _logger, mounts, errorText)) {
        _logger.error("Cannot open mtab: %s", errorText.c_str());
        return;
    }
    // A device mounted on several points is one disk, on which each of its file systems resides.
    std::unordered_map<std::string, QDT_LocalLogicalDisk*> disks;
    for (const MountEntry& mount : mounts) {
        // operator[] inserts a null pointer for a new device, so the first mount of a device makes
        // its disk and later mounts reuse it; /dev/sda1 on /a and /b gives one disk, two file
        // systems and four associations.
        QDT_LocalLogicalDisk*& disk = disks[mount.device];
        if (!disk) {
            disk = new QDT_LocalLogicalDisk(_logger, HostFilesystemNameSpace, mount, meter);
            collection.createInstance(disk);
        }
        // Each served mount gets its own file system, named by its mount point, even when it
        // shares a device with another mount.
        auto* fileSystem = new QDT_LocalFileSystem(_logger, HostFilesystemNameSpace, mount, meter);
        collection.createInstance(fileSystem);
        collection.createInstance(new QDT_LocalFSResidesOnExtent(disk, fileSystem));
        // The computer-system end is given as the function QDTUtil::getComputerSystemPath, since
        // no computer-system instance is built here.
        collection.createInstance(new QDT_HostedLocalFileSystem(QDTUtil::getComputerSystemPath, fileSystem));
    }
}

template <class Answer>
int QDTHostFilesystemProvider::_answer(Answer&& answer)
{
    // One meter per request, shared by every instance built for it.
    FileSystemMeter meter(_source.statfs);
    CmpiManagedInstanceCollection collection(_logger);  // goes before the meter its instances use
    _cmpiManagedInstanceFactory(collection, meter);
    // The lambda's int result, such as getInstance's found flag, is passed back to the caller.
    return answer(collection);
}

void QDTHostFilesystemProvider::enumInstanceNames(const CmpiCpp::CmpiContext& ctx,
                                                  const CmpiCpp::CmpiObjectPath& path,
                                                  CmpiCpp::CmpiObjectPathResult& result)
{
    _answer([&](CmpiManagedInstanceCollection& collection) {
        return collection.enumInstanceNames(result, ctx, path);
    });
}

void QDTHostFilesystemProvider::enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                              const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _answer([&](CmpiManagedInstanceCollection& collection) {
        return collection.enumInstances(result, ctx, path, properties);
    });
}

void QDTHostFilesystemProvider::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                            const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    const int found = _answer([&](CmpiManagedInstanceCollection& collection) {
        return collection.getInstance(result, ctx, path, properties);
    });
    // A zero result means no instance in the collection matched the path, reported to the broker
    // as CMPI_RC_ERR_NOT_FOUND.
    if (!found)
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
}

int QDTHostFilesystemProvider::unloadOK(const CmpiCpp::CmpiContext&)
{
    // Unloading is allowed at any time, since nothing is held between requests.
    return OkToUnload;
}

// Nothing to release: every request's collection is gone when the request returns.
void QDTHostFilesystemProvider::cleanup(const CmpiCpp::CmpiContext&, bool) {}

const CMPIBroker* QDTHostFilesystemProvider::getBroker() const
{
    // The broker set by the constructor.
    return QDTUtil::getBroker();
}

void QDTHostFilesystemProvider::associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                            const CmpiCpp::CmpiName& assocClass,
                                            const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                            const CmpiCpp::CmpiName& resultRole, const char** properties,
                                            CmpiCpp::CmpiInstanceResult& result)
{
    // The association requests run the same way, so the associations and their ends all come from
    // one fresh mount-table read.
    _answer([&](CmpiManagedInstanceCollection& collection) {
        return collection.associators(result, ctx, path, assocClass, resultClass, role, resultRole, properties);
    });
}

void QDTHostFilesystemProvider::associatorNames(const CmpiCpp::CmpiContext& ctx,
                                                const CmpiCpp::CmpiObjectPath& path,
                                                const CmpiCpp::CmpiName& assocClass,
                                                const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                                const CmpiCpp::CmpiName& resultRole,
                                                CmpiCpp::CmpiObjectPathResult& result)
{
    _answer([&](CmpiManagedInstanceCollection& collection) {
        return collection.associatorNames(result, ctx, path, assocClass, resultClass, role, resultRole);
    });
}

void QDTHostFilesystemProvider::references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                           const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                           const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _answer([&](CmpiManagedInstanceCollection& collection) {
        return collection.references(result, ctx, path, resultClass, role, properties);
    });
}

void QDTHostFilesystemProvider::referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                               const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                               CmpiCpp::CmpiObjectPathResult& result)
{
    _answer([&](CmpiManagedInstanceCollection& collection) {
        return collection.referenceNames(result, ctx, path, resultClass, role);
    });
}

}  // namespace QDT
