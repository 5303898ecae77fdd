// The host's locally mounted disk file systems: for each a QDT_LocalFileSystem,
// the QDT_LocalLogicalDisk of its device, and the associations
// QDT_LocalFSResidesOnExtent and QDT_HostedLocalFileSystem.
//
// The provider keeps no state between requests: every request reads the
// mount table again into a collection of its own, answers from it and drops
// it, so a mount or unmount shows in the next request. Requests share nothing
// mutable and take no lock.
#ifndef QDT_HOSTFILESYSTEM_QDTHOSTFILESYSTEMPROVIDER_H
#define QDT_HOSTFILESYSTEM_QDTHOSTFILESYSTEMPROVIDER_H

#include "CmpiAssociationProvider.h"
#include "CmpiInstanceProvider.h"
#include "CmpiManagedInstanceCollection.h"
#include "FileSystemMeter.h"
#include "Logger.h"
#include "MountSource.h"

namespace QDT {

class QDTHostFilesystemProvider : public CmpiCpp::CmpiInstanceProvider, public CmpiCpp::CmpiAssociationProvider {
public:
    // The system's mount table and statfs.
    QDTHostFilesystemProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    QDTHostFilesystemProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger, MountSource source);
    ~QDTHostFilesystemProvider() override;

    void enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override;
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                       CmpiCpp::CmpiInstanceResult& result) override;
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;

    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;
    const CMPIBroker* getBroker() const override;

    void associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                     const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;
    void associatorNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                         const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                         const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                         CmpiCpp::CmpiObjectPathResult& result) override;
    void references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                    const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role, const char** properties,
                    CmpiCpp::CmpiInstanceResult& result) override;
    void referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                        CmpiCpp::CmpiObjectPathResult& result) override;

private:
    // Builds the request's instances from the mount table of this moment:
    // per served mount a file system, the disk of its device (one per device,
    // made with its first mount), and the two associations.
    void _cmpiManagedInstanceFactory(CmpiManagedInstanceCollection& collection, FileSystemMeter& meter);
    // Runs one request on a collection of its own; answer(collection) answers it.
    template <class Answer>
    int _answer(Answer&& answer);

    Logger _logger;
    MountSource _source;
};

}  // namespace QDT

#endif
