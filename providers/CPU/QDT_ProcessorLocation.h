// Where a processor package sits, keyed by the location's items
// ("QKZ:QDT_ProcessorLocation:1-2") or, when its code names none, by the
// processor number. Texts come from the physical-location library; without
// the maker's controller its item lists are empty.
#ifndef QDT_CPU_QDT_PROCESSORLOCATION_H
#define QDT_CPU_QDT_PROCESSORLOCATION_H

#include <string>
#include <vector>

#include "CPUMRADataObject.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace QDT {

class QDT_ProcessorLocation : public CmpiManagedInstance {
public:
    QDT_ProcessorLocation(Logger& logger, int processorNumber, const std::string& nameSpace,
                          const CPUMRADataObject& data);
    ~QDT_ProcessorLocation() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The items joined by ":"; when the second item's location type is 0 the
    // first two change places (socket 2 of board 1: "1:2").
    static std::string positionText(const std::vector<std::string>& items, const std::vector<unsigned short>& codes);

private:
    std::string _getPhysicalPosition() const;
    std::string _name() const;
    physloc_t _code() const;

    int _processorNumber;
    std::string _nameSpace;
    Logger _logger;
    const CPUMRADataObject _data;
};

}  // namespace QDT

#endif
