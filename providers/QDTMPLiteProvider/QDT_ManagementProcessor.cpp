/*
 * Builds one management processor's CIM instance and reports its operational status. Both
 * getInstance and getOpStatus go through _refreshedRecord, which refreshes the NIC state of the
 * shared record under _recordLock and hands back a copy, so the rest of each call reads a snapshot
 * without holding the lock. The enabled state and NIC condition then pass through mpStatusOf,
 * which gives the status code, health state and texts used by both this instance and the
 * collection's roll-up.
 */
#include "QDT_ManagementProcessor.h"

#include <algorithm>
#include <vector>

#include "CmpiArrays.h"
#include "MPLiteConstants.h"
#include "MPStatus.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

// These are fixed CIM property values: RequestedState 12 is not applicable, EnabledDefault 2 is
// enabled, ResetCapability 4 is enabled, and Dedicated 14 is management.
const uint16_t RequestedStateNotApplicable = 12;
const uint16_t EnabledDefaultEnabled = 2;
const uint16_t ResetCapabilityEnabled = 4;
const uint16_t DedicatedManagement = 14;
const size_t LicenseKeyCharactersShown = 5;

}  // namespace

QDT_ManagementProcessor::QDT_ManagementProcessor(Logger& logger, const std::string& nameSpace,
                                                 const MPMRADataObject& record, const std::string& instanceNumber,
                                                 MPMRA* adapter)
    : _nameSpace(nameSpace), _logger(logger), _record(record), _instanceNumber(instanceNumber), _adapter(adapter)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource(ManagementProcessorClassName);
    _logger.info("cxtor()");
}

QDT_ManagementProcessor::~QDT_ManagementProcessor()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_ManagementProcessor::getClassName()
{
    return ManagementProcessorClassName;
}

std::string QDT_ManagementProcessor::_name() const
{
    // This is the Name key, ending in the instance number (number 2 ends in ":2");
    // CreationClassName is the path's other key.
    return std::string("QKZ:") + ManagementProcessorClassName + ":" + _instanceNumber;
}

CmpiCpp::CmpiObjectPath QDT_ManagementProcessor::getPath()
{
    _logger.info("getPath()");
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace,
                                                               ManagementProcessorClassName);
    path.setHost(QDTUtil::getHostName());
    path.addKey("CreationClassName", ManagementProcessorClassName);
    path.addKey("Name", _name());
    return path;
}

MPMRADataObject QDT_ManagementProcessor::_refreshedRecord(mpNICCondEnum& condition)
{
    // The lambda scopes the lock: the record is refreshed and copied while the lock is held, and
    // the log and all later reads run after it is released.
    MPMRADataObject copy = [&] {
        std::lock_guard<std::mutex> hold(_recordLock);
        condition = _adapter->getUpdatedNicStatus(&_record);
        return _record;
    }();
    _logger.info("nicCond from mpMRA is %d", static_cast<int>(condition));
    return copy;
}

void QDT_ManagementProcessor::getOpStatus(int& status, std::string& text)
{
    mpNICCondEnum condition = mpNICUnknown;
    const MPMRADataObject record = _refreshedRecord(condition);
    mpEnabledEnum enabled = mpDisabled;
    // A failed read counts as disabled, so the status is worked out for a disabled processor
    // rather than from an unset value.
    if (record.getMPEnabled(enabled) != 0)
        enabled = mpDisabled;
    const MPStatus current = mpStatusOf(enabled, condition);
    status = current.operationalStatus;
    text = current.text;
}

