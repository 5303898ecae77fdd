// The classes the base-server provider serves, as rows its instance factory
// runs in order. A class joins the provider with one builder and one row.
#ifndef QDT_BASESERVER_BASESERVERINSTANCETABLE_H
#define QDT_BASESERVER_BASESERVERINSTANCETABLE_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CmpiManagedInstance.h"
#include "CmpiManagedInstanceCollection.h"
#include "ComputerSystemMRA.h"
#include "ComputerSystemMRADataObject.h"
#include "Logger.h"

namespace QDT {

// What the builders of one factory run share when the computer-system
// adapter answered: its data, the adapter itself (for its chassis and blade
// records) and the objects already built that later ones refer to.
struct SystemInstanceBuild {
    Logger& logger;
    const std::string& nameSpace;
    CmpiManagedInstanceCollection& collection;
    ComputerSystemMRA& adapter;
    const ComputerSystemMRADataObject& systemData;
    // The computer system, once its row ran: an end of many associations.
    CmpiManagedInstance* computerSystem = nullptr;
    // The chassis, once their row ran, in the order of the blade records.
    std::vector<CmpiManagedInstance*> chassis{};

    // A new Instance(logger, nameSpace, args...), handed to the collection,
    // which owns it from then on.
    template <class Instance, class... Args>
    Instance* add(Args&&... args)
    {
        return adopt(std::make_unique<Instance>(logger, nameSpace, std::forward<Args>(args)...));
    }
    // A new two-ended association, Association(ends and args...): its
    // shape gives its namespace, and it logs nothing.
    template <class Association, class... Args>
    Association* addAssociation(Args&&... args)
    {
        return adopt(std::make_unique<Association>(std::forward<Args>(args)...));
    }
    // Hands a made instance to the collection.
    template <class Instance>
    Instance* adopt(std::unique_ptr<Instance> instance)
    {
        Instance* added = instance.get();
        collection.createInstance(instance.release());
        return added;
    }
};

using SystemInstanceBuilder = void (*)(SystemInstanceBuild& build);

// In the order the instances are served.
const std::vector<SystemInstanceBuilder>& systemInstanceBuilders();

}  // namespace QDT

#endif
