/*
 * Implements the two pairing tests the builders use to join instances. Each compares the
 * controller index together with the enclosure box number or the port.
 */
#include "OrbalMatches.h"

#include "QDT_OLDiskPhysicalPackage.h"
#include "QDT_OLDriveCage.h"
#include "QDT_OLISASSCSIProtocolEndpoint.h"
#include "QDT_OLTSASSCSIProtocolEndpoint.h"

namespace QDT {

bool driveCageMatchesDiskPackage(const QDT_OLDriveCage* driveCage, const QDT_OLDiskPhysicalPackage* package)
{
    return driveCage->getControllerIndex() == package->getControllerIndex() &&
           static_cast<int>(driveCage->getEnclosureBoxNumber()) == package->getEnclosureBoxNumber();
}

bool targetEndpointMatchesInitiator(const QDT_OLTSASSCSIProtocolEndpoint* target,
                                    const QDT_OLISASSCSIProtocolEndpoint* initiator)
{
    return target->getPort() == initiator->getPort() &&
           target->getControllerIndex() == initiator->getControllerIndex();
}

}  // namespace QDT
