/*
 * Builds the CIM path and instance of one registered profile from its table row, in the namespace
 * given at construction. The provider finds the Base Server profile by comparing getPath with a
 * path, so the path must depend only on the id, the namespace and the current host name.
 * getInstance takes its caption from the organisation and name, always advertises SLP, and adds
 * central-class arrays only for the data-collection profile. Both use the broker the provider
 * stored in QDTUtil, so they run only after its constructor.
 */
#include "QDT_RegisteredProfile.h"

#include <cstdint>
#include <vector>

#include "QDTUtil.h"

namespace QDT {

namespace {

// Values of the record's registeredOrganization; only these three change the output.
enum Organization : int { Other = 1, DMTF = 2, SNIA = 11 };

// "AdvertiseTypes": SLP.
constexpr uint16_t AdvertisedBySLP = 3;

// The profile whose instances list the classes each maker profile implements.
const char* const DataCollectionProfileName = "QK Configuration Data Collection";

CmpiCpp::CmpiBroker broker()
{
    return CmpiCpp::CmpiBroker(QDTUtil::getBroker());
}

// An array of `count` elements, element k from entry k of the list; a list
// shorter than count leaves the rest null.
template <class T>
CmpiCpp::CmpiData arrayOf(const std::vector<T>& values, CMPIType type, size_t count)
{
    CmpiCpp::CmpiArray array = CmpiCpp::makeCmpiArray(broker(), static_cast<unsigned>(count), type);
    for (size_t i = 0; i < count && i < values.size(); ++i)
        array.setElementAt(static_cast<unsigned>(i), CmpiCpp::CmpiData(values[i]));
    return CmpiCpp::CmpiData(array);
}

}  // namespace

QDT_RegisteredProfile::QDT_RegisteredProfile(Logger& logger, const std::string& nameSpace, const PRPDBRec& record)
    : _nameSpace(nameSpace), _logger(logger), _record(record)
{
    _logger.appendLogSource(std::string(":") + ClassName);
    _logger.info("cxtor()");
}

QDT_RegisteredProfile::~QDT_RegisteredProfile()
{
    _logger.info("dxtor()");
}

std::string QDT_RegisteredProfile::_instanceID() const
{
    // Record id 7 gives "QKZ:7"; the path key and the InstanceID property both come from here, so
    // they always match.
    return "QKZ:" + std::to_string(_record.id);
}

std::string QDT_RegisteredProfile::_caption() const
{
    // Organisation 2 with name "Base Server" gives "DMTF Base Server Profile"; organisation 1 or
    // any other value gets no prefix.
    const char* prefix = _record.registeredOrganization == DMTF   ? "DMTF "
                         : _record.registeredOrganization == SNIA ? "SNIA "
                                                                  : "";
    return prefix + _record.registeredName + " Profile";
}

CmpiCpp::CmpiObjectPath QDT_RegisteredProfile::getPath()
{
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker(), _nameSpace, ClassName);
    // The host is read on every call, so a renamed host changes the path.
    path.setHost(QDTUtil::getHostName());
    path.addKey("InstanceID", _instanceID());
    return path;
}

CmpiCpp::CmpiInstance QDT_RegisteredProfile::getInstance()
{
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker(), getPath());
    // Only organisation Other names its organisation as text.
    if (_record.registeredOrganization == Other)
        instance.addProperty("OtherRegisteredOrganization", _record.otherRegisteredOrganization);
    const std::string caption = _caption();
    instance.addProperty("Caption", caption);
    instance.addProperty("Description", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("InstanceID", _instanceID());
    instance.addProperty("RegisteredOrganization", static_cast<uint16_t>(_record.registeredOrganization));
    instance.addProperty("RegisteredName", _record.registeredName);
    instance.addProperty("RegisteredVersion", _record.registeredVersion);
    instance.addProperty("AdvertiseTypes", arrayOf(std::vector<uint16_t>{AdvertisedBySLP}, CMPI_uint16, 1));
    if (_record.registeredName == DataCollectionProfileName) {
        // Element k of the three arrays is about central class k.
        const size_t count = _record.centralClassNames.size();
        // The central-class count sets all three lengths: a shorter namespace or profile list
        // leaves trailing nulls, and a longer one is cut.
        instance.addProperty("ImplementationCentralClassNames",
                             arrayOf(_record.centralClassNames, CMPI_string, count));
        instance.addProperty("ImplementationNameSpaces", arrayOf(_record.centralClassNameSpaces, CMPI_string, count));
        instance.addProperty("ImplementationProfiles", arrayOf(_record.implementationProfiles, CMPI_string, count));
    }
    return instance;
}

CmpiCpp::CmpiName QDT_RegisteredProfile::getClassName()
{
    return ClassName;
}

}  // namespace QDT
