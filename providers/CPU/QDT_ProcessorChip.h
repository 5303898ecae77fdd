// The processor package in its socket, keyed by its "Tag": maker, family and
// location ("Intel Xeon (CPUSocket=1 on System Mainboard)"), or empty when
// the maker or family is not known. Without the maker's controller every
// location reads the same, so the chips of one server can share a tag: the
// factory numbers every later one (numberTag), whose tag then ends with
// " Proc <n>". Serves the data read when the provider was built.
#ifndef QDT_CPU_QDT_PROCESSORCHIP_H
#define QDT_CPU_QDT_PROCESSORCHIP_H

#include <string>

#include "CPUMRADataObject.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace QDT {

class QDT_ProcessorChip : public CmpiManagedInstance {
public:
    QDT_ProcessorChip(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& data);
    ~QDT_ProcessorChip() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    std::string tag() const;
    // Set once, by the factory, before the chip is served.
    void numberTag() { _numbered = true; }

private:
    // The maker's and family texts; false when either is not reported.
    bool _identity(std::string& manufacturer, std::string& family) const;
    std::string _location() const;

    std::string _nameSpace;
    Logger _logger;
    const CPUMRADataObject _data;
    bool _numbered = false;
};

}  // namespace QDT

#endif
