#include "BaseServerInstanceTable.h"

#include <set>

#include "QDT_AggregateProduct.h"
#include "QDT_ComputerSystem.h"
#include "QDT_ComputerSystemChassis.h"
#include "QDT_ComputerSystemPackage.h"
#include "QDT_InstalledOS.h"
#include "QDT_OperatingSystem.h"
#include "QDT_ProductParentChild.h"
#include "QDT_QDTInstalledSoftwareIdentity.h"
#include "QDT_QDTSoftwareIdentity.h"
#include "QDT_RunningOS.h"
#include "QDT_ServerProduct.h"
#include "QDT_ServerProductPhysicalComponent.h"

namespace QDT {

namespace {

void buildComputerSystem(SystemInstanceBuild& build)
{
    build.computerSystem = build.add<QDT_ComputerSystem>(build.systemData);
}

void buildOperatingSystem(SystemInstanceBuild& build)
{
    QDT_OperatingSystem* operatingSystem = build.add<QDT_OperatingSystem>(build.systemData);
    build.addAssociation<QDT_RunningOS>(operatingSystem, build.computerSystem);
    build.addAssociation<QDT_InstalledOS>(operatingSystem, build.computerSystem);
}

void addChassis(SystemInstanceBuild& build, const ComputerSystemChassisMRADataObject& chassisData,
                unsigned repeatPosition)
{
    QDT_ComputerSystemChassis* chassis =
        build.add<QDT_ComputerSystemChassis>(chassisData, build.systemData, repeatPosition);
    build.addAssociation<QDT_ComputerSystemPackage>(chassis, build.computerSystem, build.systemData);
    build.chassis.push_back(chassis);
}

// One chassis per blade record on the Talvoren and Brisvale platforms, else
// one described by the system data. A blade record whose blade number an
// earlier one took keeps a path of its own through its position.
void buildChassis(SystemInstanceBuild& build)
{
    bool talvoren = false, brisvale = false;
    build.systemData.get_isTalvoren(talvoren);
    build.systemData.get_isBrisvale(brisvale);
    ComputerSystemChassisMRADataObject chassisData(build.logger);
    if (!talvoren && !brisvale) {
        addChassis(build, chassisData, 0);
        return;
    }
    std::set<unsigned int> bladeNumbers;
    unsigned position = 1;
    for (int rc = build.adapter.getFirstBladeData(false, chassisData); rc == 0;
         rc = build.adapter.getNextBladeData(false, chassisData), ++position) {
        unsigned int oemInformation = 0;
        const bool repeated = chassisData.getChassisOEMInformation(oemInformation) == 0 &&
                              !bladeNumbers.insert(oemInformation >> 24).second;
        addChassis(build, chassisData, repeated ? position : 0);
    }
}

// On the Talvoren platform one product per blade, beside its chassis, under
// one aggregate product. The blade records are walked again, in the order
// the chassis were built from them.
void buildBladeProducts(SystemInstanceBuild& build)
{
    QDT_AggregateProduct* aggregate = build.add<QDT_AggregateProduct>(build.systemData);
    ComputerSystemChassisMRADataObject bladeData(build.logger);
    std::set<std::string> productPaths;
    size_t blade = 0;
    for (int rc = build.adapter.getFirstBladeData(false, bladeData); rc == 0 && blade < build.chassis.size();
         rc = build.adapter.getNextBladeData(false, bladeData), ++blade) {
        auto product = std::make_unique<QDT_ServerProduct>(build.logger, build.nameSpace, build.systemData, bladeData);
        // Blades alike in every key (no serial numbers) keep paths of their own.
        if (!productPaths.insert(product->getPath().str()).second) {
            product = std::make_unique<QDT_ServerProduct>(build.logger, build.nameSpace, build.systemData, bladeData,
                                                          static_cast<unsigned>(blade + 1));
            productPaths.insert(product->getPath().str());
        }
        QDT_ServerProduct* added = build.adopt(std::move(product));
        build.addAssociation<QDT_ServerProductPhysicalComponent>(build.chassis[blade], added);
        build.addAssociation<QDT_ProductParentChild>(added, aggregate);
    }
}

// The server as a product: on the Talvoren platform one per blade, elsewhere
// one that every chassis is part of. On the Brisvale platform it is made from
// the first blade record, which its keys do not read.
void buildProducts(SystemInstanceBuild& build)
{
    bool talvoren = false, brisvale = false;
    build.systemData.get_isTalvoren(talvoren);
    build.systemData.get_isBrisvale(brisvale);
    if (talvoren) {
        buildBladeProducts(build);
        return;
    }
    ComputerSystemChassisMRADataObject bladeData(build.logger);
    if (brisvale)
        build.adapter.getFirstBladeData(false, bladeData);
    QDT_ServerProduct* product = build.add<QDT_ServerProduct>(build.systemData, bladeData);
    for (CmpiManagedInstance* chassis : build.chassis)
        build.addAssociation<QDT_ServerProductPhysicalComponent>(chassis, product);
}

// The provider package, installed on the computer system.
void buildSoftwareIdentity(SystemInstanceBuild& build)
{
    QDT_QDTSoftwareIdentity* software = build.add<QDT_QDTSoftwareIdentity>(build.systemData);
    build.addAssociation<QDT_QDTInstalledSoftwareIdentity>(software, build.computerSystem);
}

}  // namespace

const std::vector<SystemInstanceBuilder>& systemInstanceBuilders()
{
    static const std::vector<SystemInstanceBuilder> builders{
        &buildComputerSystem,
        &buildOperatingSystem,
        &buildChassis,
        &buildProducts,
        &buildSoftwareIdentity,
    };
    return builders;
}

}  // namespace QDT
