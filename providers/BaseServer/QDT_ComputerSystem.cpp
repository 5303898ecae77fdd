/*
 * Serves the one QDT_ComputerSystem instance, keyed by the host name, from a copy of the
 * computer-system data. getInstance adds fixed state values, the owner texts the data has and the
 * reset capability. It then calls _addIdentity for dedication, identifying info and solution
 * membership, which depend on the platform, and _addLocationIndicator for the LED state read
 * through the LED adapter. A text getter returns 0 on success; a property whose getter fails is
 * left out, except in OtherIdentifyingInfo, where it becomes an empty element.
 */
#include "QDT_ComputerSystem.h"

#include <memory>
#include <vector>

#include "ComputerSystemLedMRA.h"
#include "QDTConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

using Data = ComputerSystemMRADataObject;
using TextGetter = int (Data::*)(std::string&) const;

// Text properties the data gives or leaves out, in the order served.
struct TextRow {
    // The CIM property the text is served under.
    const char* property;
    // Member getter that writes the text into its argument and returns 0 on success.
    TextGetter getter;
};

// Each is served only when its getter succeeds.
const TextRow OwnerRows[] = {
    {"PrimaryOwnerName", &Data::getPrimaryOwnerName},
    {"PrimaryOwnerContact", &Data::getPrimaryOwnerContact},
    {"PrimaryOwnerPager", &Data::getPrimaryOwnerPager},
    {"SecondaryOwnerName", &Data::getSecondaryOwnerName},
    {"SecondaryOwnerContact", &Data::getSecondaryOwnerContact},
    {"SecondaryOwnerPager", &Data::getSecondaryOwnerPager},
};

// IdentifyingNumber comes from the system UUID, not from the serial number.
const TextRow ProductRows[] = {
    {"Model", &Data::getSystemProductName},
    {"SerialNumber", &Data::getSystemSerialNumber},
    {"IdentifyingNumber", &Data::getSystemUUID},
};

// Each element of OtherIdentifyingInfo is described by the element of
// IdentifyingDescriptions at the same place.
const char* const IdentifyingDescriptions[] = {
    "CIM:GUID", "CIM:MAC", "CIM:Model:SerialNumber", "CIM:Tag", "CIM:CorrelatableID", "QKZ:ProductID",
    "QKZ:QDTTarget",
};

// Values of Dedicated on the Talvoren and Brisvale platforms; the last two
// are of the vendor-reserved range.
const uint16_t BladeDedication[] = {2, 32569, 32572};
// The only Dedicated value for a system that is neither Talvoren nor Brisvale.
const uint16_t NotDedicated = 0;

const uint16_t EnabledStateEnabledButOffline = 5;
const uint16_t RequestedStateNotApplicable = 12;
const uint16_t ResetCapabilityEnabled = 4;
const uint16_t ResetCapabilityNotImplemented = 3;

// Identification LED types the LocationIndicator is read from: the LED that
// answers the maker's LED request as LED 1, and a chassis sensor.
const int32_t IdentificationLed = 1;
const int32_t ChassisSensorLed = 4;

// Any state other than 1 to 3 maps to 0, so a matching LED always yields a property, even when its
// state is unknown.
uint16_t locationIndicatorOf(int32_t ledState)
{
    switch (ledState) {
    case 1:
        return 2;  // on
    case 2:
        return 3;  // off
    case 3:
        return 5;  // blinking
    default:
        return 0;
    }
}

// The getter's text, or "" when it has none.
std::string textOrEmpty(const Data& data, TextGetter getter)
{
    std::string value;
    // A failed getter gives "" rather than no value, for callers that must keep a position filled.
    return (data.*getter)(value) == 0 ? value : std::string();
}

void addText(CmpiCpp::CmpiInstance& instance, const Data& data, const TextRow& row)
{
    std::string value;
    // A failing getter adds nothing, so the property is absent rather than empty.
    if ((data.*row.getter)(value) == 0)
        instance.addProperty(row.property, value);
}

// N is taken from the array's type, so the CMPI array length always matches the table; for
// example, BladeDedication gives 3 elements.
template <class Element, size_t N>
CmpiCpp::CmpiArray arrayOf(const Element (&elements)[N], CMPIType type)
{
    CmpiCpp::CmpiArray array = CmpiCpp::makeCmpiArray(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), N, type);
    for (unsigned i = 0; i < N; ++i)
        array.setElementAt(i, CmpiCpp::CmpiData(elements[i]));
    return array;
}

CmpiCpp::CmpiArray textArray(const std::vector<std::string>& texts)
{
    // An empty list gives an empty string array.
    const unsigned count = static_cast<unsigned>(texts.size());
    CmpiCpp::CmpiArray array = CmpiCpp::makeCmpiArray(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), count, CMPI_string);
    for (unsigned i = 0; i < count; ++i)
        array.setElementAt(i, CmpiCpp::CmpiData(texts[i]));
    return array;
}

}  // namespace

QDT_ComputerSystem::QDT_ComputerSystem(Logger& logger, const std::string& nameSpace,
                                       const ComputerSystemMRADataObject& data)
    : _nameSpace(nameSpace), _data(data)
{
    _logger = logger;
    _logger.appendLogSource(std::string(":") + ComputerSystemClassName);
    _logger.info("cxtor()");
}

QDT_ComputerSystem::~QDT_ComputerSystem()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_ComputerSystem::getClassName()
{
    return ComputerSystemClassName;
}

