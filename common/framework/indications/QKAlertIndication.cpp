/*
 * Builds the CIM instance of an alert indication: getInstance makes an instance on the broker's
 * path, then lets the base indication, the base alert and this class add their properties in that
 * order. The fields are set beforehand from an event row, from threshold values and from the
 * addresses of the IP endpoint instances. addProperties adds them together with hardware texts
 * held in members, and with system and blade texts that it fetches from SystemAdapters each time
 * it runs. Every text property goes through addText in one of three shapes. Empty hardware texts
 * and texts whose getter fails are left out.
 */
#include "QKAlertIndication.h"

#include <locale>
#include <memory>
#include <sstream>

#include "QDTConstants.h"
#include "QDTUtil.h"
#include "SystemAdapters.h"

namespace QDT {

namespace {

using CmpiCpp::CmpiArray;
using CmpiCpp::CmpiBroker;
using CmpiCpp::CmpiInstance;

// The version the management console files every alert of this system under.
const char* const ProviderVersion = "3.1.0.32";
const char* const EndpointClassName = "QK_IPProtocolEndpoint";
const uint16_t IPv4Endpoint = 4096;
const uint16_t IPv6Endpoint = 4097;
const int BladeDomain = 3;
// CIM type of both threshold variables: real32 (text values).
const uint16_t ThresholdVariableType = 9;

// How a text is sent: as it stands, as an array of one element, or as an
// array of two whose second is empty (the console reads the first).
enum class Shape { Text, OneElement, WithEmptySecond };

// A text property read from an adapter's data object; the getter's non-zero
// answer leaves it out, and so does an empty text when onlyWhenSet.
template <class Source>
struct TextRow {
    const char* name;
    // A const getter of Source that fills the text and returns 0 on success.
    int (Source::*getter)(std::string&) const;
    Shape shape;
    bool onlyWhenSet;
};

CmpiArray textArray(const CmpiBroker& broker, const std::vector<std::string>& texts)
{
    // The array has exactly texts.size() string elements, set by index.
    CmpiArray array = CmpiCpp::makeCmpiArray(broker, static_cast<unsigned>(texts.size()), CMPI_string);
    for (size_t i = 0; i < texts.size(); ++i)
        array.setElementAt(static_cast<unsigned>(i), texts[i]);
    return array;
}

// A broker is taken only to build the arrays of the two array shapes.
void addText(CmpiInstance& instance, const char* name, const std::string& text, Shape shape)
{
    const CmpiBroker broker(QDTUtil::getBroker());
    switch (shape) {
    case Shape::Text:
        instance.addProperty(name, text);
        break;
    case Shape::OneElement:
        instance.addProperty(name, textArray(broker, {text}));
        break;
    case Shape::WithEmptySecond:
        instance.addProperty(name, textArray(broker, {text, ""}));
        break;
    }
}

template <class Source, size_t N>
void addTexts(CmpiInstance& instance, const Source& source, const TextRow<Source> (&rows)[N])
{
    for (const TextRow<Source>& row : rows) {
        std::string text;
        // A getter's non-zero answer skips the row even when it filled the text; with onlyWhenSet
        // false, an empty text is still sent.
        if ((source.*row.getter)(text) == 0 && !(row.onlyWhenSet && text.empty()))
            addText(instance, row.name, text, row.shape);
    }
}

// Standard stream output: six significant digits, the shortest form (85, 72.5).
std::string thresholdText(float value)
{
    std::ostringstream text;
    // The classic locale keeps '.' as the decimal point whatever the process locale is.
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

// The CIM operating-system type: 39 and 36 for the adapter's kinds 1 and 2
// (Linux), 0 for any other or when it cannot be read.
uint16_t osTypeOf(ComputerSystemMRADataObject& data)
{
    operatingSystemEnum kind{};
    if (data.getOSType(kind) != 0)
        return 0;
    switch (static_cast<int>(kind)) {
    case 1:
        return 39;
    case 2:
        return 36;
    default:
        return 0;
    }
}

}  // namespace

QKAlertIndication::QKAlertIndication(Logger& logger, const std::string& className, const std::string& nameSpace,
                                     int severity)
    : CIMAlertIndication(logger, className, nameSpace, severity)
{
    _logger.info("QKAlertIndication cxtor()");
}

QKAlertIndication::~QKAlertIndication() = default;

void QKAlertIndication::setFromEventRow(const IndDBRec& row)
{
    setDescription(row.getDescription());
    setEventID(row.getWBEMEventID());
    setAlertType(row.getAlertType());
    setProviderName(row.getWBEMProviderName());
    setRecommendedActions(row.getRecommendedActions());
    // The system creation class name is a fixed constant, not taken from the row.
    setSystemCreationClassName(ComputerSystemClassName);
    setSummary(row.getSummary());
    setEventCategory(static_cast<int>(row.getEventCategory()));
    setProbableCause(row.getProbableCause());
    setProbableCauseDescription(row.getProbableCauseDescription());
}

void QKAlertIndication::numberSummary()
{
    static const std::string numbered = "Id:";
    // The id is appended only when the summary ends in "Id:": "Fan failed Id:" with getId() 17
    // becomes "Fan failed Id:17", and a second call changes nothing, since the text no longer ends
    // in "Id:".
    if (_summary.size() >= numbered.size() &&
        _summary.compare(_summary.size() - numbered.size(), numbered.size(), numbered) == 0)
        _summary += std::to_string(getId());
}

// Copies text with "%%" turned into "%" and only the first "%s" replaced by place; a later "%s" or
// a lone trailing "%" stays as written. For example, "Fan %s at 100%%" with "bay 3" gives "Fan bay
// 3 at 100%". The loop stops once maxLength characters are reached, but an inserted place can
// overshoot, hence the final resize: "%s" with "abcdefgh" and maxLength 5 gives "abcde".
std::string placeInRowText(const std::string& text, const std::string& place, size_t maxLength)
{
    std::string result;
    bool placed = false;
    for (size_t i = 0; i < text.size() && result.size() < maxLength; ++i) {
        const char c = text[i];
        if (c == '%' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == '%') {
                result += '%';
                ++i;
                continue;
            }
            if (next == 's' && !placed) {
                result += place;
                placed = true;
                ++i;
                continue;
            }
        }
        result += c;
    }
    if (result.size() > maxLength)
        result.resize(maxLength);
    return result;
}

void QKAlertIndication::setTemperatureVariables(float upperThresholdCritical, float upperThresholdFatal)
{
    _upperThresholdCritical = upperThresholdCritical;
    _upperThresholdFatal = upperThresholdFatal;
    // The flag makes addProperties add the three threshold variable arrays; without it, none of
    // them is sent.
    _thresholdVariablesSet = true;
}

void QKAlertIndication::setNetworkIPAddress(const CmpiCpp::CmpiContext& context)
{
    // The addresses are looked up once here; getInstance only reads the stored list.
    _networkAddresses = networkIPAddresses(context, _logger);
}

std::vector<std::string> QKAlertIndication::networkIPAddresses(const CmpiCpp::CmpiContext& context, Logger& logger)
{
    std::vector<std::string> addresses;
    try {
        const CmpiBroker broker(QDTUtil::getBroker());
        CmpiCpp::CmpiMBService service(broker, logger);
        const CmpiCpp::CmpiObjectPath endpoints =
            CmpiCpp::makeCmpiObjectPath(broker, ProviderNameSpace, EndpointClassName);
        CmpiCpp::CmpiEnumeration found = service.enumInstances(context, endpoints, nullptr);
        while (found.hasNext()) {
            const CmpiInstance endpoint = found.getNext();
            // Endpoints whose type matches neither constant are skipped.
            const uint16_t type = endpoint.getProperty("ProtocolIFType");
            if (type == IPv4Endpoint)
                addresses.push_back(static_cast<std::string>(endpoint.getProperty("IPv4Address")));
            else if (type == IPv6Endpoint)
                addresses.push_back(static_cast<std::string>(endpoint.getProperty("IPv6Address")));
        }
    } catch (const CmpiCpp::CmpiStatus& status) {
        logger.error("%s: caught CmpiStatus exception: %s", "setNetworkIPAddress", status.str().c_str());
        // Any exception empties the list, so a partial list is never returned, and addProperties
        // then leaves NetworkAddresses out.
        addresses.clear();
    } catch (...) {
        logger.error("%s: caught unknown exception", "setNetworkIPAddress");
        addresses.clear();
    }
    return addresses;
}

CmpiInstance QKAlertIndication::getInstance()
{
    CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiBroker(QDTUtil::getBroker()), getPath());
    // The qualified calls run each class's own addProperties, in this order, whatever overrides
    // exist.
    CIMIndication::addProperties(instance);
    CIMAlertIndication::addProperties(instance);
    QKAlertIndication::addProperties(instance);
    return instance;
}

