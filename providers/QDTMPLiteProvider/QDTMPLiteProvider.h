// The management processors the adapter reports, built once when the
// provider starts: per processor a QDT_ManagementProcessor, its QDT_MPFirmware
// with the two firmware associations, and the QDT_MPComponentCS that places
// it in the computer system. The collection holds them for the provider's
// life and answers every request; the processors' status and the firmware
// versions are read from the processors on each request.
#ifndef QDT_MPLITE_QDTMPLITEPROVIDER_H
#define QDT_MPLITE_QDTMPLITEPROVIDER_H

#include <functional>
#include <memory>
#include <vector>

#include "CmpiAssociationProvider.h"
#include "CmpiInstanceProvider.h"
#include "CmpiManagedInstanceCollection.h"
#include "Logger.h"
#include "MPMRA.h"
#include "QDT_ManagementProcessor.h"

namespace QDT {

class QDTMPLiteProvider : public CmpiCpp::CmpiInstanceProvider, public CmpiCpp::CmpiAssociationProvider {
public:
    // Makes the adapter on the provider's logger: a new one the provider owns, or null.
    using AdapterFactory = std::function<MPMRA*(Logger&)>;
    // The processors of this machine (mpMRAFactory).
    static AdapterFactory systemAdapter();

    QDTMPLiteProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                      AdapterFactory adapterFactory = systemAdapter());
    ~QDTMPLiteProvider() override;

    void enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override;
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                       CmpiCpp::CmpiInstanceResult& result) override;
    // CMPI status 6 for a path the provider does not serve.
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
    // Run once by the constructor; whatever it throws fails the construction.
    void _cmpiManagedInstanceFactory(const AdapterFactory& adapterFactory);
    // Per processor record, in the adapter's order: the processor, its
    // firmware and the two firmware associations. Gives the processors.
    std::vector<QDT_ManagementProcessor*> _addProcessors();

    Logger _logger;
    // Declared before the collection: the instances borrow the adapter, so they go first.
    std::unique_ptr<MPMRA> _adapter;
    CmpiManagedInstanceCollection _collection;
};

}  // namespace QDT

#endif
