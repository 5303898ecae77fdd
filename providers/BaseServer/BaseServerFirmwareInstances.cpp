/*
 * Turns every record of the system-firmware adapter into a firmware instance and two associations
 * tying it to the computer system, each adopted by the collection.
 */
#include "BaseServerFirmwareInstances.h"

#include <memory>

#include "QDTUtil.h"
#include "QDT_SystemElementFirmwareIdentity.h"
#include "QDT_SystemFirmware.h"
#include "QDT_SystemInstalledFirmwareIdentity.h"

namespace QDT {

namespace {

template <class Instance>
Instance* adopt(CmpiManagedInstanceCollection& collection, std::unique_ptr<Instance> instance)
{
    // The pointer is kept before ownership passes, so the firmware can still serve as an
    // association end.
    Instance* added = instance.get();
    collection.createInstance(instance.release());
    return added;
}

}  // namespace

void buildSystemFirmware(Logger& logger, const std::string& nameSpace, CmpiManagedInstanceCollection& collection,
                         SFWMRA& adapter)
{
    // The computer system is named on each call, so that a host rename is followed.
    const AssociationEnd computerSystem = &QDTUtil::getComputerSystemPath;
    SFWMRADataObject record(logger);
    int number = 1;
    // Stops at the first nonzero return code; number follows the records, so the third record
    // builds firmware 3.
    for (int rc = adapter.getFirstData(&record); rc == 0; rc = adapter.getNextData(&record), ++number) {
        QDT_SystemFirmware* firmware =
            adopt(collection, std::make_unique<QDT_SystemFirmware>(logger, nameSpace, record, number));
        adopt(collection, std::make_unique<QDT_SystemElementFirmwareIdentity>(computerSystem, firmware, record));
        adopt(collection, std::make_unique<QDT_SystemInstalledFirmwareIdentity>(computerSystem, firmware));
    }
}

}  // namespace QDT
