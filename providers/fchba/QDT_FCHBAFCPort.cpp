/*
 * Turns one Fibre Channel port's view of its adapter into a CIM FC port instance, and supplies the
 * speed conversion and the status roll-up that the system and the status collection use. getPath
 * builds its keys from the current view without rereading the adapter. getInstance rereads first
 * and builds both its path and its properties from that one view, so keys and properties agree
 * within one answer. worstOf folds each port's unrefreshed status into a running worst value.
 */
#include "QDT_FCHBAFCPort.h"

#include "FCHBAConstants.h"

namespace QDT {

namespace {

constexpr uint16_t EnabledDefaultEnabled = 2;
constexpr uint16_t EnabledStateNotApplicable = 5;
constexpr uint16_t RequestedStateNotApplicable = 12;
// The HBA API's port type is shown only in OtherPortType.
constexpr uint16_t PortTypeOther = 1;
constexpr uint16_t UsageRestrictionNotRestricted = 4;
constexpr uint16_t LinkTechnologyFibreChannel = 4;

// Pairs one HBA API speed bit with its rate in bits per second; the rates are decimal, so 1 Gbit
// is 1000000000.
struct SpeedRow {
    uint32_t bit;
    uint64_t bitsPerSecond;
};

// Fastest first: the first bit set wins.
const SpeedRow SpeedRows[] = {
    {FcHbaPortSpeed128Gbit, 128000000000ull}, {FcHbaPortSpeed64Gbit, 64000000000ull},
    {FcHbaPortSpeed32Gbit, 32000000000ull},
    {FcHbaPortSpeed16Gbit, 16000000000ull}, {FcHbaPortSpeed10Gbit, 10000000000ull},
    {FcHbaPortSpeed8Gbit, 8000000000ull},   {FcHbaPortSpeed4Gbit, 4000000000ull},
    {FcHbaPortSpeed2Gbit, 2000000000ull},   {FcHbaPortSpeed1Gbit, 1000000000ull},
};

struct TypeRow {
    uint32_t type;
    const char* text;
};

const TypeRow TypeRows[] = {
    {1, "Unknown"},     {2, "Other"},         {3, "Not Present"},           {5, "Fabric"},
    {6, "Public Loop"}, {7, "FL Port"},       {8, "Fabric Port"},           {9, "Fabric Expansion Port"},
    {10, "Generic Fabric Port"}, {20, "Private Loop"}, {21, "Point to Point"},
};

// Linear search of TypeRows. A type that is not listed, such as 0 or 4, yields "Unknown", the same
// text as type 1.
const char* portTypeText(uint32_t type)
{
    for (const TypeRow& row : TypeRows)
        if (row.type == type)
            return row.text;
    return "Unknown";
}

}  // namespace

uint64_t portSpeedToBitsPerSecond(uint32_t speeds)
{
    // The not-negotiated bit overrides any speed bits set beside it, so a set holding both it and
    // the 8 Gbit bit answers 0.
    if (speeds & FcHbaPortSpeedNotNegotiated)
        return 0;
    // Example: a set with the 4 Gbit and 8 Gbit bits fails the 128, 64, 32, 16 and 10 rows, then
    // matches 8 Gbit and answers 8000000000.
    for (const SpeedRow& row : SpeedRows)
        if (speeds & row.bit)
            return row.bitsPerSecond;
    return 0;
}

// groupedByCard is dereferenced here, so it must not be null, and the port keeps only the value it
// holds at construction.
QDT_FCHBAFCPort::QDT_FCHBAFCPort(Logger& logger, const std::string& nameSpace, FcHbaAdapter* adapter,
                                 FcHbaAdapter* cardAdapter, bool* groupedByCard, int cardNumber, int portIndex,
                                 int portNumber)
    : FCHBAPortElement(logger, nameSpace, FCHBA::FCPortClassName, adapter, cardAdapter, *groupedByCard, portIndex),
      _cardNumber(cardNumber),
      _portNumber(portNumber)
{
}

// The keys come from the view passed in, so getInstance can build its path from the same refreshed
// view as its properties.
CmpiCpp::CmpiObjectPath QDT_FCHBAFCPort::_path(const FCHBAPortView& view) const
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("SystemCreationClassName", FCHBA::ComputerSystemClassName);
    path.addKey("SystemName", view.ownerWWN());
    path.addKey("CreationClassName", _className);
    path.addKey("DeviceID", view.identity());
    return path;
}

