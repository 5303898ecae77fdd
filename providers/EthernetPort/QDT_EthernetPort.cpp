/*
 * Represents one Ethernet port as a CIM instance and watches its status for changes. getInstance
 * and manageDynamic both call the refresh callback given at construction, by default
 * refreshFromHost, before they read the kept port copy. manageDynamic compares the fresh status
 * with the one recorded in _status, records each change and its time, and when monitoring,
 * Included and indications all allow it, turns the change into at most one alert through
 * _alertFor. getInstance reports status through _reportedStatus, which reads _status and
 * _firstPass, so what it shows depends on whether manageDynamic has already recorded a change.
 */
#include "QDT_EthernetPort.h"

#include <algorithm>
#include <chrono>

#include "EthernetCimArrays.h"
#include "EthernetPortConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

const char* const DefaultCaption = "Ethernet Port";
const uint16_t RequestedStateNotApplicable = 12;
const uint16_t EnabledStateNotApplicable = 5;

// "00:1A:2B" becomes "001A2B".
std::string withoutColons(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), ':'), text.end());
    return text;
}

// Any capability other than the three named ones, including unknown, is described as "Unknown".
std::string capabilityDescription(EthPortCapabilityEnum capability)
{
    switch (capability) {
    case ethPortCapabilityOther: return "Other";
    case ethPortCapabilityAlertOnLan: return "Alert On LAN";
    case ethPortCapabilityWakeOnLan: return "Wake On LAN";
    default: return "Unknown";
    }
}

bool isDegradedOrError(operationalStatus status)
{
    return status == OpStatusDegraded || status == OpStatusError;
}

// An empty list becomes the single unknown code, so the CIM array is never empty; otherwise each
// value converts one for one.
std::vector<uint16_t> capabilityCodes(const std::vector<EthPortCapabilityEnum>& capabilities)
{
    if (capabilities.empty())
        return {ethPortCapabilityUnknown};
    return std::vector<uint16_t>(capabilities.begin(), capabilities.end());
}

}  // namespace

// The default refresh callback: it reloads the port's data before each read.
void QDT_EthernetPort::refreshFromHost(EthernetPort& port)
{
    port.refresh();
}

QDT_EthernetPort::QDT_EthernetPort(Logger& logger, const std::string& nameSpace, int32_t instanceNumber,
                                   int32_t controllerNumber, const physloc_t& location, const std::string& partNumber,
                                   const EthernetPort& port, PortRefresh refresh)
    : _nameSpace(nameSpace), _logger(logger), _instanceNumber(instanceNumber), _controllerNumber(controllerNumber),
      _physLoc(location), _partNumber(partNumber), _port(port), _refresh(std::move(refresh))
{
    _logger.appendLogSource(":");
    _logger.appendLogSource(Ethernet::PortClassName);
    _logger.info("cxtor()");
    // The getter's result code is ignored; the local starts as Unknown, so the initial _status is
    // Unknown unless the getter writes a value.
    operationalStatus status = OpStatusUnknown;
    _port.getPortStatus(status);
    _status = status;
}

QDT_EthernetPort::~QDT_EthernetPort()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_EthernetPort::getClassName()
{
    return Ethernet::PortClassName;
}

std::string QDT_EthernetPort::_deviceID() const
{
    return std::string("QKZ:") + Ethernet::PortClassName + ":" + std::to_string(_instanceNumber);
}

// (3, 2) gives "Ethernet port 3 on ethernet controller 2"; port number 0 drops the number, giving
// "Ethernet port on ethernet controller 2".
std::string QDT_EthernetPort::portSentence(uint16_t portNumber, int32_t controllerNumber)
{
    std::string sentence = "Ethernet port ";
    if (portNumber != 0)
        sentence += std::to_string(portNumber) + " ";
    return sentence + "on ethernet controller " + std::to_string(controllerNumber);
}

CmpiCpp::CmpiObjectPath QDT_EthernetPort::getPath()
{
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, Ethernet::PortClassName);
    const std::string host = QDTUtil::getHostName();
    path.setHost(host);
    path.addKey("CreationClassName", Ethernet::PortClassName);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", host);
    path.addKey("DeviceID", _deviceID());
    return path;
}

operationalStatus QDT_EthernetPort::_reportedStatus(operationalStatus current)
{
    // The first call, from either getInstance or manageDynamic, returns the status unchanged and
    // clears the flag.
    if (_firstPass) {
        _firstPass = false;
        return current;
    }
    // A port that has just lost its link shows as failed until the next
    // check has seen the change.
    if (current != _status.load() && current == OpStatusDegraded)
        return OpStatusError;
    return current;
}