CmpiCpp::CmpiInstance QDT_ManagementProcessor::getInstance()
{
    _logger.info("getInstance()");
    CmpiCpp::CmpiInstance instance =
        CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());

    mpNICCondEnum condition = mpNICUnknown;
    const MPMRADataObject record = _refreshedRecord(condition);
    mpTypeEnum kind = mpTypeUnknown;
    // A failed read is reported as the unknown type rather than leaving ControllerType out.
    if (record.getMPType(kind) != 0)
        kind = mpTypeUnknown;
    mpEnabledEnum enabled = mpDisabled;
    if (record.getMPEnabled(enabled) != 0)
        enabled = mpDisabled;
    const MPStatus status = mpStatusOf(enabled, condition);

    std::string product;
    record.getMPProductName(product);  // "Unknown" for a kind the adapter does not know
    // "(Active)" appears only for mpEnabled; any other state, including one from a failed read,
    // shows "(Inactive)".
    const std::string caption = product + (enabled == mpEnabled ? " (Active)" : " (Inactive)");
    instance.addProperty("Caption", caption);
    instance.addProperty("Description", "QK Management Processor - " + product);
    instance.addProperty("ElementName", caption);
    instance.addProperty("HealthState", status.healthState);
    instance.addProperty("EnabledState", static_cast<uint16_t>(enabled));
    instance.addProperty("RequestedState", RequestedStateNotApplicable);
    instance.addProperty("EnabledDefault", EnabledDefaultEnabled);
    instance.addProperty("CreationClassName", ManagementProcessorClassName);
    instance.addProperty("Name", _name());
    instance.addProperty("ResetCapability", ResetCapabilityEnabled);
    instance.addProperty("ControllerType", static_cast<uint16_t>(kind));

    std::vector<uint16_t> operational{status.operationalStatus};
    std::vector<std::string> descriptions{std::string("Management Processor Status: ") + status.text};
    // The NIC status is added as a second entry only when mpStatusOf reports one, and it goes into
    // both arrays so their entries stay paired.
    if (status.nicReported) {
        operational.push_back(status.nicStatus);
        descriptions.push_back(std::string("Management Processor NIC Status: ") + status.nicText);
    }
    instance.addProperty("OperationalStatus", cimArray(operational));
    instance.addProperty("StatusDescriptions", cimArray(descriptions));
    instance.addProperty("Dedicated", cimArray(std::vector<uint16_t>{DedicatedManagement}));

    unsigned int hardwareVersion = 0;
    if (record.getMPHWVer(hardwareVersion) == 0)
        instance.addProperty("HardwareVersion", static_cast<uint32_t>(hardwareVersion));
    // The text properties the record delivers, each under one name or more.
    const auto texts = [&](int (MPMRADataObject::*get)(std::string&) const, std::initializer_list<const char*> names) {
        // Each getter returns 0 on success; on failure, every name given is left out.
        std::string value;
        if ((record.*get)(value) == 0)
            for (const char* name : names)
                instance.addProperty(name, value);
    };
    texts(&MPMRADataObject::getMPUID, {"UniqueIdentifier"});
    texts(&MPMRADataObject::getMPHostName, {"HostName"});
    texts(&MPMRADataObject::getMPIPv6Addr, {"IPv6Address"});
    unsigned short prefixLength = 0;
    if (record.getMPIPv6SubnetPrefixLength(prefixLength) == 0)
        instance.addProperty("IPv6SubnetPrefixLength", static_cast<uint16_t>(prefixLength));
    // The IPv4 address is written under both IPAddress and IPv4Address.
    texts(&MPMRADataObject::getMPIPv4Addr, {"IPAddress", "IPv4Address"});
    texts(&MPMRADataObject::getMPIPv4SubnetMask, {"IPv4SubnetMask"});
    texts(&MPMRADataObject::getMPPermanentAddr, {"PermanentAddress"});

    std::vector<std::string> gateways;
    // One string is reused for both reads, with IPv4 first, and the property is left out when
    // neither read succeeds.
    std::string gateway;
    if (record.getMPIPv4GatewayAddr(gateway) == 0)
        gateways.push_back(gateway);
    if (record.getMPIPv6GatewayAddr(gateway) == 0)
        gateways.push_back(gateway);
    if (!gateways.empty())
        instance.addProperty("GatewayIPAddresses", cimArray(gateways));

    texts(&MPMRADataObject::getMPURL, {"URL"});
    std::vector<mpProtoEnum> protocols;
    if (record.getMPProtocols(protocols) == 0) {
        // Each protocol enum value is converted to its uint16 code, keeping the same order.
        std::vector<uint16_t> codes(protocols.begin(), protocols.end());
        instance.addProperty("SupportedProtocols", cimArray(codes));
    }
    // The condition from the refresh is always written, as a one-element array.
    instance.addProperty("NICCondition", cimArray(std::vector<uint16_t>{static_cast<uint16_t>(condition)}));
    mpActivLicenseEnum license = mpLicenseUndetermined;
    if (record.getMPLicense(license) == 0)
        instance.addProperty("ActiveLicense", static_cast<uint16_t>(license));
    std::string key;
    // The key is passed through maskedLicenseKey before it is added to the instance.
    if (record.getMPLicenseKey(key) == 0)
        instance.addProperty("LicenseKey", maskedLicenseKey(key));
    return instance;
}

std::string QDT_ManagementProcessor::maskedLicenseKey(const std::string& key)
{
    // Dashes are kept and not counted, and all but the last five key characters become '*'.
    // Example: "ABCDE-FGHIJ-KLMNO" has 15 key characters, so 10 are hidden, giving
    // "*****-*****-KLMNO".
    const auto isKeyCharacter = [](char c) { return c != '-'; };
    const size_t characters = static_cast<size_t>(std::count_if(key.begin(), key.end(), isKeyCharacter));
    // A key of five characters or fewer is hidden entirely, so "AB-C" becomes "**-*", and an empty
    // key stays empty.
    size_t hidden = characters > LicenseKeyCharactersShown ? characters - LicenseKeyCharactersShown : characters;
    std::string masked = key;
    for (char& c : masked) {
        if (hidden == 0)
            break;
        if (c != '-') {
            c = '*';
            --hidden;
        }
    }
    return masked;
}

}  // namespace QDT
