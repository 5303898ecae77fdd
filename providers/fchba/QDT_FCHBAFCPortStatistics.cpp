/*
 * Builds one FC port's statistics instance from a reread view of its adapter, keyed only by
 * InstanceID, which is the view's identity text. The two byte counters are the word counters times
 * four. The other twelve counters are copied through a table of member-function pointers, so one
 * more counter needs only one more row.
 */
#include "QDT_FCHBAFCPortStatistics.h"

#include <cstdint>

#include "FCHBAConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

// A Fibre Channel word is 4 bytes.
constexpr uint64_t BytesPerWord = 4;

using Counter = int64_t (FcHbaPort::*)() const;

// Pairs a CIM property name with the FcHbaPort getter whose signed 64-bit result fills that
// property.
struct CounterRow {
    const char* property;
    Counter counter;
};

const CounterRow CounterRows[] = {
    {"PacketsTransmitted", &FcHbaPort::getTxFrames},
    {"PacketsReceived", &FcHbaPort::getRxFrames},
    {"CRCErrors", &FcHbaPort::getInvalidCRCCount},
    {"DumpedFrames", &FcHbaPort::getDumpedFrames},
    {"ErrorFrames", &FcHbaPort::getErrorFrames},
    {"InvalidTransmissionWords", &FcHbaPort::getInvalidTxWordCount},
    {"LinkFailures", &FcHbaPort::getLinkFailureCount},
    {"LIPCount", &FcHbaPort::getLIPCount},
    {"LossOfSignalCounter", &FcHbaPort::getLossOfSignalCount},
    {"LossOfSyncCounter", &FcHbaPort::getLossOfSyncCount},
    {"NOSCount", &FcHbaPort::getNOSCount},
    {"PrimitiveSeqProtocolErrCount", &FcHbaPort::getPrimitiveSeqProtocolErrCount},
};

}  // namespace

QDT_FCHBAFCPortStatistics::QDT_FCHBAFCPortStatistics(Logger& logger, const std::string& nameSpace,
                                                     FcHbaAdapter* adapter, FcHbaAdapter* cardAdapter,
                                                     bool* groupedByCard, int portIndex)
    : FCHBAPortElement(logger, nameSpace, FCHBA::FCPortStatisticsClassName, adapter, cardAdapter, *groupedByCard,
                       portIndex)
{
}

// The path has one key, the identity, taken from whichever view the caller passes.
CmpiCpp::CmpiObjectPath QDT_FCHBAFCPortStatistics::_path(const FCHBAPortView& view) const
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("InstanceID", view.identity());
    return path;
}

CmpiCpp::CmpiObjectPath QDT_FCHBAFCPortStatistics::getPath()
{
    return _path(_view());
}

CmpiCpp::CmpiInstance QDT_FCHBAFCPortStatistics::getInstance()
{
    const FCHBAPortView view = _refreshedView();
    CmpiCpp::CmpiInstance instance = _newInstance(_path(view));
    instance.addProperty("ElementName", view.data().modelDescription);
    instance.addProperty("InstanceID", view.identity());
    // SampleInterval is always the zero value, built with a broker wrapper made on each call.
    instance.addProperty("SampleInterval",
                         CmpiCpp::makeCmpiDateTime(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), uint64_t(0), true));
    // Unsigned, so that words times 4 cannot overflow; a port left out counts nothing.
    const FcHbaPort* port = view.port();
    // Each counter is read through its member pointer on the one port the view holds; a null port
    // gives 0 for every counter.
    auto value = [port](Counter counter) { return port ? static_cast<uint64_t>((port->*counter)()) : uint64_t(0); };
    // Example: 1000 words transmitted report 4000 bytes.
    instance.addProperty("BytesTransmitted", value(&FcHbaPort::getTxWords) * BytesPerWord);
    instance.addProperty("BytesReceived", value(&FcHbaPort::getRxWords) * BytesPerWord);
    for (const CounterRow& row : CounterRows)
        instance.addProperty(row.property, value(row.counter));
    return instance;
}

}  // namespace QDT
