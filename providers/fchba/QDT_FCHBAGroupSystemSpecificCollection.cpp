/*
 * Builds the single consolidated-status instance under a fixed InstanceID. Its group status is
 * worked out again at each request from the ports given by setPorts.
 */
#include "QDT_FCHBAGroupSystemSpecificCollection.h"

#include "FCHBAConstants.h"

namespace QDT {

namespace {

const char* const InstanceID = "QKZ:QDT_FCHBAGroupSystemSpecificCollection";
const char* const Caption = "FC HBA Consolidated Status";

}  // namespace

QDT_FCHBAGroupSystemSpecificCollection::QDT_FCHBAGroupSystemSpecificCollection(Logger& logger,
                                                                               const std::string& nameSpace)
    : FCHBAElement(logger, nameSpace, FCHBA::GroupCollectionClassName)
{
}

CmpiCpp::CmpiObjectPath QDT_FCHBAGroupSystemSpecificCollection::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("InstanceID", InstanceID);
    return path;
}

CmpiCpp::CmpiInstance QDT_FCHBAGroupSystemSpecificCollection::getInstance()
{
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    // Because the start is OK, an empty port list reports OK. The HBA system instead starts from
    // Unknown when it has no ports. No port is refreshed here.
    const operationalStatus status = QDT_FCHBAFCPort::worstOf(OpStatusOK, _ports);
    instance.addProperty("Caption", Caption);
    instance.addProperty("Description", "Consolidated status for QK FC HBAs");
    instance.addProperty("ElementName", Caption);
    instance.addProperty("InstanceID", InstanceID);
    instance.addProperty("GroupOperationalStatus", FCHBA::uint16Array({static_cast<uint16_t>(status)}));
    instance.addProperty("GroupStatusDescriptions", FCHBA::stringArray({opstatusToString(status)}));
    return instance;
}

}  // namespace QDT
