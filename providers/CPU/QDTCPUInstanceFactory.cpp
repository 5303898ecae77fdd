// The instance factory of the processor provider: the processor collection
// and its place in the computer system, then the tree of every processor the
// adapter reports, in its order.
#include "CPUConstants.h"
#include "QDTCPUProvider.h"
#include "QDTUtil.h"
#include "QDT_HostedProcessorCollection.h"
#include "QDT_MemberOfProcessorCollection.h"
#include "QDT_Processor.h"

namespace QDT {

void QDTCPUProvider::_cmpiManagedInstanceFactory(const QDT_ProcessorCollection::AdapterFactory& adapterFactory)
{
    _logger.info("_cmpiManagedInstanceFactory");
    // The collection makes the adapter: it comes before anything that needs a processor.
    auto* group = new QDT_ProcessorCollection(_logger, CPUNameSpace, adapterFactory);
    _collection.createInstance(group);
    _collection.createInstance(new QDT_HostedProcessorCollection(QDTUtil::getComputerSystemPath, group));

    // One walk, under the collection's walk lock; the instances are built after it.
    ProcessorTreeBuild build{group, ProcessorChassis(_logger)};
    for (const CPUMRADataObject& data : group->readProcessors())
        _addProcessorTree(data, build);
}

void QDTCPUProvider::_addProcessorTree(const CPUMRADataObject& data, ProcessorTreeBuild& build)
{
    auto* processor = new QDT_Processor(_logger, CPUNameSpace, data);
    _collection.createInstance(processor);
    _collection.createInstance(new QDT_MemberOfProcessorCollection(build.group, processor));
}

}  // namespace QDT
