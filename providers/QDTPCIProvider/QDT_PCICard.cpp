/*
 * Publishes one PCI card as a CIM physical package. Its path is keyed by the class name and a tag
 * built from the card number. Its instance repeats that tag in every naming property and adds
 * fixed package values: removal not applicable, a module card, and not a hosting board.
 */
#include "QDT_PCICard.h"

#include <cstdint>

#include "CmpiArrays.h"
#include "PCIConstants.h"
#include "PhysicalPackageValues.h"

namespace QDT {

QDT_PCICard::QDT_PCICard(Logger& logger, const std::string& nameSpace, int cardNumber,
                         PCIDeviceMRADataObject* firstFunction)
    : CmpiManagedElement(logger, nameSpace, PCI::CardClassName), _cardNumber(cardNumber), _firstFunction(firstFunction)
{
}

std::string QDT_PCICard::_tag() const
{
    return "PCI Card " + std::to_string(_cardNumber);
}

CmpiCpp::CmpiObjectPath QDT_PCICard::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("CreationClassName", PCI::CardClassName);
    // Only the tag tells cards apart, so card numbers must stay unique; card 3, for example, gets
    // the tag "PCI Card 3".
    path.addKey("Tag", _tag());
    return path;
}

CmpiCpp::CmpiInstance QDT_PCICard::getInstance()
{
    const std::string tag = _tag();
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    instance.addProperty("CreationClassName", PCI::CardClassName);
    for (const char* name : {"Name", "Caption", "ElementName", "Description", "Tag"})
        instance.addProperty(name, tag);
    instance.addProperty("RemovalConditions", static_cast<uint16_t>(RemovalConditionsNotApplicable));
    instance.addProperty("PackageType", static_cast<uint16_t>(PackageTypeModuleCard));
    instance.addProperty("VendorCompatibilityStrings", stringArray({"QKZ:PCICard"}));
    instance.addProperty("HostingBoard", false);
    return instance;
}

}  // namespace QDT