void QKAlertIndication::addProperties(CmpiInstance& instance)
{
    _logger.info("QKAlertIndication.addProperties()");
    const CmpiBroker broker(QDTUtil::getBroker());
    instance.addProperty("Summary", _summary);
    instance.addProperty("EventCategory", static_cast<uint32_t>(_eventCategory));
    instance.addProperty("ProbableCause", static_cast<uint16_t>(_probableCause));
    instance.addProperty("ProbableCauseDescription", _probableCauseDescription);
    instance.addProperty("ProviderVersion", ProviderVersion);
    // EventSubCategory is sent only when it is non-zero.
    if (_eventSubCategory != 0)
        instance.addProperty("EventSubCategory", static_cast<uint32_t>(_eventSubCategory));
    if (!_networkAddresses.empty())
        instance.addProperty("NetworkAddresses", textArray(broker, _networkAddresses));
    if (_thresholdVariablesSet) {
        // The three arrays are parallel: entry k of names, types and values describe one variable;
        // thresholds 85 and 72.5 give the values "85" and "72.5".
        instance.addProperty("VariableNames", textArray(broker, {"UpperThresholdCritical", "UpperThresholdFatal"}));
        CmpiArray types = CmpiCpp::makeCmpiArray(broker, 2, CMPI_uint16);
        types.setElementAt(0, ThresholdVariableType);
        types.setElementAt(1, ThresholdVariableType);
        instance.addProperty("VariableTypes", types);
        instance.addProperty("VariableValues", textArray(broker, {thresholdText(_upperThresholdCritical),
                                                                  thresholdText(_upperThresholdFatal)}));
    }
    // _addBladeProperties may set _impactedDomain, so it must run before ImpactedDomain is added
    // below.
    _addHardwareProperties(instance);
    _addComputerSystemProperties(instance);
    _addBladeProperties(instance);
    instance.addProperty("ImpactedDomain", static_cast<uint16_t>(_impactedDomain));
}

