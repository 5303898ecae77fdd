// The location code of a PCI function from the PCI library's record and the
// BMC's platform identity, and part numbers by PCI identifiers.
#include <cstdio>
#include <cstring>
#include <tuple>

#include "Logger.h"
#include "PhyslocCode.h"
#include "PhyslocSettings.h"
#include "QDTPhysloc.h"

// Numbers embedded PCI functions in enumeration order. The ordinal goes up each time the domain,
// bus and device triple changes, so every function of one device shares a number. Counting stops
// at the record's own function. For example, embedded entries 0:0:1.0, 0:0:1.1 and 0:0:2.0 get
// ordinals 1, 1 and 2, so a record at 0:0:2.0 yields 2. A null record or a failed interface count
// yields 0.
int getEmbeddedControllerSubSlot(PciSlotData* record)
{
    unsigned int count = 0;
    if (record == nullptr || PCI_getNumInterfaces(&count) != 0)
        return 0;
    int ordinal = 0;
    auto last = std::make_tuple(255u, 255u, 255u);
    for (unsigned int i = 0; i < count; ++i) {
        PciSlotData* entry = nullptr;
        // Entries whose lookup fails and entries that are not embedded are skipped without moving
        // the ordinal, so only embedded devices are counted.
        if (PCI_getSlotDataByIndex(i, &entry) != 0 || !entry->embedded)
            continue;
        const auto device = std::make_tuple(entry->domain, entry->bus, entry->device);
        if (device != last) {
            ++ordinal;
            last = device;
        }
        if (std::tie(entry->domain, entry->bus, entry->device, entry->function) ==
            std::tie(record->domain, record->bus, record->device, record->function))
            break;
    }
    return ordinal;
}

namespace QDT {

namespace {

unsigned char lowByte(uint32_t word)
{
    return static_cast<unsigned char>(word & 0xFF);
}

std::string text(const physloc_t& code)
{
    char buffer[32];
    BMC_physloc_to_str(&code, buffer);
    return buffer;
}

}  // namespace

// Fills the eight location bytes and returns their text. If the sessions cannot be held or the PCI
// lookup fails, the text of the partly built code is returned instead.
std::string QDTPhysloc::getPhyslocStrFromPCITuple(const pcidev_t& tuple)
{
    physloc_t code = BMC_physloc_NULL;
    // Holds PCI and BMC references until return, so the BMC record read through _pBMC below stays
    // open. The destructor releases them on every exit path.
    const _SessionReference sessions(true, true);
    if (!sessions.held())
        return text(code);

    unsigned char* b = code.byte;
    // Sets the high bit of byte 0 before the lookup, so text returned on lookup failure already
    // carries it, with the null code's low nibble kept.
    b[0] = static_cast<unsigned char>(0x80 | (b[0] & 0x0F));
    PciSlotData* record = nullptr;
    if (PCI_getSlotDataByDevFn(tuple.domain, tuple.bus, tuple.device, tuple.function, &record) != 0)
        return text(code);

    using namespace PhyslocSettings;
    const BMC_t& session = *_pBMC.load();
    const bool rootComplex = _isRootComplexPlatform;
    // Root complex and root port are copied only when the PCI library filled them in; otherwise
    // the null code's bytes stay.
    if (record->root_complex != PhyslocCode::NotSet)
        b[4] = record->root_complex;
    if (record->root_port != PhyslocCode::NotSet)
        b[3] = record->root_port;

    // Byte 0's low nibble is 5 for a slotted device. An embedded device gets 8 when its base class
    // is 1 or 2, and 0 otherwise; an embedded base-class-2 function gives byte 0 = 0x88.
    int sub = 5;
    if (record->embedded) {
        if (!rootComplex)
            b[1] = static_cast<unsigned char>(getEmbeddedControllerSubSlot(record));
        // Mass-storage and network controllers are the embedded devices of their own kind.
        sub = (record->base_class == 1 || record->base_class == 2) ? 8 : 0;
    }
    b[0] = static_cast<unsigned char>(0x80 | sub);
    b[7] = lowByte(record->cabinet);
    b[6] = lowByte(record->bay);
    // On a BMC in an enclosure, byte 5 takes the enclosure bay; the branches below may overwrite
    // it.
    if (session.enclosure != nullptr)
        b[5] = lowByte(static_cast<uint32_t>(session.enclosure->bay));

    if (rootComplex) {
        // On product A, the embedded storage or network root port is the low nibble of the bus:
        // bus 0x13 gives port 3 and byte 2 = 5. On other products, a description without
        // "Ethernet" gives port 2 and byte 2 = 8. An Ethernet function on bus 5 gives port 4 (byte
        // 2 = 6); other Ethernet functions give port 3 (byte 2 = 5). Byte 4 is zeroed, replacing
        // any root complex from the record.
        if (sub == 8) {
            unsigned int rootPort = 0;
            if (session.product_id == RootComplexProductIdA) {
                rootPort = record->bus & 0x0F;
            } else {
                const std::string description(record->description,
                                              strnlen(record->description, sizeof record->description));
                rootPort = description.find("Ethernet") == std::string::npos ? 2 : (record->bus == 5 ? 4 : 3);
            }
            b[4] = 0;
            b[3] = static_cast<unsigned char>(rootPort);
            b[2] = static_cast<unsigned char>(rootPort == 2 ? 8 : rootPort + 2);
        } else {
            b[2] = lowByte(record->slot);
        }
        // On product A, the record's chassis replaces the enclosure bay in byte 5.
        if (session.product_id == RootComplexProductIdA)
            b[5] = lowByte(record->chassis);
    } else {
        if (session.enclosure == nullptr)
            b[5] = lowByte(record->chassis);
        b[2] = lowByte(record->slot);
    }
    return text(code);
}

// Goes through the text form, so the failure paths above also reach the caller as a parsed code.
physloc_t QDTPhysloc::getPhyslocFromPCITuple(const pcidev_t& tuple)
{
    physloc_t code;
    BMC_str_to_physloc(getPhyslocStrFromPCITuple(tuple).c_str(), &code);
    return code;
}

// The key is four four-digit lowercase hex fields: vendor, device, subsystem vendor and subsystem
// device. IDs 0x1234, 0x5678, 0x9abc and 0x0001 give "123456789abc0001". An empty string means a
// null store, a failed lookup or no stored entry.
std::string QDTPhysloc::getPartNumberFromDBby4PCIID(unsigned int domain, unsigned int bus, unsigned int device,
                                                    unsigned int function, QDT::DataStore* store)
{
    PciSlotData* record = nullptr;
    if (store == nullptr || PCI_getSlotDataByDevFn(domain, bus, device, function, &record) != 0)
        return std::string();
    char key[17];
    std::snprintf(key, sizeof key, "%04x%04x%04x%04x", record->vendor_id, record->device_id,
                  record->subsystem_vendor_id, record->subsystem_device_id);
    Logger logger;
    logger.info(" for partnumberkey: %s", key);
    if (store->exists(key))
        return store->fetchString(key);
    logger.warn(" Can not find partnumber for : %s", key);
    return std::string();
}

}  // namespace QDT
