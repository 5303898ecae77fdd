/*
 * Links a system ROM image to the computer system. The shape supplies the fixed UpgradeCondition,
 * and the constructor reads whether the record's ROM is inactive, which addProperties turns into
 * the second ElementSoftwareStatus value.
 */
#include "QDT_SystemElementFirmwareIdentity.h"

#include <cstdint>
#include <vector>

#include "QDTUtil.h"

namespace QDT {

namespace {

const uint16_t UpgradeConditionOwnerUpgradeable = 3;
const uint16_t SoftwareStatusCurrent = 2;
const uint16_t SoftwareStatusFallBack = 4;
const uint16_t SoftwareStatusInstalled = 6;

}  // namespace

const AssociationShape SystemElementFirmwareIdentityShape =
    AssociationShape("QDT_SystemElementFirmwareIdentity", "Dependent", "Antecedent")
        .keysSecondEndFirst()
        .with("UpgradeCondition", UpgradeConditionOwnerUpgradeable);

QDT_SystemElementFirmwareIdentity::QDT_SystemElementFirmwareIdentity(AssociationEnd computerSystem,
                                                                     AssociationEnd firmware,
                                                                     const SFWMRADataObject& record)
    : Association(std::move(computerSystem), std::move(firmware))
{
    bool active = true;
    // Fallback only when the read succeeds and reports the ROM inactive; a failed read leaves
    // `active` true, so the image counts as current.
    _fallBack = record.getSFWActive(active) == 0 && !active;
}

void QDT_SystemElementFirmwareIdentity::addProperties(CmpiCpp::CmpiInstance& instance)
{
    // There are always two entries: Installed (6) first, then FallBack (4) or Current (2).
    const uint16_t status[] = {SoftwareStatusInstalled, _fallBack ? SoftwareStatusFallBack : SoftwareStatusCurrent};
    CmpiCpp::CmpiArray array = CmpiCpp::makeCmpiArray(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), 2, CMPI_uint16);
    for (unsigned i = 0; i < 2; ++i)
        array.setElementAt(i, CmpiCpp::CmpiData(status[i]));
    instance.addProperty("ElementSoftwareStatus", array);
}

}  // namespace QDT
