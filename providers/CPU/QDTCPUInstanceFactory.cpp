// The instance factory of the processor provider: the processor collection
// and its place in the computer system, then the tree of every processor the
// adapter reports, in its order.
#include <set>
#include <string>

#include "CPUConstants.h"
#include "QDTCPUProvider.h"
#include "QDTUtil.h"
#include "QDT_AssociatedProcessorCacheMemory.h"
#include "QDT_CacheMemory.h"
#include "QDT_HWThreadComponent.h"
#include "QDT_HardwareThread.h"
#include "QDT_HostedProcessorCollection.h"
#include "QDT_MemberOfProcessorCollection.h"
#include "QDT_Processor.h"
#include "QDT_ProcessorCapabilities.h"
#include "QDT_ProcessorChip.h"
#include "QDT_ProcessorCore.h"
#include "QDT_ProcessorCoreComponent.h"
#include "QDT_ProcessorElementCapabilities.h"
#include "QDT_ProcessorElementLocation.h"
#include "QDT_ProcessorLocation.h"
#include "QDT_RealizesProcessor.h"
#include "QDT_SystemPhysicalProcessor.h"
#include "QDT_SystemProcessor.h"

namespace QDT {

namespace {

// The adapter's "no value" answer: the part below is skipped without a word.
const int NoValue = 1;

}  // namespace

void QDTCPUProvider::_cmpiManagedInstanceFactory(const QDT_ProcessorCollection::AdapterFactory& adapterFactory)
{
    _logger.info("_cmpiManagedInstanceFactory");
    // The collection makes the adapter: it comes before anything that needs a processor.
    auto* group = new QDT_ProcessorCollection(_logger, CPUNameSpace, adapterFactory);
    // The processor collection is registered first, so it comes first in the order the worker
    // walks.
    _collection.createInstance(group);
    // The function itself is passed, not a path computed here.
    _collection.createInstance(new QDT_HostedProcessorCollection(QDTUtil::getComputerSystemPath, group));

    // One walk, under the collection's walk lock; the instances are built after it.
    ProcessorTreeBuild build{group, ProcessorChassis(_logger), {}};
    // Processors are built in the order readProcessors returns them.
    for (const CPUMRADataObject& data : group->readProcessors())
        _addProcessorTree(data, build);
}

void QDTCPUProvider::_addProcessorTree(const CPUMRADataObject& data, ProcessorTreeBuild& build)
{
    auto* processor = new QDT_Processor(_logger, CPUNameSpace, data);
    _collection.createInstance(processor);
    _collection.createInstance(new QDT_SystemProcessor(processor, QDTUtil::getComputerSystemPath));
    _collection.createInstance(new QDT_MemberOfProcessorCollection(build.group, processor));

    auto* capabilities = new QDT_ProcessorCapabilities(_logger, CPUNameSpace, data);
    _collection.createInstance(capabilities);
    _collection.createInstance(new QDT_ProcessorElementCapabilities(processor, capabilities));

    auto* chip = new QDT_ProcessorChip(_logger, CPUNameSpace, data);
    // A tag already taken by an earlier chip is renumbered, and the new tag is recorded too. The
    // result of that second insert isn't checked.
    if (!build.chipTags.insert(chip->tag()).second) {
        chip->numberTag();
        build.chipTags.insert(chip->tag());
    }
    _collection.createInstance(chip);
    _collection.createInstance(new QDT_RealizesProcessor(processor, chip));

    unsigned int number = 0;
    // The return code is ignored; an unread number gives a location numbered 0.
    data.getProcNumber(number);
    auto* location = new QDT_ProcessorLocation(_logger, static_cast<int>(number), CPUNameSpace, data);
    _collection.createInstance(location);
    _collection.createInstance(new QDT_ProcessorElementLocation(location, chip));

    // Starts as BMC_physloc_NULL, so a failed read still hands endFor a defined location.
    physloc_t code = BMC_physloc_NULL;
    data.getPhysLoc(code);
    _collection.createInstance(new QDT_SystemPhysicalProcessor(chip, build.chassis.endFor(code)));

    // Caches come before cores in the collection.
    _addCaches(data, processor);
    _addCores(data, processor);
}

void QDTCPUProvider::_addCaches(const CPUMRADataObject& data, QDT_Processor* processor)
{
    // A description seen before on this processor would repeat a key: the later cache is numbered.
    std::set<std::string> descriptions;
    for (size_t i = 0; i < data.caches.size(); ++i) {
        const CPUMRACacheObject& cache = data.caches[i];
        std::string description;
        cache.getCacheDescription(description);
        // The first of each description gets 0 (no suffix), and a repeat gets its 1-based index.
        // Descriptions "L1", "L2", "L1" give positions 0, 0, 3.
        const int position = descriptions.insert(description).second ? 0 : static_cast<int>(i + 1);
        auto* memory = new QDT_CacheMemory(_logger, CPUNameSpace, data, cache, position);
        _collection.createInstance(memory);
        _collection.createInstance(new QDT_AssociatedProcessorCacheMemory(memory, processor, cache));
    }
}

void QDTCPUProvider::_addCores(const CPUMRADataObject& data, QDT_Processor* processor)
{
    unsigned int number = 0;
    data.getProcNumber(number);
    unsigned int cores = 0;
    const int rcCores = data.getCoreCount(cores);
    // Whether the read fails or gives no value, the processor gets no cores; only a real failure
    // is logged.
    if (rcCores != 0) {
        if (rcCores != NoValue)
            _logger.warn("failed to access cores on processor: %u", number);
        return;
    }
    // Cores are numbered from 1. A count of 0 builds none, so the division below never sees zero.
    for (unsigned int c = 1; c <= cores; ++c) {
        auto* core = new QDT_ProcessorCore(_logger, CPUNameSpace, data, static_cast<int>(c));
        _collection.createInstance(core);
        _collection.createInstance(new QDT_ProcessorCoreComponent(core, processor));

        unsigned int threads = 0;
        // The thread count is the processor's total, read again for each core. Each core gets
        // threads / cores threads: 8 threads on 4 cores gives threads 1 and 2 on every core.
        const int rcThreads = data.getThreadCount(threads);
        // With no value, the core is kept without threads.
        if (rcThreads == NoValue)
            continue;
        if (rcThreads != 0) {
            _logger.warn("failed to access threads on processor: %u", number);
        } else if (threads < cores) {
            _logger.warn("threads per processor is less than max cores! threads: %u maxcores: %u proc: %u", threads,
                         cores, number);
        } else if (threads % cores != 0) {
            _logger.warn("threads %% cores != 0, threads: %u cores: %u proc: %u", threads, cores, number);
        } else {
            for (unsigned int t = 1; t <= threads / cores; ++t) {
                auto* thread =
                    new QDT_HardwareThread(_logger, CPUNameSpace, data, static_cast<int>(c), static_cast<int>(t));
                _collection.createInstance(thread);
                _collection.createInstance(new QDT_HWThreadComponent(core, thread));
            }
        }
    }
}

}  // namespace QDT