void QKAlertIndication::_addHardwareProperties(CmpiInstance& instance)
{
    struct Row {
        const char* name;
        std::string QKAlertIndication::*member;
        Shape shape;
    };
    static const Row rows[] = {
        {"HWLogicalLocation", &QKAlertIndication::_hwLogicalLocation, Shape::OneElement},
        {"HWPhysicalLocation", &QKAlertIndication::_hwPhysicalLocation, Shape::Text},
        {"HWEncodingPhysicalLocation", &QKAlertIndication::_hwEncodingPhysicalLocation, Shape::Text},
        {"HWFirmwareVersion", &QKAlertIndication::_hwFirmwareVersion, Shape::WithEmptySecond},
        {"HWManufacturer", &QKAlertIndication::_hwManufacturer, Shape::Text},
        {"HWSerialNumber", &QKAlertIndication::_hwSerialNumber, Shape::WithEmptySecond},
        {"HWPartNumber", &QKAlertIndication::_hwPartNumber, Shape::Text},
        {"DeviceModel", &QKAlertIndication::_deviceModel, Shape::Text},
        {"DeviceControllerLogicalLocation", &QKAlertIndication::_deviceControllerLogicalLocation,
         Shape::OneElement},
        {"UserComment", &QKAlertIndication::_userComment, Shape::Text},
    };
    for (const Row& row : rows) {
        // The pointer to member reads the named field of this object; an empty field is left out.
        const std::string& text = this->*row.member;
        if (!text.empty())
            addText(instance, row.name, text, row.shape);
    }
}

