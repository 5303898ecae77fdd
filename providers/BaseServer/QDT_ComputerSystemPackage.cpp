/*
 * Ties a chassis end (Antecedent) to the computer-system end (Dependent) through the shape
 * declared below. It serves PlatformGUID from the kept system UUID, and leaves it out when that
 * getter fails.
 */
#include "QDT_ComputerSystemPackage.h"

namespace QDT {

const AssociationShape ComputerSystemPackageShape("QDT_ComputerSystemPackage", "Antecedent", "Dependent");

QDT_ComputerSystemPackage::QDT_ComputerSystemPackage(AssociationEnd chassis, AssociationEnd computerSystem,
                                                     const ComputerSystemMRADataObject& systemData)
    : Association(std::move(chassis), std::move(computerSystem)), _systemData(systemData)
{
}

void QDT_ComputerSystemPackage::addProperties(CmpiCpp::CmpiInstance& instance)
{
    std::string uuid;
    if (_systemData.getSystemUUID(uuid) == 0)
        instance.addProperty("PlatformGUID", uuid);
}

}  // namespace QDT