CmpiCpp::CmpiObjectPath QDT_FCHBAFCPort::getPath()
{
    return _path(_view());
}

CmpiCpp::CmpiInstance QDT_FCHBAFCPort::getInstance()
{
    const FCHBAPortView view = _refreshedView();
    CmpiCpp::CmpiInstance instance = _newInstance(_path(view));
    // The listed port's number is the index; grouped, the adapter's place in its card.
    const uint16_t portNumber = static_cast<uint16_t>(_groupedByCard ? _portNumber : _portIndex);
    // Example: card 2 with one ungrouped port gives "Fibre Channel Port 2". Ungrouped with several
    // ports, index 1 gives "Fibre Channel Port 2-1". Grouped, the suffix is the adapter's position
    // in its card, even for a single port.
    std::string elementName = "Fibre Channel Port " + std::to_string(_cardNumber);
    if (view.portCount() > 1 || _groupedByCard)
        elementName += "-" + std::to_string(portNumber);
    std::string description;
    // status fills description, so OperationalStatus and StatusDescriptions come from the same
    // reading of the view.
    const operationalStatus status = view.status(description);
    // A port the latest read left out shows no speed, frame size or type.
    const FcHbaPort* port = view.port();

    instance.addProperty("PortNumber", portNumber);
    instance.addProperty("ElementName", elementName);
    instance.addProperty("OperationalStatus", FCHBA::uint16Array({static_cast<uint16_t>(status)}));
    instance.addProperty("StatusDescriptions", FCHBA::stringArray({description}));
    instance.addProperty("EnabledDefault", EnabledDefaultEnabled);
    instance.addProperty("EnabledState", EnabledStateNotApplicable);
    instance.addProperty("RequestedState", RequestedStateNotApplicable);
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("DeviceID", view.identity());
    instance.addProperty("SystemName", view.ownerWWN());
    instance.addProperty("SystemCreationClassName", FCHBA::ComputerSystemClassName);
    // Both speeds go through portSpeedToBitsPerSecond, so an unnegotiated link shows 0, the same
    // as a port missing from the latest read.
    instance.addProperty("MaxSpeed", port ? portSpeedToBitsPerSecond(port->getPortSupportedSpeed()) : uint64_t(0));
    instance.addProperty("PortType", PortTypeOther);
    // A missing port's HBA_PORTTYPE_UNKNOWN goes through the same table lookup as any reported
    // type.
    instance.addProperty("OtherPortType", portTypeText(port ? port->getPortType() : HBA_PORTTYPE_UNKNOWN));
    instance.addProperty("Speed", port ? portSpeedToBitsPerSecond(port->getPortSpeed()) : uint64_t(0));
    instance.addProperty("UsageRestriction", UsageRestrictionNotRestricted);
    instance.addProperty("LinkTechnology", LinkTechnologyFibreChannel);
    instance.addProperty("PermanentAddress", view.portWWN());
    instance.addProperty("SupportedMaximumTransmissionUnit",
                         uint64_t(port ? port->getPortMaxFrameSize() : 0u));
    return instance;
}

operationalStatus QDT_FCHBAFCPort::getOperationalStatus(std::string& description)
{
    return _view().status(description);
}

// With an empty list the answer is start unchanged. Otherwise each port's status, read without a
// refresh, is combined with the running value through updateWorst, in list order. The descriptions
// are discarded.
operationalStatus QDT_FCHBAFCPort::worstOf(operationalStatus start, const std::vector<QDT_FCHBAFCPort*>& ports)
{
    operationalStatus worst = start;
    std::string unused;
    for (QDT_FCHBAFCPort* port : ports)
        worst = updateWorst(worst, port->getOperationalStatus(unused));
    return worst;
}

}  // namespace QDT