CmpiCpp::CmpiObjectPath QDT_ComputerSystem::getPath()
{
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, ComputerSystemClassName);
    // The host and the Name key both use the current host name, so each call gives the same path
    // while that name is unchanged.
    path.setHost(QDTUtil::getHostName());
    path.addKey("CreationClassName", ComputerSystemClassName);
    path.addKey("Name", QDTUtil::getHostName());
    return path;
}

CmpiCpp::CmpiInstance QDT_ComputerSystem::getInstance()
{
    const CmpiCpp::CmpiBroker broker(QDTUtil::getBroker());
    // Made on the path getPath returns, so the instance's keys match the path.
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    const std::string hostName = QDTUtil::getHostName();
    // The return codes of the two queries below are ignored; each flag stays false unless its
    // query sets it.
    bool talvoren = false, brisvale = false;
    _data.get_isTalvoren(talvoren);
    _data.get_isBrisvale(brisvale);

    instance.addProperty("CreationClassName", ComputerSystemClassName);
    instance.addProperty("Name", hostName);
    instance.addProperty("ElementName", hostName);
    instance.addProperty("NameFormat", "DNSName");
    for (const TextRow& row : OwnerRows)
        addText(instance, _data, row);
    instance.addProperty("Roles", textArray({"not set"}));
    instance.addProperty("EnabledState", EnabledStateEnabledButOffline);
    instance.addProperty("RequestedState", RequestedStateNotApplicable);
    instance.addProperty("Status", "OK");
    instance.addProperty("Description", hostName);
    instance.addProperty("Caption", hostName);
    instance.addProperty("TimeOfLastStateChange", CmpiCpp::makeCmpiDateTime(broker, 0, true));
    bool canReset = false;
    // ResetCapability is left out when the data cannot answer; otherwise it is 4 when a reset is
    // possible and 3 when it is not.
    if (_data.canSystemBeReset(canReset) == 0)
        instance.addProperty("ResetCapability", canReset ? ResetCapabilityEnabled : ResetCapabilityNotImplemented);
    _addIdentity(instance, talvoren, brisvale);
    _addLocationIndicator(instance);
    return instance;
}

// PartitionNumber to SolutionName.
void QDT_ComputerSystem::_addIdentity(CmpiCpp::CmpiInstance& instance, bool talvoren, bool brisvale)
{
    // PartitionNumber is served only on Talvoren.
    if (talvoren)
        addText(instance, _data, {"PartitionNumber", &Data::getPartitionNumber});
    // Either blade platform gets the three values {2, 32569, 32572}; any other system gets the
    // single value 0.
    if (talvoren || brisvale)
        instance.addProperty("Dedicated", arrayOf(BladeDedication, CMPI_uint16));
    else
        instance.addProperty("Dedicated", arrayOf({NotDedicated}, CMPI_uint16));

    // Seven descriptions, matched by position to the seven elements of OtherIdentifyingInfo below,
    // so the two lists must change together.
    instance.addProperty("IdentifyingDescriptions", arrayOf(IdentifyingDescriptions, CMPI_string));
    // A failed getter gives an empty element rather than a missing one, which keeps the positions
    // aligned. The model and serial element joins two texts with a colon, so a missing serial
    // gives "X:" for a model X.
    instance.addProperty("OtherIdentifyingInfo",
                         textArray({
                             textOrEmpty(_data, &Data::getSystemUUID),
                             textOrEmpty(_data, &Data::getSystemMACAddress),
                             textOrEmpty(_data, &Data::getSystemProductName) + ":" +
                                 textOrEmpty(_data, &Data::getSystemSerialNumber),
                             "1",
                             textOrEmpty(_data, &Data::getSystemCorrelatableId),
                             textOrEmpty(_data, &Data::getSystemProductID),
                             "x86-standalone",
                         }));
    for (const TextRow& row : ProductRows)
        addText(instance, _data, row);

    // Always present and true only on Talvoren; SolutionName follows it only there.
    instance.addProperty("IncludedInSolution", talvoren);
    if (talvoren)
        addText(instance, _data, {"SolutionName", &Data::getFamilyName});
}

// The LED adapter lists the LEDs of types 1 to 3 before the chassis sensors,
// so a LED 1 that answers decides; among sensors the last one answering wins.
void QDT_ComputerSystem::_addLocationIndicator(CmpiCpp::CmpiInstance& instance)
{
    // One data object is reused by every read of the loop.
    ComputerSystemMRALedDataObject led(_logger);
    std::unique_ptr<ComputerSystemLedMRA> leds(computerSystemLedMRAFactory(_logger));
    // Without the adapter, no LocationIndicator is served.
    if (!leds) {
        _logger.error("failed to get computerSystemLedMRA from factory");
        return;
    }
    // Reads until getFirstData or getNextData returns non-zero, passing false as the first
    // argument on every read.
    for (int rc = leds->getFirstData(false, led); rc == 0; rc = leds->getNextData(false, led)) {
        // Set to zero on each pass, so a failed type read cannot leave the previous LED's type
        // behind.
        computerSystemLedTypeEnum type{};
        computerSystemLedStateEnum state{};
        if (led.getComputerSystemLedType(type) == 0 && led.getComputerSystemLedState(state) == 0 &&
            (type == IdentificationLed || type == ChassisSensorLed))
            instance.addProperty("LocationIndicator", locationIndicatorOf(state));
        // The break tests the type even when the state read failed, so a LED 1 whose state cannot
        // be read still ends the search and keeps whatever an earlier LED set.
        if (type == IdentificationLed)
            break;
    }
}

}  // namespace QDT
