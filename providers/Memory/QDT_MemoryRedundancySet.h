// The server's memory redundancy (Quorvel Memory Guard) as a redundancy set
// ("QDT_MemoryRedundancySet"), from one record of the redundancy-set
// adapter, copied when the object is built. The factory numbers the sets from
// 1 in record order; the number is the last part of the InstanceID, so two
// sets never share a path.
#ifndef QDT_MEMORY_QDT_MEMORYREDUNDANCYSET_H
#define QDT_MEMORY_QDT_MEMORYREDUNDANCYSET_H

#include <atomic>
#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "MemoryMRARedundancySetObject.h"

namespace QDT {

class QDT_MemoryRedundancySet : public CmpiManagedInstance {
public:
    static constexpr const char* ClassName = "QDT_MemoryRedundancySet";

    QDT_MemoryRedundancySet(Logger& logger, const std::string& nameSpace, int number,
                            const MemoryMRARedundancySetObject& record);
    ~QDT_MemoryRedundancySet() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    const MemoryMRARedundancySetObject& record() const { return _record; }

    // The redundancy status the worker last alerted on, one for the process
    // and every provider in it: 2 (fully redundant) until a change is seen.
    static std::atomic<unsigned short> lastAlertedStatus;

private:
    // "QKZ:QDT_MemoryRedundancySet:" and the number in three digits.
    std::string _instanceID() const;

    MemoryMRARedundancySetObject _record;
    std::string _nameSpace;
    Logger _logger;
    int _number;
};

}  // namespace QDT

#endif
