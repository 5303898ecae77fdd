#include "BaseServerInstanceTable.h"

#include "QDT_ComputerSystem.h"

namespace QDT {

namespace {

void buildComputerSystem(SystemInstanceBuild& build)
{
    build.computerSystem = build.add<QDT_ComputerSystem>(build.systemData);
}

}  // namespace

const std::vector<SystemInstanceBuilder>& systemInstanceBuilders()
{
    static const std::vector<SystemInstanceBuilder> builders{
        &buildComputerSystem,
    };
    return builders;
}

}  // namespace QDT
