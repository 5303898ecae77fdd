/*
 * Turns a generic SMBIOS element header into an object of the class registered for its type, then
 * decodes it. A table pairs each class's Type constant with a function that builds that class from
 * the header. makeDecodedDmiElement scans the table in order and calls the first match, falling
 * back to a plain DmiElement. decode runs on every element before it is returned, so callers get
 * filled fields.
 */
#include "DmiElementFactory.h"

#include "DmiStructures.h"

namespace {

using Maker = std::unique_ptr<DmiElement> (*)(const DmiElement&);

struct Entry {
    unsigned char type;
    Maker make;
};

// Builds a T from the header. Every class gets the same function signature, so all table entries
// can share one pointer type.
template <typename T> std::unique_ptr<DmiElement> make(const DmiElement& header)
{
    return std::make_unique<T>(header);
}

// Pairs T::Type with make<T>, so each class's type number is written only in that class. A class
// without a static Type member fails to compile here.
template <typename T> constexpr Entry entry()
{
    return {T::Type, &make<T>};
}

// If two classes declared the same Type, the earlier entry would win, because the search stops at
// the first match.
const Entry Classes[] = {
    entry<DmiBios>(),
    entry<DmiSystem>(),
    entry<DmiBaseBoard>(),
    entry<DmiChassis>(),
    entry<DmiProcessor>(),
    entry<DmiMemoryController>(),
    entry<DmiMemoryModule>(),
    entry<DmiCache>(),
    entry<DmiPortConnector>(),
    entry<DmiSystemSlot>(),
    entry<DmiOnBoardDevice>(),
    entry<DmiOemStrings>(),
    entry<DmiSystemConfigOptions>(),
    entry<DmiBiosLanguageOptions>(),
    entry<DmiGroupAssociations>(),
    entry<DmiSystemEventLog>(),
    entry<DmiPhysMemoryArray>(),
    entry<DmiMemoryDevice>(),
    entry<DmiMemoryErrors32>(),
    entry<DmiMemoryArrayMappedAddress>(),
    entry<DmiMemoryDeviceMappedAddress>(),
    entry<DmiBuiltInPointingDevice>(),
    entry<DmiPortableBattery>(),
    entry<DmiSystemReset>(),
    entry<DmiHardwareSecurity>(),
    entry<DmiSystemPowerControl>(),
    entry<DmiVoltageProbe>(),
    entry<DmiCoolingDevice>(),
    entry<DmiTemperatureProbe>(),
    entry<DmiElectricalCurrentProbe>(),
    entry<DmiOOBRemoteAccess>(),
    entry<DmiBootIntegrityServiceEntryPoint>(),
    entry<DmiSystemBoot>(),
    entry<DmiMemoryErrors64>(),
    entry<DmiMgmtDevice>(),
    entry<DmiMgmtDeviceComponent>(),
    entry<DmiMgmtDeviceThresholdData>(),
    entry<DmiMemoryChannel>(),
    entry<DmiIPMIDevice>(),
    entry<DmiSystemPowerSupply>(),
    entry<DmiInactive>(),
    entry<DmiQKZRedundantROM>(),
    entry<DmiQKZServerSystemId>(),
    entry<DmiQKZCPUInfo>(),
    entry<DmiQKZDIMMLocation>(),
    entry<DmiQKZRackLocation>(),
    entry<DmiQKZMacInfo>(),
    entry<DmiQKZCRU64Info>(),
    entry<DmiQKZBladePortMap>(),
    entry<DmiQKZTPMStatus>(),
    entry<DmiQKZVirtualID>(),
    entry<DmiQKZPowerSupplyInfo>(),
};

} // namespace

std::unique_ptr<DmiElement> makeDecodedDmiElement(const DmiElement& header)
{
    std::unique_ptr<DmiElement> element;
    // Linear search; the table is small and is walked once per structure.
    for (const Entry& candidate : Classes) {
        if (candidate.type == header.type) {
            element = candidate.make(header);
            break;
        }
    }
    // Any type not in the table still yields an element, built as the plain base class.
    if (!element)
        element = std::make_unique<DmiElement>(header);
    // decode is virtual, so this runs the matched class's decoder; unknown types run the base
    // version.
    element->decode();
    return element;
}