CmpiCpp::CmpiInstance QDT_EthernetPort::getInstance()
{
    const CmpiCpp::CmpiBroker broker(QDTUtil::getBroker());
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("CreationClassName", Ethernet::PortClassName);
    instance.addProperty("SystemName", QDTUtil::getHostName());
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    instance.addProperty("DeviceID", _deviceID());

    // The refresh runs before any port value is read, so every property below comes from the same
    // refreshed data.
    _refresh(_port);

    // The adapter's model; a model it could not read leaves the text empty.
    std::string caption;
    // Both a failed read and an empty product give "Ethernet Port".
    if (_port.getPortPciProductStr(caption) != 0 || caption.empty())
        caption = DefaultCaption;
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    // 0 means manageDynamic has not yet recorded a change, and the other form of makeCmpiDateTime
    // is used in that case.
    instance.addProperty("TimeOfLastStateChange",
                         _timeOfLastStateChange != 0 ? CmpiCpp::makeCmpiDateTime(broker, _timeOfLastStateChange)
                                                     : CmpiCpp::makeCmpiDateTime(broker, 0, true));

    std::string address;
    // An unreadable address gives an empty PermanentAddress and no Name property at all.
    const bool hasAddress = _port.getPermanentAddress(address) == 0;
    address = hasAddress ? withoutColons(address) : "";
    instance.addProperty("PermanentAddress", address);
    if (hasAddress)
        instance.addProperty("Name", address);

    EthPortTypeEnum portType = ethPortTypeUnknown;
    if (_port.getPortType(portType) != 0)
        portType = ethPortTypeUnknown;
    instance.addProperty("PortType", static_cast<uint16_t>(portType));
    EthPortLinkEnum link = ethPortLinkUnknown;
    if (_port.getPortLinkType(link) != 0)
        link = ethPortLinkUnknown;
    instance.addProperty("LinkTechnology", static_cast<uint16_t>(link));
    // The fallback 0 also makes portSentence leave the number out of Description.
    uint16_t portNumber = 0;
    if (_port.getPortNumber(portNumber) != 0)
        portNumber = 0;
    instance.addProperty("PortNumber", portNumber);
    uint16_t virtualPortNumber = 0;
    if (_port.getVirtualPortNumber(virtualPortNumber) == 0)
        instance.addProperty("VirtualPortNumber", virtualPortNumber);
    instance.addProperty("Description", portSentence(portNumber, _controllerNumber));

    // Numbers the port may not know: 0 then.
    const auto number = [&](const char* name, int (EthernetPort::*get)(uint64_t&) const) {
        uint64_t value = 0;
        if ((_port.*get)(value) != 0)
            value = 0;
        instance.addProperty(name, value);
    };
    number("MaxSpeed", &EthernetPort::getPortSupportedSpeed);
    number("Speed", &EthernetPort::getPortSpeed);
    number("SupportedMaximumTransmissionUnit", &EthernetPort::getPortMaxFrameSize);
    number("ActiveMaximumTransmissionUnit", &EthernetPort::getPortMaxFrameSize);

    // One flag serves both getters, and each property is added only when its own getter succeeded.
    bool flag = false;
    if (_port.getFullDuplex(flag) == 0)
        instance.addProperty("FullDuplex", flag);
    if (_port.getAutoSense(flag) == 0)
        instance.addProperty("AutoSense", flag);
    instance.addProperty("RequestedState", RequestedStateNotApplicable);
    instance.addProperty("EnabledState", EnabledStateNotApplicable);

    const std::vector<EthPortCapabilityEnum> capabilities = _port.getCapabilities();
    std::vector<std::string> descriptions;
    for (EthPortCapabilityEnum capability : capabilities)
        descriptions.push_back(capabilityDescription(capability));
    // The descriptions mirror capabilityCodes: an empty list gives ["Unknown"] beside the single
    // unknown code.
    if (descriptions.empty())
        descriptions.push_back(capabilityDescription(ethPortCapabilityUnknown));
    instance.addProperty("Capabilities", Ethernet::cimArray(capabilityCodes(capabilities)));
    instance.addProperty("CapabilityDescriptions", Ethernet::cimArray(descriptions));
    instance.addProperty("EnabledCapabilities", Ethernet::cimArray(capabilityCodes(_port.getEnabledCapabilities())));

    std::vector<std::string> networkAddresses;
    for (const std::string& entry : _port.networkAddresses)
        networkAddresses.push_back(withoutColons(entry));
    // With no addresses, the array holds one empty string, so it is never empty.
    if (networkAddresses.empty())
        networkAddresses.emplace_back();
    instance.addProperty("NetworkAddresses", Ethernet::cimArray(networkAddresses));

    operationalStatus current = OpStatusUnknown;
    if (_port.getPortStatus(current) != 0)
        current = OpStatusUnknown;
    // Example: _status recorded OK and the port now reads Degraded, so Error is shown; once
    // manageDynamic records Degraded, Degraded is shown.
    const operationalStatus reported = _reportedStatus(current);
    instance.addProperty("HealthState", QDTUtil::opstatusToHealthState(reported));
    instance.addProperty("OperationalStatus",
                         Ethernet::cimArray(std::vector<uint16_t>{static_cast<uint16_t>(reported)}));
    instance.addProperty("StatusDescriptions",
                         Ethernet::cimArray(std::vector<std::string>{opstatusToString(reported)}));
    return instance;
}

