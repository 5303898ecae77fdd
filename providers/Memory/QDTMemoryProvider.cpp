/*
 * Owns the instance tree behind a shared pointer and replaces it whole. The constructor loads the
 * memory service, then builds the first tree through the record reader, and the destructor unloads
 * the service. Requests and rebuilds reach the tree only through the pointer copy that currentTree
 * returns.
 */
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
    : CmpiCpp::CmpiProvider(broker), AreaProvider(broker, logger, "cxtor()"), _readRecords(std::move(reader))
{
    // Loaded before the first _buildTree, because the default reader walks the memory adapters.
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
    // The marks are read through currentTree, so _mutex is held only to copy the pointer.
    // _rebuildMutex keeps another rebuild from swapping between this read and the swap below.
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
    // A copy of the shared pointer, so the caller keeps this tree alive after the lock is released
    // and after any later swap.
    return _tree;
}

// ---- requests: each answers from the tree current when it began ----

void QDTMemoryProvider::_answer(const char* operation, const CollectionRequest& request)
{
    _logger.info("%s()", operation);
    request(*currentTree());
}

// ---- methods, indications, life ----

void QDTMemoryProvider::invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                     const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                                     CmpiCpp::CmpiMethodResult& result)
{
    _logger.info("invokeMethod()");
    AreaProvider::invokeMethod(ctx, path, method, in, result);
}

}  // namespace QDT
