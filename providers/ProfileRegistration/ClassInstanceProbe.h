// How the implementation check asks the CIMOM whether a class has instances.
// The default goes through the broker: an enumeration of the class, of which
// only the first element is looked at. Tests put a stub answering per class
// in its place.
#ifndef QDT_PROFILEREGISTRATION_CLASSINSTANCEPROBE_H
#define QDT_PROFILEREGISTRATION_CLASSINSTANCEPROBE_H

#include <string>

#include "CmpiCpp.h"
#include "Logger.h"

namespace QDT {

class ClassInstanceProbe {
public:
    virtual ~ClassInstanceProbe() = default;

    // The path to enumerate: namespace and class, no host, no keys.
    virtual CmpiCpp::CmpiObjectPath classPath(const std::string& nameSpace, const std::string& className);
    // True when an enumeration of the path delivers at least one instance.
    // The CIMOM's failure arrives as a thrown CmpiCpp::CmpiStatus.
    virtual bool hasInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path) = 0;
};

// The CIMOM's answer, through the broker the provider was given.
class BrokerInstanceProbe : public ClassInstanceProbe {
public:
    explicit BrokerInstanceProbe(Logger& logger) : _logger(logger) {}

    bool hasInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path) override;

private:
    Logger _logger;
};

}  // namespace QDT

#endif