EthernetAlert QDT_EthernetPort::_alertFor(operationalStatus current, operationalStatus old)
{
    int event = 0;
    // The branches are checked in order: Dormant to OK is dormant-restored, Degraded or Error to
    // OK is restored, and OK to Degraded or Error is lost.
    if (current == OpStatusOK && old == OpStatusDormant) {
        _logger.info("Send ethernet port activated indication");
        event = EthDormantRestoredEvent;
    } else if (current == OpStatusOK && isDegradedOrError(old)) {
        _logger.info("Send ethernet port connectivity restored");
        event = EthStatusRestoredEvent;
    } else if (isDegradedOrError(current) && old == OpStatusOK) {
        _logger.info("Send ethernet port connectivity lost indication");
        event = EthStatusLostEvent;
    } else if (isDegradedOrError(current)) {
        _logger.info("Send ethernet port failed indication");
        event = EthStatusFailedEvent;
    } else if (current == OpStatusDormant) {
        _logger.info("Send ethernet port deactivated indication");
        event = EthDormantEvent;
    } else {
        _logger.info("Unknown indication type status(%d)  _status(%d)", static_cast<int>(current),
                     static_cast<int>(old));
        return EthernetAlert{};
    }
    uint16_t portNumber = 0;
    if (_port.getPortNumber(portNumber) != 0)
        portNumber = 0;
    std::string linkMessage;
    _port.getPortLinkMessage(linkMessage);
    // The alert carries the port's path text, its sentence as detail, the port sub-category, and
    // the location, part number and link message given at construction.
    return EthernetAlert{event,    getPath().str(), portSentence(portNumber, _controllerNumber), EthPortSubCategory,
                         _physLoc, _partNumber,     linkMessage};
}

std::vector<EthernetAlert> QDT_EthernetPort::manageDynamic(bool& visible, bool indicationsEnabled, bool monitorPorts)
{
    _logger.info("manageDynamic()");
    _logger.info("indicationsEnabled: %d", indicationsEnabled ? 1 : 0);
    // visible is set to true on every path, including an early return.
    visible = true;

    _refresh(_port);
    operationalStatus current = OpStatusUnknown;
    // A failed status read returns before _status, the change time or _firstPass are touched.
    if (_port.getPortStatus(current) != 0)
        return {};
    const operationalStatus old = _status.load();
    _logger.info("old status: %d", static_cast<int>(old));
    _logger.info("new status: %d", static_cast<int>(current));

    std::vector<EthernetAlert> alerts;
    if (current != old) {
        // An alert needs monitoring on, the port Included and indications enabled; with the first
        // two true but indications off, nothing is sent and nothing is logged.
        if (monitorPorts && included()) {
            if (indicationsEnabled) {
                EthernetAlert alert = _alertFor(current, old);
                if (alert.eventNumber != 0)
                    alerts.push_back(std::move(alert));
            }
        } else {
            _logger.info("EthEventSettings MonitorPorst is %d; Port Status filter Included prop is %d. No "
                         "Indications sent.",
                         monitorPorts ? 1 : 0, included() ? 1 : 0);
        }
        // Recorded whether or not an alert goes out: a change is never held back.
        _status = current;
        // The change time is stored as seconds since the epoch, and getInstance publishes it as
        // TimeOfLastStateChange.
        _timeOfLastStateChange = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    }
    // From here on, getInstance's Degraded-to-Error mapping applies whenever the recorded status
    // differs.
    _firstPass = false;
    return alerts;
}

}  // namespace QDT
