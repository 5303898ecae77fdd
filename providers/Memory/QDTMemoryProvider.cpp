#include "QDTMemoryProvider.h"

#include "DegradedElements.h"
#include "MemoryConstants.h"
#include "MemoryInstanceFactory.h"
#include "MemoryMRA.h"
#include "QDTUtil.h"

namespace QDT {

QDTMemoryProvider::QDTMemoryProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : QDTMemoryProvider(broker, logger, &MemoryRecords::read)
{
}

QDTMemoryProvider::QDTMemoryProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger, MemoryRecordReader reader)
    : CmpiCpp::CmpiProvider(broker),
      _logger(logger),
      _readRecords(std::move(reader)),
      _heartbeatEnabled(QDTUtil::HeartBeatIndicationsEnabled())
{
    QDTUtil::setBroker(broker);
    _logger.info("cxtor()");
    memoryMRA_LoadMRI();
    _tree = _buildTree();
}

QDTMemoryProvider::~QDTMemoryProvider()
{
    _logger.info("dxtor() unloading provider");
    memoryMRA_UnloadMRI();
}

QDTMemoryProvider::Tree QDTMemoryProvider::_buildTree()
{
    const MemoryRecords records = _readRecords(_logger);
    auto tree = std::make_shared<CmpiManagedInstanceCollection>(_logger);
    MemoryInstanceFactory(_logger, records, *tree).build();
    return tree;
}

void QDTMemoryProvider::rebuild()
{
    std::lock_guard<std::mutex> oneAtATime(_rebuildMutex);
    Tree fresh = _buildTree();
    Memory::carryReportedMarks(*currentTree(), *fresh);
    {
        std::lock_guard<std::mutex> hold(_mutex);
        _tree.swap(fresh);
    }
    // The old tree goes here, or with the last request still answering from it.
}

QDTMemoryProvider::Tree QDTMemoryProvider::currentTree()
{
    std::lock_guard<std::mutex> hold(_mutex);
    return _tree;
}

// ---- requests: each answers from the tree current when it began ----

void QDTMemoryProvider::enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                          CmpiCpp::CmpiObjectPathResult& result)
{
    _logger.info("enumInstanceNames()");
    currentTree()->enumInstanceNames(result, ctx, path);
}

void QDTMemoryProvider::enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                      const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _logger.info("enumInstances()");
    currentTree()->enumInstances(result, ctx, path, properties);
}

void QDTMemoryProvider::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                    const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _logger.info("getInstance()");
    if (!currentTree()->getInstance(result, ctx, path, properties))
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
}

void QDTMemoryProvider::associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                    const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                    const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                    const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _logger.info("associators()");
    currentTree()->associators(result, ctx, path, assocClass, resultClass, role, resultRole, properties);
}

void QDTMemoryProvider::associatorNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                        const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                        const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                        CmpiCpp::CmpiObjectPathResult& result)
{
    _logger.info("associatorNames()");
    currentTree()->associatorNames(result, ctx, path, assocClass, resultClass, role, resultRole);
}

void QDTMemoryProvider::references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                   const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                   const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _logger.info("references()");
    currentTree()->references(result, ctx, path, resultClass, role, properties);
}

void QDTMemoryProvider::referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                       const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                       CmpiCpp::CmpiObjectPathResult& result)
{
    _logger.info("referenceNames()");
    currentTree()->referenceNames(result, ctx, path, resultClass, role);
}

// ---- methods, indications, life ----

void QDTMemoryProvider::invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath&,
                                     const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs&,
                                     CmpiCpp::CmpiMethodResult& result)
{
    _logger.info("invokeMethod()");
    if (method == CmpiCpp::CmpiName(Memory::PerformWorkMethod))
        result.deliver(static_cast<unsigned int>(_backgroundWorker(ctx)));
    else
        result.deliver(1u);
}

void QDTMemoryProvider::enableIndications(const CmpiCpp::CmpiContext&)
{
    _indicationsEnabled = true;
}

void QDTMemoryProvider::disableIndications(const CmpiCpp::CmpiContext&)
{
    _indicationsEnabled = false;
}

const CMPIBroker* QDTMemoryProvider::getBroker() const
{
    return QDTUtil::getBroker();
}

int QDTMemoryProvider::unloadOK(const CmpiCpp::CmpiContext&)
{
    return 2;
}

void QDTMemoryProvider::cleanup(const CmpiCpp::CmpiContext&, bool)
{
}

}  // namespace QDT
