// One cache of a processor, keyed "Proc <n> <description>". Two caches of one
// processor with the same description would share that key: the factory
// gives every later one its position in the processor's cache list, which
// the key then ends with (" #3"). Serves the data read when the provider
// was built, the processor's status included.
#ifndef QDT_CPU_QDT_CACHEMEMORY_H
#define QDT_CPU_QDT_CACHEMEMORY_H

#include <string>

#include "CPUMRACacheObject.h"
#include "CPUMRADataObject.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace QDT {

class QDT_CacheMemory : public CmpiManagedInstance {
public:
    // position: 0 for the first cache of its description, else its place (from 1) in the list.
    QDT_CacheMemory(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& processorData,
                    const CPUMRACacheObject& cache, int position = 0);
    ~QDT_CacheMemory() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // "Proc <n> <description>", and " #<position>" when it was given one.
    std::string deviceID() const;

private:
    std::string _nameSpace;
    Logger _logger;
    const CPUMRADataObject _data;
    const CPUMRACacheObject _cache;
    const int _position;
};

}  // namespace QDT

#endif
