#include "BaseServerInstanceTable.h"

#include <set>

#include "QDT_ComputerSystem.h"
#include "QDT_ComputerSystemChassis.h"
#include "QDT_ComputerSystemPackage.h"
#include "QDT_InstalledOS.h"
#include "QDT_OperatingSystem.h"
#include "QDT_RunningOS.h"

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

}  // namespace

const std::vector<SystemInstanceBuilder>& systemInstanceBuilders()
{
    static const std::vector<SystemInstanceBuilder> builders{
        &buildComputerSystem,
        &buildOperatingSystem,
        &buildChassis,
    };
    return builders;
}

}  // namespace QDT
