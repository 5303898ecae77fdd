#include "MemoryInstanceFactory.h"

#include <cxxabi.h>

#include "MemoryAssociations.h"
#include "MemoryConstants.h"
#include "QDTUtil.h"
#include "QDT_Memory.h"
#include "QDT_MemoryCollection.h"
#include "QDT_MemoryRedundancySet.h"

namespace QDT {

MemoryInstanceFactory::MemoryInstanceFactory(Logger& logger, const MemoryRecords& records,
                                             CmpiManagedInstanceCollection& collection)
    : _logger(logger), _records(records), _collection(collection)
{
}

void MemoryInstanceFactory::build()
{
    _logger.info("_cmpiManagedInstanceFactory");
    try {
        _addRedundancySets();
        _addMemoryCollection();
        _addSystemMemory();
        if (_systemMemory.size() > 1)
            throw CmpiCpp::CmpiStatus(100, "QDTMemoryProvider: MemoryOsMemoryMRA returned more than 1 OsMem instance!");
        _addBoards();
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("catch memory exception: %s", status.getMsg().c_str());
    } catch (abi::__forced_unwind&) {
        throw;  // thread cancellation must go on unwinding
    } catch (...) {
        _logger.info("catch on ::memoryprovider\n");
    }
    _logger.info("_cmpiManagedInstanceFactory exit");
}

void MemoryInstanceFactory::_addRedundancySets()
{
    int number = 1;
    for (const MemoryMRARedundancySetObject& record : _records.redundancySets)
        _redundancySets.push_back(_add<QDT_MemoryRedundancySet>(_logger, Memory::NameSpace, number++, record));
    for (CmpiManagedInstance* set : _redundancySets)
        _add<QDT_HostedMemoryRedundancySet>(QDTUtil::getComputerSystemPath, set);
}

void MemoryInstanceFactory::_addMemoryCollection()
{
    _memoryCollection = _add<QDT_MemoryCollection>(_logger, Memory::NameSpace, 1, _records);
    _add<QDT_HostedMemoryCollection>(QDTUtil::getComputerSystemPath, _memoryCollection);
}

void MemoryInstanceFactory::_addSystemMemory()
{
    for (const MemoryMRAOsMemoryObject& record : _records.osMemory) {
        _systemMemory.push_back(_add<QDT_Memory>(_logger, Memory::NameSpace, record));
        _add<QDT_SystemMemory>(QDTUtil::getComputerSystemPath, _systemMemory.back());
    }
}

void MemoryInstanceFactory::_addBoards()
{
    // The boards, their slots and sockets and the modules in them join here,
    // each with its containment, location, collection and chassis associations.
}

void MemoryInstanceFactory::_addRealization(CmpiManagedInstance* module)
{
    if (!_systemMemory.empty())
        _add<QDT_RealizesMemoryModule>(module, _systemMemory.back());
}

}  // namespace QDT
