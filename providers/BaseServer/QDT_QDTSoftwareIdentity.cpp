/*
 * Builds the CIM path and instance for the provider package's software identity. Nearly every
 * property is a fixed text or number from the shared headers. Apart from the host name, the only
 * value read at call time is the operating system kind: it is asked of an OSTypeSource callable
 * and mapped by cimOSType into TargetOSTypes. The data-object constructor captures a copy of the
 * computer-system data in a lambda and delegates to the callable constructor, so tests can pass
 * any callable instead. The path has a single InstanceID key that never changes, so every object
 * of this class gives the same key.
 */
#include "QDT_QDTSoftwareIdentity.h"

#include <vector>

#include "BaseServerArrays.h"
#include "BaseServerConstants.h"
#include "BaseServerSoftwareTexts.h"
#include "CimOSType.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

const char* const SoftwareIdentityClassName = "QDT_QDTSoftwareIdentity";
const uint16_t ClassificationInstrumentation = 5;
const uint16_t HealthStateOK = 5;
const uint16_t OperationalStatusOK = 2;

// The path key and the InstanceID property must match, so both are built by this one function.
std::string instanceID()
{
    return std::string("QKZ:") + SoftwareIdentityClassName + "-1";
}

// One CMPI string element per text, in order, with element i taken from texts[i]; an empty vector
// gives an empty array.
CmpiCpp::CmpiArray textArray(const std::vector<std::string>& texts)
{
    CmpiCpp::CmpiArray array = CmpiCpp::makeCmpiArray(CmpiCpp::CmpiBroker(QDTUtil::getBroker()),
                                                      static_cast<unsigned>(texts.size()), CMPI_string);
    for (size_t i = 0; i < texts.size(); ++i)
        array.setElementAt(static_cast<unsigned>(i), CmpiCpp::CmpiData(texts[i]));
    return array;
}

// Parts 0, 1 and 2 of the package version, each when it is there.
void addVersionNumbers(CmpiCpp::CmpiInstance& instance, const std::string& version)
{
    // A version that fails validation serves none of the three numbers.
    if (!QDTUtil::validateVersion(version))
        return;
    const struct {
        const char* property;
        bool (*part)(const std::string&, unsigned short&);
    } parts[] = {
        {"MajorVersion", &QDTUtil::stringVersionToMajor},
        {"MinorVersion", &QDTUtil::stringVersionToMinor},
        {"RevisionNumber", &QDTUtil::stringVersionToRevision},
    };
    for (const auto& part : parts) {
        unsigned short number = 0;
        // A part that does not parse is left out on its own while the other parts are still
        // served.
        if (part.part(version, number))
            instance.addProperty(part.property, static_cast<uint16_t>(number));
    }
}

}  // namespace

// The lambda holds its own copy of systemData, so it does not depend on the caller's object
// staying alive.
QDT_QDTSoftwareIdentity::QDT_QDTSoftwareIdentity(Logger& logger, const std::string& nameSpace,
                                                 const ComputerSystemMRADataObject& systemData)
    : QDT_QDTSoftwareIdentity(logger, nameSpace,
                              [data = systemData](operatingSystemEnum& kind) mutable { return data.getOSType(kind); })
{
}

// _osType must hold a callable, because getInstance calls it without a check.
QDT_QDTSoftwareIdentity::QDT_QDTSoftwareIdentity(Logger& logger, const std::string& nameSpace, OSTypeSource osType)
    : _nameSpace(nameSpace), _osType(std::move(osType))
{
    _logger = logger;
    _logger.appendLogSource(std::string(":") + SoftwareIdentityClassName);
    _logger.info("cxtor()");
}

QDT_QDTSoftwareIdentity::~QDT_QDTSoftwareIdentity()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_QDTSoftwareIdentity::getClassName()
{
    return SoftwareIdentityClassName;
}

CmpiCpp::CmpiObjectPath QDT_QDTSoftwareIdentity::getPath()
{
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace,
                                                               SoftwareIdentityClassName);
    // The host name is read again on each call, as in the operating-system path.
    path.setHost(QDTUtil::getHostName());
    path.addKey("InstanceID", instanceID());
    return path;
}

CmpiCpp::CmpiInstance QDT_QDTSoftwareIdentity::getInstance()
{
    // The properties appear in the order of the addProperty calls below.
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    instance.addProperty("InstanceID", instanceID());
    instance.addProperty("Name", SoftwarePackageName);
    instance.addProperty("ElementName", SoftwarePackageName);
    instance.addProperty("Caption", SoftwareCaption);
    instance.addProperty("Description", SoftwareDescription);
    instance.addProperty("VersionString", ProvidersVersion);
    // ProvidersVersion is served whole as VersionString and, when it parses, also split into
    // numbers.
    addVersionNumbers(instance, ProvidersVersion);
    instance.addProperty("IsEntity", true);
    instance.addProperty("Manufacturer", SoftwareManufacturer);
    instance.addProperty("Classifications", oneElementArray(ClassificationInstrumentation));
    instance.addProperty("Status", "OK");
    instance.addProperty("HealthState", HealthStateOK);
    instance.addProperty("OperationalStatus", oneElementArray(OperationalStatusOK));
    instance.addProperty("StatusDescriptions", oneElementArray(SoftwareStatusDescription));
    operatingSystemEnum kind{};
    // A nonzero status makes cimOSType give 0 whatever the kind.
    const int status = _osType(kind);
    instance.addProperty("TargetOSTypes", oneElementArray(cimOSType(status, kind)));
    // Entry i of IdentityInfoValue is of the type given by entry i of IdentityInfoType, so both
    // arrays must keep the same order and length.
    instance.addProperty("IdentityInfoValue", textArray({SoftwareFamily, SoftwareCategory}));
    instance.addProperty("IdentityInfoType", textArray({SoftwareFamilyType, SoftwareCategoryType}));
    return instance;
}

}  // namespace QDT
