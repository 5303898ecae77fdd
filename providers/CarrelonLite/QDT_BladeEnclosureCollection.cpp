/*
 * Builds the single enclosure collection instance. Its path carries only a fixed InstanceID, so
 * every enclosure maps to the same key. The group status is read fresh through the owned
 * EnclosureReadings on each getInstance.
 */
#include "QDT_BladeEnclosureCollection.h"

#include "CarrelonConstants.h"
#include "CmpiArrays.h"
#include "EnclosureValues.h"

namespace QDT {

namespace {

// Built once at static initialisation from the class name, so getPath and the InstanceID property
// always match.
const std::string InstanceID = std::string("QKZ:") + Carrelon::EnclosureCollectionClassName + ":1";
constexpr const char* Caption = "Server Blade Enclosure Collection";

}  // namespace

QDT_BladeEnclosureCollection::QDT_BladeEnclosureCollection(Logger& logger, const std::string& nameSpace,
                                                           const BladeMRADataObject& enclosure)
    : QDT_BladeEnclosureCollection(logger, nameSpace, std::make_unique<EnclosureReadings>(enclosure))
{
}

QDT_BladeEnclosureCollection::QDT_BladeEnclosureCollection(Logger& logger, const std::string& nameSpace,
                                                           std::unique_ptr<EnclosureReadings> enclosure)
    : CmpiManagedElement(logger, nameSpace, Carrelon::EnclosureCollectionClassName), _enclosure(std::move(enclosure))
{
}

CmpiCpp::CmpiObjectPath QDT_BladeEnclosureCollection::getPath()
{
    _logger.info("getPath()");
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("InstanceID", InstanceID);
    return path;
}

CmpiCpp::CmpiInstance QDT_BladeEnclosureCollection::getInstance()
{
    _logger.info("getInstance()");
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    // One reading feeds both group properties, so the status code and its text cannot disagree.
    const operationalStatus status = currentEnclosureStatus(*_enclosure);
    instance.addProperty("Description", "A collection of server blade enclosures with group aggregate status");
    instance.addProperty("ElementName", Caption);
    instance.addProperty("InstanceID", InstanceID);
    instance.addProperty("Caption", Caption);
    instance.addProperty("GroupOperationalStatus", uint16Array({static_cast<uint16_t>(status)}));
    instance.addProperty("GroupStatusDescriptions",
                         stringArray({Carrelon::StatusTextPrefix + opstatusToString(status)}));
    return instance;
}

}  // namespace QDT
