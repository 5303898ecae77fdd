/*
 * Serves the traffic and error counters of one port as a statistics instance. The object is keyed
 * only by the port's running number. getInstance takes the caption and description from its stored
 * port copy, then calls the refresh function on that copy, then reads the port's statistics. The
 * refresh function is injected, so tests can replace the host read. The time and the counters are
 * published only when that read succeeds, and each counter appears only if the driver supplied it.
 */
#include "QDT_EthernetStatistics.h"

#include <ctime>
#include <optional>

#include "CmpiDateTime.h"
#include "EthernetPortConstants.h"
#include "QDTUtil.h"
#include "QDT_EthernetPort.h"

namespace QDT {

namespace {

// A counter the driver does not keep is left out: it is no zero.
template <typename T>
void addCounter(CmpiCpp::CmpiInstance& instance, const char* name, const std::optional<T>& counter)
{
    // An empty optional adds no property at all, so a client can tell "not kept" apart from 0. A
    // filled optional is written with its own type, for example uint64 for byte counts.
    if (counter)
        instance.addProperty(name, *counter);
}

}  // namespace

void QDT_EthernetStatistics::refreshFromHost(EthernetPort& port)
{
    // The default refresh re-reads the port from the host.
    port.refresh();
}

QDT_EthernetStatistics::QDT_EthernetStatistics(Logger& logger, const std::string& nameSpace, int32_t portNumber,
                                               int32_t controllerNumber, const EthernetPort& port,
                                               PortRefresh refresh)
    : _nameSpace(nameSpace), _logger(logger), _portNumber(portNumber), _controllerNumber(controllerNumber),
      _port(port), _refresh(std::move(refresh))
{
    _logger.appendLogSource(":");
    _logger.appendLogSource(Ethernet::StatisticsClassName);
    _logger.info("cxtor()");
}

QDT_EthernetStatistics::~QDT_EthernetStatistics()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_EthernetStatistics::getClassName()
{
    return Ethernet::StatisticsClassName;
}

std::string QDT_EthernetStatistics::_instanceID() const
{
    // For example, portNumber 3 gives "QKZ:QDT_EthernetStatistics:3".
    return std::string("QKZ:") + Ethernet::StatisticsClassName + ":" + std::to_string(_portNumber);
}

CmpiCpp::CmpiObjectPath QDT_EthernetStatistics::getPath()
{
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()),
                                                               _nameSpace, Ethernet::StatisticsClassName);
    path.setHost(QDTUtil::getHostName());
    path.addKey("InstanceID", _instanceID());
    return path;
}

CmpiCpp::CmpiInstance QDT_EthernetStatistics::getInstance()
{
    const CmpiCpp::CmpiBroker broker(QDTUtil::getBroker());
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("InstanceID", _instanceID());
    std::string caption;
    // The fallback is used only when the getter fails. An empty product string returned with
    // success is published as an empty Caption.
    if (_port.getPortPciProductStr(caption) != 0)
        caption = "Ethernet Port";
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    uint16_t number = 0;
    // When the number is missing it becomes 0, and portSentence then leaves the port number out,
    // as in "Ethernet port on ethernet controller 2".
    if (_port.getPortNumber(number) != 0)
        number = 0;
    instance.addProperty("Description", QDT_EthernetPort::portSentence(number, _controllerNumber));

    // The caption and description above come from the copy as it stood before this refresh. _port
    // is a member copy, so whatever the refresh changes carries over into the next getInstance
    // call.
    _refresh(_port);
    ethStats_st stats;
    // A failed read suppresses both StatisticTime and every counter. SampleInterval is still added
    // below.
    const bool valid = _port.getEthStats(stats) == 0;
    if (valid)
        instance.addProperty("StatisticTime",
                             CmpiCpp::makeCmpiDateTime(broker, static_cast<std::time_t>(stats.timestamp)));
    // The interval flag is true and the value is 0, so SampleInterval is always the zero interval.
    instance.addProperty("SampleInterval", CmpiCpp::makeCmpiDateTime(broker, uint64_t{0}, true));
    if (!valid)
        return instance;
    // Each counter is optional, so one reading can yield any mix of these properties.
    addCounter(instance, "BytesTransmitted", stats.txBytes);
    addCounter(instance, "BytesReceived", stats.rxBytes);
    addCounter(instance, "PacketsTransmitted", stats.txUnicastPackets);
    addCounter(instance, "PacketsReceived", stats.rxUnicastPackets);
    addCounter(instance, "AlignmentErrors", stats.rxAlignErrors);
    addCounter(instance, "FCSErrors", stats.rxFcsErrors);
    addCounter(instance, "SingleCollisionFrames", stats.txSingleCollisions);
    addCounter(instance, "MultipleCollisionFrames", stats.txMultipleCollisions);
    addCounter(instance, "DeferredTransmissions", stats.txDeferred);
    addCounter(instance, "LateCollisions", stats.txLateCollisions);
    addCounter(instance, "ExcessiveCollisions", stats.txExcessiveCollisions);
    addCounter(instance, "InternalMACTransmitErrors", stats.txMacErrors);
    addCounter(instance, "InternalMACReceiveErrors", stats.rxMacControlFrames);
    return instance;
}

}  // namespace QDT
