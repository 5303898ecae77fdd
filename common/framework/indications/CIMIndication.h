// The base of every indication the system delivers: its class, namespace,
// perceived severity and a sequence number drawn from one counter shared by
// every plug-in of the process (the first indication is number 1).
//
// An indication object lives for one send, on the sender's stack, and is
// used by one thread. Senders build QDT::QKAlertIndication (see there for
// the whole sequence); this level adds IndicationIdentifier
// ("QDT:<class>:<number>"), PerceivedSeverity and IndicationTime.
#ifndef QDT_INDICATIONS_CIMINDICATION_H
#define QDT_INDICATIONS_CIMINDICATION_H

#include <cstdint>
#include <functional>
#include <string>

#include "CmpiCpp.h"
#include "Logger.h"

namespace QDT {

class CIMIndication {
public:
    // Logs under the caller's log source, with no suffix of its own.
    CIMIndication(Logger& logger, const std::string& className, const std::string& nameSpace, int severity);
    virtual ~CIMIndication();
    // A copy would carry the same number as its original.
    CIMIndication(const CIMIndication&) = delete;
    CIMIndication& operator=(const CIMIndication&) = delete;

    // This indication's sequence number, fixed at construction.
    uint64_t getId() const { return _id; }

    // A new path of the indication's class and namespace on the local host, without keys.
    virtual CmpiCpp::CmpiObjectPath getPath();
    // Adds IndicationIdentifier, PerceivedSeverity (low 16 bits) and
    // IndicationTime (now) to the instance.
    virtual void addProperties(CmpiCpp::CmpiInstance& instance);
    // A new instance built from the current values and the current time.
    // A CmpiStatus from the object manager passes to the caller.
    virtual CmpiCpp::CmpiInstance getInstance() = 0;

    // Builds the instance, lets finish (when given) add the sender's own
    // properties to it, and delivers it into the indication's namespace. A
    // CmpiStatus from any step is logged ("indication send failure: %s"), not
    // thrown; the answer says whether the object manager took the indication.
    // Delivering is an up-call: the caller holds no lock of its own.
    bool deliver(const CmpiCpp::CmpiContext& context,
                 const std::function<void(CmpiCpp::CmpiInstance&)>& finish = nullptr);

protected:
    Logger _logger;

private:
    std::string _className;
    std::string _nameSpace;
    int _severity;
    uint64_t _id;
};

}  // namespace QDT

#endif
