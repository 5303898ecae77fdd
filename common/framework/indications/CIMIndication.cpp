/*
 * Holds what every indication shares, and sends it. The constructor stores the class, namespace
 * and severity and draws the next number from a process-wide atomic counter. getPath and
 * addProperties serve the subclass's getInstance. deliver runs the send: it builds the instance,
 * lets the caller extend it, hands it to the object manager, and turns a CmpiStatus into a false
 * answer.
 */
#include "CIMIndication.h"

#include <atomic>
#include <ctime>

#include "QDTUtil.h"

namespace QDT {

namespace {

// Every plug-in loaded into the object manager draws from this one counter,
// from any thread: taking a number is a single atomic step.
std::atomic<uint64_t> indicationCounter{0};

}  // namespace

CIMIndication::CIMIndication(Logger& logger, const std::string& className, const std::string& nameSpace,
                             int severity)
{
    _logger = logger;
    _logger.info("CIMIndication cxtor()");
    _className = className;
    _nameSpace = nameSpace;
    _severity = severity;
    // fetch_add returns the value from before the add, so the first object gets 1: the counter is
    // 0, the call returns 0, the id is 1 and the counter becomes 1. The add and the read are one
    // atomic step, so two threads never draw the same number.
    _id = indicationCounter.fetch_add(1) + 1;
}

CIMIndication::~CIMIndication() = default;

CmpiCpp::CmpiObjectPath CIMIndication::getPath()
{
    return CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, _className,
                                       QDTUtil::getHostName());
}

void CIMIndication::addProperties(CmpiCpp::CmpiInstance& instance)
{
    _logger.info("CIMIndication.addProperties()");
    // For example, class "QDT_FanIndication" with number 7 gives "QDT:QDT_FanIndication:7".
    instance.addProperty("IndicationIdentifier", "QDT:" + _className + ":" + std::to_string(_id));
    instance.addProperty("PerceivedSeverity", static_cast<uint16_t>(_severity));
    instance.addProperty("IndicationTime",
                         CmpiCpp::makeCmpiDateTime(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), time(nullptr)));
}

bool CIMIndication::deliver(const CmpiCpp::CmpiContext& context,
                            const std::function<void(CmpiCpp::CmpiInstance&)>& finish)
{
    try {
        CmpiCpp::CmpiInstance instance = getInstance();
        if (finish)
            finish(instance);
        CmpiCpp::CmpiMBService(QDTUtil::getBroker(), _logger).deliverIndication(context, _nameSpace, instance);
        return true;
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("indication send failure: %s", status.str().c_str());
        return false;
    }
}

}  // namespace QDT
