/*
 * Reports the bay this blade sits in as a location instance, built from the blade record copied at
 * construction. getInstance calls getPath, so the keys and the matching Name and PhysicalPosition
 * properties come from the same helpers.
 */
#include "QDT_BladeCSLocation.h"

#include "CarrelonConstants.h"
#include "CmpiArrays.h"
#include "QDTUtil.h"

namespace QDT {

QDT_BladeCSLocation::QDT_BladeCSLocation(Logger& logger, const std::string& nameSpace, const BladeDataObject& bay)
    : CmpiManagedElement(logger, nameSpace, Carrelon::BayLocationClassName), _record(bay)
{
}

// Reads the bay from the stored record on each call, so the path and the instance agree.
std::string QDT_BladeCSLocation::_bay() const
{
    std::string bay;
    _record.getBladeBay(bay);
    return bay;
}

std::string QDT_BladeCSLocation::_name() const
{
    // Bay "3" gives "QKZ:" + the class name + ":3".
    return std::string("QKZ:") + Carrelon::BayLocationClassName + ":" + _bay();
}

CmpiCpp::CmpiObjectPath QDT_BladeCSLocation::getPath()
{
    _logger.info("getPath()");
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("Name", _name());
    path.addKey("PhysicalPosition", _bay());
    return path;
}

CmpiCpp::CmpiInstance QDT_BladeCSLocation::getInstance()
{
    _logger.info("getInstance()");
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    const std::string bay = _bay();
    // The same text fills Description, ElementName and Caption. For example, bay "3" gives "Blade
    // Computer System Bay Location 3".
    const std::string description = "Blade Computer System Bay Location " + bay;
    instance.addProperty("Description", description);
    instance.addProperty("ElementName", description);
    instance.addProperty("Caption", description);
    instance.addProperty("Name", _name());
    instance.addProperty("PhysicalPosition", bay);
    instance.addProperty("ElementLocationTag", QDTUtil::getHostName());
    instance.addProperty("ElementLocationTagDesc", uint16_t(24));
    instance.addProperty("LocationInformation", stringArray({bay}));
    instance.addProperty("LocationInfoDesc", uint16Array({14}));
    return instance;
}

}  // namespace QDT