void QKAlertIndication::_addComputerSystemProperties(CmpiInstance& instance)
{
    using Data = ComputerSystemMRADataObject;
    static const TextRow<Data> rows[] = {
        {"OSVersion", &Data::getHostOSVersion, Shape::Text, false},
        {"SystemFirmwareVersion", &Data::getBiosReleaseDate, Shape::OneElement, false},
        {"SystemSerialNumber", &Data::getSystemSerialNumber, Shape::Text, false},
        {"SystemVirtualSerialNumber", &Data::getSystemVirtualSerialNumber, Shape::OneElement, true},
        {"SystemProductID", &Data::getSystemProductID, Shape::Text, false},
        {"SystemModel", &Data::getSystemProductName, Shape::Text, false},
        {"SystemGUID", &Data::getSystemUUID, Shape::Text, false},
        {"SystemVirtualUUID", &Data::getSystemVirtualUUID, Shape::OneElement, true},
    };
    Data data(_logger);
    // Adapters are made on each call, so the system texts are current when the instance is built.
    const std::unique_ptr<ComputerSystemMRA> adapter = SystemAdapters::computerSystem(_logger);
    if (!adapter) {
        _logger.error("failed to _computerSystemMRA::getFirstData()");
        return;
    }
    // If the first data cannot be read, neither OSType nor any system text is added.
    if (adapter->getFirstData(false, data) != 0)
        return;
    // OSType is added as 0 when the kind is unknown or cannot be read.
    instance.addProperty("OSType", osTypeOf(data));
    addTexts(instance, data, rows);
}

void QKAlertIndication::_addBladeProperties(CmpiInstance& instance)
{
    static const TextRow<BladeMRADataObject> enclosureRows[] = {
        {"EnclosureName", &BladeMRADataObject::getEnclosureName, Shape::Text, false},
        {"RackName", &BladeMRADataObject::getRackName, Shape::Text, false},
        {"RackUUID", &BladeMRADataObject::getRackUUID, Shape::Text, false},
    };
    static const TextRow<BladeDataObject> bladeRows[] = {
        {"BladeName", &BladeDataObject::getBladeName, Shape::Text, false},
        {"BladeBay", &BladeDataObject::getBladeBay, Shape::Text, false},
    };
    BladeMRADataObject enclosure(_logger);
    BladeDataObject blade(_logger);
    const std::unique_ptr<BladeMRA> adapter = SystemAdapters::blade(_logger);
    if (!adapter) {
        _logger.error("failed to _BladeMRA::getFirstData()");
        return;
    }
    // On failure, or for an enclosure that is not a blade, _impactedDomain keeps its value and no
    // blade property is added.
    if (adapter->getEnclosureData(&enclosure) != 0 || !enclosure.isBlade())
        return;
    _impactedDomain = BladeDomain;
    addTexts(instance, enclosure, enclosureRows);
    // The enclosure texts are already added, even when the blade's own data cannot be read.
    if (adapter->getFirstData(&blade) == 0)
        addTexts(instance, blade, bladeRows);
}

}  // namespace QDT
