/*
 * Defines the shapes of the management-processor associations. Each shape gives its class and the
 * roles of its two ends, and some add fixed properties or change the end order.
 */
#include "MPAssociations.h"

#include <cstdint>
#include <vector>

#include "MPLiteConstants.h"

namespace QDT {

namespace {

const uint16_t UpgradeConditionOwnerUpgradeable = 3;
const uint16_t SoftwareStatusInstalled = 6;
const uint16_t SoftwareStatusCurrent = 2;

}  // namespace

const AssociationShape MPHostedCollectionShape(MPHostedCollectionClassName, "Antecedent", "Dependent");
const AssociationShape MPComponentCSShape(MPComponentCSClassName, "GroupComponent", "PartComponent");
// Every instance of this association carries these two fixed values.
const AssociationShape MPElementFirmwareIdentityShape =
    AssociationShape(MPElementFirmwareIdentityClassName, "Antecedent", "Dependent")
        .with("UpgradeCondition", UpgradeConditionOwnerUpgradeable)
        .with("ElementSoftwareStatus", std::vector<uint16_t>{SoftwareStatusInstalled, SoftwareStatusCurrent});
// Its keys name the second end first, so a path lists System before InstalledSoftware.
const AssociationShape MPInstalledFirmwareIdentityShape =
    AssociationShape(MPInstalledFirmwareIdentityClassName, "InstalledSoftware", "System").keysSecondEndFirst();
const AssociationShape MPScopedConsolidatedStatusViewShape =
    AssociationShape(MPScopedConsolidatedStatusViewClassName, "Antecedent", "Dependent")
        .keysSecondEndFirst()
        .testsSecondEndFirst();

}  // namespace QDT
