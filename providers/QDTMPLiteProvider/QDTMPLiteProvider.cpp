#include "QDTMPLiteProvider.h"

#include <string>

#include "MPAssociations.h"
#include "MPLiteConstants.h"
#include "QDTUtil.h"
#include "QDT_MPFirmware.h"

namespace QDT {

QDTMPLiteProvider::AdapterFactory QDTMPLiteProvider::systemAdapter()
{
    return [](Logger& logger) { return mpMRAFactory(logger); };
}

QDTMPLiteProvider::QDTMPLiteProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                                     AdapterFactory adapterFactory)
    : CmpiCpp::CmpiProvider(broker), _logger(logger), _collection(_logger)
{
    _logger.info("cxtor()");
    QDTUtil::setBroker(broker);
    _cmpiManagedInstanceFactory(adapterFactory);
}

QDTMPLiteProvider::~QDTMPLiteProvider()
{
    _logger.info("dxtor()");
}

void QDTMPLiteProvider::_cmpiManagedInstanceFactory(const AdapterFactory& adapterFactory)
{
    _logger.info("_cmpiManagedInstanceFactory");
    _adapter.reset(adapterFactory(_logger));
    if (!_adapter) {
        _logger.error("failed to create MPMRA from factory!");
        return;
    }
    try {
        const std::vector<QDT_ManagementProcessor*> processors = _addProcessors();
        for (QDT_ManagementProcessor* processor : processors)
            _collection.createInstance(new QDT_MPComponentCS(QDTUtil::getComputerSystemPath, processor));
    } catch (...) {
        // The construction fails: the instances, then the adapter, go with the members.
        _logger.error("_cmpiManagedInstanceFactory failure!");
        throw;
    }
}

std::vector<QDT_ManagementProcessor*> QDTMPLiteProvider::_addProcessors()
{
    std::vector<QDT_ManagementProcessor*> processors;
    MPMRADataObject record(_logger);
    int number = 1;
    int result = _adapter->getFirstData(&record);
    for (; result == MPMRA::Done; result = _adapter->getNextData(&record), ++number) {
        const std::string instanceNumber = std::to_string(number);
        auto* processor = new QDT_ManagementProcessor(_logger, MPLiteNameSpace, record, instanceNumber, _adapter.get());
        _collection.createInstance(processor);
        processors.push_back(processor);
        auto* firmware = new QDT_MPFirmware(_logger, MPLiteNameSpace, record, instanceNumber, _adapter.get());
        _collection.createInstance(firmware);
        _collection.createInstance(new QDT_MPElementFirmwareIdentity(firmware, processor));
        _collection.createInstance(new QDT_MPInstalledFirmwareIdentity(firmware, processor));
    }
    // The processors read so far are served all the same.
    if (result != MPMRA::NoMoreData)
        _logger.error("MP MRA get data object failed!");
    return processors;
}

void QDTMPLiteProvider::enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                          CmpiCpp::CmpiObjectPathResult& result)
{
    _collection.enumInstanceNames(result, ctx, path);
}

void QDTMPLiteProvider::enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                      const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _collection.enumInstances(result, ctx, path, properties);
}

void QDTMPLiteProvider::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                    const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    if (!_collection.getInstance(result, ctx, path, properties))
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
}

int QDTMPLiteProvider::unloadOK(const CmpiCpp::CmpiContext&)
{
    return OkToUnload;
}

void QDTMPLiteProvider::cleanup(const CmpiCpp::CmpiContext&, bool) {}

const CMPIBroker* QDTMPLiteProvider::getBroker() const
{
    return QDTUtil::getBroker();
}

void QDTMPLiteProvider::associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                    const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                    const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                    const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _collection.associators(result, ctx, path, assocClass, resultClass, role, resultRole, properties);
}

void QDTMPLiteProvider::associatorNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                        const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                        const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                        CmpiCpp::CmpiObjectPathResult& result)
{
    _collection.associatorNames(result, ctx, path, assocClass, resultClass, role, resultRole);
}

void QDTMPLiteProvider::references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                   const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                   const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _collection.references(result, ctx, path, resultClass, role, properties);
}

void QDTMPLiteProvider::referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                       const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                       CmpiCpp::CmpiObjectPathResult& result)
{
    _collection.referenceNames(result, ctx, path, resultClass, role);
}

}  // namespace QDT
